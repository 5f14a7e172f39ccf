// The search engine of quarn on fixture directories: presets, pattern lines,
// file order, output format, pattern errors, limits and the spill file.
#ifdef _WIN32
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "search.h"
#include "crtnames.h"
#include "unit_support.h"

namespace {

// Each byte is passed to tolower as an unsigned char, so bytes above 127 never reach it as
// negative values.
std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string CurrentDir()
{
    char buffer[4096];
    // An empty string is returned when _getcwd fails, for example when the path does not fit the
    // buffer.
    return _getcwd(buffer, sizeof buffer) ? buffer : "";
}

// The defaults search every file for "foo" with all options off. Brace initialization fills the
// fields in the order declared, so {"a.c", "foo", true, true} turns on numbered lines and then
// ignore case.
struct Options {
    std::string masks = "*.*";
    std::string patterns = "foo";
    bool lineNumbers = false;
    bool ignoreCase = false;
    bool descend = false;
    bool unmatched = false;
};

// cwdAfter is read while RunIn's CurrentDirectory still holds. It therefore shows where RunSearch
// left the working directory, not where the test returns to.
struct Outcome {
    int result = 0;
    std::string text;
    std::vector<std::string> messages;
    std::string cwdAfter;
};

// Runs one search in `directory` as the document does after its dialog:
// options copied in, patterns split, search from the lower-cased current
// directory (or from `startPath`, which the headers then show). The
// Directory field names `directory` too, or `spillDirectory` when given.
Outcome RunIn(CQuarnSearch& search, const std::string& directory, const Options& options,
              const std::string& startPath = "", const std::string& spillDirectory = "")
{
    // The working directory and the message recorder both live until the return, so the messages
    // and the working directory after the search are captured while they are in effect.
    CurrentDirectory here(directory);
    MessageRecorder recorder;
    // m_directory plays the part of the Directory field. The spill tests point it at another
    // directory, or at one that does not exist, to control where the spill file goes.
    search.m_directory = (spillDirectory.empty() ? directory : spillDirectory).c_str();
    search.m_fileMasks = options.masks.c_str();
    search.m_patternsText = options.patterns.c_str();
    search.m_lineNumbers = options.lineNumbers;
    search.m_ignoreCase = options.ignoreCase;
    search.m_descend = options.descend;
    search.m_unmatched = options.unmatched;
    search.ResetResults();
    search.SplitPatterns();
    // With no startPath, the search starts from the lower-cased current directory, which `here`
    // has just set to `directory`.
    CString start = startPath.empty() ? CQuarnSearch::CurrentDirectoryLower() : CString(startPath.c_str());
    Outcome outcome;
    outcome.result = search.RunSearch(start);
    outcome.text = static_cast<const char*>(search.m_resultText);
    outcome.messages = recorder.messages();
    outcome.cwdAfter = CurrentDir();
    return outcome;
}

// Each call uses a fresh engine so nothing carries over between calls. Tests that set m_threads
// build their own engine and call RunIn directly.
Outcome Search(const std::string& directory, const Options& options, const std::string& startPath = "")
{
    CQuarnSearch search;
    return RunIn(search, directory, options, startPath);
}

std::string Header(const std::string& name)
{
    // For example, "a.txt" gives "====> a.txt <====\r\n\r\n", which is 21 bytes. The cap test
    // counts on that size.
    return "====> " + name + " <====\r\n\r\n";
}

// The file names of the headers, in order.
std::vector<std::string> Headers(const std::string& text)
{
    std::vector<std::string> names;
    size_t at = 0;
    // Each name is taken from between "====> " and the next " <====". Scanning resumes at that
    // closing marker, so the same header is never read twice.
    while ((at = text.find("====> ", at)) != std::string::npos) {
        size_t end = text.find(" <====", at);
        names.push_back(text.substr(at + 6, end - at - 6));
        at = end;
    }
    return names;
}

// The search written the plain way, one line read of 511 characters at a
// time, for comparing the engine's fast paths against. A line matches when
// it holds one of the literals.
std::string ReferenceSearch(const std::string& name, const std::string& bytes, const std::vector<std::string>& literals,
                            bool lineNumbers, bool ignoreCase, bool unmatched)
{
    // The reference reads the way a 512-byte line read does: at most 511 bytes at a time, stopping
    // after a '\n'. Bytes after a NUL are dropped for both matching and output, and a line longer
    // than 510 characters ends the file's listing with the truncation notice.
    std::string out = Header(name);
    size_t pos = 0;
    long number = 1;
    bool selected = false;
    while (pos < bytes.size()) {
        size_t take = 0;
        while (pos + take < bytes.size() && take < 511) {
            ++take;
            if (bytes[pos + take - 1] == '\n')
                break;
        }
        std::string unit = bytes.substr(pos, take);
        pos += take;
        std::string line = unit.substr(0, unit.find('\0'));
        // For example, 509 characters plus "\n" make a 510-byte line, which is kept. 510
        // characters plus "\n" fill the 511-byte read, so the line is truncated and the file's
        // listing stops, with no blank line after it.
        if (line.size() > 510) {
            out += "**** Line truncated - results unreliable\r\n";
            break;
        }
        // Only the test copy loses its CR and LF. The output keeps each line as read, so a last
        // line without a line end is followed directly by the CR LF added after the file.
        std::string test = ignoreCase ? Lower(line) : line;
        while (!test.empty() && (test.back() == '\r' || test.back() == '\n'))
            test.pop_back();
        bool matched = false;
        for (const std::string& literal : literals)
            matched = matched || test.find(ignoreCase ? Lower(literal) : literal) != std::string::npos;
        // Normally the matched lines are selected; with `unmatched` set, the lines that do not
        // match are selected instead.
        if (matched != unmatched) {
            if (lineNumbers) {
                char prefix[32];
                std::snprintf(prefix, sizeof prefix, "%6ld:  ", number);
                out += prefix;
            }
            out += line;
            selected = true;
        }
        // Numbers count reads, not line ends. A line cut short by a NUL but longer than 511 bytes
        // is therefore counted more than once, and each of its pieces is tested as a line of its
        // own.
        ++number;
    }
    // The blank CR LF after a file is added only when at least one of its lines was selected;
    // otherwise the header stands alone.
    if (selected)
        out += "\r\n";
    return out;
}

std::string Repeat(char c, size_t n)
{
    return std::string(n, c);
}

}   // namespace

