// Finding byte values in a large block: line ends and end-of-text marks;
// copying the short runs of bytes that lines are, lowered or as they are;
// and the block compare the programs' own literal scans are built of. The C
// runtime's memchr and strlen go byte by byte on some platforms, and its
// memcpy and memmove cost several times a line's own copying for a line,
// which would make them the slowest part of going through a large file line
// by line; these look at and move sixteen bytes at once where the processor
// has SSE2. Every use of the processor's vector instructions is here.
#ifndef TAMREL_BYTES_H
#define TAMREL_BYTES_H

#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
// The block compare: kByteBlock bytes at a time, each compared with the
// byte a splat holds sixteen times, the outcome one bit a byte.
const long kByteBlock = 16;

// The kByteBlock bytes at p, which need not be aligned.
inline __m128i LoadByteBlock(const char* p)
{
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline __m128i SplatByte(unsigned char value)
{
    return _mm_set1_epi8(static_cast<char>(value));
}

// Bit i set where byte i of block equals the splat's byte. Masks of several
// compares combine with | and &.
inline unsigned EqualMask(__m128i block, __m128i splat)
{
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, splat)));
}

// The place of the lowest and of the highest bit set in a mask that is not 0.
inline unsigned LowestBit(unsigned mask)
{
    return static_cast<unsigned>(__builtin_ctz(mask));
}
inline unsigned HighestBit(unsigned mask)
{
    return 31u - static_cast<unsigned>(__builtin_clz(mask));
}
#endif

// First byte equal to `value` in [from, to), or null. Reads nothing past `to`.
const char* ScanByte(const char* from, const char* to, unsigned char value);

// First NUL in [from, to), or null.
inline const char* ScanNul(const char* from, const char* to)
{
    return ScanByte(from, to, 0);
}

// First byte in [from, to) that is `value` or NUL, or null: a search within
// a NUL-terminated text held in a buffer that ends at `to`, without first
// finding its length with the runtime's strlen. Reads nothing past `to`.
const char* ScanByteOrNul(const char* from, const char* to, unsigned char value);

// Calls found(p) for each byte p equal to `value` in [from, to), in order.
// Reads nothing past `to`.
template <class Found>
void ForEachByte(const char* from, const char* to, unsigned char value, Found found)
{
    const char* p = from;
#if defined(__SSE2__)
    const __m128i splat = SplatByte(value);
    for (; to - p >= kByteBlock; p += kByteBlock)
        for (unsigned mask = EqualMask(LoadByteBlock(p), splat); mask; mask &= mask - 1)
            found(p + LowestBit(mask));
#endif
    for (; p < to; ++p)
        if (static_cast<unsigned char>(*p) == value)
            found(p);
}

// Copies n bytes, lowering the letters A to Z as LowerLetter does (names.h)
// and keeping every other byte. The ranges do not overlap.
void LowerCopy(char* to, const char* from, size_t n);

// Copies length bytes from `from` to `to`. The two ranges may overlap when
// `to` lies at or before `from` (text moved towards the start of a buffer),
// as memmove allows; never when it lies after.
void CopyBytes(char* to, const char* from, size_t length);

#endif
