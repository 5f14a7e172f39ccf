#include "lineindex.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "bytes.h"
#include "fileout.h"
#include "workers.h"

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

// Calls found(offset) for every line feed in [begin, end), in order.
template <class Found>
void ForEachFeed(const char* text, long begin, long end, Found found)
{
    ForEachByte(text + begin, text + end, '\n', [&](const char* feed) { found(static_cast<long>(feed - text)); });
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
        : m_text(text), m_size(size), m_each(each), m_memory(memory)
    {
        for (long begin = 0; begin < size; begin += each) {
            Stretch s;
            s.begin = begin;
            s.end = size - begin > each ? begin + each : size;
            m_stretches.push_back(s);
        }
    }

    // The stretch that begins at offset begin has all its bytes in the text:
    // counts it, and writes the records that this lets be written. Called on
    // any thread, for several stretches at once.
    void Filled(long begin)
    {
        const size_t k = static_cast<size_t>(begin / m_each);
        CountStretch(m_stretches[k]);
        std::vector<RecordBlock> ready;
        std::vector<size_t> which;
        {
            std::lock_guard<std::mutex> hold(m_lock);
            m_stretches[k].counted = true;
            while (m_placed < m_stretches.size() && m_stretches[m_placed].counted)
                Place(m_stretches[m_placed++]);
            // Every stretch placed but the last has a counted one after it.
            for (; m_written + 1 < m_placed && m_failure == LoadStatus::Loaded; ++m_written) {
                const Stretch& s = m_stretches[m_written];
                if (s.rangeEnd == s.rangeBegin)
                    continue;
                RecordBlock block;
                if (!Take(s.rangeBegin, s.rangeEnd, &block))
                    break;
                ready.push_back(block);
                which.push_back(m_written);
            }
        }
        for (size_t i = 0; i < ready.size(); ++i)
            WriteStretch(m_stretches[which[i]], ready[i]);
    }

    // The text turned out to hold only size bytes (no more than at first):
    // the stretches past them go, and the one they end in is counted again.
    // No stretch written yet is touched: each had text read after it.
    void CutShort(long size)
    {
        while (!m_stretches.empty() && m_stretches.back().begin >= size)
            m_stretches.pop_back();
        if (!m_stretches.empty() && m_stretches.back().end > size) {
            Stretch& s = m_stretches.back();
            s = Stretch{s.begin, size};
        }
        m_size = size;
    }

    // Counts what is left on up to threads threads and writes the rest of
    // the records into a last block. Loaded, or the failure of a block.
    LoadStatus Finish(unsigned threads)
    {
        std::vector<Stretch*> left;
        for (size_t k = m_placed; k < m_stretches.size(); ++k)
            left.push_back(&m_stretches[k]);
        Spread(left.size(), threads, [&](size_t k) { CountStretch(*left[k]); });
        while (m_placed < m_stretches.size())
            Place(m_stretches[m_placed++]);
        if (m_lineStart == m_size && m_size > 0) {
            // The last feed ends the text: no line follows it.
            --m_nextRecord;
            for (size_t k = m_stretches.size(); k-- > m_written;) {
                if (m_stretches[k].rangeEnd > m_stretches[k].rangeBegin) {
                    --m_stretches[k].rangeEnd;
                    break;
                }
            }
        }
        const size_t rest = m_written < m_stretches.size() ? m_stretches[m_written].rangeBegin : m_covered;
        m_count = m_nextRecord + static_cast<size_t>(m_size - m_lineStart > kMaxLineLength
                                                         ? (m_size - m_lineStart - 1) / kMaxLineLength
                                                         : 0);
        if (m_failure != LoadStatus::Loaded)
            return m_failure;
        RecordBlock last{};
        if (rest < m_count && !Take(rest, m_count, &last))
            return m_failure;
        Spread(
            m_stretches.size() - m_written, threads, [&](size_t k) { WriteStretch(m_stretches[m_written + k], last); });
        if (rest == 0)
            PutRecord(last, 0, 0);
        size_t i = m_nextRecord;
        for (long start = m_lineStart; m_size - start > kMaxLineLength;)
            PutRecord(last, i++, start += kMaxLineLength);
        Link();
        return LoadStatus::Loaded;
    }

    // The blocks in line order, given over to the caller.
    std::vector<RecordBlock> TakeBlocks() { return std::move(m_blocks); }
    size_t RecordCount() const { return m_count; }

    // Gives back every block taken so far.
    void ReleaseBlocks()
    {
        for (const RecordBlock& b : m_blocks)
            m_memory.Release(b.records);
        m_blocks.clear();
    }

private:
    // work(0) to work(n - 1), in runs of neighbours, one run a thread.
    template <class Work>
    static void Spread(size_t n, unsigned threads, Work work)
    {
        if (n == 0)
            return;
        const unsigned runs = threads < 1 ? 1u : (threads > n ? static_cast<unsigned>(n) : threads);
        workers::Run(runs, [&](unsigned r) {
            for (size_t k = n * r / runs; k < n * (r + 1) / runs; ++k)
                work(k);
        });
    }

    void CountStretch(Stretch& s) const
    {
        long previous = -1;
        ForEachFeed(m_text, s.begin, s.end, [&](long lf) {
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
        s.carriedStart = m_lineStart;
        s.firstRecord = m_nextRecord;
        if (s.firstFeed >= 0) {
            m_nextRecord += static_cast<size_t>(CutsBefore(m_lineStart, s.firstFeed)) + s.ownStarts;
            m_lineStart = s.lastFeed + 1;
        }
        s.rangeBegin = m_covered;
        s.rangeEnd = m_covered = m_nextRecord;
    }

    // A block for the records [first, end), kept in m_blocks; false with
    // m_failure set when there is none.
    bool Take(size_t first, size_t end, RecordBlock* block)
    {
        size_t bytes = 0;
        LoadStatus failure = LoadStatus::OutOfMemory;
        void* p = nullptr;
        if (RecordBlockBytes(end - first, &bytes))
            p = m_memory.Allocate(bytes, &failure);
        if (!p) {
            m_failure = failure;
            return false;
        }
        *block = RecordBlock{static_cast<LineRecord*>(p), first, end - first};
        m_blocks.push_back(*block);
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
        ForEachFeed(m_text, s.firstFeed, s.end, [&](long lf) {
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
        std::sort(m_blocks.begin(), m_blocks.end(), [](const RecordBlock& a, const RecordBlock& b) {
            return a.first < b.first;
        });
        for (size_t b = 0; b + 1 < m_blocks.size(); ++b) {
            LineRecord* last = m_blocks[b].records + m_blocks[b].count - 1;
            last->next = m_blocks[b + 1].records;
            m_blocks[b + 1].records->previous = last;
        }
        if (!m_blocks.empty())
            m_blocks.back().records[m_blocks.back().count - 1].next = nullptr;
    }

    const char* const m_text;
    long m_size;
    const long m_each;
    BlockMemory& m_memory;
    std::vector<Stretch> m_stretches;
    // The stretches placed so far and the records that places: the next
    // record's index, where the line in progress began, and the records
    // the placed stretches cover. The stretches before m_written have their
    // own blocks. The block memory is asked only under the lock.
    std::mutex m_lock;
    size_t m_placed = 0;
    size_t m_written = 0;
    size_t m_nextRecord = 1;   // record 0 is the line at offset 0
    long m_lineStart = 0;
    size_t m_covered = 0;
    size_t m_count = 0;
    LoadStatus m_failure = LoadStatus::Loaded;
    std::vector<RecordBlock> m_blocks;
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
    char* text = static_cast<char*>(m_memory.Allocate(size, &failure));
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
    const long each = m_pieces ? static_cast<long>(size / m_pieces + 1) : static_cast<long>(workers::kFillStretch);
    LineCutter cutter(text, static_cast<long>(size), each, m_memory);
    size_t got = 0;
    bool failed = false;
    workers::TouchPagesAhead(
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
        status = cutter.Finish(m_pieces ? m_pieces : workers::For(got, kLeastStretch));
    }
    if (status != LoadStatus::Loaded) {
        cutter.ReleaseBlocks();
        m_memory.Release(text);
        return status;
    }

    m_text = text;
    m_textSize = static_cast<long>(got);
    m_count = static_cast<long>(cutter.RecordCount());
    m_blocks = cutter.TakeBlocks();
    return LoadStatus::Loaded;
}

void LineIndex::Clear()
{
    for (const RecordBlock& b : m_blocks)
        m_memory.Release(b.records);
    m_blocks.clear();
    if (m_text)
        m_memory.Release(m_text);
    m_text = nullptr;
    m_textSize = 0;
    m_count = 0;
}

LineRecord* LineIndex::Line(long n) const
{
    if (n < 1 || n > m_count)
        return nullptr;
    const size_t i = static_cast<size_t>(n - 1);
    // The last block that begins at or before the line.
    auto after = std::upper_bound(
        m_blocks.begin(), m_blocks.end(), i, [](size_t index, const RecordBlock& b) { return index < b.first; });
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
        const bool ok = WriteBytes(out, m_text, static_cast<size_t>(m_textSize));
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