TEST(QuarnPresetTest, MaskComesFromTheLastComponentsExtension)
{
    struct Case {
        const char* commandLine;
        const char* mask;
    } cases[] = {
        {"c:\\src\\main.c", "*.c"},
        {"README", "*.*"},
        {"x.TXT", "*.txt"},
        {"file.", "*."},
        {"", "*.*"},
        {"c:\\my.dir\\readme", "*.*"},
        {"c:\\my.dir\\Notes.Old.DOC", "*.doc"},
        {"a:readme", "*.*"},
    };
    // The cases show that a trailing dot gives "*.", that only the last dot of the last component
    // counts, and that a drive prefix without an extension gives "*.*".
    for (const Case& each : cases)
        EXPECT_STREQ(each.mask, CQuarnSearch::MaskPreset(each.commandLine)) << each.commandLine;
}

TEST(QuarnPatternLinesTest, CutsLinesAndDropsCarriageReturns)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a"}},
        {"a\n\n", {"a", ""}},
        {"", {}},
        {"x\ry\nz", {"xy", "z"}},
    };
    // Each line must come back with the returned pointer at its terminating NUL, and the end of
    // the text gives nullptr. A trailing line end adds no empty line, while a CR inside a line is
    // simply dropped: "x\ry" gives "xy".
    for (const Case& each : cases) {
        CQuarnSearch search;
        search.m_patternsText = each.text;
        // The test sets the fields directly, so the read position has to be reset by hand before
        // the first line.
        search.m_patternReadPos = 0;
        std::vector<std::string> lines;
        char buffer[CQuarnSearch::kPatternLineSize];
        char* end;
        while ((end = search.GetNextPatternLine(buffer)) != nullptr) {
            EXPECT_EQ(buffer + std::strlen(buffer), end);
            lines.push_back(buffer);
        }
        EXPECT_EQ(each.lines, lines) << '"' << each.text << '"';
    }
}

TEST(QuarnPatternLinesTest, LongLineNeverPassesTheBuffer)
{
    CQuarnSearch search;
    search.m_patternsText = (Repeat('p', 600) + "\nq").c_str();
    search.m_patternReadPos = 0;
    char buffer[CQuarnSearch::kPatternLineSize + 16];
    // Filling the buffer with '#' past kPatternLineSize shows whether any write goes beyond it.
    // The 600-character line is cut to 511 characters, its flag is set, and the rest of it is
    // skipped, so the next call returns "q" with the flag cleared.
    std::memset(buffer, '#', sizeof buffer);
    ASSERT_NE(nullptr, search.GetNextPatternLine(buffer));
    EXPECT_TRUE(search.m_lastLineTooLong);
    EXPECT_EQ(511u, std::strlen(buffer));
    for (size_t i = CQuarnSearch::kPatternLineSize; i < sizeof buffer; ++i)
        ASSERT_EQ('#', buffer[i]) << "written past the line buffer at " << i;
    ASSERT_NE(nullptr, search.GetNextPatternLine(buffer));
    EXPECT_FALSE(search.m_lastLineTooLong);
    EXPECT_STREQ("q", buffer);
}

TEST(QuarnPatternLinesTest, SplitLowerCasesWithIgnoreCaseAndReusesEntries)
{
    CQuarnSearch search;
    // Ignore case lowers the whole pattern text, escapes included, so "\\T" becomes "\\t". A later
    // split with fewer lines lowers m_patternCount but keeps all three entries in the array.
    search.m_ignoreCase = 1;
    search.m_patternsText = "[A-Z]\\T\r\nFoo\r\n\r\n";
    search.SplitPatterns();
    ASSERT_EQ(3, search.m_patternCount);
    EXPECT_STREQ("[a-z]\\t", search.m_patterns[0]);
    EXPECT_STREQ("foo", search.m_patterns[1]);
    EXPECT_STREQ("", search.m_patterns[2]);

    search.m_ignoreCase = 0;
    search.m_patternsText = "Bar";
    search.SplitPatterns();
    EXPECT_EQ(1, search.m_patternCount);
    EXPECT_STREQ("Bar", search.m_patterns[0]);
    EXPECT_EQ(3, search.m_patterns.GetSize());
}

class QuarnSearchTest : public ::testing::Test {
protected:
    TempDir dir;
    void Write(const std::string& name, const std::string& bytes) { WriteFileBytes(dir.Path(name), bytes); }
    // The assertion on _mkdir stops the test if the directory could not be made.
    void MakeDir(const std::string& name) { ASSERT_EQ(0, _mkdir(dir.Path(name).c_str())); }
};

TEST_F(QuarnSearchTest, MasksInTheirOrderEachSortedAndRepeated)
{
    // dir.c is a directory and must never be listed. "Read.Me" shows that names come out
    // lower-cased.
    for (const char* name : {"b.c", "a.c", "z.h", "m.h", "Read.Me"})
        Write(name, "foo\r\n");
    MakeDir("dir.c");
    struct Case {
        const char* masks;
        std::vector<std::string> headers;
    } cases[] = {
        {"*.c *.h", {"a.c", "b.c", "m.h", "z.h"}},
        {"*.c *.*", {"a.c", "b.c", "a.c", "b.c", "m.h", "read.me", "z.h"}},
        {"  *.h \t*.c  ", {"m.h", "z.h", "a.c", "b.c"}},
        {"z.h a.c", {"z.h", "a.c"}},
    };
    // Masks are searched in the order given and each mask's matches are sorted, so a file matched
    // by two masks is listed twice. Spaces and tabs both separate masks.
    for (const Case& each : cases) {
        Options options;
        options.masks = each.masks;
        Outcome outcome = Search(dir.path(), options);
        EXPECT_EQ(1, outcome.result) << each.masks;
        EXPECT_EQ(each.headers, Headers(outcome.text)) << each.masks;
        EXPECT_TRUE(outcome.messages.empty()) << each.masks;
    }
}

