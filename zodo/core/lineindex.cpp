#include "lineindex.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "bytescan.h"
#include "fileout.h"
#include "pieces.h"

namespace zodo {

namespace {
// A text shorter than this many bytes a thread is cut in one stretch.
const size_t kLeastStretch = 1024 * 1024;
}   // namespace

int LineLength(const char* p, const char* end)
{
    ptrdiff_t avail = end - p;
    if (avail > kMaxLineLength)
        avail = kMaxLineLength;
    // The runtime's memchr goes byte by byte on Windows; a load indexes
    // millions of lines through here.
    const char* lf = ScanByte(p, p + avail, '\n');
    if (lf)
        return static_cast<int>(lf - p) + 1;
    return static_cast<int>(avail);
}

LoadStatus LineIndex::Load(const char* path)
{
    Clear();
    filesys::File file;
    if (!file.Open(path, filesys::Mode::kRead))
        return LoadStatus::CantOpen;
    filesys::Status status;
    // Only read from: closing it unchecked loses nothing.
    return Load(file, file.GetStatus(&status) ? status.size : -1);
}

bool RecordBlockBytes(size_t count, size_t* bytes)
{
    if (count > SIZE_MAX / sizeof(LineRecord))
        return false;
    *bytes = count * sizeof(LineRecord);
    return true;
}

namespace {

// A stretch of the text, as one thread sees it: what it can find alone (its
// line feeds), and, once the stretches before it are counted, where its
// records go.
struct Stretch {
    long begin = 0;
    long end = 0;
    bool counted = false;
    long firstFeed = -1;   // offsets of its first and last line feeds; -1: none
    long lastFeed = -1;
    // The line starts its feeds make by themselves: the line after each
    // feed (none after a feed that ends the text, which the whole count
    // takes off), and the cuts of a long line between two of its feeds. The
    // cuts before its first feed depend on where that line began, which an
    // earlier stretch holds.
    size_t ownStarts = 0;
    long carriedStart = 0;    // where the line its first feed ends began
    size_t firstRecord = 0;   // the index its first record goes to
    // The records it writes: [rangeBegin, rangeEnd); the first stretch's
    // range holds record 0 too.
    size_t rangeBegin = 0;
    size_t rangeEnd = 0;
};

// The cuts a line that began at start and ends with the feed at lf is
// given before that feed: one every kMaxLineLength bytes while the rest is
// longer.
long CutsBefore(long start, long lf)
{
    return (lf - start) / kMaxLineLength;
}

// Calls found(offset) for every line feed in [begin, end), in order: sixteen
// bytes at a time where the processor has SSE2, byte by byte elsewhere.
template <class Found>
void ForEachFeed(const char* text, long begin, long end, Found found)
{
    long at = begin;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; end - at >= 16; at += 16) {
        __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)));
        while (mask) {
            found(at + static_cast<long>(__builtin_ctz(mask)));
            mask &= mask - 1;
        }
    }
#endif
    for (; at < end; ++at) {
        if (text[at] == '\n')
            found(at);
    }
}

// Cuts the text into lines and records each: a line ends after its line
// feed, or after kMaxLineLength bytes when no line feed comes sooner, or at
// the end of the text. The text is cut into stretches of equal size. Each
// first counts its own line starts, as soon as its bytes are there while
// later ones are still being read; the counts, taken in order, say where
// every stretch's records go. A stretch whose place is known and after
// whose end more text has been read (so its last line feed cannot end the
// text) writes its records into a block of their exact number at once,
// still behind the read; what is left after the read (the last stretches
// and the line after the last feed) goes into one more block of exactly
// its size. The blocks, in order, hold one record a line, linked across.
class LineCutter {
public:
    // Stretches of each bytes over a text of size bytes, the last shorter.
    LineCutter(const char* text, long size, long each, BlockMemory& memory)
        : text_(text), size_(size), each_(each), memory_(memory)
    {
        for (long begin = 0; begin < size; begin += each) {
            Stretch s;
            s.begin = begin;
            s.end = size - begin > each ? begin + each : size;
            stretches_.push_back(s);
        }
    }

