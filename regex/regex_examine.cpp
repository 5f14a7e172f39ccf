// What compiled code tells about the text it matches, read item by item:
// the one place outside the matcher that knows the byte code's layout.
#include "regex.h"

namespace {

// Bytes an item takes, opcode and operands; 0 for a byte that starts no item
// the compiler writes.
int ItemBytes(unsigned char op)
{
    switch (op) {
    case REGEX_ANY:
    case REGEX_ANY | REGEX_STAR:
    case REGEX_EOL:
    case REGEX_END:
        return 1;
    case REGEX_GROUP_START:
    case REGEX_GROUP_END:
    case REGEX_CHAR:
    case REGEX_CHAR | REGEX_STAR:
    case REGEX_BACKREF:
    case REGEX_BACKREF | REGEX_STAR:
        return 2;
    case REGEX_ANY | REGEX_INTERVAL:
        return 3;
    case REGEX_CHAR | REGEX_INTERVAL:
        return 4;
    case REGEX_CLASS:
    case REGEX_CLASS | REGEX_STAR:
        return 1 + REGEX_CLASS_BYTES;
    case REGEX_CLASS | REGEX_INTERVAL:
        return 3 + REGEX_CLASS_BYTES;
    default:
        return 0;
    }
}

// A star or interval flag on the opcode; the group start's own number
// only looks like one.
bool Repeats(unsigned char op)
{
    return op != REGEX_GROUP_START && (op & REGEX_INTERVAL) != 0;
}

// Whether an item's operands are ones the compiler writes.
bool OperandsHold(const unsigned char* item, int bytes, unsigned closedGroups)
{
    const unsigned char op = item[0];
    switch (op) {
    case REGEX_GROUP_START:
    case REGEX_GROUP_END:
        return item[1] < REGEX_MAX_GROUPS;
    case REGEX_BACKREF:
    case REGEX_BACKREF | REGEX_STAR:
        return item[1] < REGEX_MAX_GROUPS && (closedGroups & (1u << item[1])) != 0;
    default:
        break;
    }
    if ((op & ~REGEX_INTERVAL) == REGEX_CLASS && (item[1] & 1) != 0)
        return false;   // the line's end is never a class member
    if ((op & REGEX_INTERVAL) == REGEX_INTERVAL) {
        const int minimum = item[bytes - 2];
        const int maximum = item[bytes - 1];
        return minimum <= REGEX_MAX_COUNT &&
               (maximum == REGEX_NO_MAXIMUM || (maximum <= REGEX_MAX_COUNT && maximum >= minimum));
    }
    return true;
}

}   // namespace

RegexCodeFacts RegexExamine(const char* code, int codeSize)
{
    RegexCodeFacts facts;
    const unsigned char* start = reinterpret_cast<const unsigned char*>(code);
    int runLength = 0, bestLength = 0;
    const unsigned char* runStart = nullptr;
    const unsigned char* bestStart = nullptr;
    bool onlyCharacters = true;
    bool afterEndAnchor = false;
    for (int at = 0; at < codeSize;) {
        const unsigned char* item = start + at;
        const unsigned char op = *item;
        const int bytes = ItemBytes(op);
        if (bytes == 0 || at + bytes > codeSize || !OperandsHold(item, bytes, facts.closedGroups))
            break;
        if (op == REGEX_END) {
            facts.known = true;
            facts.bytes = at + 1;
            facts.firstCharacter = RegexFirstCharacter(code);
            facts.plainLiteral = onlyCharacters;
            facts.literalLength = bestLength < REGEX_CODE_SIZE ? bestLength : REGEX_CODE_SIZE - 1;
            // Group marks take no text, so the run's characters are every
            // other byte only where no mark stands between them: copy them
            // item by item.
            int copied = 0;
            for (const unsigned char* p = bestStart; copied < facts.literalLength; p += ItemBytes(*p)) {
                if (*p == REGEX_CHAR)
                    facts.literal[copied++] = static_cast<char>(p[1]);
            }
            facts.literal[copied] = 0;
            return facts;
        }
        if (op == REGEX_CHAR) {
            if (runLength == 0)
                runStart = item;
            if (++runLength > bestLength) {
                bestStart = runStart;
                bestLength = runLength;
            }
            if (afterEndAnchor)
                onlyCharacters = false;
        } else if (op == REGEX_GROUP_START || op == REGEX_GROUP_END) {
            // no text taken: the run goes on
            if (op == REGEX_GROUP_END)
                facts.closedGroups |= 1u << item[1];
        } else {
            runLength = 0;
            if (op == REGEX_EOL) {
                facts.endAnchor = true;
                afterEndAnchor = true;
            } else {
                onlyCharacters = false;
            }
        }
        if (op == REGEX_BACKREF || op == (REGEX_BACKREF | REGEX_STAR))
            facts.backReferences = true;
        if (Repeats(op))
            ++facts.repeats;
        at += bytes;
    }
    return RegexCodeFacts();
}

int RegexCodeBytes(const char* code, bool* backReferences)
{
    *backReferences = false;
    const unsigned char* ip = reinterpret_cast<const unsigned char*>(code);
    for (int at = 0;;) {
        const unsigned char op = ip[at];
        const int bytes = ItemBytes(op);
        if (bytes == 0)
            return 0;
        if (op == REGEX_BACKREF || op == (REGEX_BACKREF | REGEX_STAR))
            *backReferences = true;
        at += bytes;
        if (op == REGEX_END)
            return at;
    }
}

int RegexFirstCharacter(const char* code)
{
    return static_cast<unsigned char>(code[0]) == REGEX_CHAR ? static_cast<unsigned char>(code[1]) : -1;
}
