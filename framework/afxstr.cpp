/*
 * Keeps a growable, null-terminated char string. A capacity of 0 marks the shared g_emptyText,
 * which is never written or freed; any other capacity means an owned heap block of capacity plus
 * one bytes, so m_data[m_length] always holds the terminator. Text changes go through Reserve,
 * Assign and Append. Other operations clamp their indexes and counts into 0 to m_length instead of
 * failing, and copy through a temporary when their source may lie in this string's own buffer.
 */
#include "afxstr.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// Every empty string points here, so an empty CString costs no allocation
// and its text is always a valid "".
char g_emptyText[1] = {0};

// A null text is taken as empty everywhere.
int SafeLength(const char* text)
{
    return text ? static_cast<int>(std::strlen(text)) : 0;
}
}

CString::CString() : m_data(g_emptyText), m_length(0), m_capacity(0) {}

CString::CString(const CString& other) : CString()
{
    Assign(other.m_data, other.m_length);
}

CString::CString(const char* text) : CString()
{
    Assign(text, SafeLength(text));
}

CString::CString(const char* text, int length) : CString()
{
    // Null text gives an empty string whatever the length; otherwise length bytes are taken as
    // they are.
    Assign(text, text ? length : 0);
}

CString::CString(char ch, int repeat) : CString()
{
    // A repeat of 0 or below leaves the string empty.
    if (repeat > 0) {
        Reserve(repeat);
        std::memset(m_data, ch, static_cast<size_t>(repeat));
        m_length = repeat;
        m_data[m_length] = 0;
    }
}

CString::~CString()
{
    if (m_capacity)
        std::free(m_data);
}

CString& CString::operator=(const CString& other)
{
    if (this != &other)
        Assign(other.m_data, other.m_length);
    return *this;
}

CString& CString::operator=(const char* text)
{
    // The text may lie inside this string's own buffer.
    if (text >= m_data && text <= m_data + m_length && m_capacity) {
        CString copy(text);
        return *this = copy;
    }
    Assign(text, SafeLength(text));
    return *this;
}

CString& CString::operator=(char ch)
{
    Assign(&ch, 1);
    return *this;
}

void CString::Reserve(int capacity)
{
    if (capacity <= m_capacity)
        return;
    // Grows by half again, so capacity 10 asked to hold 11 becomes 15 and repeated appends do not
    // realloc every time; the first block is exactly the size asked for.
    int grown = m_capacity ? m_capacity + m_capacity / 2 : 0;
    if (grown < capacity)
        grown = capacity;
    char* data = static_cast<char*>(m_capacity ? std::realloc(m_data, static_cast<size_t>(grown) + 1)
                                               : std::malloc(static_cast<size_t>(grown) + 1));
    if (!data)
        throw std::bad_alloc();
    // A fresh block starts as an empty string, so the text stays valid before anything is written
    // into it, as after GetBuffer on an empty string.
    if (!m_capacity)
        data[0] = 0;
    m_data = data;
    m_capacity = grown;
}

void CString::Assign(const char* text, int length)
{
    // An empty result always goes back to the shared empty text, freeing any block.
    if (length <= 0) {
        Empty();
        return;
    }
    Reserve(length);
    std::memmove(m_data, text, static_cast<size_t>(length));
    m_length = length;
    m_data[m_length] = 0;
}

void CString::Empty()
{
    if (m_capacity)
        std::free(m_data);
    m_data = g_emptyText;
    m_length = 0;
    m_capacity = 0;
}

void CString::SetAt(int index, char ch)
{
    // Out-of-range indexes are ignored, so the terminator cannot be overwritten.
    if (index >= 0 && index < m_length)
        m_data[index] = ch;
}

void CString::Append(const char* text, int length)
{
    if (!text || length <= 0)
        return;
    // Text from this string's own buffer is copied first, since Reserve may move the buffer it
    // lies in.
    if (m_capacity && text >= m_data && text <= m_data + m_length) {
        CString copy(text, length);
        Append(copy.m_data, copy.m_length);
        return;
    }
    Reserve(m_length + length);
    std::memcpy(m_data + m_length, text, static_cast<size_t>(length));
    m_length += length;
    m_data[m_length] = 0;
}

CString& CString::operator+=(const CString& other)
{
    Append(other.m_data, other.m_length);
    return *this;
}

CString& CString::operator+=(const char* text)
{
    Append(text, SafeLength(text));
    return *this;
}

