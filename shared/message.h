// The one place tool code reports to the user. Window-free engines call
// ToolMessage; the GUI programs route it to their message box, and the unit
// tests install a recorder instead.
#ifndef TAMREL_MESSAGE_H
#define TAMREL_MESSAGE_H

#include <string>

typedef void (*ToolMessageHandler)(const char* text);

// A null handler puts the default back.
void SetToolMessageHandler(ToolMessageHandler handler);

// Default: an OK-only message box over the active window, captioned with the
// program's name.
void ToolMessage(const char* text);

// What every searching program says when the matcher gave up on a line (its
// search spent its budget of steps undecided) and the search stops there:
// "expression too complex for line N of FILE", without " of FILE" when the
// file is not known (null or empty).
std::string TooComplexMessage(long long line, const char* file);

#endif
