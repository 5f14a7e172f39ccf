// A console driver of the stream editor's engine for the tests on a real
// full disk: the run the dialog's OK makes, with messages on standard error.
//
//   vantic_cli INPUTS OUTPUT SCRIPTFILE [-n]
//
// OUTPUT "-" edits in place; -n suppresses the default output. The script
// file is read as the script field holds it. Exit status 0 when every file
// was edited, 1 when the run stopped after a message, 2 for a bad call.
#include <cstdio>
#include <cstring>
#include <string>

#include "engine.h"
#include "message.h"

namespace {

void PrintMessage(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

}   // namespace

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5 || (argc == 5 && std::strcmp(argv[4], "-n") != 0)) {
        std::fprintf(stderr, "usage: vantic_cli INPUTS OUTPUT|- SCRIPTFILE [-n]\n");
        return 2;
    }
    FILE* file = std::fopen(argv[3], "rb");
    if (!file) {
        std::fprintf(stderr, "vantic_cli: cannot read %s\n", argv[3]);
        return 2;
    }
    std::string script;
    char block[4096];
    size_t got;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        script.append(block, got);
    std::fclose(file);

    SetToolMessageHandler(PrintMessage);
    VanticOptions options;
    options.suppressOutput = argc == 5;
    const char* output = std::strcmp(argv[2], "-") == 0 ? "" : argv[2];
    bool edited = EditFiles(argv[1], output, CString(script.data(), static_cast<int>(script.size())), options);
    return edited ? 0 : 1;
}