    // The stretch that begins at offset begin has all its bytes in the text:
    // counts it, and writes the records that this lets be written. Called on
    // any thread, for several stretches at once.
    void Filled(long begin)
    {
        const size_t k = static_cast<size_t>(begin / each_);
        CountStretch(stretches_[k]);
        std::vector<RecordBlock> ready;
        std::vector<size_t> which;
        {
            std::lock_guard<std::mutex> hold(lock_);
            stretches_[k].counted = true;
            while (placed_ < stretches_.size() && stretches_[placed_].counted)
                Place(stretches_[placed_++]);
            // Every stretch placed but the last has a counted one after it.
            for (; written_ + 1 < placed_ && failure_ == LoadStatus::Loaded; ++written_) {
                const Stretch& s = stretches_[written_];
                if (s.rangeEnd == s.rangeBegin)
                    continue;
                RecordBlock block;
                if (!Take(s.rangeBegin, s.rangeEnd, &block))
                    break;
                ready.push_back(block);
                which.push_back(written_);
            }
        }
        for (size_t i = 0; i < ready.size(); ++i)
            WriteStretch(stretches_[which[i]], ready[i]);
    }

    // The text turned out to hold only size bytes (no more than at first):
    // the stretches past them go, and the one they end in is counted again.
    // No stretch written yet is touched: each had text read after it.
    void CutShort(long size)
    {
        while (!stretches_.empty() && stretches_.back().begin >= size)
            stretches_.pop_back();
        if (!stretches_.empty() && stretches_.back().end > size) {
            Stretch& s = stretches_.back();
            s = Stretch{s.begin, size};
        }
        size_ = size;
    }

    // Counts what is left on up to threads threads and writes the rest of
    // the records into a last block. Loaded, or the failure of a block.
    LoadStatus Finish(unsigned threads)
    {
        std::vector<Stretch*> left;
        for (size_t k = placed_; k < stretches_.size(); ++k)
            left.push_back(&stretches_[k]);
        Spread(left.size(), threads, [&](size_t k) { CountStretch(*left[k]); });
        while (placed_ < stretches_.size())
            Place(stretches_[placed_++]);
        if (lineStart_ == size_ && size_ > 0) {
            // The last feed ends the text: no line follows it.
            --nextRecord_;
            for (size_t k = stretches_.size(); k-- > written_;) {
                if (stretches_[k].rangeEnd > stretches_[k].rangeBegin) {
                    --stretches_[k].rangeEnd;
                    break;
                }
            }
        }
        const size_t rest = written_ < stretches_.size() ? stretches_[written_].rangeBegin : covered_;
        count_ = nextRecord_ + static_cast<size_t>(
                                   size_ - lineStart_ > kMaxLineLength ? (size_ - lineStart_ - 1) / kMaxLineLength : 0);
        if (failure_ != LoadStatus::Loaded)
            return failure_;
        RecordBlock last{};
        if (rest < count_ && !Take(rest, count_, &last))
            return failure_;
        Spread(stretches_.size() - written_, threads, [&](size_t k) { WriteStretch(stretches_[written_ + k], last); });
        if (rest == 0)
            PutRecord(last, 0, 0);
        size_t i = nextRecord_;
        for (long start = lineStart_; size_ - start > kMaxLineLength;)
            PutRecord(last, i++, start += kMaxLineLength);
        Link();
        return LoadStatus::Loaded;
    }

    // The blocks in line order, given over to the caller.
    std::vector<RecordBlock> TakeBlocks() { return std::move(blocks_); }
    size_t RecordCount() const { return count_; }

    // Gives back every block taken so far.
    void ReleaseBlocks()
    {
        for (const RecordBlock& b : blocks_)
            memory_.Release(b.records);
        blocks_.clear();
    }

private:
    // work(0) to work(n - 1), in runs of neighbours, one run a thread.
    template <class Work>
    static void Spread(size_t n, unsigned threads, Work work)
    {
        if (n == 0)
            return;
        const unsigned runs = threads < 1 ? 1u : (threads > n ? static_cast<unsigned>(n) : threads);
        pieces::Run(runs, [&](unsigned r) {
            for (size_t k = n * r / runs; k < n * (r + 1) / runs; ++k)
                work(k);
        });
    }

