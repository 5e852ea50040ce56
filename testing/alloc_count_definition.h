#pragma once
// The counting operator new of one test binary (see testing/alloc_count.h): include this from
// exactly one of its source files. Weak, so a stronger replacement elsewhere in the binary
// wins; Works() then says that nothing is counted.
#include <atomic>
#include <cstdlib>
#include <new>

#include "alloc_count.h"

namespace alloc_count {
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace
}  // namespace alloc_count

#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer brings its own allocator
__attribute__((weak)) void* operator new(std::size_t n) {
    if (alloc_count::g_counting.load(std::memory_order_relaxed))
        alloc_count::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace alloc_count {
void Start() {
    g_allocations = 0;
    g_counting = true;
}
long Stop() {
    g_counting = false;
    return g_allocations.load();
}
long Counted() { return g_allocations.load(); }
bool Works() {
    Start();
    auto* volatile p = new int(1);
    long n = Stop();
    delete p;
    return n > 0;
}
}  // namespace alloc_count
