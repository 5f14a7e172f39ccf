/*
 * Runs the viewer and save-output commands against the real "winfile.ini" in the Windows
 * directory. ReadLoadPath takes LoadPath from its [Tamrel] section and gives "c:\\tamrel" without
 * it. BuildViewerCommandLine joins that path, "\\zodo.exe", a space and the selection.
 * LaunchViewer starts that command or reports through the message recorder, and SaveOutputText
 * writes a given number of bytes. Each test gets a fresh TamrelSettings, MessageRecorder and
 * TempDir from the fixture.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "auto.h"
#include "unit_support.h"
#include "outcommands.h"

namespace {
// The settings file the profile functions use for "winfile.ini".
std::string WinfileIniPath()
{
    char directory[MAX_PATH];
    // GetWindowsDirectoryA returns 0 on failure, or the size it needs when the buffer is too
    // small, so both cases give "" instead of a cut-off path.
    UINT n = GetWindowsDirectoryA(directory, sizeof directory);
    if (n == 0 || n >= sizeof directory)
        return "";
    return std::string(directory) + "\\winfile.ini";
}

// Gives the test a [Tamrel] section of its own and puts the settings file
// back byte for byte afterwards, for the other tests of this prefix.
class TamrelSettings {
public:
    // m_existed tells the destructor whether to write the saved bytes back or to delete a file the
    // test made.
    TamrelSettings() : m_path(WinfileIniPath()) { m_existed = ReadFileBytes(m_path, m_saved); }
    ~TamrelSettings()
    {
        // Flush and drop the profile functions' copy first, so nothing of
        // ours is written over the restored file later.
        WritePrivateProfileStringA(nullptr, nullptr, nullptr, "winfile.ini");
        if (m_existed)
            WriteFileBytes(m_path, m_saved);
        else
            DeleteFileA(m_path.c_str());
    }

    // A null key deletes the whole section, so a case can start from no section at all.
    void RemoveSection() { WritePrivateProfileStringA("Tamrel", nullptr, nullptr, "winfile.ini"); }
    void Set(const char* key, const char* value) { WritePrivateProfileStringA("Tamrel", key, value, "winfile.ini"); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    std::string m_saved;
    bool m_existed;
};

// Members are destroyed in reverse order, so the temporary directory goes first and the settings
// file is restored last.
class ViewFileTest : public ::testing::Test {
protected:
    TamrelSettings m_settings;
    MessageRecorder m_messages;
    TempDir m_dir;
};

TEST_F(ViewFileTest, LoadPathComesFromTheTamrelSection)
{
    struct Case {
        const char* label;
        std::vector<std::pair<const char*, const char*>> keys;   // after the section is removed
        const char* expected;
    } cases[] = {
        {"no section", {}, "c:\\tamrel"},
        {"section without the key", {{"Editor", "notepad.exe"}, {"Shell", "command.com"}}, "c:\\tamrel"},
        {"key as setup writes it", {{"Loadpath", "d:\\tools\\tamrel"}, {"Editor", "e.exe"}}, "d:\\tools\\tamrel"},
        {"key in another case", {{"LOADPATH", "e:\\Apps"}}, "e:\\Apps"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removing the section before each case keeps one case's keys out of the next; the last
        // case leaves LOADPATH=e:\\Apps for the file check below.
        m_settings.RemoveSection();
        for (const auto& key : c.keys)
            m_settings.Set(key.first, key.second);
        // The key is found in any case: "LOADPATH" is read as well as "Loadpath".
        EXPECT_EQ(std::string(c.expected), std::string(ReadLoadPath()));
    }
    // The value read is the one in the Windows directory's settings file.
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(m_settings.path(), bytes));
    EXPECT_NE(std::string::npos, bytes.find("LOADPATH=e:\\Apps"));
}

TEST_F(ViewFileTest, ViewerCommandLineKeepsTheSelectionUnchanged)
{
    m_settings.RemoveSection();
    // With no section the default is used, so "c:\\tmp\\tm012345" becomes "c:\\tamrel\\zodo.exe
    // c:\\tmp\\tm012345".
    EXPECT_EQ(std::string("c:\\tamrel\\zodo.exe c:\\tmp\\tm012345"),
              std::string(BuildViewerCommandLine("c:\\tmp\\tm012345")));

    m_settings.Set("LoadPath", "d:\\suite");
    // Blanks, CR LF, a tab, quotes and the empty string all follow one space unchanged; "" gives
    // "d:\\suite\\zodo.exe ".
    const char* selections[] = {"readme.txt", "two words  and more ", "first line\r\nsecond line", "\t\"quoted\"", ""};
    for (const char* selection : selections) {
        SCOPED_TRACE(selection);
        EXPECT_EQ(std::string("d:\\suite\\zodo.exe ") + selection, std::string(BuildViewerCommandLine(selection)));
    }
}

TEST_F(ViewFileTest, ViewWithoutSelectionSaysSo)
{
    // An empty string and a null pointer both count as no selection, one message each.
    LaunchViewer("");
    LaunchViewer(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Error: no filename selected!", "Error: no filename selected!"}),
              m_messages.messages());
}

TEST_F(ViewFileTest, ViewerThatCannotStartIsReported)
{
    m_settings.RemoveSection();
    // LoadPath names a directory that does not exist, so no zodo.exe can start from it.
    m_settings.Set("LoadPath", m_dir.Path("absent").c_str());
    LaunchViewer("readme.txt");
    EXPECT_EQ(std::vector<std::string>{"Error: can't run file viewer!"}, m_messages.messages());
}

TEST_F(ViewFileTest, ViewStartsThePagerWithTheSelectionAsItsCommandLine)
{
    // The recorder, built next to this test program, stands in for the pager.
    const std::string recorder = tamrel_auto::ProgramPath("recorder.exe");
    std::string pager = m_dir.Path("zodo.exe");
    ASSERT_TRUE(CopyFileA(recorder.c_str(), pager.c_str(), FALSE)) << recorder;

    m_settings.RemoveSection();
    m_settings.Set("LoadPath", m_dir.path().c_str());
    const char* selection = "c:\\some dir\\tm123456 extra\r\nsecond line";
    LaunchViewer(selection);
    EXPECT_TRUE(m_messages.messages().empty());

    // The pager runs on its own; wait for what it records.
    const std::vector<tamrel_auto::RecorderEntry> starts =
        tamrel_auto::WaitRecorderEntries(tamrel_auto::RecorderLogPath(m_dir.path()));
    ASSERT_EQ(1u, starts.size());
    EXPECT_EQ(m_dir.path() + "\\zodo.exe " + selection, starts[0].commandLine);
    // A running program's file cannot be deleted, so this retries up to 100 times, 100 ms apart,
    // while the pager finishes.
    for (int i = 0; i < 100 && !DeleteFileA(pager.c_str()); ++i)
        Sleep(100);
}

TEST_F(ViewFileTest, SaveWritesTheBytesUnchanged)
{
    std::string path = m_dir.Path("saved.out");
    // These 5000 bytes show that a save replaces the file: a 27-byte save must leave 27 bytes, not
    // the old tail.
    WriteFileBytes(path, std::string(5000, '#'));   // an older, longer file is replaced
    struct Case {
        std::string text;
        // length is the number of bytes written, not the string's length: "only part of this" with
        // 9 writes "only part".
        int length;
        std::string expected;
    } cases[] = {
        {"line one\r\nline two\nbare\rend", 27, "line one\r\nline two\nbare\rend"},
        {"\x1a\xff\x80 after ctrl-z", 16, "\x1a\xff\x80 after ctrl-z"},
        {"only part of this", 9, "only part"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Every case saves to the same path, so each must replace the last, down to an empty file.
        EXPECT_TRUE(SaveOutputText(path.c_str(), c.text.c_str(), c.length));
        std::string written;
        ASSERT_TRUE(ReadFileBytes(path, written));
        EXPECT_EQ(c.expected, written);
    }
    EXPECT_TRUE(m_messages.messages().empty());
}

TEST_F(ViewFileTest, SaveToAPlaceThatCannotHoldAFileIsReported)
{
    EXPECT_FALSE(SaveOutputText(m_dir.Path("missing\\saved.out").c_str(), "text", 4));
    // A directory cannot be opened as a file; each of the two failures gives the same message.
    EXPECT_FALSE(SaveOutputText(m_dir.path().c_str(), "text", 4));   // a directory
    EXPECT_EQ((std::vector<std::string>{"cant create output file", "cant create output file"}), m_messages.messages());
}
}   // namespace
