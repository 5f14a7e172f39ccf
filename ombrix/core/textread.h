// ombrix's lines: the shared block reader (linereader.h) 64 KB at a time,
// with the lines fgets gives in text or binary mode. Positions are byte
// offsets of the file in both modes, so a place kept can be returned to
// exactly (the runtime's own text-mode positions cannot be trusted for that
// on files whose lines end in a line feed alone).
#ifndef OMBRIX_TEXTREAD_H
#define OMBRIX_TEXTREAD_H

#include <cstdio>

#include "linereader.h"

class LineReader : public BlockLineReader {
public:
    // The file is opened in binary mode by the caller, who also closes it.
    LineReader(FILE* file, bool textMode)
        : BlockLineReader(file, textMode ? LineEnds::kText : LineEnds::kAsRead, 1 << 16)
    {
    }
};

#endif