    void CountStretch(Stretch& s) const
    {
        long previous = -1;
        ForEachFeed(text_, s.begin, s.end, [&](long lf) {
            if (previous < 0)
                s.firstFeed = lf;
            else
                s.ownStarts += static_cast<size_t>(CutsBefore(previous + 1, lf));
            ++s.ownStarts;
            previous = lf;
        });
        s.lastFeed = previous;
    }

    // Gives the next stretch in order its place among the records.
    void Place(Stretch& s)
    {
        s.carriedStart = lineStart_;
        s.firstRecord = nextRecord_;
        if (s.firstFeed >= 0) {
            nextRecord_ += static_cast<size_t>(CutsBefore(lineStart_, s.firstFeed)) + s.ownStarts;
            lineStart_ = s.lastFeed + 1;
        }
        s.rangeBegin = covered_;
        s.rangeEnd = covered_ = nextRecord_;
    }

    // A block for the records [first, end), kept in blocks_; false with
    // failure_ set when there is none.
    bool Take(size_t first, size_t end, RecordBlock* block)
    {
        size_t bytes = 0;
        LoadStatus failure = LoadStatus::OutOfMemory;
        void* p = nullptr;
        if (RecordBlockBytes(end - first, &bytes))
            p = memory_.Allocate(bytes, &failure);
        if (!p) {
            failure_ = failure;
            return false;
        }
        *block = RecordBlock{static_cast<LineRecord*>(p), first, end - first};
        blocks_.push_back(*block);
        return true;
    }

    static void PutRecord(const RecordBlock& block, size_t i, long offset)
    {
        LineRecord* r = block.records + (i - block.first);
        r->previous = i > block.first ? r - 1 : nullptr;   // across blocks: Link
        r->next = r + 1;
        r->lineNumber = static_cast<long>(i + 1);
        r->offset = offset;
    }

    void WriteStretch(const Stretch& s, const RecordBlock& block) const
    {
        if (s.rangeBegin == 0 && s.rangeEnd > 0)
            PutRecord(block, 0, 0);
        if (s.firstFeed < 0)
            return;
        size_t i = s.firstRecord;
        long start = s.carriedStart;
        const size_t end = s.rangeEnd;
        ForEachFeed(text_, s.firstFeed, s.end, [&](long lf) {
            while (lf - start >= kMaxLineLength)
                PutRecord(block, i++, start += kMaxLineLength);
            start = lf + 1;
            if (i < end)
                PutRecord(block, i++, start);
        });
    }

    // Puts the blocks in line order and links each block's last record to
    // the next one's first.
    void Link()
    {
        std::sort(blocks_.begin(), blocks_.end(), [](const RecordBlock& a, const RecordBlock& b) {
            return a.first < b.first;
        });
        for (size_t b = 0; b + 1 < blocks_.size(); ++b) {
            LineRecord* last = blocks_[b].records + blocks_[b].count - 1;
            last->next = blocks_[b + 1].records;
            blocks_[b + 1].records->previous = last;
        }
        if (!blocks_.empty())
            blocks_.back().records[blocks_.back().count - 1].next = nullptr;
    }

    const char* const text_;
    long size_;
    const long each_;
    BlockMemory& memory_;
    std::vector<Stretch> stretches_;
    // The stretches placed so far and the records that places: the next
    // record's index, where the line in progress began, and the records
    // the placed stretches cover. The stretches before written_ have their
    // own blocks. The block memory is asked only under the lock.
    std::mutex lock_;
    size_t placed_ = 0;
    size_t written_ = 0;
    size_t nextRecord_ = 1;   // record 0 is the line at offset 0
    long lineStart_ = 0;
    size_t covered_ = 0;
    size_t count_ = 0;
    LoadStatus failure_ = LoadStatus::Loaded;
    std::vector<RecordBlock> blocks_;
};

}   // namespace

