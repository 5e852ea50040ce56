#pragma once
// Counts heap allocations while armed: one replacement of operator new per test binary, in
// anim_test.cpp. Tests that rely on it check Works() first (the sanitizer brings its own
// allocator, and the counter then counts nothing).
namespace alloc_count {
void Start();
long Stop();
bool Works();
}  // namespace alloc_count
