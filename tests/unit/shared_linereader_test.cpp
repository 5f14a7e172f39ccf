// The block line reader under each program's rule (ombrix's 64 KB blocks of
// 512-byte lines in text and binary mode, vantic's 256 KB blocks, diff's
// 255-byte pieces), and under tiny blocks, over the same awkward inputs. The
// lines must be those of the whole text translated first and cut after, and
// on Windows those the runtime's fgets gives on a stream of the same mode;
// every position handed out must be the byte of the file the next line
// starts at, and a line read again from there must be the same.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "linereader.h"
#include "unit_support.h"

namespace {

struct Rule {
    const char* program;
    LineEnds ends;
    size_t block;
    size_t lineSize;   // the caller's buffer: at most lineSize - 1 characters a line
};

const Rule kRules[] = {
    {"ombrix, text", LineEnds::kText, 1 << 16, 512},
    {"ombrix, binary", LineEnds::kAsRead, 1 << 16, 512},
    {"text, 256 KB blocks", LineEnds::kText, 1 << 18, 512},
    {"vantic, text stream", LineEnds::kCrLf, 1 << 18, 512},
    {"vantic, binary stream", LineEnds::kAsRead, 1 << 18, 512},
    {"diff", LineEnds::kAsRead, 256 * 1024, 255},
    {"text, tiny blocks", LineEnds::kText, 3, 8},
    {"binary, tiny blocks", LineEnds::kAsRead, 2, 8},
    {"text, two characters a line", LineEnds::kText, 5, 3},
    {"CR LF, tiny blocks", LineEnds::kCrLf, 3, 8},
};

struct Line {
    std::string text;
    long long next;   // file offset after it
    bool last;        // nothing left to read after it
    bool operator==(const Line& other) const
    {
        return text == other.text && next == other.next && last == other.last;
    }
};

std::ostream& operator<<(std::ostream& out, const Line& line)
{
    return out << ::testing::PrintToString(line.text) << " to " << line.next << (line.last ? " (last)" : "");
}

// The lines by the rule's definition: the whole text translated (CR LF as
// LF; in text mode nothing after a Ctrl+Z), then cut after each line feed
// and wherever a line fills the buffer.
std::vector<Line> Expected(const std::string& bytes, const Rule& rule)
{
    std::string text;
    std::vector<long long> after;   // file offset after each character of text
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (rule.ends != LineEnds::kAsRead) {
            if (bytes[i] == '\x1a' && rule.ends == LineEnds::kText)
                break;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        }
        text += bytes[i];
        after.push_back(static_cast<long long>(i + 1));
    }
    std::vector<Line> lines;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = at;
        while (end < text.size() && end - at < rule.lineSize - 1 && text[end] != '\n')
            ++end;
        if (end < text.size() && end - at < rule.lineSize - 1)
            ++end;   // the line feed
        lines.push_back({text.substr(at, end - at), after[end - 1], end == text.size()});
        at = end;
    }
    return lines;
}

std::vector<Line> Read(const std::string& path, const Rule& rule)
{
    std::vector<Line> lines;
    FILE* file = std::fopen(path.c_str(), "rb");
    EXPECT_NE(nullptr, file);
    if (!file)
        return lines;
    BlockLineReader reader(file, rule.ends, rule.block);
    std::vector<char> buffer(rule.lineSize);
    size_t length = 0;
    std::vector<std::pair<long long, Line>> kept;
    while (reader.ReadLine(buffer.data(), buffer.size(), &length)) {
        EXPECT_EQ(0, buffer[length]);
        long long next = reader.Tell();
        lines.push_back({std::string(buffer.data(), length), next, reader.AtEnd()});
        // AtEnd reads ahead; the position stays.
        EXPECT_EQ(next, reader.Tell());
        if (lines.size() % 97 == 1)
            kept.push_back({lines.size() > 1 ? lines[lines.size() - 2].next : 0, lines.back()});
    }
    EXPECT_TRUE(reader.AtEnd());
    // Back to places kept, near and far, in the opposite order.
    for (auto place = kept.rbegin(); place != kept.rend(); ++place) {
        reader.Seek(place->first);
        EXPECT_TRUE(reader.ReadLine(buffer.data(), buffer.size(), &length)) << "at " << place->first;
        EXPECT_EQ(place->second.text, std::string(buffer.data(), length)) << "at " << place->first;
        EXPECT_EQ(place->second.next, reader.Tell());
    }
    std::fclose(file);
    return lines;
}

