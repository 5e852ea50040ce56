// Size classes are powers of two from 16 bytes to 128 KiB (SQLite's largest request in a
// save, the scratch of a page balance, is just over 64 KiB); anything larger goes to the heap
// and back every time. A block carries a 16-byte header in front (its class and usable size),
// which keeps the 8-byte alignment SQLite needs. Free lists are never given back: they hold
// at most what SQLite used at its busiest, opening and checking the store (well under a MiB).
#include "engine/prefs/backends/sqlite_memory.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace engine::sqlite_memory {
namespace {

constexpr size_t kSmallest = 16;
constexpr int kClasses = 14;  // 16 B << 13 = 128 KiB
constexpr uint32_t kUnpooled = kClasses;
constexpr size_t kHeader = 16;

struct Header {
    uint32_t cls;
    uint32_t unused;
    uint64_t size;  // usable bytes after the header
};
static_assert(sizeof(Header) == kHeader);

struct FreeBlock {
    FreeBlock* next;
};

std::mutex gMutex;  // SQLite may be used from any thread; the lists are shared
FreeBlock* gFree[kClasses] = {};
std::atomic<uint64_t> gHeap{0}, gRequests{0};

int ClassOf(size_t n) {
    size_t size = kSmallest;
    for (int c = 0; c < kClasses; ++c, size <<= 1)
        if (n <= size) return c;
    return -1;
}

Header* HeaderOf(void* p) { return reinterpret_cast<Header*>(static_cast<char*>(p) - kHeader); }

void* Malloc(int n) {
    if (n <= 0) return nullptr;
    gRequests.fetch_add(1, std::memory_order_relaxed);
    const int c = ClassOf(size_t(n));
    if (c >= 0) {
        std::lock_guard lock(gMutex);
        if (FreeBlock* b = gFree[c]) {
            gFree[c] = b->next;
            return b;
        }
    }
    const size_t usable = c >= 0 ? kSmallest << c : size_t(n);
    auto* h = static_cast<Header*>(std::malloc(kHeader + usable));
    if (!h) return nullptr;
    gHeap.fetch_add(1, std::memory_order_relaxed);
    h->cls = c >= 0 ? uint32_t(c) : kUnpooled;
    h->unused = 0;
    h->size = usable;
    return reinterpret_cast<char*>(h) + kHeader;
}

void Free(void* p) {
    if (!p) return;
    Header* h = HeaderOf(p);
    if (h->cls == kUnpooled) {
        std::free(h);
        return;
    }
    std::lock_guard lock(gMutex);
    auto* b = static_cast<FreeBlock*>(p);
    b->next = gFree[h->cls];
    gFree[h->cls] = b;
}

int Size(void* p) { return p ? int(HeaderOf(p)->size) : 0; }

void* Realloc(void* p, int n) {
    if (!p) return Malloc(n);
    if (n <= 0) {
        Free(p);
        return nullptr;
    }
    const size_t have = HeaderOf(p)->size;
    if (size_t(n) <= have) return p;  // it fits where it is
    void* q = Malloc(n);
    if (!q) return nullptr;  // SQLite keeps the old block, as with realloc
    std::memcpy(q, p, std::min(have, size_t(n)));
    Free(p);
    return q;
}

int Roundup(int n) {
    const int c = n > 0 ? ClassOf(size_t(n)) : 0;
    return c >= 0 ? int(kSmallest << c) : (n + 7) & ~7;
}

int Init(void*) { return SQLITE_OK; }
void Shutdown(void*) {}

}  // namespace

bool Install() {
    static const bool installed = [] {
        static const sqlite3_mem_methods methods = {Malloc, Free, Realloc, Size, Roundup, Init, Shutdown, nullptr};
        return sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) == SQLITE_OK;
    }();
    return installed;
}

uint64_t HeapAllocations() { return gHeap.load(std::memory_order_relaxed); }
uint64_t Requests() { return gRequests.load(std::memory_order_relaxed); }

}  // namespace engine::sqlite_memory
