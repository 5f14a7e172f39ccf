// The stream over an open file that both real file systems hand out: the
// shared seam's file with the archiver's own buffering. Each system's side
// derives from it to tell the file's status and identity.
#ifndef TREVAK_ARCFS_STREAM_H
#define TREVAK_ARCFS_STREAM_H

#include <string>
#include <vector>

#include "arcfs.h"
#include "filesys.h"

// Bytes the file refuses are dropped from the buffer all the same; Flush
// and Close answer false until they are cut away or written over (see
// filesys::File), so a writer that failed can cut the file back and write
// its old end again.
class FileStream : public ArcStream {
public:
    // size: the file's length at the open; path: its name.
    FileStream(filesys::File file, long long size, const std::string& path);
    // Its owner closes a stream and reports what Close says; one written to
    // and dropped open (an owner's fault) goes to the handler below, and its
    // buffered bytes to the file, unchecked. No message is shown from here:
    // the stream may go on a writer thread.
    ~FileStream() override;
    size_t Read(void* out, size_t n) override;
    bool Write(const void* data, size_t n) override;
    bool Skip(long long n) override;
    bool Seek(long long pos) override;
    long long Tell() const override { return pos_; }
    bool Truncate(long long size) override;
    bool Flush() override;
    bool Close() override;

    // Called with the path of every stream written to and dropped without
    // Close; none by default. The tests make it a failure.
    using DroppedOpenHandler = void (*)(const std::string& path);
    static void OnDroppedOpen(DroppedOpenHandler handler);

protected:
    const filesys::File& File() const { return file_; }
    const std::string& Path() const { return path_; }
    long long Size() const { return size_; }

private:
    bool WriteAt(long long at, const char* src, size_t n);
    // Writes what the buffer holds; false when the file refused it now.
    bool FlushBuffer();
    void Advance(size_t n);

    filesys::File file_;
    std::string path_;
    std::vector<char> buf_;
    long long size_ = 0;
    long long pos_ = 0;
    long long readStart_ = 0;
    size_t readLen_ = 0;
    long long writeStart_ = 0;
    size_t writeLen_ = 0;
    long long written_ = 0;       // bytes written through the stream
    long long lastReadEnd_ = 0;   // where the last read from the file ended
    bool unplaced_ = false;       // bytes were dropped where the file could not be seeked to
};

// What the file systems of both sides do alike, through the shared seam.
class SeamFs : public ArcFs {
public:
    // Made exclusively in target's directory and written through the
    // handle that made it, so the file written is the one made, and asked
    // nothing more: under Wine every call is a trip to its server.
    std::unique_ptr<ArcStream> CreateBeside(const std::string& target, std::string* temp) override;
    // The suite's one replace routine: it refuses a read-only target (and,
    // natively, a device), then moves through the shared seam.
    bool Replace(const std::string& from, const std::string& to) override;
    bool Remove(const std::string& path) override;

protected:
    // The stream over a file the seam has just made, empty.
    virtual std::unique_ptr<ArcStream> NewStream(filesys::File file, const std::string& path) = 0;
};

#endif
