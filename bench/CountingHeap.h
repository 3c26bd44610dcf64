// Replaces the global operator new and delete of a benchmark program with
// ones that count the bytes asked for and the allocations made, so a
// benchmark can report what a structure holds. Include it in exactly one
// source file of the program.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace VeskBench {

inline std::atomic<std::size_t> g_LiveBytes{0};
inline std::atomic<std::size_t> g_Allocations{0};

// Each block carries its size in front, so the unsized delete can count it.
inline constexpr std::size_t kHeapPrefix = alignof(std::max_align_t);

inline void* CountedAlloc(std::size_t size)
{
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeapPrefix));
    if (!block)
        throw std::bad_alloc();
    *reinterpret_cast<std::size_t*>(static_cast<void*>(block)) = size;
    g_LiveBytes += size;
    ++g_Allocations;
    return block + kHeapPrefix;
}

inline void CountedFree(void* p) noexcept
{
    if (!p)
        return;
    auto* block = static_cast<unsigned char*>(p) - kHeapPrefix;
    g_LiveBytes -= *reinterpret_cast<std::size_t*>(static_cast<void*>(block));
    std::free(block);
}

} // namespace VeskBench

void* operator new(std::size_t size) { return VeskBench::CountedAlloc(size); }
void* operator new[](std::size_t size) { return VeskBench::CountedAlloc(size); }
void operator delete(void* p) noexcept { VeskBench::CountedFree(p); }
void operator delete[](void* p) noexcept { VeskBench::CountedFree(p); }
void operator delete(void* p, std::size_t) noexcept { VeskBench::CountedFree(p); }
void operator delete[](void* p, std::size_t) noexcept { VeskBench::CountedFree(p); }
