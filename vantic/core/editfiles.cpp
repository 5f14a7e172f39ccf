// The file driver: every input file through the script, into the output file
// or, with no output file, into a temporary file that then replaces it.
#include "script.h"

#include <cstdio>

#include "fileout.h"
#include "filelist.h"
#include "filesys.h"
#include "message.h"

namespace {

// Closes both streams; false when the output missed a write, its flush or
// its close.
bool CloseStreams()
{
    bool written = true;
    if (g_inputFile)
        std::fclose(g_inputFile);
    if (g_outputFile)
        written = CloseStream(g_outputFile);
    g_inputFile = nullptr;
    g_outputFile = nullptr;
    return written;
}

// The output file's length before the run; -1 when there was none.
int64_t LengthBefore(const char* name)
{
    filesys::Status status;
    if (!filesys::Stat(name, &status, filesys::Links::kFollow) || status.directory)
        return -1;
    return status.size;
}

// Puts the output file back as it was before a run that failed: cut back to
// its old length, or gone when there was none. A device is left alone.
void PutOutputBack(const char* name, int64_t length)
{
    filesys::Status status;
    if (length < 0) {
        if (filesys::Stat(name, &status) && !status.directory && !status.link)
            DiscardShortFile(name);
        return;
    }
    filesys::File file;
    if (file.Open(name, filesys::Mode::kUpdate) && file.Truncate(length))
        file.Close();
}

}   // namespace

namespace {

// The run over every file of the list; false after a message.
bool EditEachFile(const char* outputFile, const CString& script, const VanticOptions& options, bool& outputOpened)
{
    bool inPlace = !outputFile || !*outputFile;
    for (int i = 0; i < g_fileCount; ++i) {
        // Opened and replaced by its real name, so that README beside readme
        // edits the one found; the lowered name is the one told.
        const char* input = RealFileName(i);
        const char* shown = g_fileNames[i];
        char temporary[260];
        const char* target = outputFile;
        // The temporary file is made beside the input, so that it replaces
        // the input in its own directory in one step, and made exclusively,
        // so that a file that takes its name meanwhile is neither appended
        // to nor moved over the input.
        if (inPlace) {
            g_outputFile = CreateReplacement(input, temporary, true);
            if (!g_outputFile) {
                ToolMessage("Cant create temporary file");
                return false;
            }
            target = temporary;
        }
        g_inputFile = std::fopen(input, "rt");
        if (!g_inputFile) {
            if (inPlace) {
                CloseStreams();
                DiscardShortFile(temporary);
            }
            ToolMessage("cant open input file");
            return false;
        }
        if (!inPlace) {
            g_outputFile = std::fopen(target, "at");
            outputOpened = outputOpened || g_outputFile;
        }
        if (!g_outputFile) {
            CloseStreams();
            ToolMessage("Cant create output file");
            return false;
        }
        g_wholeLines = inPlace;
        VanticOptions run = options;
        run.inputName = shown;
        bool ran = RunScript(script, run);
        g_wholeLines = false;
        bool written = CloseStreams();
        if (!ran) {
            // Told already; the input stays as it was, and the part of a
            // result made for it goes.
            if (inPlace)
                DiscardShortFile(temporary);
            return false;
        }
        if (!written) {
            // A short result must never take the input's place.
            CString message;
            if (inPlace) {
                DiscardShortFile(temporary);
                message.Format("Cant write temporary file - %s not replaced", shown);
            } else {
                message.Format("Cant write output file %s", target);
            }
            ToolMessage(message);
            return false;
        }
        if (inPlace && !ReplaceWithFile(temporary, input)) {
            // The input is as it was, and the whole result is kept.
            CString message("Cant replace input file, result left in ");
            message += temporary;
            ToolMessage(message);
            return false;
        }
    }
    return true;
}

}   // namespace

bool EditFiles(const char* inputFiles, const char* outputFile, const CString& script, const VanticOptions& options)
{
    if (!ExpandFileList(inputFiles))
        return false;
    bool inPlace = !outputFile || !*outputFile;
    int64_t outputLength = inPlace ? -1 : LengthBefore(outputFile);
    bool outputOpened = false;
    bool edited = EditEachFile(outputFile, script, options, outputOpened);
    // The w files take their places only after a run that succeeded, and the
    // output file keeps what a failed run appended to it in no case, so that
    // running again gives each result once.
    if (!FinishWriteFiles(edited))
        edited = false;
    if (!edited && outputOpened)
        PutOutputBack(outputFile, outputLength);
    return edited;
}