// The search lists each directory once and matches the usual masks itself;
// the files it finds must be the ones the platform's own listing of each
// mask gives (on Windows that includes matches on 8.3 aliases).
TEST_F(QuarnSearchTest, OneListingFindsWhatEachMasksListingFinds)
{
    for (const char* name : {"a.txt",
                             "B.TXT",
                             "c.txtx",
                             "long file name.txt",
                             "archive.tar.gz",
                             "noext",
                             ".txt",
                             "x.tx",
                             "verylongname.text",
                             "two.txt.bak",
                             "q.c"})
        Write(name, "foo\r\n");
    MakeDir("dir.txt");
    MakeDir("sub");
    for (const char* mask :
         {"*.txt", "*.TXT", "*.*", "*", "*.gz", "*.tx", "*.text", "*.bak", "a*", "?.txt", "*.c", "*.none"}) {
        std::vector<std::string> expected;
        {
            // The expected list is built from _findfirst for each mask, leaving out directories,
            // then lower-cased and sorted, which is the order the engine gives within one mask.
            CurrentDirectory here(dir.path());
            _finddata_t found;
            intptr_t search = _findfirst(mask, &found);
            if (search != -1) {
                do {
                    if (!(found.attrib & _A_SUBDIR))
                        expected.push_back(Lower(found.name));
                } while (_findnext(search, &found) == 0);
                _findclose(search);
            }
        }
        std::sort(expected.begin(), expected.end());
        Options options;
        options.masks = mask;
        Outcome outcome = Search(dir.path(), options);
        EXPECT_EQ(expected, Headers(outcome.text)) << mask;
        // The result is 1 only when at least one file was found.
        EXPECT_EQ(expected.empty() ? 0 : 1, outcome.result) << mask;
    }
}

TEST_F(QuarnSearchTest, SelectedLinesWithNumbersUnmatchedAndIgnoreCase)
{
    // a.c's last line has no line end, and empty.c has no lines at all.
    Write("a.c", "int x;\r\nfoo();\r\nFOO bar\r\nlast foo");
    Write("b.c", "foo\r\nfoo again\r\n");
    Write("empty.c", "");
    struct Case {
        const char* name;
        Options options;
        std::string text;
    } cases[] = {
        {"plain", {"a.c", "foo"}, Header("a.c") + "foo();\r\nlast foo\r\n"},
        {"numbers", {"a.c", "foo", true}, Header("a.c") + "     2:  foo();\r\n     4:  last foo\r\n"},
        {"ignore case",
         {"a.c", "Foo", true, true},
         Header("a.c") + "     2:  foo();\r\n     3:  FOO bar\r\n     4:  last foo\r\n"},
        {"unmatched",
         {"a.c", "foo", true, false, false, true},
         Header("a.c") + "     1:  int x;\r\n     3:  FOO bar\r\n\r\n"},
        {"every line matches", {"b.c", "foo", false, false, false, true}, Header("b.c")},
        {"empty file", {"empty.c", "foo"}, Header("empty.c")},
        {"two patterns", {"a.c", "x;\r\nbar"}, Header("a.c") + "int x;\r\nFOO bar\r\n\r\n"},
    };
    // "FOO bar" is left out of the case-sensitive searches, so the unmatched case lists it. When
    // every line of b.c matches, the unmatched case gives only the header. A line is selected if
    // any one of the patterns matches it.
    for (const Case& each : cases) {
        Outcome outcome = Search(dir.path(), each.options);
        EXPECT_EQ(1, outcome.result) << each.name;
        EXPECT_EQ(each.text, outcome.text) << each.name;
        EXPECT_TRUE(outcome.messages.empty()) << each.name;
    }
}

TEST_F(QuarnSearchTest, IgnoreCaseTurnsUpperEscapesIntoLowerOnes)
{
    Write("t.txt", "AT\r\na\tb\r\nxt\r\n");
    Options sensitive{"t.txt", "[A-Z]\\T", true};
    EXPECT_EQ(Header("t.txt") + "     1:  AT\r\n\r\n", Search(dir.path(), sensitive).text);
    Options ignoring{"t.txt", "[A-Z]\\T", true, true};
    EXPECT_EQ(Header("t.txt") + "     2:  a\tb\r\n\r\n", Search(dir.path(), ignoring).text);
}

TEST_F(QuarnSearchTest, EmptyPatternRepeatsThePreviousWithItsAnchoring)
{
    // In "^c\n\nzzz", the empty line repeats "^c", so only "ca" is listed. "z$\n" has no empty
    // second pattern. "\nfoo" has nothing to repeat, so the search fails after the header.
    Write("a.txt", "abc\r\nxb\r\nbz\r\nca\r\n");
    struct Case {
        const char* patterns;
        std::string text;
        int result;
        std::vector<std::string> messages;
    } cases[] = {
        // The anchoring belongs to each pattern, not to the last one compiled.
        {"^b\nc", Header("a.txt") + "abc\r\nbz\r\nca\r\n\r\n", 1, {}},
        {"^c\n\nzzz", Header("a.txt") + "ca\r\n\r\n", 1, {}},
        {"z$\n", Header("a.txt") + "bz\r\n\r\n", 1, {}},
        {"\nfoo", Header("a.txt"), 0, {"Error in pattern"}},
    };
    for (const Case& each : cases) {
        Options options{"a.txt", each.patterns};
        Outcome outcome = Search(dir.path(), options);
        EXPECT_EQ(each.result, outcome.result) << each.patterns;
        EXPECT_EQ(each.text, outcome.text) << each.patterns;
        EXPECT_EQ(each.messages, outcome.messages) << each.patterns;
    }
}

