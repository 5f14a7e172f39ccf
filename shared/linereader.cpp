#include "linereader.h"

#include <cstring>

#include "bytes.h"
#include "crtnames.h"

namespace {
const unsigned char kTextEnd = 0x1a;
}

BlockLineReader::BlockLineReader(FILE* stream, LineEnds ends, size_t blockSize)
    : m_stream(stream),
      m_foldCrLf(ends != LineEnds::kAsRead),
      m_stopAtCtrlZ(ends == LineEnds::kText),
      m_size(blockSize < 2 ? 2 : blockSize),
      m_block(new char[m_size])
{
}

// Moves what is left to the front and reads the next block behind it. Where
// CR LF folds, a CR at the block's end is held back until the byte after it
// shows whether it starts a CR LF; in text mode a Ctrl+Z ends the input for
// good.
bool BlockLineReader::Fill()
{
    if (m_pos < m_limit)
        return true;
    char* block = m_block.get();
    size_t left = m_end - m_pos;
    std::memmove(block, block + m_pos, left);
    m_start += static_cast<long long>(m_pos);
    m_pos = 0;
    m_end = left;
    if (!m_eof) {
        size_t got = std::fread(block + m_end, 1, m_size - m_end, m_stream);
        if (got == 0)
            m_eof = true;
        if (m_stopAtCtrlZ) {
            const char* stop = ScanByte(block + m_end, block + m_end + got, kTextEnd);
            if (stop) {
                got = static_cast<size_t>(stop - (block + m_end));
                m_eof = true;
            }
        }
        m_end += got;
    }
    m_limit = m_end;
    if (m_foldCrLf && !m_eof && m_limit > 0 && block[m_limit - 1] == '\r')
        --m_limit;
    return m_pos < m_limit;
}

bool BlockLineReader::ReadLine(char* line, size_t size, size_t* length)
{
    const size_t max = size > 0 ? size - 1 : 0;
    size_t n = 0;
    while (n < max && (m_pos < m_limit || Fill())) {
        const char* start = m_block.get() + m_pos;
        size_t available = m_limit - m_pos;
        size_t room = max - n;
        // A line feed one past the room still ends the line when a CR
        // before it gives way; further on, none can.
        size_t window = available < room + 1 ? available : room + 1;
        const char* feed = ScanByte(start, start + window, '\n');
        if (feed) {
            size_t count = static_cast<size_t>(feed - start);
            size_t content = count;
            if (m_foldCrLf && content > 0 && feed[-1] == '\r')
                --content;
            if (content < room) {
                CopyBytes(line + n, start, content);
                n += content;
                line[n++] = '\n';
                m_pos += count + 1;
                break;
            }
        }
        size_t take = available < room ? available : room;
        CopyBytes(line + n, start, take);
        n += take;
        m_pos += take;
    }
    if (size > 0)
        line[n] = 0;
    *length = n;
    return n > 0;
}

void BlockLineReader::Seek(long long position)
{
    if (position >= m_start && position <= m_start + static_cast<long long>(m_end)) {
        m_pos = static_cast<size_t>(position - m_start);
        return;
    }
    _fseeki64(m_stream, position, SEEK_SET);
    m_start = position;
    m_pos = m_limit = m_end = 0;
    m_eof = false;
}
