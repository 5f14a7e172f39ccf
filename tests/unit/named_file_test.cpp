// The programs that take the input file list act on the file each word
// names, in the directory the word names: a word with a directory part
// never reaches the file of the same name in the current directory, and
// that file stays as it was, byte for byte.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine.h"
#include "filetype.h"
#include "outtext.h"
#include "strscan.h"
#include "tail.h"
#include "unit_support.h"
#include "wc.h"

namespace {

// x.txt and d/x.txt, told apart by every tool: their first bytes (file
// type), their words (word count) and their text (strings, head, tail).
const char kOuter[] = "MZ outer words here\n";
const char kInner[] = "#! inner\n";

struct Tool {
    const char* label;
    // Runs over the text of the input field.
    std::function<bool(const std::string& words)> run;
    // What its output holds for x.txt and for d/x.txt; null for vantic,
    // whose result is the edited file.
    const char* outerSign;
    const char* innerSign;
    bool lowersNames;   // shows every name lower-cased
};

std::string Output()
{
    return std::string(static_cast<const char*>(g_outputText), static_cast<size_t>(g_outputText.GetLength()));
}

const Tool kTools[] = {
    {"vantic in place",
     [](const std::string& words) { return EditFiles(words.c_str(), "", CString("s/e/E/g")); },
     nullptr,
     nullptr,
     false},
    {"file type",
     [](const std::string& words) {
         return FileTypeRun("", words.c_str(), {kFileTypeNone, true});
     },
     "DOS executable (.exe)",
     "UNIX shell script",
     false},
    {"strings",
     [](const std::string& words) {
         return StringsRun("", words.c_str(), {4, kOffsetsNone});
     },
     "MZ outer words here",
     "#! inner",
     true},
    {"head",
     [](const std::string& words) {
         return TailRun("", words.c_str(), {kHead, 0, 10});
     },
     "MZ outer",
     "#! inner",
     true},
    {"tail",
     [](const std::string& words) {
         return TailRun("", words.c_str(), {kTail, 0, 10});
     },
     "MZ outer",
     "#! inner",
     true},
    // Words alone: eight columns, a blank, then three before the name.
    {"word count",
     [](const std::string& words) {
         return WcRun("", words.c_str(), {false, true, false});
     },
     "       4    ",
     "       2    ",
     true},
};

// The result of vantic's script on a file.
std::string Edited(const std::string& text)
{
    std::string edited = text;
    for (char& c : edited)
        if (c == 'e')
            c = 'E';
    return edited;
}

class NamedFileTest : public ::testing::Test {
protected:
    NamedFileTest() : m_inside(m_dir.path())
    {
        MakeDirectory(m_dir.Path("d"));
        m_outer = m_dir.Path("x.txt");
        m_inner = m_dir.Path(std::string("d") + kPathSeparator + "x.txt");
    }

