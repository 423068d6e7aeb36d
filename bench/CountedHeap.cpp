/*
 * Replaces the global operator new and delete so that each block passes through a pair of atomic
 * totals, one for live bytes and one for their peak. The new forms allocate with malloc or
 * aligned_alloc and add the block's usable size; the delete forms subtract it and free. pugixml is
 * routed through the same pair during static initialisation.
 */
#include "CountedHeap.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <pugixml.hpp>

namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void* Counted(void* block) {
    if (block == nullptr) return nullptr;
    const std::size_t now = liveBytes += malloc_usable_size(block);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has recorded one at least as high.
    for (std::size_t peak = peakBytes; now > peak && !peakBytes.compare_exchange_weak(peak, now);) {
    }
    return block;
}

void Uncounted(void* block) {
    if (block == nullptr) return;
    // The size must be read before free, and by the same call that counted it, so that both sides
    // cancel.
    liveBytes -= malloc_usable_size(block);
    std::free(block);
}

void* CountedOrThrow(std::size_t size) {
    // malloc(0) may return null, which would be mistaken for exhaustion here.
    if (void* block = Counted(std::malloc(size == 0 ? 1 : size))) return block;
    throw std::bad_alloc();
}

void* CountedAligned(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    // Rounds up to a multiple of the alignment: 20 bytes at 16 become 35 / 16 * 16 = 32, and 0
    // bytes become 16.
    const std::size_t rounded = (std::max<std::size_t>(size, 1) + align - 1) / align * align;
    if (void* block = Counted(std::aligned_alloc(align, rounded))) return block;
    throw std::bad_alloc();
}

// pugixml's nodes count too.
[[maybe_unused]] const bool kPugiCounted = [] {
    pugi::set_memory_management_functions([](std::size_t size) { return Counted(std::malloc(size)); }, Uncounted);
    return true;
}();

}  // namespace

namespace bench {

std::size_t HeapInUse() { return liveBytes; }

std::size_t MarkHeapPeak() {
    const std::size_t now = liveBytes;
    peakBytes = now;
    return now;
}

std::size_t HeapPeak() { return peakBytes; }

std::size_t MallocInUse() {
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately appear only in hblkhd, so both fields are summed.
    return info.uordblks + info.hblkhd;
}

}  // namespace bench

void* operator new(std::size_t size) { return CountedOrThrow(size); }
void* operator new[](std::size_t size) { return CountedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Counted(std::malloc(size ? size : 1)); }
void* operator new(std::size_t size, std::align_val_t alignment) { return CountedAligned(size, alignment); }
void* operator new[](std::size_t size, std::align_val_t alignment) { return CountedAligned(size, alignment); }
void operator delete(void* block) noexcept { Uncounted(block); }
void operator delete[](void* block) noexcept { Uncounted(block); }
void operator delete(void* block, std::size_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::size_t) noexcept { Uncounted(block); }
void operator delete(void* block, std::align_val_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Uncounted(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Uncounted(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { Uncounted(block); }
