// Lines of a stream read in large blocks and cut here, as the C runtime's
// fgets would give them with a buffer of the same size, but without the
// runtime's work character by character. Each program names its own rule:
// the line ends (a stream in text mode reads CR LF as LF and ends at a
// Ctrl+Z; one in binary mode gives its bytes as they are), the size of its
// blocks, and at each call the room of its line buffer.
//
// The stream is read only through here while the reader lives, and in
// binary mode (the caller opens it so); positions are byte offsets of the
// file in both rules, so a place kept can be returned to exactly.
#ifndef TAMREL_LINEREADER_H
#define TAMREL_LINEREADER_H

#include <cstddef>
#include <cstdio>
#include <memory>

enum class LineEnds {
    kAsRead,   // every byte as it is, a line feed ending the line
    kText,     // CR LF reads as LF, a lone CR stays, Ctrl+Z ends the text
    kCrLf,     // CR LF reads as LF, a lone CR stays, every other byte as it is
};

class BlockLineReader {
public:
    BlockLineReader(FILE* stream, LineEnds ends, size_t blockSize);
    BlockLineReader(const BlockLineReader&) = delete;
    BlockLineReader& operator=(const BlockLineReader&) = delete;

    // Reads at most size - 1 characters, up to and including a line feed,
    // into line and ends them with a NUL; their number (NUL bytes of the
    // stream included) in *length. A CR LF is never cut in two. False when
    // nothing is left or size is below 2 (the line, if it has room, empty).
    bool ReadLine(char* line, size_t size, size_t* length);
    // Whether nothing is left to read. Asked after every line, so the
    // answer from what the block holds is had without a call.
    bool AtEnd() { return m_pos >= m_limit && !Fill(); }

    long long Tell() const { return m_start + static_cast<long long>(m_pos); }
    // To a position Tell gave; what is still in the block is not read again.
    void Seek(long long position);

private:
    bool Fill();

    FILE* m_stream;
    bool m_foldCrLf;     // CR LF reads as LF
    bool m_stopAtCtrlZ;  // a Ctrl+Z ends the input
    size_t m_size;
    std::unique_ptr<char[]> m_block;
    long long m_start = 0;   // file offset of m_block[0]
    size_t m_pos = 0;        // next byte to hand out
    size_t m_limit = 0;      // end of what may be handed out now
    size_t m_end = 0;        // end of what was read
    bool m_eof = false;      // nothing more comes from the stream
};

#endif
