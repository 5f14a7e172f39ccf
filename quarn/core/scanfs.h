// The file-system side of quarn's search: one listing of a directory that
// answers every file mask and finds the subdirectories, and files read whole
// with the platform's own calls. Under Wine each listing, open, read and
// status call is a round trip to the server, so the search makes as few as
// it can.
#ifndef QUARN_SCANFS_H
#define QUARN_SCANFS_H

#include <cstddef>
#include <string>
#include <vector>

struct ListedName {
    char name[260];       // as the directory has it
    char shortName[14];   // the 8.3 alias masks also match on Windows; empty when there is none
    bool directory;
};

// Every entry of the current directory, "." and ".." left out, in the order
// the platform lists "*.*". Empty when the directory cannot be listed.
void ListCurrentDirectory(std::vector<ListedName>& entries);

// Whether ListedNameMatches gives for mask exactly what the platform's own
// listing of mask gives; other masks are listed by the platform.
bool ListingAnswersMask(const char* mask);

// For a mask that ListingAnswersMask accepts: whether the platform's listing
// of mask holds the entry.
bool ListedNameMatches(const char* mask, const ListedName& entry);

// A file opened for reading only, shared with writers as the runtime's
// fopen shares it.
class WholeFileReader {
public:
    WholeFileReader() = default;
    // Takes over the open file of other.
    void Adopt(WholeFileReader& other);
    ~WholeFileReader() { Close(); }
    WholeFileReader(const WholeFileReader&) = delete;
    WholeFileReader& operator=(const WholeFileReader&) = delete;

    bool Open(const char* name);
    // Up to size bytes; fewer only at the end of the file or after an error,
    // so a short read needs no second read to find the end.
    size_t Read(char* into, size_t size);
    void Close();

private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// A file searched on one of the search's threads (workers::Pool): its full
// path, the header its results begin with, and what searching it came to.
struct FileJob {
    std::string path;
    std::string header;
    std::string shown;          // the file as the results name it
    int outcome = 0;
    long undecidedLine = 0;     // the line the matcher gave up on, if it did
};

// Finished text of a file's results, handed back while the file is searched
// so that a file with much output needs only a few of these in memory: the
// chunks the search in turn appends one by one, with the end of each.
struct FilePiece {
    std::string text;
    std::vector<size_t> ends;
};

#endif
