#pragma once
// Counts every global operator new, so that a benchmark can hold its steady state to zero
// allocations per frame. The replacement functions are defined here, not declared: include
// this header from exactly one source file of a benchmark program (each benchmark is its own
// program, so that is its one .cpp).
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench {
// Allocations made since the program started; read it before and after the timed loop.
inline uint64_t g_allocations = 0;
}  // namespace bench

void* operator new(std::size_t size) {
    ++bench::g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++bench::g_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
