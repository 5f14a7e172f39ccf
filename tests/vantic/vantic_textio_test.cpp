// The block reader and writer against the runtime's own text mode: the same
// bytes must come out as fgets and fwrite on the same kind of stream give,
// but that a Ctrl+Z is read as any other byte and not as the input's end.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "textio.h"
#include "vantic_support.h"

namespace {

struct Piece {
    std::string text;
    bool lastAfter;   // nothing left to read after this piece
    bool operator==(const Piece& other) const { return text == other.text && lastAfter == other.lastAfter; }
};

std::ostream& operator<<(std::ostream& out, const Piece& piece)
{
    return out << ::testing::PrintToString(piece.text) << (piece.lastAfter ? " (last)" : "");
}

std::vector<Piece> ReadWithRuntime(const std::string& path, const char* mode, int size)
{
    std::vector<Piece> pieces;
    FILE* f = std::fopen(path.c_str(), mode);
    std::vector<char> buffer(static_cast<size_t>(size));
    while (std::fgets(buffer.data(), size, f)) {
        int c = std::getc(f);
        if (c != EOF)
            std::ungetc(c, f);
        pieces.push_back({buffer.data(), c == EOF});
    }
    std::fclose(f);
    return pieces;
}

std::vector<Piece> ReadWithBlocks(const std::string& path, const char* mode, int size)
{
    std::vector<Piece> pieces;
    FILE* f = std::fopen(path.c_str(), mode);
    BeginLineInput(f);
    std::vector<char> buffer(static_cast<size_t>(size));
    while (ReadLine(buffer.data(), size))
        pieces.push_back({buffer.data(), AtInputEnd()});
    EndLineInput();
    std::fclose(f);
    return pieces;
}

// The bytes with each of one byte swapped for another.
std::string Swapped(std::string bytes, char from, char to)
{
    for (char& c : bytes)
        if (c == from)
            c = to;
    return bytes;
}

// A byte the text does not hold that text mode reads as it is.
char UnusedByte(const std::string& bytes)
{
    for (int c = 0x80; c < 0x100; ++c)
        if (bytes.find(static_cast<char>(c)) == std::string::npos)
            return static_cast<char>(c);
    ADD_FAILURE() << "every byte is used";
    return 0;
}

// What the runtime's fgets gives when a Ctrl+Z is an ordinary byte: its
// lines over the same bytes with each Ctrl+Z standing in for a byte it
// reads as it is, put back after.
std::vector<Piece> ReadWithRuntimeThroughCtrlZ(const std::string& bytes, const char* mode, int size)
{
    const char stand = UnusedByte(bytes);
    WriteFileBytes("stand.txt", Swapped(bytes, '\x1a', stand));
    std::vector<Piece> pieces = ReadWithRuntime("stand.txt", mode, size);
    for (Piece& piece : pieces)
        piece.text = Swapped(piece.text, stand, '\x1a');
    return pieces;
}

TEST(VanticTextIo, ReadsAsTheRuntimeDoes)
{
    ScratchDir dir;
    struct Row {
        const char* name;
        std::string bytes;
        bool small = true;   // also read in tiny pieces
    } rows[] = {
        {"CR LF lines", "a\r\nb\r\n"},
        {"LF lines, no final newline", "a\nb"},
        {"lone CR kept", "a\rb\r\n"},
        {"CR before CR LF", "a\r\r\nb"},
        {"CR at the end", "x\r"},
        {"Ctrl+Z in a line", std::string("a\r\nb\x1a") + "c\r\n"},
        {"Ctrl+Z first, last, between CR and LF", "\x1a" "a\r\x1a\nb\r\n\x1a"},
        {"empty lines", "\r\n\r\n\n"},
        {"511 characters, then CR LF", std::string(511, 'x') + "\r\nc"},
        {"510 characters, then CR LF", std::string(510, 'x') + "\r\nc"},
        {"long line", std::string(1300, 'y') + "\r\n"},
        {"CR LF across the block end", CrAtBlockEnd(kTextBlockSize, '\n'), false},
        {"lone CR at the block end", CrAtBlockEnd(kTextBlockSize, 'z'), false},
        {"Ctrl+Z right after the block end", CrAtBlockEnd(kTextBlockSize, '\x1a'), false},
        {"scrambled", AwkwardText(200000, 7, false)},
        {"scrambled with Ctrl+Z", AwkwardText(150000, 11, true)},
        {"scrambled over several blocks", AwkwardText(3 * kTextBlockSize, 5, false), false},
        {"empty file", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WriteFileBytes("in.txt", row.bytes);
        for (const char* mode : {"rt", "rb"}) {
            for (int size : {512, 8, 2}) {
                if (size < 512 && !row.small)
                    continue;
                SCOPED_TRACE(std::string(mode) + " " + std::to_string(size));
                EXPECT_EQ(ReadWithRuntimeThroughCtrlZ(row.bytes, mode, size), ReadWithBlocks("in.txt", mode, size));
            }
        }
    }
}

TEST(VanticTextIo, WritesAsTheRuntimeDoes)
{
    ScratchDir dir;
    const std::string text = AwkwardText(3 * kTextBlockSize, 3, false) + "\n";
    for (const char* mode : {"wt", "wb", "at"}) {
        SCOPED_TRACE(mode);
        WriteFileBytes("mine.txt", "before\r\n");
        WriteFileBytes("theirs.txt", "before\r\n");
        FILE* theirs = std::fopen("theirs.txt", mode);
        std::fwrite(text.data(), 1, text.size(), theirs);
        std::fputs("end\n", theirs);
        std::fclose(theirs);

        FILE* mine = std::fopen("mine.txt", mode);
        BeginLineOutput(mine);
        // Pieces of every size, the newline alone among them.
        size_t at = 0;
        for (size_t step = 1; at < text.size(); step = step % 97 + 1) {
            size_t take = std::min(step, text.size() - at);
            WriteOutput(text.data() + at, take);
            at += take;
        }
        EndLineOutput();
        // The stream is back in its own mode.
        std::fputs("end\n", mine);
        std::fclose(mine);
        EXPECT_TRUE(ReadFileBytes("mine.txt") == ReadFileBytes("theirs.txt"));
    }
}

}   // namespace