TEST_F(QuarnSearchTest, PatternErrorOnlyWhenALineReachesThePattern)
{
    // A pattern is compiled only when a line reaches it. In all.txt every line matches "foo", so
    // the bad second pattern is never tried. In some.txt, "bar" reaches it, and the output stops
    // after "foo 1" with no blank line. empty.txt tests no line at all.
    Write("all.txt", "foo 1\r\nfoo 2\r\n");
    Write("some.txt", "foo 1\r\nbar\r\nfoo 3\r\n");
    Write("empty.txt", "");
    struct Case {
        const char* masks;
        const char* patterns;
        int result;
        std::string text;
        std::vector<std::string> messages;
    } cases[] = {
        {"all.txt", "foo\n\\(a\\)\\2", 1, Header("all.txt") + "foo 1\r\nfoo 2\r\n\r\n", {}},
        {"some.txt", "foo\n\\(a\\)\\2", 0, Header("some.txt") + "foo 1\r\n", {"Error in pattern"}},
        {"empty.txt", "\\(a\\)\\2", 1, Header("empty.txt"), {}},
        {"empty.txt all.txt", "[abc", 0, Header("empty.txt") + Header("all.txt"), {"Error in pattern"}},
    };
    for (const Case& each : cases) {
        Options options{each.masks, each.patterns};
        Outcome outcome = Search(dir.path(), options);
        EXPECT_EQ(each.result, outcome.result) << each.masks << " / " << each.patterns;
        EXPECT_EQ(each.text, outcome.text) << each.masks << " / " << each.patterns;
        EXPECT_EQ(each.messages, outcome.messages) << each.masks << " / " << each.patterns;
    }
}

// A line the matcher gives up on is neither listed nor passed over: the
// search stops there with one message naming the line and the file, with
// or without worker threads, and whichever lines are listed.
TEST_F(QuarnSearchTest, SearchStopsAtALineTooComplexForTheMatcher)
{
    Write("a.txt", "foo x\r\n" + std::string(500, 'a') + "\r\nfoo y\r\n");
    Write("b.txt", "foo x\r\n");
    for (unsigned threads : {1u, 0u}) {
        for (bool unmatched : {false, true}) {
            SCOPED_TRACE(std::to_string(threads) + " threads, unmatched " + std::to_string(unmatched));
            Options options{"*.txt", "\\(.*\\).*.*\\1[xy]"};
            options.unmatched = unmatched;
            CQuarnSearch search;
            search.m_threads = threads;
            Outcome outcome = RunIn(search, dir.path(), options);
            EXPECT_EQ(0, outcome.result);
            EXPECT_EQ(Header("a.txt") + (unmatched ? "" : "foo x\r\n"), outcome.text);
            EXPECT_EQ(std::vector<std::string>{"expression too complex for line 2 of a.txt"}, outcome.messages);
        }
    }
}

TEST_F(QuarnSearchTest, PatternLinesThatDoNotFitAreRefused)
{
    Write("a.txt", "xa\r\n");
    // "a" and stars compile to a few bytes however many stars there are, so
    // only the length of the line decides.
    Options fits{"a.txt", "a" + Repeat('*', 510)};
    Outcome outcome = Search(dir.path(), fits);
    EXPECT_EQ(1, outcome.result);
    EXPECT_EQ(Header("a.txt") + "xa\r\n\r\n", outcome.text);

    Options tooLong{"a.txt", "a" + Repeat('*', 511)};
    outcome = Search(dir.path(), tooLong);
    EXPECT_EQ(0, outcome.result);
    EXPECT_EQ(std::vector<std::string>{"Error in pattern"}, outcome.messages);
}

TEST_F(QuarnSearchTest, InvalidPatternFoundOnlyInASubdirectory)
{
    MakeDir("Sub");
    Write("Sub\\x.c", "anything\r\n");
    Write("Sub\\y.c", "more\r\n");
    Write("top.txt", "not searched\r\n");
    // top.txt is not a *.c file. x.c's first line reaches the bad pattern, so only its header is
    // written and y.c is never searched. The engine leaves the working directory at the search
    // directory, not in Sub, and `here` then restores the original.
    Options options{"*.c", "\\(a\\)\\2"};
    options.descend = true;
    std::string before = CurrentDir();
    Outcome outcome = Search(dir.path(), options);
    EXPECT_EQ(0, outcome.result);
    EXPECT_EQ(std::vector<std::string>{"Error in pattern"}, outcome.messages);
    EXPECT_EQ(std::vector<std::string>{Lower(dir.path()) + "\\sub\\x.c"}, Headers(outcome.text));
    EXPECT_EQ(Lower(dir.path()), Lower(outcome.cwdAfter));
    EXPECT_EQ(before, CurrentDir());
}

TEST_F(QuarnSearchTest, DescendingHeadersCarryTheLowerCasedPath)
{
#ifndef _WIN32
    GTEST_SKIP() << "paths with backslashes and drive letters are Windows paths";
#endif
    MakeDir("Sub");
    MakeDir("Sub\\Deep");
    Write("a.c", "foo\r\n");
    Write("Sub\\B.C", "foo\r\n");
    Write("Sub\\Deep\\c.c", "foo\r\n");
    Options options{"*.c", "foo"};
    options.descend = true;
    // Headers for the top files use the start path exactly as given, while subdirectory headers
    // lower-case the whole prefix. With "d:\\Top", for example, the headers are "d:\\Top\\a.c" and
    // "d:\\top\\sub\\b.c".
    for (const std::string& start : {Lower(dir.path()), std::string("c:\\"), std::string("d:\\Top")}) {
        // Headers are made from the path handed in; a root path ends in a
        // backslash and takes no second one.
        std::string shown = start.back() == '\\' ? start : start + "\\";
        Outcome outcome = Search(dir.path(), options, start);
        EXPECT_EQ(1, outcome.result) << start;
        std::string lowered = Lower(shown);
        EXPECT_EQ(Header(shown + "a.c") + "foo\r\n\r\n" + Header(lowered + "sub\\b.c") + "foo\r\n\r\n" +
                      Header(lowered + "sub\\deep\\c.c") + "foo\r\n\r\n",
                  outcome.text)
            << start;
    }
}