#ifdef _WIN32
// The runtime's own lines on a stream opened in the rule's mode; positions
// are not compared (the runtime's text-mode ones are not byte offsets).
std::vector<std::string> RuntimeLines(const std::string& path, const Rule& rule)
{
    std::vector<std::string> lines;
    FILE* file = std::fopen(path.c_str(), rule.ends == LineEnds::kText ? "rt" : "rb");
    EXPECT_NE(nullptr, file);
    if (!file)
        return lines;
    std::vector<char> buffer(rule.lineSize);
    // fgets leaves no length: a line is cut at its first NUL.
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), file))
        lines.push_back(buffer.data());
    std::fclose(file);
    return lines;
}
#endif

TEST(BlockLineReaderTest, EachRuleGivesTheLinesOfItsDefinition)
{
    TempDir dir;
    const std::string path = dir.Path("in.txt");
    const struct {
        const char* name;
        std::string bytes;
    } inputs[] = {
        {"empty file", ""},
        {"CR LF lines", "a\r\nb\r\n"},
        {"LF lines, no final line end", "a\nb"},
        {"lone CR kept", "a\rb\r\n"},
        {"CR before CR LF", "a\r\r\nb"},
        {"CR at the end", "x\r"},
        {"Ctrl+Z ends the text", std::string("a\r\nb\x1a") + "c\r\n"},
        {"Ctrl+Z first", "\x1a\r\nafter\r\n"},
        {"empty lines", "\r\n\r\n\n"},
        {"NUL bytes in a line", std::string("a\0b\r\n\0\n", 7)},
        {"253 characters, then CR LF", std::string(253, 'x') + "\r\nc"},
        {"254 characters, then CR LF", std::string(254, 'x') + "\r\nc"},
        {"255 characters, then CR LF", std::string(255, 'x') + "\r\nc"},
        {"510 characters, then CR LF", std::string(510, 'x') + "\r\nc"},
        {"511 characters, then CR LF", std::string(511, 'x') + "\r\nc"},
        {"512 characters, then LF", std::string(512, 'x') + "\nc"},
        {"long line", std::string(1300, 'y') + "\r\n"},
        {"CR LF across a 64 KB block end", CrAtBlockEnd(1 << 16, '\n')},
        {"lone CR at a 64 KB block end", CrAtBlockEnd(1 << 16, 'z')},
        {"Ctrl+Z right after a 64 KB block end", CrAtBlockEnd(1 << 16, '\x1a')},
        {"CR LF across a 256 KB block end", CrAtBlockEnd(1 << 18, '\n')},
        {"lone CR at a 256 KB block end", CrAtBlockEnd(1 << 18, 'z')},
        {"scrambled over several blocks", AwkwardText(3 << 18, 5, false)},
        {"scrambled with Ctrl+Z", AwkwardText(150000, 11, true)},
    };
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        WriteFileBytes(path, input.bytes);
        for (const Rule& rule : kRules) {
            // The tiny blocks take the short inputs only.
            if (rule.block < 64 && input.bytes.size() > 5000)
                continue;
            SCOPED_TRACE(rule.program);
            std::vector<Line> expected = Expected(input.bytes, rule);
            EXPECT_EQ(expected, Read(path, rule));
#ifdef _WIN32
            // The runtime has no mode that folds CR LF and reads past a
            // Ctrl+Z.
            if (rule.ends == LineEnds::kCrLf)
                continue;
            std::vector<std::string> texts;
            for (const Line& line : expected)
                texts.push_back(line.text.substr(0, line.text.find('\0')));
            EXPECT_EQ(texts, RuntimeLines(path, rule));
#endif
        }
    }
}

}   // namespace
