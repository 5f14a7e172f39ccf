/*
 * Turns the display settings and window position into a flat list of section, key and string-value
 * entries, and reads them back through any ProfileSource, with defaults for keys that are absent.
 * Both font sections go through one field table, and the text colour is stored as two 16-bit
 * halves. TableProfile serves such a list as a ProfileSource, matching section and key names
 * without regard to case, so that what OptionsEntries writes ReadOptions and ReadPosition can read
 * back.
 */
#include "options.h"

#include <cstdlib>
#include <cstring>

#include "names.h"

namespace zodo {

namespace {

const char kTabbing[] = "tabbing";
const char kColors[] = "colors";
const char kTools[] = "tools";
const char kDisplayFontSection[] = "font";
const char kPrinterFontSection[] = "lpfont";
const char kPosition[] = "Position";

// The integer fields of a font description, in the profile's order; a
// table so that the writer and the reader cannot drift apart.
struct IntField {
    const char* key;
    int32_t FontDescription::*wide;   // one of the two is set
    uint8_t FontDescription::*narrow;
};

// Height must stay first: ReadFont takes a zero or missing Height as the sign that no font was
// saved.
const IntField kFontFields[] = {
    {"Height", &FontDescription::height, nullptr},
    {"Width", &FontDescription::width, nullptr},
    {"Escapement", &FontDescription::escapement, nullptr},
    {"Orientation", &FontDescription::orientation, nullptr},
    {"Weight", &FontDescription::weight, nullptr},
    {"Italic", nullptr, &FontDescription::italic},
    {"Underline", nullptr, &FontDescription::underline},
    {"StrikeOut", nullptr, &FontDescription::strikeOut},
    {"CharSet", nullptr, &FontDescription::charSet},
    {"OutPrecision", nullptr, &FontDescription::outPrecision},
    {"ClipPrecision", nullptr, &FontDescription::clipPrecision},
    {"Quality", nullptr, &FontDescription::quality},
    {"PitchAndFamily", nullptr, &FontDescription::pitchAndFamily},
};
const char kFaceNameKey[] = "FaceName";

const char* const kPositionKeys[] = {"left", "top", "right", "bottom"};

void AddInt(std::vector<ProfileEntry>& out, const char* section, const char* key, long value)
{
    out.push_back(ProfileEntry{section, key, std::to_string(value)});
}

void AddFont(std::vector<ProfileEntry>& out, const char* section, const FontDescription& font)
{
    // A null wide pointer means the field is a byte and goes through narrow.
    for (const IntField& field : kFontFields) {
        // The byte-wide fields are unsigned, 0 to 255.
        long value = field.wide ? static_cast<long>(font.*field.wide) : static_cast<long>(font.*field.narrow);
        AddInt(out, section, field.key, value);
    }
    char face[kFaceNameSize];
    // strnlen keeps the read inside faceName even when it has no terminator; FitText then cuts the
    // name to fit face.
    FitText(face, sizeof face, std::string(font.faceName, strnlen(font.faceName, sizeof font.faceName)));
    out.push_back(ProfileEntry{section, kFaceNameKey, face});
}

FontDescription ReadFont(ProfileSource& profile, const char* section, const FontDescription& stock)
{
    // A saved font whose height is 0 is therefore also replaced by the stock one, face name
    // included.
    if (profile.GetInt(section, kFontFields[0].key, 0) == 0)
        return stock;
    FontDescription font;
    for (const IntField& field : kFontFields) {
        int value = profile.GetInt(section, field.key, 0);
        if (field.wide)
            font.*field.wide = value;
        else
            font.*field.narrow = static_cast<uint8_t>(value);
    }
    FitText(font.faceName, sizeof font.faceName, profile.GetString(section, kFaceNameKey, ""));
    return font;
}

// Lengths must match exactly; then the letters compare through LowerLetter, so "Position" matches
// "position".
bool SameName(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (LowerLetter(a[i]) != LowerLetter(b[i]))
            return false;
    return true;
}

}   // namespace

unsigned HiColor(uint32_t color)
{
    // For 0x00FF8040 HiColor gives 0x00FF and LoColor 0x8040, and JoinColor puts the two back
    // together.
    return (color >> 16) & 0xFFFFu;
}

unsigned LoColor(uint32_t color)
{
    return color & 0xFFFFu;
}

uint32_t JoinColor(unsigned hi, unsigned lo)
{
    // Halves edited by hand to something wider than 16 bits are masked, so
    // one cannot spill into the other.
    return (static_cast<uint32_t>(hi & 0xFFFFu) << 16) | (lo & 0xFFFFu);
}

void FitText(char* buffer, size_t size, const std::string& text)
{
    // size must be at least 1. With size 4, "abcdef" becomes "abc" followed by a terminator.
    size_t n = text.size() < size - 1 ? text.size() : size - 1;
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

int TabLengthFromProfile(int stored)
{
    // 0 and negative lengths become 8, the same value as the fallback for a missing key.
    return stored < 1 ? 8 : stored;
}

std::vector<ProfileEntry> OptionsEntries(const DisplaySettings& settings, const WindowPosition& position)
{
    std::vector<ProfileEntry> out;
    AddInt(out, kTabbing, "length", settings.tabLength);
    AddInt(out, kTabbing, "margin", settings.printMargin);
    AddInt(out, kColors, "hicolor", static_cast<long>(HiColor(settings.textColor)));
    AddInt(out, kColors, "locolor", static_cast<long>(LoColor(settings.textColor)));
    char editor[kEditorCommandSize];
    FitText(editor,
            sizeof editor,
            std::string(settings.editorCommand, strnlen(settings.editorCommand, sizeof settings.editorCommand)));
    out.push_back(ProfileEntry{kTools, "editor", editor});
    AddFont(out, kDisplayFontSection, settings.displayFont);
    AddFont(out, kPrinterFontSection, settings.printerFont);
    const int values[] = {position.left, position.top, position.right, position.bottom};
    // Same key order that ReadPosition uses, through kPositionKeys.
    for (size_t i = 0; i < 4; ++i)
        AddInt(out, kPosition, kPositionKeys[i], values[i]);
    return out;
}

const ProfileEntry* TableProfile::Find(const char* section, const char* key) const
{
    // Linear search; of duplicate entries, the first one wins.
    for (const ProfileEntry& e : m_entries)
        if (SameName(e.section, section) && SameName(e.key, key))
            return &e;
    return nullptr;
}

int TableProfile::GetInt(const char* section, const char* key, int fallback)
{
    const ProfileEntry* e = Find(section, key);
    if (!e)
        return fallback;
    // Digits are read up to the first other character: "12px" gives 12, and "px" gives 0.
    return static_cast<int>(std::strtol(e->value.c_str(), nullptr, 10));
}

std::string TableProfile::GetString(const char* section, const char* key, const char* fallback)
{
    const ProfileEntry* e = Find(section, key);
    return e ? e->value : std::string(fallback);
}

DisplaySettings ReadOptions(ProfileSource& profile, const FontDescription& stockDisplayFont,
                            const FontDescription& stockPrinterFont)
{
    DisplaySettings s;
    s.tabLength = TabLengthFromProfile(profile.GetInt(kTabbing, "length", 8));
    // A margin outside the dialog's bounds is used as stored.
    s.printMargin = profile.GetInt(kTabbing, "margin", 0);
    // Missing halves read as 0; a negative half cast to unsigned is masked by JoinColor, so -1
    // gives 0xFFFF.
    s.textColor = JoinColor(static_cast<unsigned>(profile.GetInt(kColors, "hicolor", 0)),
                            static_cast<unsigned>(profile.GetInt(kColors, "locolor", 0)));
    FitText(s.editorCommand, sizeof s.editorCommand, profile.GetString(kTools, "editor", kDefaultEditor));
    s.displayFont = ReadFont(profile, kDisplayFontSection, stockDisplayFont);
    s.printerFont = ReadFont(profile, kPrinterFontSection, stockPrinterFont);
    return s;
}

WindowPosition ReadPosition(ProfileSource& profile)
{
    WindowPosition p;
    int* values[] = {&p.left, &p.top, &p.right, &p.bottom};
    for (size_t i = 0; i < 4; ++i)
        *values[i] = profile.GetInt(kPosition, kPositionKeys[i], 0);
    return p;
}

std::string EditorCommandLine(const std::string& command, const std::string& arguments)
{
    // Joined with one space; neither part is quoted.
    return command + " " + arguments;
}

}   // namespace zodo