TEST_F(QuarnSearchTest, NothingFoundFailsOnlyWhenNotDescending)
{
#ifndef _WIN32
    GTEST_SKIP() << "paths with backslashes are Windows paths";
#endif
    Write("a.txt", "foo\r\n");
    MakeDir("empty");
    struct Case {
        const char* masks;
        bool descend;
        int result;
        std::vector<std::string> messages;
    } cases[] = {
        {"*.c", false, 0, {"cant find file"}},
        {"", false, 0, {"cant find file"}},
        {"*.c", true, 1, {}},
    };
    for (const Case& each : cases) {
        Options options{each.masks, "foo"};
        options.descend = each.descend;
        // The searched directory is the empty one. Without descending, finding nothing gives
        // result 0 and "cant find file", and empty masks behave the same. With descending, the
        // search returns 1 with no message and no text.
        Outcome outcome = Search(dir.path() + "\\empty", options);
        EXPECT_EQ(each.result, outcome.result) << each.masks << each.descend;
        EXPECT_EQ("", outcome.text) << each.masks << each.descend;
        EXPECT_EQ(each.messages, outcome.messages) << each.masks << each.descend;
    }
}

TEST_F(QuarnSearchTest, MaskThatDoesNotFitMatchesNothing)
{
    Write("a.txt", "foo\r\n");
    Write("b.c", "foo\r\n");
    std::string longMask = Repeat('*', 258) + ".txt";   // 262 characters
    Options alone{longMask, "foo"};
    Outcome outcome = Search(dir.path(), alone);
    EXPECT_EQ(0, outcome.result);
    EXPECT_EQ(std::vector<std::string>{"cant find file"}, outcome.messages);

    // The long mask on its own finds nothing. Next to "*.c", only b.c is found, so the long mask
    // does not stop the other masks.
    Options mixed{longMask + " *.c", "foo"};
    outcome = Search(dir.path(), mixed);
    EXPECT_EQ(1, outcome.result);
    EXPECT_EQ(std::vector<std::string>{"b.c"}, Headers(outcome.text));
}

TEST_F(QuarnSearchTest, LongLineEndsTheFilesListing)
{
    struct Case {
        size_t length;   // characters before the line feed
        bool truncated;
    } cases[] = {{509, false}, {510, true}, {700, true}};
    for (const Case& each : cases) {
        // `length` includes the "foo", so 509 gives a 510-byte line that is listed with its lone
        // "\n". From 510 on, the notice and the blank line replace the rest, and "foo 3" is never
        // listed.
        std::string longLine = "foo" + Repeat('x', each.length - 3) + "\n";
        Write("a.txt", "foo 1\r\n" + longLine + "foo 3\r\n");
        Options options{"a.txt", "foo", true};
        Outcome outcome = Search(dir.path(), options);
        std::string expected = Header("a.txt") + "     1:  foo 1\r\n";
        if (each.truncated)
            expected += "**** Line truncated - results unreliable\r\n\r\n";
        else
            expected += "     2:  " + longLine + "     3:  foo 3\r\n\r\n";
        EXPECT_EQ(1, outcome.result) << each.length;
        EXPECT_EQ(expected, outcome.text) << each.length;
    }
}

TEST_F(QuarnSearchTest, LineWithANulEndsThereForMatchingAndOutput)
{
    Write("a.bin", std::string("foo\0bar\r\nbaz\0foo\r\nfoo end\r\n", 27));
    Options options{"a.bin", "foo", true};
    Outcome outcome = Search(dir.path(), options);
    EXPECT_EQ(Header("a.bin") + "     1:  foo     3:  foo end\r\n\r\n", outcome.text);
}

// Holds a file open with no sharing, which only Windows knows.
#ifdef _WIN32
TEST_F(QuarnSearchTest, FileThatCannotBeOpenedIsSkippedWithoutHeader)
{
    Write("a.txt", "foo\r\n");
    Write("b.txt", "foo\r\n");
    // A share mode of 0 blocks other opens while the handle is held. a.txt is then skipped with no
    // header and no message, and the result is still 1.
    HANDLE locked = CreateFileA(dir.Path("a.txt").c_str(),
                                GENERIC_READ | GENERIC_WRITE,
                                0,
                                nullptr,
                                OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
    Options options{"*.txt", "foo"};
    Outcome outcome = Search(dir.path(), options);
    CloseHandle(locked);
    EXPECT_EQ(1, outcome.result);
    EXPECT_EQ(Header("b.txt") + "foo\r\n\r\n", outcome.text);
    EXPECT_TRUE(outcome.messages.empty());
}
#endif

// A file whose path does not fit the system's 260 bytes is told, in its
// place among the results, where it would have been passed over silently;
// one a character shorter is searched. With worker threads and without.
TEST_F(QuarnSearchTest, FileWhosePathIsTooLongIsTold)
{
    MakeDir("sub");
    const std::string shownDir = Lower(dir.path()) + "\\sub\\";
    ASSERT_LT(shownDir.size() + 10, size_t(255));
    // The room is the longest name for which the shown path is 259 characters. `fits` is exactly
    // `room` characters long and `over` is one more; with a 40-character shownDir, for example,
    // they are 219 and 220 characters. The assertion above keeps `room` large enough for both
    // names to be built.
    const size_t room = 259 - shownDir.size();   // the longest name that fits
    const std::string fits = "a" + std::string(room - 5, 'f') + ".txt";
    const std::string over = "b" + std::string(room - 4, 'o') + ".txt";
    const std::string after = "c.txt";
    for (const std::string& name : {fits, over, after})
        Write(std::string("sub") + kDirSeparator + name, "foo\r\n");
    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(threads);
        CQuarnSearch search;
        search.m_threads = threads;
        Options options{"*.txt", "foo"};
        options.descend = true;
        Outcome outcome = RunIn(search, dir.path(), options);
        EXPECT_EQ(1, outcome.result);
        // The file that does not fit is reported with "cant open" and its full path, and the
        // search goes on to c.txt.
        EXPECT_EQ(Header(shownDir + fits) + "foo\r\n\r\n" + Header(shownDir + after) + "foo\r\n\r\n", outcome.text);
        EXPECT_EQ(std::vector<std::string>{"cant open " + shownDir + over}, outcome.messages);
        EXPECT_EQ(size_t(259), (shownDir + fits).size());
    }
}

