// File names as the programs fold and match them: letter case lowered the
// way names are stored and shown, wildcards matched the way the Windows
// directory search matches them, and the lists of names and masks a field
// holds cut into words. Window free and runtime free, so every program's
// engine and the native tree link it alike.
#ifndef TAMREL_NAMES_H
#define TAMREL_NAMES_H

#include <cstddef>
#include <string>

// The letters A to Z lowered; every other byte kept, those above 0x7F too.
// That is the C runtime's tolower in the "C" locale, which the programs
// never leave, spelled out so that no locale can change a name.
inline char LowerLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The letters a to z raised; every other byte kept.
inline char UpperLetter(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string LowerName(const std::string& name);

// Lowers length bytes in place; a NUL among them is a byte like any other.
void LowerBytes(char* text, size_t length);

// Where the name of a path starts: after its last backslash or slash, or,
// with neither, after a drive's colon ("a:x.txt"); the path itself when it
// has no directory part. What comes before is the directory as written.
const char* FileNamePart(const char* path);

// What a closing ".*" of a pattern does for a name that has no dot there.
enum class DotStar {
    // As the Windows directory search: the ".*" may also match nothing, so
    // "x.*" matches "x" and "*.*" matches every name.
    Optional,
    // Only for a name with no dot at all: "*.*" still matches every name,
    // but "a.b.*" does not match "a.b" (trevak's file selection).
    DotlessOnly,
};

// One name against one pattern: '*' any run, '?' any one character, other
// characters without regard to letter case.
bool WildcardMatches(const char* pattern, const char* name, DotStar rule = DotStar::Optional);

// The words of a blank-separated list of names or masks, in order: a word
// ends at a blank, and the blanks and tabs after it are passed over, so a
// tab inside a word, or before the first, belongs to it. Empty words are
// not given. How long a word may be is each caller's own rule.
class BlankWords {
public:
    BlankWords(const char* text, size_t length) : m_text(text), m_length(length) {}
    explicit BlankWords(const std::string& text) : BlankWords(text.data(), text.size()) {}

    // The next word, in place; false when none is left.
    bool Next(const char** word, size_t* length);
    bool Next(std::string* word);

private:
    const char* m_text;
    size_t m_length;
    size_t m_pos = 0;
};

#endif
