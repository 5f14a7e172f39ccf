// Whole-file reads and writes for the pager's unit tests, which build
// natively as well as for Windows; their directory is the tests' one
// scratch directory (tempdir.h).
#ifndef ZODO_TEST_FILES_H
#define ZODO_TEST_FILES_H

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "tempdir.h"

namespace zodo_test {

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}

inline std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}   // namespace zodo_test

#endif
