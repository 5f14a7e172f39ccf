// Work spread over the processors: a job cut into pieces that need nothing
// from each other, each piece on a thread of its own. The pager and the hex
// viewer load through here, where the cost of a large file is mostly the
// system giving a fresh block its pages one at a time.
#ifndef TAMREL_PIECES_H
#define TAMREL_PIECES_H

#include <cstddef>
#include <functional>

namespace pieces {

// How many processors the system runs this process on; at least 1.
unsigned Processors();

// Runs work(0) to work(count - 1) and returns when every one has. Piece 0
// runs on the calling thread at once, the others on threads of their own,
// which one thread started by the caller starts (under Wine each start
// takes milliseconds, which the caller's piece need not wait for); a piece
// whose thread cannot be started runs on that thread after its own, and on
// the calling thread when no thread can be started, so a short system only
// makes it slower. A piece must not throw: on a thread of its own that
// would end the program.
void Run(unsigned count, const std::function<void(unsigned)>& work);

// How many pieces a job over bytes is worth cutting into: one per
// processor, but none smaller than least bytes.
unsigned For(size_t bytes, size_t least);

// The stretch TouchPagesAhead works in unless told otherwise.
const size_t kFillStretch = 4 * 1024 * 1024;

// Faults in every page of a block fresh from the system, a stretch at a
// time on the other processors, while fill(from, to) is called on the
// calling thread for each stretch, in order, as soon as its pages are in:
// filling the front overlaps faulting the rest, and the fill is a plain
// copy. Each page gets a zero written at its start before its stretch is
// filled, so the block's contents are whatever they were only if they were
// zeros. Once fill returns false it is not called again.
//
// Given filled, each stretch that fill completed (returned true for) is
// then handed to filled(from, to) once, on whichever thread is free, the
// other processors taking them as soon as the faulting is done: work over
// what was read goes on behind the fill instead of after it. A stretch
// whose fill returned false is not handed on. Every call has returned when
// this does. The stretches are stretch bytes long (the last one shorter).
void TouchPagesAhead(void* block, size_t bytes, const std::function<bool(size_t from, size_t to)>& fill,
                     const std::function<void(size_t from, size_t to)>& filled = nullptr,
                     size_t stretch = kFillStretch);

}   // namespace pieces

#endif
