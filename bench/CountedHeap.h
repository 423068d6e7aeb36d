// The heap as the memory benchmarks count it: every operator new of the program and pugixml's
// allocations, by the usable size of their blocks, with the most in use since a mark. A program
// that links CountedHeap.cpp has its operator new and delete replaced by the counting ones.
#pragma once

#include <cstddef>

namespace bench {

// Bytes in use now.
std::size_t HeapInUse();
// Starts a new peak at what is in use now; answers it.
std::size_t MarkHeapPeak();
// The most bytes in use since the last mark.
std::size_t HeapPeak();
// The heap in use as the C library counts it, its own overhead included (mallinfo2).
std::size_t MallocInUse();

}  // namespace bench