LoadStatus LineIndex::Load(filesys::File& file, long long statSize)
{
    Clear();
    if (statSize < 0)
        return LoadStatus::CantOpen;
    if (statSize == 0)
        return LoadStatus::ZeroLength;
    // Offsets and line numbers are longs; a larger file cannot be indexed.
    if (statSize > LONG_MAX || static_cast<unsigned long long>(statSize) > SIZE_MAX / 2)
        return LoadStatus::OutOfMemory;
    const size_t size = static_cast<size_t>(statSize);

    LoadStatus failure = LoadStatus::OutOfMemory;
    char* text = static_cast<char*>(memory_.Allocate(size, &failure));
    if (!text)
        return failure;
    // The file goes straight into the block, front to back. A fresh block
    // gets its pages from the system one fault at a time; faulted in ahead
    // on the other processors they cost a fraction of what the read alone
    // would spend on them, and the same processors count each stretch's
    // lines as soon as it is read. A file may shrink between the status call
    // and the read: only the bytes actually read are text, so the index
    // never reaches past them. Bytes read before an error are no view of
    // the file.
    const long each = pieces_ ? static_cast<long>(size / pieces_ + 1) : static_cast<long>(pieces::kFillStretch);
    LineCutter cutter(text, static_cast<long>(size), each, memory_);
    size_t got = 0;
    bool failed = false;
    pieces::TouchPagesAhead(
        text,
        size,
        [&](size_t from, size_t to) {
            const size_t read = file.Read(text + from, to - from);
            got += read;
            failed = filesys::LastError() != filesys::Error::kNone;
            return !failed && read == to - from;
        },
        [&](size_t from, size_t) { cutter.Filled(static_cast<long>(from)); },
        static_cast<size_t>(each));
    LoadStatus status = failed ? LoadStatus::CantOpen : got == 0 ? LoadStatus::ZeroLength : LoadStatus::Loaded;
    if (status == LoadStatus::Loaded) {
        cutter.CutShort(static_cast<long>(got));
        status = cutter.Finish(pieces_ ? pieces_ : pieces::For(got, kLeastStretch));
    }
    if (status != LoadStatus::Loaded) {
        cutter.ReleaseBlocks();
        memory_.Release(text);
        return status;
    }

    text_ = text;
    textSize_ = static_cast<long>(got);
    count_ = static_cast<long>(cutter.RecordCount());
    blocks_ = cutter.TakeBlocks();
    return LoadStatus::Loaded;
}

void LineIndex::Clear()
{
    for (const RecordBlock& b : blocks_)
        memory_.Release(b.records);
    blocks_.clear();
    if (text_)
        memory_.Release(text_);
    text_ = nullptr;
    textSize_ = 0;
    count_ = 0;
}

LineRecord* LineIndex::Line(long n) const
{
    if (n < 1 || n > count_)
        return nullptr;
    const size_t i = static_cast<size_t>(n - 1);
    // The last block that begins at or before the line.
    auto after = std::upper_bound(
        blocks_.begin(), blocks_.end(), i, [](size_t index, const RecordBlock& b) { return index < b.first; });
    const RecordBlock& b = *(after - 1);
    return b.records + (i - b.first);
}

bool LineIndex::SaveAs(const char* path, std::string* message) const
{
    // The new contents go to a file of a fresh name beside the target first,
    // so that a failed write never leaves the target half written and no
    // other file is touched.
    char scratch[260];
    FILE* out = CreateReplacement(path, scratch);
    Replacement outcome = Replacement::kReplaceFailed;
    if (out) {
        // The lines cover the text in order without a gap, so the text
        // written whole is the lines written in turn.
        const bool ok = WriteBytes(out, text_, static_cast<size_t>(textSize_));
        outcome = FinishReplacement(out, scratch, path, ok);
    }
    if (outcome == Replacement::kDone)
        return true;
    if (message) {
        // A file that could not be made, or that would not give way to the
        // new one, as "cant create"; a write that failed as the tools'
        // Save As says it.
        *message = outcome == Replacement::kWriteFailed ? "cant write output file " : "cant create ";
        *message += path;
        if (outcome != Replacement::kWriteFailed)
            *message += "\n";
    }
    return false;
}

}   // namespace zodo