TEST_F(QuarnSearchTest, AtMost1024EntriesInADirectory)
{
    // There are 1030 empty files, so only headers appear. Only the count of 1024 and their
    // strictly increasing order are checked, not which of the files they are.
    for (int i = 0; i < 1030; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "f%04d.txt", i);
        Write(name, "");
    }
    Options options{"*.txt", "foo"};
    Outcome outcome = Search(dir.path(), options);
    EXPECT_EQ(1, outcome.result);
    std::vector<std::string> headers = Headers(outcome.text);
    ASSERT_EQ(1024u, headers.size());
    for (size_t i = 1; i < headers.size(); ++i)
        ASSERT_LT(headers[i - 1], headers[i]);
}

// The engine skips lines that cannot hold a pattern's literal text without
// asking the matcher; its results must be those of the plain line-by-line
// search, across read blocks, long lines, NULs and the last line.
TEST_F(QuarnSearchTest, FastPathsAgreeWithThePlainSearch)
{
    std::string bytes;
    unsigned seed = 12345;
    // A linear congruential generator with a fixed seed gives the same data on every run, 15 bits
    // per call.
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7FFF;
    };
    // Partial words such as "need" and "le", together with the case variants, make lines that hold
    // pieces of a literal without the literal itself. "x\0y" is appended as three bytes, NUL
    // included.
    const char* words[] = {"alpha", "Needle", "needle", "beta", "gamma", "need", "le", "\t", "x\0y", "NEEDLE"};
    // About 3 MiB of text makes the search cross several read blocks.
    while (bytes.size() < (3u << 20)) {
        std::string line;
        size_t wordsInLine = next() % 30;
        for (size_t w = 0; w < wordsInLine; ++w) {
            const char* word = words[next() % 10];
            line.append(word, word[0] == 'x' ? 3 : std::strlen(word));
            line += ' ';
        }
        if (next() % 97 == 0) {
            // Long lines up to the limit of 510 characters with the line end.
            size_t run = 300 + next() % 300;
            // The clamp keeps a padded line within 510 bytes including CR LF. The words before the
            // padding never exceed 232 bytes (29 words of at most 8), so the run is never
            // negative.
            if (line.size() + run + 2 > 510)
                run = 510 - 2 - line.size();
            line += Repeat('z', run);
        }
        if (next() % 499 == 0)   // past the limit, but a NUL ends it early
            line = "ab" + std::string(1, '\0') + Repeat('n', 700) + " needle";
        bytes += line;
        // About one line in five ends with LF alone.
        bytes += next() % 5 ? "\r\n" : "\n";
    }
    Write("big.txt", bytes);
    // tail.txt ends without a line feed. In long.txt, the 600-character line near the end must
    // stop the listing, so the final "needle" line is never listed.
    Write("tail.txt", bytes.substr(0, 5000) + "needle at the end without line feed");
    Write("long.txt", bytes.substr(0, 1500000) + "needle " + Repeat('q', 600) + "\r\nneedle\r\n");

    struct Flags {
        bool lineNumbers, ignoreCase, unmatched;
    } flagSets[] = {{true, false, false}, {false, true, false}, {true, true, true}, {true, false, true}};
    struct Patterns {
        const char* text;
        std::vector<std::string> literals;
    } patternSets[] = {
        {"needle", {"needle"}},
        {"[n]eedle", {"needle"}},
        {"[n][e][e][d]", {"need"}},
        {"gamma\nne\\(ed\\)le", {"gamma", "needle"}},
    };
    for (const Patterns& patterns : patternSets) {
        for (const Flags& flags : flagSets) {
            // Each file searched in turn, and on worker threads.
            for (unsigned threads : {1u, 0u}) {
                for (const char* name : {"big.txt", "tail.txt", "long.txt"}) {
                    std::string content;
                    ASSERT_TRUE(ReadFileBytes(dir.Path(name), content));
                    CQuarnSearch search;
                    search.m_threads = threads;
                    Options options{name, patterns.text, flags.lineNumbers, flags.ignoreCase};
                    options.unmatched = flags.unmatched;
                    Outcome outcome = RunIn(search, dir.path(), options);
                    ASSERT_EQ(1, outcome.result);
                    // Past the cap the results go to a spill file; read them back.
                    std::string got = outcome.text;
                    size_t named = got.find("Results written to file: ");
                    if (named != std::string::npos) {
                        // 25 is the length of "Results written to file: ". Without descending, the
                        // name is bare and the file lies in the searched directory.
                        std::string spill = got.substr(named + 25, got.find("\r\n", named) - named - 25);
                        ASSERT_TRUE(ReadFileBytes(dir.Path(spill), got));
                        std::remove(dir.Path(spill).c_str());
                    }
                    std::string expected = ReferenceSearch(
                        name, content, patterns.literals, flags.lineNumbers, flags.ignoreCase, flags.unmatched);
                    std::string what = std::string(patterns.text) + " in " + name + " threads " +
                                       std::to_string(threads) + " numbers " + std::to_string(flags.lineNumbers) +
                                       " case " + std::to_string(flags.ignoreCase) + " unmatched " +
                                       std::to_string(flags.unmatched);
                    // Sizes are compared first, so a mismatch produces a short message instead of
                    // megabytes of text.
                    ASSERT_EQ(expected.size(), got.size()) << what;
                    ASSERT_TRUE(expected == got) << what;
                }
            }
        }
    }
}

