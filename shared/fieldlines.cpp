/*
 * Takes one line from text at readPos, consuming its line feed, dropping carriage returns and
 * truncating to fit buffer.
 */
#include "fieldlines.h"

char* GetNextTextLine(const char* text, int textLength, int& readPos, char* buffer, int bufferSize, bool& overflow)
{
    overflow = false;
    int copied = 0;
    bool sawLineFeed = false;
    while (readPos < textLength && !sawLineFeed) {
        char c = text[readPos++];
        if (c == '\n') {
            sawLineFeed = true;
        } else if (c != '\r') {
            if (copied < bufferSize - 1)
                buffer[copied++] = c;
            else
                overflow = true;
        }
    }
    if (bufferSize > 0)
        buffer[copied < bufferSize ? copied : bufferSize - 1] = 0;
    // Null only when the text ran out with nothing kept and no line feed seen; a blank line still
    // returns buffer.
    if (copied == 0 && !sawLineFeed && !overflow)
        return nullptr;
    return buffer + copied;
}
