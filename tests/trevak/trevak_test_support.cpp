/*
 * Helpers behind trevak's engine tests: a scripted user that logs every question and answers from
 * queues, a scratch directory addressed with '/' paths, whole-file reading, and archive builders.
 * BuildTar takes each header from FormatTarHeader. For a type flag other than '0' or '5' it then
 * rewrites the flag and size fields, so FixTarChecksum has to run after those edits. MemberNames
 * lists an in-memory archive through ListArchive with a throwaway ScriptedUi. At static
 * initialisation the file also registers a hook that fails whichever test drops an open FileStream
 * without closing it.
 */
#include "trevak_test_support.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "arcfs_stream.h"
#include "arcreader.h"

namespace fs = std::filesystem;

namespace {

// A stream written to and dropped without Close fails the test that drops
// it: its owner never learnt what became of its bytes.
const bool s_dropsFail = [] {
    // The lambda runs once, while statics are initialised, so the hook is in place before any test
    // runs; ADD_FAILURE marks the running test failed but lets it carry on.
    FileStream::OnDroppedOpen(
        [](const std::string& path) { ADD_FAILURE() << "a stream of " << path << " was dropped without Close"; });
    return true;
}();

}   // namespace

ArcUi::Answer ScriptedUi::AskYesNoCancel(const std::string& text)
{
    questions.push_back(text);
    // An empty queue answers kYes, so a test scripts only the answers that differ from Yes.
    if (answers.empty())
        return kYes;
    Answer a = answers.front();
    answers.pop_front();
    return a;
}

bool ScriptedUi::AskRename(const std::string& from, std::string* to)
{
    questions.push_back("rename " + from);
    // With no scripted rename the answer is ".", and it is still passed out through *to.
    std::string answer = ".";
    if (!renames.empty()) {
        answer = renames.front();
        renames.pop_front();
    }
    // The cancel string returns false before *to is written, so the caller's string stays as it
    // was.
    if (answer == "\x18")
        return false;
    *to = answer;
    return true;
}

// dir_ is declared before path_, so the temporary directory exists before its path is read and
// turned into the '/' spelling.
ScratchDir::ScratchDir() : dir_("trevak"), path_(fs::path(dir_.path()).generic_string()) {}

void ScratchDir::Write(const std::string& rel, const std::string& bytes) const
{
    fs::path p = fs::path(At(rel));
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // ASSERT_TRUE here ends only this helper; the calling test is marked failed but continues past
    // the call.
    ASSERT_TRUE(out.good()) << rel;
}

void ScratchDir::MakeDir(const std::string& rel) const
{
    fs::create_directories(fs::path(At(rel)));
}

std::string ScratchDir::Read(const std::string& rel) const
{
    return ReadWholeFile(At(rel));
}

bool ScratchDir::Exists(const std::string& rel) const
{
    std::error_code ec;
    // symlink_status does not follow a link, so a link counts as existing even when its target is
    // gone; the error_code overload keeps a missing parent from throwing.
    return fs::exists(fs::symlink_status(fs::path(At(rel)), ec));
}

std::vector<std::string> ScratchDir::Tree() const
{
    std::vector<std::string> out;
    for (auto& e : fs::recursive_directory_iterator(path_)) {
        std::string rel = fs::relative(e.path(), path_).generic_string();
        out.push_back(e.is_directory() ? rel + "/" : rel);
    }
    // Sorting makes the result independent of the order in which the directory iterator walks the
    // tree.
    std::sort(out.begin(), out.end());
    return out;
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(fs::path(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void FixTarChecksum(unsigned char* block)
{
    // The checksum is summed with its own eight bytes set to spaces. The field then gets six octal
    // digits, a space and a NUL; a sum of 1234 gives "002322 " followed by block[155] = 0.
    memset(block + 148, ' ', 8);
    char text[16];
    snprintf(text, sizeof text, "%06lo ", TarChecksum(block));
    memcpy(block + 148, text, 7);
    block[155] = 0;
}

std::string BuildTar(const std::vector<TestMember>& members, int type, bool noEnd)
{
    std::string out;
    for (const TestMember& m : members) {
        ArcStatus st;
        st.mode = m.mode;
        st.size = static_cast<long long>(m.data.size());
        st.mtime = m.mtime;
        // Only typeflag '5' makes a directory. Its trailing '/' is dropped before the name reaches
        // FormatTarHeader.
        st.isDir = m.typeflag == '5';
        std::string name = m.name;
        if (st.isDir && !name.empty() && name.back() == '/')
            name.pop_back();
        unsigned char block[kTarBlock];
        EXPECT_EQ(FormatTarHeader(name, st, type, block), kHeaderOk) << m.name;
        // For any flag but '0' and '5' the flag byte and the 12-byte size field are rewritten. A
        // 3-byte body gives "00000000003 ". The checksum is then recomputed over the edited block.
        if (m.typeflag != '5' && m.typeflag != '0') {
            block[156] = static_cast<unsigned char>(m.typeflag);
            // A size of its own for members with data of another kind.
            char size[16];
            snprintf(size, sizeof size, "%011llo ", static_cast<long long>(m.data.size()));
            memcpy(block + 124, size, 12);
            FixTarChecksum(block);
        }
        out.append(reinterpret_cast<char*>(block), kTarBlock);
        out.append(m.data);
        // This pads the data to a whole block: 513 bytes get 511 zeros, while 512 or 0 bytes get
        // none.
        out.append((kTarBlock - m.data.size() % kTarBlock) % kTarBlock, '\0');
    }
    // The end marker is two zero blocks, 1024 bytes, unless noEnd.
    if (!noEnd)
        out.append(2 * kTarBlock, '\0');
    return out;
}

std::string BuildCpio(const std::vector<TestMember>& members, bool noTrailer)
{
    std::string out;
    for (const TestMember& m : members) {
        char h[128];
        // The header is an odc cpio header: magic, then six-digit octal dev 1, ino 2, mode, uid 0,
        // gid 0, nlink 1 and rdev 0, an 11-digit mtime, a six-digit name size counting the NUL,
        // and an 11-digit file size. That comes to 76 characters when every value fits its width.
        // Name and data follow with no padding.
        snprintf(h,
                 sizeof h,
                 "070707%06o%06o%06o%06o%06o%06o%06o%011llo%06o%011llo",
                 1,
                 2,
                 m.mode,
                 0,
                 0,
                 1,
                 0,
                 m.mtime,
                 static_cast<unsigned>(m.name.size() + 1),
                 static_cast<long long>(m.data.size()));
        out.append(h, kCpioHeaderSize);
        out.append(m.name);
        out.push_back('\0');
        out.append(m.data);
    }
    if (!noTrailer)
        out.append(CpioTrailer());
    return out;
}

std::vector<std::string> MemberNames(const std::string& archive, int type)
{
    ArcMemStream in(archive.data(), archive.size());
    ScriptedUi ui;
    std::vector<std::string> names;
    // The callback returns true so listing goes on to the end; a false result from ListArchive
    // fails the calling test.
    EXPECT_TRUE(ListArchive(
        in,
        type,
        [&](const ArcMember& m) {
            names.push_back(m.name);
            return true;
        },
        ui));
    return names;
}