// Files searched on worker threads must leave the results of the search
// that opens, reads and searches each in turn: the same text (and spill
// file), the same messages, and a search that stops at a pattern error
// stops at the same line. Files with much output, behind others still
// being searched, make their workers wait for the search to take them.
TEST_F(QuarnSearchTest, WorkersGiveTheResultsOfTheSearchInTurn)
{
    std::string big;
    // About 2.5 MiB of text, with a match on every 37th line, pushes the output well past the cap
    // so that it spills.
    for (int i = 0; big.size() < (5u << 19); ++i)
        big += (i % 37 ? "plain text here\r\n" : "the needle line " + std::to_string(i) + "\r\n");
    Write("big.txt", big);
    Write("big2.txt", big.substr(1000) + "Needle at the end");
    Write("small.txt", "needle\r\n");
    Write("empty.txt", "");
    const std::string sep(1, kDirSeparator);
    MakeDir("Sub1");
    // Sub1 gets 23 files, more than the largest number of workers tried.
    for (int i = 0; i < 23; ++i)
        Write("Sub1" + sep + "f" + std::to_string(i) + ".txt", "needle " + std::to_string(i) + "\r\neh\r\n");
    // A line past the limit ends its file's results in the middle of the
    // directory.
    Write("Sub1" + sep + "f5.txt", "needle 5\r\n" + Repeat('x', 600) + "\r\nneedle after\r\n");
    MakeDir("Sub1" + sep + "Deeper");
    Write("Sub1" + sep + "Deeper" + sep + "odd.txt", "needle\r\nxyz only\r\nneedle\r\n");
    Write("Sub1" + sep + "Deeper" + sep + "last.txt", "needle last\r\n");
    MakeDir("Sub2");
    Write("Sub2" + sep + "y.txt", big);
    Write("Sub2" + sep + "z.txt", big.substr(0, 40000));
#ifdef _WIN32
    // A file that cannot be opened, among others, is left out, header and all.
    HANDLE locked = CreateFileA(dir.Path("Sub1\\f7.txt").c_str(),
                                GENERIC_READ | GENERIC_WRITE,
                                0,
                                nullptr,
                                OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL,
                                nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, locked);
#endif

    struct Case {
        const char* patterns;
        bool unmatched;
        bool ignoreCase;
        bool spillFails;   // the Directory field names no directory
    } cases[] = {
        {"needle", false, false, false},
        {"needle", true, false, false},
        {"n[e]\\(ed\\)l*e\n\\(th\\).*\\1", false, true, false},   // the matcher on every worker
        {"e\n\\(a\\)\\2", false, false, false},   // the second pattern fails on the first line without "e"
        {"needle", true, false, true},
        {"line", false, true, true},
    };
    for (const Case& each : cases) {
        std::vector<std::string> results;
        for (unsigned threads : {1u, 2u, 8u}) {
            CQuarnSearch search;
            search.m_threads = threads;
            Options options{"*.txt", each.patterns, true, each.ignoreCase};
            options.descend = true;
            options.unmatched = each.unmatched;
            // Runs with 1, 2 and 8 workers must give identical records. Cases with a failed spill
            // point the Directory field at a directory that does not exist.
            Outcome outcome = RunIn(search, dir.path(), options, "", each.spillFails ? dir.Path("missing") : "");
            // The spill file's name changes from run to run; its content counts.
            std::string text = outcome.text;
            std::string spilled;
            size_t named = text.find("Results written to file: ");
            if (named != std::string::npos) {
                size_t end = text.find("\r\n", named);
                std::string spill = text.substr(named + 25, end - named - 25);
                ASSERT_TRUE(ReadFileBytes(spill, spilled)) << spill;
                std::remove(spill.c_str());
                // The spill name is cut out of the text because it differs from run to run; the
                // spill file's bytes are appended to the record instead.
                text.erase(named + 25, end - named - 25);
            }
            // The notice must name a file exactly when the spill can be made.
            EXPECT_EQ(each.spillFails, named == std::string::npos) << each.patterns;
            std::string got = std::to_string(outcome.result) + "\n" + text + "\n" + outcome.cwdAfter + "\n" + spilled;
            for (const std::string& message : outcome.messages)
                got += "\n" + message;
            results.push_back(got);
        }
        // A spill that fails keeps only the last of the results.
        if (!each.spillFails) {
            // This confirms that the results, or the spill file appended to them, reach the last
            // file in Sub1.
            EXPECT_NE(std::string::npos, results[0].find("f22.txt")) << each.patterns;
        }
#ifdef _WIN32
        // The locked file must never appear, header included.
        EXPECT_EQ(std::string::npos, results[0].find("f7.txt")) << each.patterns;
#endif
        for (size_t i = 1; i < results.size(); ++i)
            EXPECT_TRUE(results[0] == results[i]) << each.patterns << " on workers, run " << i;
    }
#ifdef _WIN32
    CloseHandle(locked);
#endif
}

