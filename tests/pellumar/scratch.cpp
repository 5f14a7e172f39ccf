/*
 * Test helpers for files and directories. A guard moves the process into a directory and moves it
 * back when destroyed. Other helpers write or read a whole file in binary, make a directory, and
 * list a directory's names in sorted order. One writes files whose names differ only in letter
 * case and checks that each reads back its own bytes. Another compares association lookups with
 * expected outcomes. Writing and making a directory throw on failure, and reading returns false.
 */
#include "scratch.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The previous directory is saved before the move. If the move throws, the destructor never runs,
// and the directory has not changed.
CurrentDirectoryGuard::CurrentDirectoryGuard(const std::string& path) : m_previous(fs::current_path().string())
{
    fs::current_path(path);
}

CurrentDirectoryGuard::~CurrentDirectoryGuard()
{
    std::error_code error;
    // The error_code overload keeps the destructor from throwing, so a failed move back is
    // ignored.
    fs::current_path(m_previous, error);
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the check means a failed final flush also throws.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

bool ReadBytes(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

void MakeDir(const std::string& path)
{
    // create_directory returns false for an existing directory, so that case throws too.
    if (!fs::create_directory(path))
        throw std::runtime_error("cannot make " + path);
}

std::vector<std::string> NamesIn(const std::string& directory)
{
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool WriteCaseTwins(const TempDir& scratch, const std::vector<CaseTwin>& twins)
{
    // Every twin is written before any is read back, so a later write landing on an earlier twin
    // shows as a mismatch.
    for (const CaseTwin& twin : twins)
        if (!scratch.WriteExact(twin.name, twin.bytes))
            return false;
    for (const CaseTwin& twin : twins) {
        std::string bytes;
        if (!ReadBytes(scratch.Path(twin.name), bytes) || bytes != twin.bytes)
            return false;
    }
    return true;
}

void ExpectAssociations(RegistrySource& registry, const std::vector<AssociationCase>& cases)
{
    for (const AssociationCase& c : cases) {
        Association association;
        EXPECT_EQ(LookupAssociation(registry, c.name, association), c.found) << c.name;
        // Command and file are compared whether or not the lookup succeeded.
        EXPECT_EQ(association.command, c.command) << c.name;
        EXPECT_EQ(association.file, c.file) << c.name;
    }
}
