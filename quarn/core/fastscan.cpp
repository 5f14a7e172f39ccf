#include "fastscan.h"

#include <cstring>

namespace {

// How often a byte turns up in ordinary text and source code, roughly; the
// literal finder looks for the byte of the literal that scores lowest.
int Commonness(unsigned char c)
{
    static const char kLetters[] = "etaoinsrhldcumfpgwybvkxjqz";   // most common first
    if (c == ' ' || c == '\n' || c == '\r')
        return 250;
    if (c >= 'a' && c <= 'z') {
        const char* at = std::strchr(kLetters, c);
        return 240 - static_cast<int>(at - kLetters) * 6;
    }
    if (c >= 'A' && c <= 'Z')
        return 90;
    if (c >= '0' && c <= '9')
        return 100;
    if (c == '\t' || c == '(' || c == ')' || c == ';' || c == ',' || c == '.' || c == '=' || c == '_' || c == '"' ||
        c == '-' || c == '*' || c == '/')
        return 110;
    if (c >= 0x20 && c < 0x7F)
        return 60;
    return 10;
}

}   // namespace

void LiteralFinder::Prepare(const char* literal, size_t literalLength)
{
    text = literal;
    length = literalLength;
    rareIndex = 0;
    for (size_t i = 1; i < length; ++i) {
        if (Commonness(static_cast<unsigned char>(text[i])) < Commonness(static_cast<unsigned char>(text[rareIndex])))
            rareIndex = i;
    }
}

const char* LiteralFinder::Find(const char* from, const char* to) const
{
    if (length == 0)
        return from;
    if (to - from < static_cast<ptrdiff_t>(length))
        return nullptr;
    const char* last = to - length;   // last possible start
    if (length == 1)
        return ScanByte(from, to, static_cast<unsigned char>(text[0]));
    // Two probes per start: the rare byte, and the last byte (or the first,
    // when the rare byte is the last).
    size_t other = rareIndex == length - 1 ? 0 : length - 1;
    const char* p = from;
#if defined(__SSE2__)
    const __m128i rare = SplatByte(static_cast<unsigned char>(text[rareIndex]));
    const __m128i second = SplatByte(static_cast<unsigned char>(text[other]));
    while (last - p >= kByteBlock - 1) {
        unsigned mask = EqualMask(LoadByteBlock(p + rareIndex), rare) & EqualMask(LoadByteBlock(p + other), second);
        while (mask) {
            const char* start = p + LowestBit(mask);
            if (std::memcmp(start, text, length) == 0)
                return start;
            mask &= mask - 1;
        }
        p += kByteBlock;
    }
#endif
    for (; p <= last; ++p) {
        if (p[rareIndex] == text[rareIndex] && p[other] == text[other] && std::memcmp(p, text, length) == 0)
            return p;
    }
    return nullptr;
}
