#pragma once
// Counts heap allocations (operator new) while armed, for tests that hold a steady state to
// allocating nothing. The counting operator new is defined once per test binary, by the one
// source file that includes testing/alloc_count_definition.h. Tests check Works() first: the
// sanitizer brings its own allocator, and the counter then counts nothing.
namespace alloc_count {
void Start();    // counting from zero
long Stop();     // what was counted since Start
long Counted();  // so far, still counting
bool Works();
}  // namespace alloc_count
