// Replaces the global allocation functions so AllocationTest can count heap
// use. Kept in its own file so they are never inlined into the callers.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
thread_local bool gCounting = false;
thread_local std::size_t gAllocations = 0;
}  // namespace

namespace tt::test {
void startCountingAllocations() {
    gAllocations = 0;
    gCounting = true;
}
std::size_t stopCountingAllocations() {
    gCounting = false;
    return gAllocations;
}
}  // namespace tt::test

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