    TempDir m_dir{"Named"};
    CurrentDirectory m_inside;
    MessageRecorder m_messages;
    std::string m_outer;
    std::string m_inner;
};

TEST_F(NamedFileTest, EachToolActsOnTheFileTheWordNames)
{
    const std::string s = kPathSeparator;
    struct Word {
        std::string words;
        bool fromD;   // run with d as the current directory
        bool inner;   // the word names d/x.txt
        std::string shown;
    };
    std::vector<Word> words = {
        {"x.txt", false, false, "x.txt"},
        {"d" + s + "x.txt", false, true, "d" + s + "x.txt"},
        {"d" + s + "*.txt", false, true, "d" + s + "x.txt"},
        {".." + s + "x.txt", true, false, ".." + s + "x.txt"},
        {".." + s + "d" + s + "X.TXT", true, true, ".." + s + "d" + s + "x.txt"},
        {m_dir.Path("d") + s + "X.TXT", false, true, m_inner},
        {m_outer, true, false, m_outer},
#ifdef _WIN32
        {"d/x.txt", false, true, "d/x.txt"},
#endif
    };
    for (const Tool& tool : kTools) {
        for (const Word& word : words) {
            SCOPED_TRACE(std::string(tool.label) + " on " + word.words + (word.fromD ? " from d" : ""));
            WriteFileText(m_outer, kOuter);
            WriteFileText(m_inner, kInner);
            const std::string outerBytes = ReadFileBytes(m_outer);
            const std::string innerBytes = ReadFileBytes(m_inner);
            m_messages.clear();
            {
                CurrentDirectory inD(word.fromD ? m_dir.Path("d") : m_dir.path());
                EXPECT_TRUE(tool.run(word.words));
            }
            EXPECT_TRUE(m_messages.messages().empty());

            const std::string& other = word.inner ? m_outer : m_inner;
            EXPECT_EQ(word.inner ? outerBytes : innerBytes, ReadFileBytes(other));
            if (!tool.outerSign) {
                EXPECT_EQ(Edited(word.inner ? kInner : kOuter), ReadFileText(word.inner ? m_inner : m_outer));
            } else {
                std::string out = Output();
                EXPECT_NE(std::string::npos, out.find(word.inner ? tool.innerSign : tool.outerSign)) << out;
                EXPECT_EQ(std::string::npos, out.find(word.inner ? tool.outerSign : tool.innerSign)) << out;
                std::string shown = tool.lowersNames ? Lowered(word.shown) : word.shown;
                EXPECT_NE(std::string::npos, out.find(shown)) << out;
                ResetOutput();
            }
            // Nothing was left beside either file.
            EXPECT_EQ(std::vector<std::string>{"x.txt"}, FilesIn(m_dir.path()));
            EXPECT_EQ(std::vector<std::string>{"x.txt"}, FilesIn(m_dir.Path("d")));
        }
    }
}

// README beside readme, on a drive where letter case makes them two files:
// the list shows both as readme, and each tool opens each by its own name,
// so both are read (or edited) and neither stands in for the other.
TEST_F(NamedFileTest, NamesThatDifferOnlyInCaseAreEachTheirOwnFile)
{
    const std::string s = kPathSeparator;
    const std::string upper = "d" + s + "README";
    const std::string lower = "d" + s + "readme";
    if (!m_dir.WriteExact(upper, kOuter) || !m_dir.WriteExact(lower, kInner))
        GTEST_SKIP() << "this file system takes README and readme for one file";
    struct Word {
        std::string words;
        bool fromD;   // run with d as the current directory
        std::string shown;
    };
    const std::vector<Word> words = {
        {"*", true, "readme"},
        {"d" + s + "READ*", false, "d" + s + "readme"},
    };
    for (const Tool& tool : kTools) {
        for (const Word& word : words) {
            SCOPED_TRACE(std::string(tool.label) + " on " + word.words);
            ASSERT_TRUE(m_dir.WriteExact(upper, kOuter));
            ASSERT_TRUE(m_dir.WriteExact(lower, kInner));
            m_messages.clear();
            {
                CurrentDirectory inD(word.fromD ? m_dir.Path("d") : m_dir.path());
                EXPECT_TRUE(tool.run(word.words));
            }
            EXPECT_TRUE(m_messages.messages().empty());
            if (!tool.outerSign) {
                EXPECT_EQ(Edited(kOuter), ReadFileText(m_dir.Path(upper)));
                EXPECT_EQ(Edited(kInner), ReadFileText(m_dir.Path(lower)));
            } else {
                // Both in the byte order of their real names, each under the
                // name the list shows.
                std::string out = Output();
                size_t outer = out.find(tool.outerSign);
                size_t inner = out.find(tool.innerSign);
                EXPECT_NE(std::string::npos, outer) << out;
                EXPECT_NE(std::string::npos, inner) << out;
                EXPECT_LT(outer, inner) << out;
                size_t first = out.find(word.shown);
                EXPECT_NE(std::string::npos, first) << out;
                EXPECT_NE(std::string::npos, out.find(word.shown, first + 1)) << out;
                EXPECT_EQ(std::string::npos, out.find("README")) << out;
                EXPECT_EQ(kOuter, ReadFileText(m_dir.Path(upper)));
                EXPECT_EQ(kInner, ReadFileText(m_dir.Path(lower)));
                ResetOutput();
            }
            EXPECT_EQ((std::vector<std::string>{"README", "readme"}), FilesIn(m_dir.Path("d")));
        }
    }
}

}   // namespace
