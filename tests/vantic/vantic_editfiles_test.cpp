// The file driver: input lists, an output file, editing in place, and what
// survives each failure.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine.h"
#include "filelist.h"
#include "fileout.h"
#include "crtnames.h"
#include "vantic_support.h"

namespace {

class VanticEditFiles : public ::testing::Test {
protected:
    bool Edit(const char* inputs, const char* output, const char* script)
    {
        messages.clear();
        return EditFiles(inputs, output, CString(script));
    }

    std::vector<std::string> TemporaryFiles() const
    {
        std::vector<std::string> found;
        for (const std::string& name : dir.files()) {
            if (name.compare(0, 2, "tm") == 0)
                found.push_back(name);
        }
        return found;
    }

    ScratchDir dir;
    MessageRecorder messages;
};

TEST_F(VanticEditFiles, OutputFileCollectsEveryResultInListOrder)
{
    WriteFileText("b.txt", "b1\nb2\n");
    WriteFileText("a.txt", "a1\n");
    WriteFileText("out.txt", "kept\n");
    ASSERT_TRUE(Edit("b.txt a.txt", "out.txt", "s/1/one/\r\n"));
    EXPECT_EQ("kept\nbone\nb2\naone\n", ReadFileText("out.txt"));
    // A wildcard lists its names sorted; a second run appends again.
    ASSERT_TRUE(Edit("?.txt", "out.txt", "1!d\r\n"));
    EXPECT_EQ("kept\nbone\nb2\naone\na1\nb1\n", ReadFileText("out.txt"));
    EXPECT_EQ("b1\nb2\n", ReadFileText("b.txt"));
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(VanticEditFiles, InPlaceReplacesEachFileAndLeavesNoTemporaryFile)
{
    WriteFileText("one.txt", "foo\nboo\n");
    WriteFileText("two.txt", "moo\n");
    ASSERT_TRUE(Edit("one.txt two.txt", "", "s/o/0/g"));
    EXPECT_EQ("f00\nb00\n", ReadFileText("one.txt"));
    EXPECT_EQ("m00\n", ReadFileText("two.txt"));
    EXPECT_EQ(std::vector<std::string>(), TemporaryFiles());
    EXPECT_EQ((std::vector<std::string>{"one.txt", "two.txt"}), dir.files());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(VanticEditFiles, InPlaceLeavesAFileWithTheFirstTemporaryNameAsItWas)
{
    char first[] = "tmXXXXXX";
    TempNameCandidate(first, 0);
    WriteFileText(first, "planted\n");
    WriteFileText("one.txt", "foo\n");
    ASSERT_TRUE(Edit("one.txt", "", "s/o/0/g"));
    EXPECT_EQ("f00\n", ReadFileText("one.txt"));
    EXPECT_EQ("planted\n", ReadFileText(first));
    EXPECT_EQ(std::vector<std::string>{first}, TemporaryFiles());
    EXPECT_TRUE(messages.messages().empty());
}

TEST_F(VanticEditFiles, QuitInPlaceKeepsOnlyTheLinesBefore)
{
    WriteFileText("f.txt", "1\n2\n3\n");
    ASSERT_TRUE(Edit("f.txt", "", "2q"));
    EXPECT_EQ("1\n", ReadFileText("f.txt"));
}

TEST_F(VanticEditFiles, FailureOnTheSecondFileKeepsTheFirstEditedAndTheSecondWhole)
{
    WriteFileText("a.txt", "x\n");
    WriteFileText("b.txt", "x\ny\n");
    ASSERT_FALSE(Edit("a.txt b.txt", "", "2k"));
    EXPECT_EQ(std::vector<std::string>{"Invalid command: k"}, messages.messages());
    EXPECT_EQ("x\n", ReadFileText("a.txt"));
    EXPECT_EQ("x\ny\n", ReadFileText("b.txt"));
    // The part of a result written for the failed file goes with it.
    EXPECT_EQ(std::vector<std::string>(), TemporaryFiles());
}

// A line the matcher gives up on, in an address, at a range's end or in a
// substitution, stops the run there with one message naming the line and
// the file; the file is not replaced and nothing is left beside it.
TEST_F(VanticEditFiles, LineTooComplexForTheMatcherStopsTheRun)
{
    const std::string text = "foo\n" + std::string(500, 'a') + "\nbar\n";
    for (const char* script : {"/\\(a*\\)a*a*a*\\1[c]/d", "s/\\(a*\\)a*a*a*\\1[c]/x/",
                               "/foo/,/\\(a*\\)a*a*a*\\1[c]/s/o/0/"}) {
        SCOPED_TRACE(script);
        WriteFileText("a.txt", text);
        ASSERT_FALSE(Edit("a.txt", "", script));
        EXPECT_EQ(std::vector<std::string>{"expression too complex for line 2 of a.txt"}, messages.messages());
        EXPECT_EQ(text, ReadFileText("a.txt"));
        EXPECT_EQ(std::vector<std::string>{"a.txt"}, dir.files());
    }
}

TEST_F(VanticEditFiles, ScriptErrorLeavesTheInputUntouched)
{
    WriteFileText("a.txt", "x\n");
    ASSERT_FALSE(Edit("a.txt", "", "s/x"));
    EXPECT_EQ(std::vector<std::string>{"Error in substitute command"}, messages.messages());
    EXPECT_EQ("x\n", ReadFileText("a.txt"));
    EXPECT_EQ(std::vector<std::string>{"a.txt"}, dir.files());
}

TEST_F(VanticEditFiles, FailuresToOpenAreReportedAndCloseWhatWasOpen)
{
    WriteFileText("a.txt", "x\n");
    struct Row {
        const char* inputs;
        const char* output;
        const char* message;
    } rows[] = {
        {"none.txt", "out.txt", "Cant open specified input file"},
        {"", "out.txt", "Cant open specified input file"},
        {"a.txt", "nodir/out.txt", "Cant create output file"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        EXPECT_FALSE(Edit(row.inputs, row.output, "p"));
        EXPECT_EQ(std::vector<std::string>{row.message}, messages.messages());
    }
    // The input stream was closed: the file can go.
    EXPECT_EQ(0, std::remove("a.txt"));
}

TEST_F(VanticEditFiles, InputThatCannotBeReplacedKeepsBothFiles)
{
    WriteFileText("ro.txt", "abc\n");
    ASSERT_EQ(0, _chmod("ro.txt", _S_IREAD));
    ASSERT_FALSE(Edit("ro.txt", "", "s/b/B/"));
    std::vector<std::string> left = TemporaryFiles();
    ASSERT_EQ(1u, left.size());
    EXPECT_EQ(std::vector<std::string>{"Cant replace input file, result left in " + left[0]}, messages.messages());
    EXPECT_EQ("abc\n", ReadFileText("ro.txt"));
    EXPECT_EQ("aBc\n", ReadFileText(left[0]));
}

// A name with a directory part names the file in that directory: it is
// edited there, through a temporary file beside it, and the file of the
// same name in the current directory is neither read nor written.
TEST_F(VanticEditFiles, InPlaceEditsTheFileItsDirectoryNames)
{
    MakeDirectory("d");
    const std::string inner = std::string("d") + kPathSeparator + "x.txt";
    WriteFileText("x.txt", "outer\n");
    WriteFileText(inner, "inner\n");
    ASSERT_TRUE(Edit(inner.c_str(), "", "s/n/N/g"));
    EXPECT_TRUE(messages.messages().empty());
    EXPECT_EQ("iNNer\n", ReadFileText(inner));
    EXPECT_EQ("outer\n", ReadFileText("x.txt"));
    EXPECT_EQ(std::vector<std::string>{"x.txt"}, dir.files());
    EXPECT_EQ(std::vector<std::string>{"x.txt"}, FilesIn(dir.Path("d")));

    // Where the temporary file is made shows when the file cannot be
    // replaced and the result stays behind.
    ASSERT_EQ(0, _chmod(inner.c_str(), _S_IREAD));
    ASSERT_FALSE(Edit(inner.c_str(), "", "s/N/n/g"));
    std::vector<std::string> left = FilesIn(dir.Path("d"), "tm*");
    ASSERT_EQ(1u, left.size());
    const std::string temporary = std::string("d") + kPathSeparator + left[0];
    EXPECT_EQ(std::vector<std::string>{"Cant replace input file, result left in " + temporary}, messages.messages());
    EXPECT_EQ("inner\n", ReadFileText(temporary));
    EXPECT_EQ("iNNer\n", ReadFileText(inner));
    EXPECT_TRUE(TemporaryFiles().empty());
}

// In place, a line that does not fit the input buffer whole would come out
// cut in two: the run stops and the file stays as it was. An output file
// gets the pieces, as before.
TEST_F(VanticEditFiles, LinesTooLongToReadWholeStopAnInPlaceEdit)
{
    const std::string fits(510, 'f');
    const std::string full(511, 'g');   // with its line feed one more than the buffer holds
    const std::string longer(600, 'h');
    struct Row {
        const char* label;
        std::string input;
        const char* output;   // "" in place
        bool edited;
        std::string result;   // of the input in place, else of out.txt
        const char* message;
    } rows[] = {
        {"510 characters fit", fits + "\n", "", true, fits + "\n", nullptr},
        {"511 and a line feed do not",
         "a\n" + full + "\nb\n",
         "",
         false,
         "a\n" + full + "\nb\n",
         "Line 2 too long (>511 characters) - file not replaced"},
        {"600 on the first line",
         longer + "\n",
         "",
         false,
         longer + "\n",
         "Line 1 too long (>511 characters) - file not replaced"},
        {"a last line without a line feed, read whole", "a\n" + full, "", true, "a\n" + full + "\n", nullptr},
        {"an output file gets the pieces",
         longer + "\n",
         "out.txt",
         true,
         std::string(511, 'h') + "\n" + std::string(89, 'h') + "\n",
         nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        WriteFileText("long.txt", row.input);
        std::remove("out.txt");
        EXPECT_EQ(row.edited, Edit("long.txt", row.output, "s/x/y/"));
        EXPECT_EQ(row.result, ReadFileText(*row.output ? row.output : "long.txt"));
        if (*row.output) {
            EXPECT_EQ(row.input, ReadFileText("long.txt"));
        }
        EXPECT_EQ(row.message ? std::vector<std::string>{row.message} : std::vector<std::string>(),
                  messages.messages());
        // Nothing is left beside the input, refused or not.
        std::vector<std::string> held = {"long.txt"};
        if (*row.output)
            held.push_back(row.output);
        EXPECT_EQ(held, dir.files());
    }
}

// '@' stands for a NUL byte, '~' for a Ctrl+Z, and "\n" for lineEnd, by
// default the line end of the text mode.
std::string WithNuls(const std::string& text, const char* lineEnd = kTextLineEnd)
{
    std::string bytes;
    for (char c : text) {
        if (c == '@')
            bytes += '\0';
        else if (c == '~')
            bytes += '\x1a';
        else if (c == '\n')
            bytes += lineEnd;
        else
            bytes += c;
    }
    return bytes;
}

// Lines that hold NUL bytes are carried whole, and a Ctrl+Z is a byte like
// any other, after which the text goes on: in place, no byte changes that
// no command changed, and the commands see the bytes after either, in files
// of CR LF lines and of LF lines alike.
TEST_F(VanticEditFiles, InPlaceLinesWithNulOrCtrlZKeepEveryByte)
{
    struct Row {
        const char* label;
        const char* input;
        const char* script;
        const char* result;
        const char* written;   // what w.txt holds afterwards, or null for no w file
    } rows[] = {
        {"nothing matches", "keep@this\nline two\n", "s/zzz/y/", "keep@this\nline two\n", nullptr},
        {"a NUL at the start", "@start\n", "s/start/S/", "@S\n", nullptr},
        {"a NUL at the end", "end@\n", "s/end/E/", "E@\n", nullptr},
        {"several NUL bytes", "a@@b@c\n@@\n", "s/c/C/", "a@@b@C\n@@\n", nullptr},
        {"s before the NUL", "one@two\n", "s/one/1/", "1@two\n", nullptr},
        {"s after the NUL", "one@two\n", "s/two/2/", "one@2\n", nullptr},
        {"s over both sides", "x@x@x\n", "s/x/y/g", "y@y@y\n", nullptr},
        {"the second occurrence, past the NUL", "x@x\n", "s/x/y/2", "x@y\n", nullptr},
        {"any character takes a NUL", "a@b\n", "s/a.b/X/", "X\n", nullptr},
        {"the line ends at its end, not at the NUL", "a@b\n", "s/$/!/", "a@b!\n", nullptr},
        {"& carries the NUL", "a@b\n", "s/a.b/[&]/", "[a@b]\n", nullptr},
        {"an address after the NUL", "a@b\nc\n", "/b/d", "c\n", nullptr},
        {"an address before the NUL", "a@b\nc\n", "/a/d", "c\n", nullptr},
        {"p", "a@b\n", "p", "a@b\na@b\n", nullptr},
        {"w", "a@b\nc\n", "w w.txt", "a@b\nc\n", "a@b\nc\n"},
        {"the w flag", "a@b\nc\n", "s/b/B/w w.txt", "a@B\nc\n", "a@B\n"},
        {"y", "a@b\n", "y/ab/AB/", "A@B\n", nullptr},
        {"i and a", "a@b\n", "i\\\nI\na\\\nA", "I\na@b\nA\n", nullptr},
        {"c", "a@b\nc@d\n", "1c\\\nC", "C\nc@d\n", nullptr},
        {"=", "a@b\n", "=", "1\na@b\n", nullptr},
        {"l shows the NUL", "a@b\n", "l", "a\\000b$\na@b\n", nullptr},
        {"h and G", "a@b\nc\n", "1h\n2G", "a@b\nc\na@b\n", nullptr},
        {"x", "a@b\nc@d\n", "x\n$G", "\na@b\nc@d\n", nullptr},
        {"N, P and D", "a@b\nc@d\n", "$!N\nP\nD", "a@b\nc@d\n", nullptr},
        {"r brings a file's NUL bytes", "x\n", "r r.txt", "x\nr@r\n", nullptr},
        {"a Ctrl+Z at the start", "~keep\nline two\n", "s/zzz/y/", "~keep\nline two\n", nullptr},
        {"a Ctrl+Z in the middle", "keep~this\nline two\n", "s/zzz/y/", "keep~this\nline two\n", nullptr},
        {"a Ctrl+Z last, on a line of its own", "keep\nline two\n~\n", "s/zzz/y/", "keep\nline two\n~\n", nullptr},
        {"s after the Ctrl+Z", "a~b\nc\n", "s/b/B/", "a~B\nc\n", nullptr},
        {"the lines after a Ctrl+Z are counted", "a\n~\nb\nc\n", "$d", "a\n~\nb\n", nullptr},
        {"an address finds the Ctrl+Z", "a\nx~y\nb\n", "/~/d", "a\nb\n", nullptr},
        {"w past a Ctrl+Z", "a~b\nc\n", "w w.txt", "a~b\nc\n", "a~b\nc\n"},
        {"r brings a file's Ctrl+Z and what follows", "x\ny\n", "1r rz.txt", "x\nr~r\nmore\ny\n", nullptr},
    };
    // Files of CR LF lines where the text mode reads them as lines; where
    // its line end is LF it folds nothing, and a CR is a byte of the line.
    std::vector<const char*> lineEnds = {"\n"};
    if (std::string(kTextLineEnd) != "\n")
        lineEnds.push_back("\r\n");
    for (const Row& row : rows) {
        for (const char* lineEnd : lineEnds) {
            SCOPED_TRACE(std::string(row.label) + (lineEnd[0] == '\r' ? ", CR LF" : ", LF"));
            std::remove("w.txt");
            WriteFileBytes("r.txt", WithNuls("r@r\n", lineEnd));
            WriteFileBytes("rz.txt", WithNuls("r~r\nmore\n", lineEnd));
            WriteFileBytes("zeros.txt", WithNuls(row.input, lineEnd));
            EXPECT_TRUE(Edit("zeros.txt", "", WithNuls(WithCrLf(row.script), "\n").c_str()));
            EXPECT_EQ(std::vector<std::string>(), messages.messages());
            EXPECT_EQ(WithNuls(row.result), ReadFileBytes("zeros.txt"));
            if (row.written) {
                EXPECT_EQ(WithNuls(row.written), ReadFileBytes("w.txt"));
            } else {
                EXPECT_FALSE(FileExists("w.txt"));
            }
            EXPECT_EQ(std::vector<std::string>(), TemporaryFiles());
        }
    }
}

// A run that fails leaves its w files and its output file as they were,
// whatever ended it; one that succeeds gives each w file what the last
// input file's run wrote to it, and appends every result once.
TEST_F(VanticEditFiles, AFailedRunLeavesWFilesAndTheOutputFileAsTheyWere)
{
    const std::string oldW = "what w held\n";
    const std::string oldOut = "what out held\n";
    struct Row {
        const char* label;
        const char* inputs;
        const char* output;   // "" in place
        const char* script;
        const char* message;   // null: the run succeeds
    } rows[] = {
        {"a bad command on the second file", "a.txt b.txt", "out.txt", "w w.txt\n2k", "Invalid command: k"},
        {"in place, a bad command on the second file", "a.txt b.txt", "", "w w.txt\n2k", "Invalid command: k"},
        {"a second w file that cannot be made", "a.txt b.txt", "out.txt", "w w.txt\nw nodir/x.txt",
         "cant open file nodir/x.txt"},
        {"r past 32 KB", "a.txt b.txt", "out.txt", "w w.txt\n2r big.txt", "r: read file must be <= 32kb"},
        {"the script quits", "a.txt b.txt", "out.txt", "w w.txt\n2q", nullptr},
        {"every file edited", "a.txt b.txt", "out.txt", "w w.txt", nullptr},
    };
    WriteFileText("big.txt", std::string(40000, 'x') + "\n");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        WriteFileText("a.txt", "a\n");
        WriteFileText("b.txt", "b1\nb2\n");
        WriteFileText("w.txt", oldW);
        WriteFileText("out.txt", oldOut);
        bool edited = Edit(row.inputs, row.output, WithCrLf(row.script).c_str());
        EXPECT_EQ(row.message == nullptr, edited);
        EXPECT_EQ(row.message ? std::vector<std::string>{row.message} : std::vector<std::string>(),
                  messages.messages());
        if (row.message) {
            EXPECT_EQ(oldW, ReadFileText("w.txt"));
            EXPECT_EQ(oldOut, ReadFileText("out.txt"));
            // In place, the first file stays edited; the one that failed is whole.
            EXPECT_EQ("b1\nb2\n", ReadFileText("b.txt"));
        } else {
            // q on the second line comes after its w, and before its default output.
            bool quits = std::string(row.script).find('q') != std::string::npos;
            EXPECT_EQ("b1\nb2\n", ReadFileText("w.txt"));
            EXPECT_EQ(oldOut + "a\n" + (quits ? "b1\n" : "b1\nb2\n"), ReadFileText("out.txt"));
        }
        EXPECT_EQ(std::vector<std::string>(), TemporaryFiles());
    }
}

// Running again after a failure appends each result once.
TEST_F(VanticEditFiles, RunningAgainAfterAFailureAppendsOnce)
{
    WriteFileText("a.txt", "a\n");
    WriteFileText("out.txt", "old\n");
    ASSERT_FALSE(Edit("a.txt", "out.txt", "p\r\nk"));
    ASSERT_TRUE(Edit("a.txt", "out.txt", "p"));
    EXPECT_EQ("old\na\na\n", ReadFileText("out.txt"));
}

// A w file is made anew for every input file.
TEST_F(VanticEditFiles, WriteFilesStartAfreshForEveryInputFile)
{
    WriteFileText("a.txt", "a\n");
    WriteFileText("b.txt", "b\n");
    ASSERT_TRUE(Edit("a.txt b.txt", "out.txt", "w w.txt"));
    EXPECT_EQ("b\n", ReadFileText("w.txt"));
    EXPECT_EQ("a\nb\n", ReadFileText("out.txt"));
}

// "#n" switches the default output off for the rest of the run: every
// file of the list, not only the first.
TEST_F(VanticEditFiles, HashNSuppressesOutputForEveryFile)
{
    WriteFileText("a.txt", "a\n");
    WriteFileText("b.txt", "b\n");
    ASSERT_TRUE(Edit("a.txt b.txt", "out.txt", "#n\r\np\r\n"));
    EXPECT_EQ("a\nb\n", ReadFileText("out.txt"));
}

// The preset names the file the program was started on wherever the
// program starts: its directory stays, only its name is lowered.
TEST(VanticCommandLine, PresetIsThePathWithItsNameLowerCased)
{
    struct Row {
        const char* cmdLine;
        const char* preset;
    } rows[] = {
        {"c:\\work\\notes.txt", "c:\\work\\notes.txt"},
        {"C:\\Work\\NOTES.TXT", "C:\\Work\\notes.txt"},
        {"..\\ToDo.txt", "..\\todo.txt"},
        {"Z:\\home\\MYNOTE~1\\TODO.TXT", "Z:\\home\\MYNOTE~1\\todo.txt"},
        {"notes.txt", ""},
        {"", ""},
        {"c:\\work\\", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.cmdLine);
        EXPECT_EQ(std::string(row.preset), std::string(PathFromCommandLine(row.cmdLine)));
    }
}

}   // namespace