// A Directory field that names no full path puts the spill file under the
// directory the search is in when the results spill, and a spill file in
// the tree is found by the walk after it. Workers running ahead of the
// results must leave both as the search in turn has them.
TEST_F(QuarnSearchTest, SpillFileLiesWhereTheSearchInTurnMakesIt)
{
    const std::string sep(1, kDirSeparator);
    std::string many;
    for (int i = 0; i < 3000; ++i)
        many += "wombat " + std::to_string(i) + "\r\n";
    Write("a.txt", "wombat at the top\r\n");
    MakeDir("Sub1");
    Write("Sub1" + sep + "b.txt", "no match\r\n");
    MakeDir("Sub2");
    // f6.txt holds 3000 matching lines, so the output spills while the walk is inside Sub2.
    for (int i = 0; i < 12; ++i)
        Write("Sub2" + sep + "f" + std::to_string(i) + ".txt", i == 6 ? many : "wombat " + std::to_string(i) + "\r\n");
    MakeDir("Sub2" + sep + "Sub1");
    Write("Sub2" + sep + "Sub1" + sep + "c.txt", "wombat in the spill directory\r\n");
    struct Case {
        const char* directoryField;   // relative to the directory the spill is made in
        const char* spillUnder;       // where that is
    } cases[] = {{"Sub1", "Sub2"}, {".", "Sub2"}};
    for (const Case& each : cases) {
        std::vector<std::string> results;
        for (unsigned threads : {1u, 2u, 8u}) {
            CQuarnSearch search;
            search.m_threads = threads;
            Options options{"*.*", "wombat", true};
            options.descend = true;
            Outcome outcome = RunIn(search, dir.path(), options, "", each.directoryField);
            std::string got = std::to_string(outcome.result) + "\n" + outcome.text + "\n";
            size_t named = outcome.text.find("Results written to file: ");
            EXPECT_NE(std::string::npos, named) << each.directoryField << " threads " << threads;
            if (named != std::string::npos) {
                size_t end = outcome.text.find("\r\n", named);
                // When descending, the name carries the Directory field, so prefixing it with
                // `spillUnder` gives the file's full location.
                std::string spill = dir.Path(each.spillUnder + sep + outcome.text.substr(named + 25, end - named - 25));
                std::string spilled;
                EXPECT_TRUE(ReadFileBytes(spill, spilled)) << spill;
                std::remove(spill.c_str());
                got += spilled;
            }
            for (const std::string& message : outcome.messages)
                got += "\n" + message;
            results.push_back(got);
        }
        for (size_t i = 1; i < results.size(); ++i)
            EXPECT_TRUE(results[0] == results[i]) << each.directoryField << " on workers, run " << i << "\n"
                                                  << results[0].substr(0, 2000) << "\n----\n"
                                                  << results[i].substr(0, 2000);
    }
}

TEST_F(QuarnSearchTest, SpillAtTheCapNamesTheFileInTheNotice)
{
    // Header (21) + lines + "\r\n" after the file: exactly the cap, then one more.
    for (size_t total : {size_t(32767), size_t(32768)}) {
        std::string body;
        // `room` is the body size: the total minus the 21-byte header and the final CR LF. For a
        // total of 32767, room is 32744, which gives 327 lines of 100 bytes and a last line of 44
        // bytes.
        size_t room = total - 21 - 2;
        while (room >= 100) {
            body += "foo" + Repeat('x', 95) + "\r\n";
            room -= 100;
        }
        body += "foo" + Repeat('y', room - 5) + "\r\n";
        Write("a.txt", body);
        std::string full = Header("a.txt") + body + "\r\n";
        ASSERT_EQ(total, full.size());

        for (bool descend : {false, true}) {
            Options options{"a.txt", "foo"};
            options.descend = descend;
            CQuarnSearch search;
            Outcome outcome = RunIn(search, dir.path(), options);
            EXPECT_EQ(1, outcome.result);
            EXPECT_TRUE(outcome.messages.empty());
            // The descending header carries the whole lower-cased path, so the output then exceeds
            // the cap for both totals.
            if (descend)
                full = Header(Lower(dir.path()) + "\\a.txt") + body + "\r\n";
            // Output of exactly 32767 bytes is shown in full; one byte more spills.
            if (full.size() <= 32767) {
                EXPECT_EQ(full, outcome.text);
                continue;
            }
            const std::string head = "****\r\n**** Too much output (>32kb)\r\n**** Results written to file: ";
            const std::string tailText = "\r\n**** Use Zodo to display this file\r\n****\r\n";
            ASSERT_EQ(0u, outcome.text.find(head)) << outcome.text;
            ASSERT_GT(outcome.text.size(), head.size() + tailText.size());
            ASSERT_EQ(tailText, outcome.text.substr(outcome.text.size() - tailText.size()));
            std::string name = outcome.text.substr(head.size(), outcome.text.size() - head.size() - tailText.size());
            // Not descending the name is bare and the file lies in the searched
            // directory; descending it carries the Directory field.
            std::string expectedPrefix = descend ? dir.path() + kPathSeparator + "tm" : "tm";
            EXPECT_EQ(expectedPrefix, name.substr(0, expectedPrefix.size()));
            // The name is the prefix followed by exactly six characters.
            EXPECT_EQ(expectedPrefix.size() + 6, name.size());
            std::string spilled;
            ASSERT_TRUE(ReadFileBytes(descend ? name : dir.Path(name), spilled));
            EXPECT_TRUE(full == spilled);
            std::remove((descend ? name : dir.Path(name)).c_str());
        }
    }
}

TEST_F(QuarnSearchTest, SpillFileThatCannotBeMadeTruncatesAndTriesAgain)
{
    std::string body;
    for (int i = 0; i < 1000; ++i)
        body += "foo line " + Repeat('x', 60) + "\r\n";   // 71000: two overflows
    Write("a.txt", body);
    Options options{"a.txt", "foo"};
    options.descend = true;
    CQuarnSearch search;
    // The spill file goes to the Directory field, which here names nothing.
    search.m_directory = (dir.path() + "\\missing").c_str();
    CurrentDirectory here(dir.path());
    MessageRecorder recorder;
    search.m_fileMasks = options.masks.c_str();
    search.m_patternsText = "foo";
    search.m_descend = 1;
    search.ResetResults();
    search.SplitPatterns();
    // The search still returns 1 even though the spill file could not be made.
    EXPECT_EQ(1, search.RunSearch(CQuarnSearch::CurrentDirectoryLower()));
    EXPECT_EQ((std::vector<std::string>{"Too much output - results truncated", "Too much output - results truncated"}),
              recorder.messages());
    std::string full = Header(Lower(dir.path()) + "\\a.txt") + body + "\r\n";
    std::string text = static_cast<const char*>(search.m_resultText);
    ASSERT_LE(text.size(), 32767u);
    ASSERT_GT(text.size(), 0u);
    // What remains is the end of the full output, no longer than the cap, and it starts at the
    // beginning of a line, not in the middle of one.
    EXPECT_EQ(full.substr(full.size() - text.size()), text);
    EXPECT_EQ(0u, text.find("foo line "));
}
