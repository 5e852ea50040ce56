#pragma once
// The memory SQLite works in, kept for reuse. Debian's SQLite is built without its own
// per-connection pool of small blocks ("lookaside"), so every statement it runs takes its
// cursor, its record and the journal's page bitmaps from malloc and frees them at the end:
// a checkpoint during play (one save of the whole store) made ~150 heap allocations. Here a
// freed block goes onto the free list of its size class and serves the next request of that
// class, so once the first saves have run, a save takes nothing from the heap.
#include <cstdint>

namespace engine::sqlite_memory {

// Makes SQLite take its memory from here. SQLite accepts an allocator only before it starts,
// so the store's backend does this as the program loads; a later call changes nothing. True
// while SQLite takes its memory from here.
bool Install();

// Blocks taken from the C heap since the program started (blocks of reused sizes are taken
// once); requests SQLite made of this allocator, reused blocks included.
uint64_t HeapAllocations();
uint64_t Requests();

}  // namespace engine::sqlite_memory