CString& CString::operator+=(char ch)
{
    Append(&ch, 1);
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, const char* b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const char* a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, char b)
{
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(const char* text) const
{
    return std::strcmp(m_data, text ? text : "");
}

CString CString::Left(int count) const
{
    if (count < 0)
        count = 0;
    if (count > m_length)
        count = m_length;
    return CString(m_data, count);
}

CString CString::Mid(int first) const
{
    return Mid(first, m_length);
}

CString CString::Mid(int first, int count) const
{
    if (first < 0)
        first = 0;
    if (first > m_length)
        first = m_length;
    if (count < 0)
        count = 0;
    // "hello".Mid(3, 10): first stays 3, the count is cut to 2, giving "lo"; a first past the end
    // gives an empty string.
    if (count > m_length - first)
        count = m_length - first;
    return CString(m_data + first, count);
}

int CString::Find(char ch) const
{
    return Find(ch, 0);
}

int CString::Find(char ch, int start) const
{
    // A start equal to the length finds nothing.
    if (start < 0 || start >= m_length)
        return -1;
    const void* p = std::memchr(m_data + start, ch, static_cast<size_t>(m_length - start));
    return p ? static_cast<int>(static_cast<const char*>(p) - m_data) : -1;
}

int CString::Find(const char* sub) const
{
    return Find(sub, 0);
}

int CString::Find(const char* sub, int start) const
{
    // Unlike the char form, start may equal the length, where an empty sub is found:
    // "abc".Find("", 3) is 3.
    if (start < 0 || start > m_length || !sub)
        return -1;
    const char* p = std::strstr(m_data + start, sub);
    return p ? static_cast<int>(p - m_data) : -1;
}

int CString::ReverseFind(char ch) const
{
    for (int i = m_length - 1; i >= 0; --i)
        if (m_data[i] == ch)
            return i;
    return -1;
}

void CString::MakeLower()
{
    for (int i = 0; i < m_length; ++i) {
        // Goes through unsigned char, since isupper and tolower take only unsigned char values or
        // EOF; which letters change follows the C locale.
        int c = static_cast<unsigned char>(m_data[i]);
        if (std::isupper(c))
            m_data[i] = static_cast<char>(std::tolower(c));
    }
}

int CString::Replace(char from, char to)
{
    int count = 0;
    for (int i = 0; i < m_length; ++i)
        if (m_data[i] == from) {
            m_data[i] = to;
            ++count;
        }
    return count;
}

int CString::Replace(const char* from, const char* to)
{
    int fromLength = SafeLength(from);
    // An empty pattern would match at the same position forever, so nothing is replaced.
    if (fromLength == 0)
        return 0;
    CString result;
    int count = 0;
    int pos = 0;
    for (;;) {
        int hit = Find(from, pos);
        if (hit < 0)
            break;
        result.Append(m_data + pos, hit - pos);
        result += to;
        pos = hit + fromLength;
        ++count;
    }
    // A string with no match is left untouched. "aXbXc" with "X" to "--" has hits at 1 and 3,
    // giving "a--b--c" and a count of 2; a null to removes the matches.
    if (count) {
        result.Append(m_data + pos, m_length - pos);
        *this = result;
    }
    return count;
}

int CString::Remove(char ch)
{
    int out = 0;
    // Compacts in place, keeping order, with the capacity unchanged: "a-b-c" without '-' becomes
    // "abc" and 2 is returned.
    for (int i = 0; i < m_length; ++i)
        if (m_data[i] != ch)
            m_data[out++] = m_data[i];
    int removed = m_length - out;
    if (removed) {
        m_length = out;
        m_data[out] = 0;
    }
    return removed;
}

int CString::Insert(int index, char ch)
{
    char text[2] = {ch, 0};
    return Insert(index, text);
}

int CString::Insert(int index, const char* text)
{
    if (index < 0)
        index = 0;
    if (index > m_length)
        index = m_length;
    // Built in a new string, so text may point into this one. The index is clamped, so inserting
    // at 99 into "ab" appends.
    CString result(m_data, index);
    result += text;
    result.Append(m_data + index, m_length - index);
    *this = result;
    return m_length;
}

int CString::Delete(int index, int count)
{
    if (index < 0)
        index = 0;
    // Nothing to delete returns the length unchanged; this also covers the shared empty text,
    // which is never written.
    if (count <= 0 || index >= m_length)
        return m_length;
    if (count > m_length - index)
        count = m_length - index;
    // Moves the tail with its terminator: "abcdef".Delete(1, 2) shifts "def" and the null down to
    // give "adef" and returns 4.
    std::memmove(m_data + index, m_data + index + count, static_cast<size_t>(m_length - index - count + 1));
    m_length -= count;
    return m_length;
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list again;
    // vsnprintf uses up a va_list, so a copy is kept for the second pass; the first pass only
    // measures.
    va_copy(again, args);
    int needed = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    // An empty result, or a negative count for an encoding error, leaves the string empty.
    if (needed <= 0) {
        va_end(again);
        Empty();
        return;
    }
    // Formatted into a separate string, so the arguments may point into this string's own text.
    CString result;
    result.Reserve(needed);
    std::vsnprintf(result.m_data, static_cast<size_t>(needed) + 1, format, again);
    va_end(again);
    result.m_length = needed;
    *this = result;
}

char* CString::GetBuffer(int minLength)
{
    // At least the current length and 1, so the buffer returned is always an owned block, never
    // the shared empty text.
    if (minLength < m_length)
        minLength = m_length;
    if (minLength < 1)
        minLength = 1;
    Reserve(minLength);
    return m_data;
}

void CString::ReleaseBuffer(int newLength)
{
    // Without a block, GetBuffer was never called and nothing can have been written.
    if (!m_capacity)
        return;
    // A negative length reads up to the first null the caller wrote.
    if (newLength < 0)
        newLength = static_cast<int>(std::strlen(m_data));
    // Capped at the block's size so the terminator stays inside it.
    if (newLength > m_capacity)
        newLength = m_capacity;
    m_length = newLength;
    m_data[m_length] = 0;
}
