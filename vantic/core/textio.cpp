#include "textio.h"

#include <memory>

#include "bytes.h"
#include "fileout.h"
#include "linereader.h"
#include "crtnames.h"

const size_t kTextBlockSize = 1 << 18;

namespace {

const size_t kBlockSize = kTextBlockSize;

// ----------------------------------------------------------------- input

FILE* s_in = nullptr;
int s_inMode = -1;   // the stream's own mode, given back at the end
std::unique_ptr<BlockLineReader> s_reader;

// ---------------------------------------------------------------- output

FILE* s_out = nullptr;
int s_outMode = -1;
bool s_outText = false;
char s_cooked[2 * kBlockSize];
size_t s_cookedLength = 0;

// A failed write is remembered by the write seam against the stream, and
// the file driver sees it when it closes the stream.
void FlushOutput()
{
    if (s_cookedLength > 0)
        WriteBytes(s_out, s_cooked, s_cookedLength);
    s_cookedLength = 0;
}

}   // namespace

void BeginLineInput(FILE* stream)
{
    s_in = stream;
    s_inMode = _setmode(_fileno(stream), _O_BINARY);
    bool text = s_inMode != -1 && (s_inMode & _O_TEXT) != 0;
    // A Ctrl+Z is a byte like any other: ending the input there would cut
    // an edited file short at it.
    s_reader.reset(new BlockLineReader(stream, text ? LineEnds::kCrLf : LineEnds::kAsRead, kBlockSize));
}

char* ReadLine(char* buffer, int size, size_t* length)
{
    size_t n = 0;
    // As fgets: a buffer of one character takes an empty line and no input.
    if (!s_reader->ReadLine(buffer, size > 0 ? static_cast<size_t>(size) : 0, &n) && size > 1)
        return nullptr;
    if (length)
        *length = n;
    return buffer;
}

bool AtInputEnd()
{
    return !s_reader || s_reader->AtEnd();
}

void EndLineInput()
{
    if (s_in && s_inMode != -1)
        _setmode(_fileno(s_in), s_inMode);
    s_in = nullptr;
    s_reader.reset();
}

void BeginLineOutput(FILE* stream)
{
    s_out = stream;
    // What the stream holds goes out before its mode changes; a failure stays
    // on the stream's error flag, which CloseStream reports.
    (void)std::fflush(stream);
    s_outMode = _setmode(_fileno(stream), _O_BINARY);
    s_outText = s_outMode != -1 && (s_outMode & _O_TEXT) != 0;
    s_cookedLength = 0;
}

void WriteOutput(const char* text, size_t length)
{
    while (length > 0) {
        if (s_cookedLength + 2 > sizeof s_cooked)
            FlushOutput();
        size_t room = (sizeof s_cooked - s_cookedLength) / 2;
        size_t chunk = length < room ? length : room;
        if (!s_outText) {
            CopyBytes(s_cooked + s_cookedLength, text, chunk);
            s_cookedLength += chunk;
        } else {
            char* to = s_cooked + s_cookedLength;
            const char* from = text;
            const char* end = text + chunk;
            while (from < end) {
                const char* newline = ScanByte(from, end, '\n');
                size_t span = static_cast<size_t>((newline ? newline : end) - from);
                CopyBytes(to, from, span);
                to += span;
                from += span;
                if (newline) {
                    *to++ = '\r';
                    *to++ = '\n';
                    ++from;
                }
            }
            s_cookedLength = static_cast<size_t>(to - s_cooked);
        }
        text += chunk;
        length -= chunk;
    }
}

void EndLineOutput()
{
    if (!s_out)
        return;
    FlushOutput();
    FlushStream(s_out);
    if (s_outMode != -1)
        _setmode(_fileno(s_out), s_outMode);
    s_out = nullptr;
}
