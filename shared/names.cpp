/*
 * Folds letter case in the ASCII range only, finds where a file name starts in a path, matches
 * names against wildcard patterns without regard to case, and splits blank-separated lists into
 * words. WildcardMatches tries the whole pattern through Match first. Only when that fails and the
 * pattern ends in ".*" does it try again with the ".*" dropped, as the DotStar rule allows.
 */
#include "names.h"

#include <cstring>

namespace {

bool Match(const char* pattern, const char* patternEnd, const char* name)
{
    // One point to come back to, after the last '*' seen: a later '*'
    // covers whatever an earlier one would have taken, so going back
    // further never finds a match that this misses.
    const char* star = nullptr;
    const char* resume = nullptr;
    const char* p = pattern;
    while (*name) {
        if (p < patternEnd && *p == '*') {
            star = ++p;
            resume = name;
        } else if (p < patternEnd && (*p == '?' || LowerLetter(*p) == LowerLetter(*name))) {
            ++p;
            ++name;
        } else if (star) {
            // The name does not fit here, so the last '*' takes one more character of the name and
            // the pattern starts again just after that star: "*.txt" against "a.txt" first puts
            // the star over nothing, fails at 'a', then gives 'a' to the star and matches.
            p = star;
            name = ++resume;
        } else {
            return false;
        }
    }
    // Stars left at the pattern's end may match nothing, so "abc*" matches "abc".
    while (p < patternEnd && *p == '*')
        ++p;
    return p == patternEnd;
}

}   // namespace

const char* FileNamePart(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '\\' || *c == '/')
            name = c + 1;
    // The colon is looked for only when no slash was found, so "a:x.txt" gives "x.txt" while
    // "a:\\dir\\x.txt" is cut at its last backslash.
    if (name == path) {
        const char* colon = std::strchr(path, ':');
        if (colon)
            name = colon + 1;
    }
    return name;
}

std::string LowerName(const std::string& name)
{
    std::string lowered = name;
    if (!lowered.empty())
        LowerBytes(&lowered[0], lowered.size());
    return lowered;
}

void LowerBytes(char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        text[i] = LowerLetter(text[i]);
}

bool WildcardMatches(const char* pattern, const char* name, DotStar rule)
{
    const size_t length = std::strlen(pattern);
    if (Match(pattern, pattern + length, name))
        return true;
    if (length < 2 || std::strcmp(pattern + length - 2, ".*") != 0)
        return false;
    // "a.b.*" against "a.b": the whole pattern fails; DotlessOnly then refuses because "a.b" has a
    // dot, while Optional matches "a.b" against "a.b". "*.*" against "readme" passes both rules
    // and matches against "*".
    if (rule == DotStar::DotlessOnly && std::strchr(name, '.'))
        return false;
    return Match(pattern, pattern + length - 2, name);
}

bool BlankWords::Next(const char** word, size_t* length)
{
    while (m_pos < m_length) {
        size_t start = m_pos;
        while (m_pos < m_length && m_text[m_pos] != ' ')
            ++m_pos;
        size_t end = m_pos;
        // A word ends only at a blank, but both blanks and tabs are passed over after it, so a
        // leading tab stays part of the next word.
        while (m_pos < m_length && (m_text[m_pos] == ' ' || m_text[m_pos] == '\t'))
            ++m_pos;
        if (end > start) {
            *word = m_text + start;
            *length = end - start;
            return true;
        }
    }
    return false;
}

bool BlankWords::Next(std::string* word)
{
    const char* start = nullptr;
    size_t length = 0;
    if (!Next(&start, &length))
        return false;
    word->assign(start, length);
    return true;
}
