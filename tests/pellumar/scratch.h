// Helpers of pellumar's core tests, portable so that the tests run natively
// and under Wine: a current directory kept for a while, whole-file reads and
// writes, and a user interface that records. Their scratch directory is the
// tests' one (tempdir.h).
#ifndef PELLUMAR_TEST_SCRATCH_H
#define PELLUMAR_TEST_SCRATCH_H

#include <string>
#include <vector>

#include "filecopy.h"
#include "launch.h"
#include "tempdir.h"

class CurrentDirectoryGuard {
public:
    explicit CurrentDirectoryGuard(const std::string& path);
    ~CurrentDirectoryGuard();
    CurrentDirectoryGuard(const CurrentDirectoryGuard&) = delete;
    CurrentDirectoryGuard& operator=(const CurrentDirectoryGuard&) = delete;

private:
    std::string m_previous;
};

void WriteBytes(const std::string& path, const std::string& bytes);   // throws on failure
bool ReadBytes(const std::string& path, std::string& bytes);
void MakeDir(const std::string& path);   // throws on failure
// The names in directory, sorted (no "." or "..").
std::vector<std::string> NamesIn(const std::string& directory);

// Files whose names differ only in letter case, each with its own bytes.
struct CaseTwin {
    const char* name;
    const char* bytes;
};
// Writes them into the scratch directory; false when the file system took
// two of them for one file.
bool WriteCaseTwins(const TempDir& scratch, const std::vector<CaseTwin>& twins);

class RecordingUi : public FileCommandUi {
public:
    void Message(const std::string& text) override { messages.push_back(text); }
    Answer Ask(const std::string& prompt) override
    {
        prompts.push_back(prompt);
        if (answers.empty())
            return kAnswerYes;
        Answer next = answers.front();
        answers.erase(answers.begin());
        return next;
    }
    std::vector<std::string> messages;
    std::vector<std::string> prompts;
    std::vector<Answer> answers;   // given in turn; Yes when they run out
};

// One expected outcome of the association lookup for a file name.
struct AssociationCase {
    const char* name;
    bool found;
    const char* command;
    const char* file;
};

// Looks each name up in registry and checks the outcome.
void ExpectAssociations(RegistrySource& registry, const std::vector<AssociationCase>& cases);

#endif
