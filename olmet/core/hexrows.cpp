/*
 * Formats a file's bytes into text rows of 16 and computes everything positional around them. This
 * covers the scroll bar's row or percent mapping, the pixels that rows take when they wrap, the
 * strip that scrolling exposes, a regex search over the formatted rows, the marks listing and the
 * print pagination. It keeps no state: every function works on the data and size it is given.
 * FormatRow is shared by the other parts, so a row's width when scrolling and its text when
 * searching are exactly what the view shows.
 */
#include "hexrows.h"

#include "names.h"
#include "regex.h"

namespace olmet {

namespace {

const char kHexDigits[] = "0123456789abcdef";

// value in base 10 or 16, zero-filled to at least `width` digits.
char* PutNumber(char* out, std::uint64_t value, unsigned base, int width)
{
    // Enough for a 64-bit value in base 10, which takes 20 digits. The digits are collected least
    // significant first.
    char digits[24];
    int n = 0;
    // do/while means that 0 still writes one digit.
    do {
        digits[n++] = kHexDigits[value % base];
        value /= base;
    } while (value != 0);
    // The width only pads and never truncates. For example, 255 in base 16 at width 6 gives
    // "0000ff".
    for (int i = n; i < width; ++i)
        *out++ = '0';
    while (n > 0)
        *out++ = digits[--n];
    return out;
}

bool Printable(unsigned char c)
{
    // Printable ASCII only; anything else shows as '.'.
    return c >= 0x20 && c <= 0x7e;
}

}   // namespace

int FormatRow(const unsigned char* data, Offset size, Offset row, char out[kRowBufferSize])
{
    const Offset offset = row * kRowBytes;
    char* p = out;
    // Layout: 7 decimal digits, 1 blank, 6 hex digits, 2 blanks, 32 hex digits plus 4 group
    // blanks, 2 blanks and 16 characters, for 70 in all (kRowChars). Larger offsets only lengthen
    // the number fields.
    p = PutNumber(p, static_cast<std::uint64_t>(offset), 10, 7);
    *p++ = ' ';
    p = PutNumber(p, static_cast<std::uint64_t>(offset), 16, 6);
    *p++ = ' ';
    *p++ = ' ';
    unsigned char bytes[kRowBytes];
    for (int i = 0; i < kRowBytes; ++i) {
        const bool inFile = offset + i < size;
        // Bytes past the end are read as 0, so the last row never reads beyond data.
        bytes[i] = inFile ? data[offset + i] : 0;
        *p++ = kHexDigits[bytes[i] >> 4];
        *p++ = kHexDigits[bytes[i] & 0x0f];
        if (i % 4 == 3)
            *p++ = ' ';
    }
    *p++ = ' ';
    *p++ = ' ';
    for (int i = 0; i < kRowBytes; ++i)
        *p++ = (offset + i < size && Printable(bytes[i])) ? static_cast<char>(bytes[i]) : '.';
    *p = 0;
    return static_cast<int>(p - out);
}

std::string FormatRow(const unsigned char* data, Offset size, Offset row)
{
    char text[kRowBufferSize];
    int length = FormatRow(data, size, row, text);
    return std::string(text, static_cast<size_t>(length));
}

ScrollModel ChooseScrollModel(Offset size)
{
    ScrollModel model;
    // The test counts full rows. For example, 1600 or 1615 bytes (100 full rows) scroll by rows,
    // with rangeMax 99 or 100, while 1616 bytes (101 full rows) scroll by percent.
    model.lineMode = size / kRowBytes <= kPercentRange;
    model.rangeMax = model.lineMode ? static_cast<int>(RowCount(size) - 1) : kPercentRange;
    // An empty file would give a rangeMax of -1, which is clamped to 0.
    if (model.rangeMax < 0)
        model.rangeMax = 0;
    return model;
}

int ScrollPosForTop(const ScrollModel& model, Offset size, Offset top)
{
    // In percent mode size/16 is over 100, so the division is never by zero. For example, 16000
    // bytes (1000 rows) with top 500 gives a position of 50.
    Offset pos = model.lineMode ? top : top * kPercentRange / (size / kRowBytes);
    if (pos < 0)
        pos = 0;
    if (pos > model.rangeMax)
        pos = model.rangeMax;
    return static_cast<int>(pos);
}

Offset TopForThumb(const ScrollModel& model, Offset size, int pos)
{
    const Offset rows = RowCount(size);
    Offset top;
    // Percent mode inverts ScrollPosForTop: 1000 rows at position 50 give row 499, and position 0
    // is always row 0.
    if (model.lineMode)
        top = pos;
    else
        top = pos == 0 ? 0 : rows * pos / kPercentRange - 1;
    // A position the bar itself cannot give (a message from elsewhere) still
    // lands on a row of the file.
    if (top > rows - 1)
        top = rows - 1;
    // This comes after the upper clamp, so an empty file, where rows - 1 is -1, still gives row 0.
    if (top < 0)
        top = 0;
    return top;
}

int RowGeometry::Pieces(int extent) const
{
    if (clientWidth <= 0 || extent <= clientWidth)
        return 1;
    // Ceiling division: an extent of 250 on a client 100 wide takes 3 pieces.
    return (extent + clientWidth - 1) / clientWidth;
}

int RowGeometry::CharsPerPiece() const
{
    // When the metrics are not known yet, a whole row counts as one piece.
    if (charWidth <= 0 || clientWidth <= 0)
        return kRowBufferSize;
    int chars = clientWidth / charWidth;
    return chars > 0 ? chars : 1;
}

int RowGeometry::RowPixels(int length) const
{
    if (length <= 0 || clientWidth <= 0)
        return rowHeight;
    // The product is taken in 64 bits so a long row at a wide font cannot overflow int. For
    // example, 70 characters at 8 pixels is 560; on a client 200 wide that is 3 pieces, or 3 *
    // rowHeight.
    long long extent = static_cast<long long>(length) * charWidth;
    long long pieces = (extent + clientWidth - 1) / clientWidth;
    if (pieces < 1)
        pieces = 1;
    return static_cast<int>(pieces * rowHeight);
}

ScrollStep ScrollByPixels(const unsigned char* data, Offset size, Offset top, bool forward, int pixels,
                          const RowGeometry& geometry)
{
    ScrollStep step = {top, 0};
    char text[kRowBufferSize];
    int remaining = pixels;
    while (remaining > 0) {
        int length;
        if (forward) {
            // Forward scrolling stops with the last row at the top and counts the height of each
            // row that scrolls off.
            if (!RowHoldsData(step.top + 1, size))
                break;
            length = FormatRow(data, size, step.top, text);   // the row that leaves
            ++step.top;
        } else {
            // Backward scrolling counts the height of each row that scrolls into view above the
            // top.
            if (step.top <= 0)
                break;
            --step.top;
            length = FormatRow(data, size, step.top, text);   // the row that enters
        }
        int height = geometry.RowPixels(length);
        if (height <= 0)
            break;   // rows without height would never use the pixels up
        // Whole rows only: asking for 20 pixels with unwrapped 16-pixel rows takes two rows and
        // moves 32.
        remaining -= height;
    }
    step.moved = pixels - remaining;
    return step;
}

PaintBand ExposedBand(bool forward, int moved, int clientHeight, int rowHeight)
{
    PaintBand band;
    if (forward) {
        int top = clientHeight - moved;
        // Forward scrolling snaps the band's top down to a row boundary so that a partly shown row
        // is repainted whole. For example, a client 300 high, moved 32 with 16-pixel rows, gives
        // the band 256..300.
        if (rowHeight > 0)
            top = (top / rowHeight) * rowHeight;
        band.top = top < 0 ? 0 : top;
        band.bottom = clientHeight;
    } else {
        band.top = 0;
        band.bottom = moved;
    }
    return band;
}

std::string SearchExpression(const SearchState& state)
{
    // Delegates to the global builder of the same name, with the state's fields unpacked.
    return ::SearchExpression(state.pattern, state.anchorStart, state.anchorEnd, state.ignoreCase);
}

Offset SearchStartRow(Offset top, Offset size, bool forward)
{
    Offset start = forward ? top + 1 : top - 1;
    // SearchStartRow's -1 is outside every row, so FindRow given it returns -1 at once.
    return RowHoldsData(start, size) ? start : -1;
}

bool CompileSearch(const SearchState& state, char* code, int codeSize)
{
    return CompileSearchExpression(SearchExpression(state), code, codeSize);
}

Offset FindRow(const unsigned char* data, Offset size, Offset start, bool forward, const char* code, bool ignoreCase,
               bool* gaveUp)
{
    if (gaveUp)
        *gaveUp = false;
    const Offset rows = RowCount(size);
    char text[kRowBufferSize];
    for (Offset row = start; row >= 0 && row < rows; row += forward ? 1 : -1) {
        int length = FormatRow(data, size, row, text);
        // Only the row text is lowered here; SearchExpression already lowers the pattern.
        if (ignoreCase)
            LowerBytes(text, static_cast<size_t>(length));
        const int result = RegexStep(text, code);
        // A result other than no-match stops the walk, including the matcher giving up, so the
        // caller can tell a real hit from an abandoned row.
        if (result != REGEX_NO_MATCH) {
            if (gaveUp)
                *gaveUp = result == REGEX_GAVE_UP;
            return row;
        }
    }
    return -1;
}

std::string MarksText(const Offset marks[kMarkCount])
{
    // Marks hold rows; the list shows their byte offsets.
    long long offsets[kMarkCount];
    for (int i = 0; i < kMarkCount; ++i)
        offsets[i] = marks[i] < 0 ? -1 : marks[i] * kRowBytes;
    return ::MarksText(offsets, "", 7);
}

Offset FirstRowOfPage(int page, int rowsPerPage, Offset size)
{
    // Rejects bad input before the page arithmetic in the global helper is used.
    if (page < 1 || rowsPerPage < 1)
        return -1;
    Offset first = ::FirstRowOfPage(page, rowsPerPage);
    return RowHoldsData(first, size) ? first : -1;
}

Offset PageCount(Offset size, int rowsPerPage)
{
    if (rowsPerPage < 1)
        rowsPerPage = 1;
    // Ceiling division: an empty file prints no pages, and a rowsPerPage below 1 is treated as 1.
    return (RowCount(size) + rowsPerPage - 1) / rowsPerPage;
}

}   // namespace olmet
