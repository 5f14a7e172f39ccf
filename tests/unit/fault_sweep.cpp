/*
 * Sweeps file-system faults over an operation. SweepFaults first puts the directory into the
 * `before` snapshot and runs the operation once with step counting on, to learn how many steps of
 * each kind it takes and what it leaves. It then reruns it once per counted step, from `before`
 * each time, with that one step made to fail. CheckFailedRun checks each failing run against both
 * snapshots and the expected messages. Snapshots map relative paths to contents, with directories
 * as paths ending in '/'.
 */
#include "fault_sweep.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// The step kinds swept, in sweep order; the map SweepFaults returns holds counts for these kinds
// alone.
const filesys::Step kKinds[] = {filesys::Step::kWrite,
                                filesys::Step::kFlush,
                                filesys::Step::kTruncate,
                                filesys::Step::kClose,
                                filesys::Step::kReplace};

// Only labels the trace of each failing run; a value outside the switch prints "?".
const char* NameOf(filesys::Step kind)
{
    switch (kind) {
    case filesys::Step::kWrite:
        return "write";
    case filesys::Step::kFlush:
        return "flush";
    case filesys::Step::kTruncate:
        return "truncate";
    case filesys::Step::kClose:
        return "close";
    case filesys::Step::kReplace:
        return "replace";
    }
    return "?";
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // Throws rather than returning an empty string, so an unreadable file never looks like an
    // empty one in a snapshot.
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counting restarts before the run, so `nth` (1-based, as the sweep loop passes it) counts steps
// of this run alone.
std::vector<std::string> RunCounted(const FaultSweep& sweep, filesys::Step kind, long long nth)
{
    filesys::CountSteps();
    filesys::FailStep(kind, nth);
    std::vector<std::string> said = sweep.run();
    filesys::StopCountingSteps();
    return said;
}

bool AnyMatches(const std::vector<std::string>& patterns, const std::string& text)
{
    for (const std::string& pattern : patterns) {
        if (MatchesText(pattern.c_str(), text.c_str()))
            return true;
    }
    return false;
}

bool Holds(const Snapshot& files, const std::string& path, const std::string& bytes)
{
    auto found = files.find(path);
    return found != files.end() && found->second == bytes;
}

// The checks of one failing run.
void CheckFailedRun(const FaultSweep& sweep, const Snapshot& after, const std::vector<std::string>& said)
{
    // ASSERT ends the check here unless there is exactly one message, which makes said[0] below
    // safe to read.
    ASSERT_EQ(1u, said.size()) << "the failure is told once";
    EXPECT_TRUE(AnyMatches(sweep.messages, said[0])) << "told as: " << said[0];
    Snapshot now = TakeSnapshot(sweep.directory);
    for (const auto& file : now) {
        // Only a new temporary file ("tm" and six letters) may stay as the
        // failure left it, and only when the message names it.
        std::string name = file.first.substr(file.first.find_last_of('/', file.first.size() - 2) + 1);
        // Searching from size()-2 skips a directory's trailing '/': "out/d/" gives "d/",
        // "out/tmAbc123" gives "tmAbc123" (eight characters, so it may count as named); a
        // top-level name has no '/', and npos+1 wraps to 0.
        bool named = !sweep.before.count(file.first) && name.compare(0, 2, "tm") == 0 && name.size() == 8 &&
                     said[0].find(name) != std::string::npos;
        EXPECT_TRUE(Holds(sweep.before, file.first, file.second) || Holds(after, file.first, file.second) || named)
            << file.first << " holds neither what it held nor the whole result";
    }
    for (const auto& file : sweep.before) {
        // A file from `before` may be missing only when the clean run also left it out.
        EXPECT_TRUE(now.count(file.first) || !after.count(file.first)) << file.first << " is gone";
    }
}

}   // namespace

Snapshot TakeSnapshot(const std::string& directory)
{
    Snapshot files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        std::string path = fs::relative(entry.path(), directory).generic_string();
        if (entry.is_directory())
            files[path + "/"] = "";
        else
            files[path] = ReadAll(entry.path());
    }
    return files;
}

void PutSnapshot(const std::string& directory, const Snapshot& files)
{
    // Files already as they should be are left alone, so that what an
    // archive records of them (times, inode numbers) is the same every run.
    Snapshot now = TakeSnapshot(directory);
    // Reverse map order visits "d/x" before "d/", so children go before their directory and no
    // entry is looked at after remove_all took it. Write permission is added first so read-only
    // entries can be removed.
    for (auto file = now.rbegin(); file != now.rend(); ++file) {
        auto wanted = files.find(file->first);
        if (wanted != files.end() && wanted->second == file->second)
            continue;
        fs::path path = fs::path(directory) / fs::path(file->first);
        fs::permissions(path, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(path);
    }
    for (const auto& file : files) {
        fs::path path = fs::path(directory) / fs::path(file.first);
        if (!file.first.empty() && file.first.back() == '/') {
            fs::create_directories(path);
            continue;
        }
        // An unchanged file is not rewritten, keeping its time the same from run to run.
        auto held = now.find(file.first);
        if (held != now.end() && held->second == file.second)
            continue;
        fs::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(file.second.data(), static_cast<std::streamsize>(file.second.size()));
        if (!out.flush())
            throw std::runtime_error("cannot write " + path.string());
    }
}

bool MatchesText(const char* pattern, const char* text)
{
    if (*pattern == 0)
        return *text == 0;
    // '*' first tries matching nothing, then swallows one character and retries: "*: create file
    // fails" matches "d1/f33: create file fails".
    if (*pattern == '*')
        return MatchesText(pattern + 1, text) || (*text && MatchesText(pattern, text + 1));
    return *pattern == *text && MatchesText(pattern + 1, text + 1);
}

std::map<filesys::Step, long long> SweepFaults(const FaultSweep& sweep)
{
    std::map<filesys::Step, long long> taken;
    PutSnapshot(sweep.directory, sweep.before);
    filesys::CountSteps();
    std::vector<std::string> said = sweep.run();
    for (filesys::Step kind : kKinds)
        taken[kind] = filesys::StepsTaken(kind);
    filesys::StopCountingSteps();
    // The clean run must say nothing and must change the directory; otherwise failing runs could
    // pass by doing nothing.
    EXPECT_EQ(std::vector<std::string>(), said) << "the operation as it is";
    const Snapshot after = TakeSnapshot(sweep.directory);
    EXPECT_NE(sweep.before, after) << "the operation as it is changes nothing";

    for (filesys::Step kind : kKinds) {
        // With 20 writes counted this makes 20 runs, the nth failing its nth write.
        for (long long nth = 1; nth <= taken[kind]; ++nth) {
            SCOPED_TRACE(std::string(NameOf(kind)) + " " + std::to_string(nth) + " of " + std::to_string(taken[kind]) +
                         " fails");
            PutSnapshot(sweep.directory, sweep.before);
            CheckFailedRun(sweep, after, RunCounted(sweep, kind, nth));
        }
    }
    return taken;
}
