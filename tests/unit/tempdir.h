// The scratch directory of every test, unit and end to end, natively and
// under Wine: the tests' one way to make a fresh directory and to take it
// away again with all it holds.
#ifndef TAMREL_TEMPDIR_H
#define TAMREL_TEMPDIR_H

#include <string>

// A fresh directory under the system's temporary directory, removed with all
// it holds (read-only files and directories too) when the object goes. Its
// name is the tag, "Run", the process and a count, so that it mixes upper and
// lower case and tests see whether a program lower-cases a path or keeps it.
// The path is absolute, spelled as the system spells it (long form), with no
// separator at its end.
class TempDir {
public:
    explicit TempDir(const std::string& tag = "Tamrel");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return m_path; }
    // A name below it (directories may lead it), joined with the system's
    // separator.
    std::string Path(const std::string& name) const;
    // Makes that directory and the ones on the way to it; returns its path.
    // Throws when it cannot be made.
    std::string MakeDir(const std::string& name) const;
    // A file of these bytes, its directories made first; throws when it
    // cannot be written.
    void Write(const std::string& name, const std::string& bytes) const;
    // The same under the name exactly as spelled, also beside a name that
    // differs from it only in letter case, where the file system can hold
    // both: Linux's directories can, also under Wine, whose own calls open
    // such a name as the file already there. False when the name, read
    // back, does not give these bytes.
    bool WriteExact(const std::string& name, const std::string& bytes) const;

private:
    std::string m_path;
};

// Removes a directory with all it holds, or a file; read-only ones go too.
// Best effort: what cannot go stays.
void RemoveTree(const std::string& path);

#endif
