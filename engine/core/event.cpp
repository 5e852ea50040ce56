/*
 * Ends listeners by lowering `lastHeard`; the entry is erased at once only when no notification is
 * running, otherwise when the outermost one finishes.
 */
#include "engine/core/event.h"

#include <algorithm>

namespace engine {
namespace detail {

uint64_t ListenerList::Add(std::unique_ptr<Entry> entry) {
    entry->id = ++lastId_;
    entries_.push_back(std::move(entry));
    ++live_;
    return lastId_;
}

void ListenerList::End(uint64_t id, uint64_t lastHeard) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it == entries_.end()) return;
    Entry& e = **it;
    if (e.lastHeard == kLive) --live_;
    // Unsubscribing during notification 5 stores 5, so 5 still reaches it; destroying the handle
    // then lowers this to 0.
    e.lastHeard = std::min(e.lastHeard, lastHeard);
    if (depth_ == 0) entries_.erase(it);
}

void ListenerList::Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->lastHeard != kLive; });
}

}  // namespace detail

void Subscription::Unsubscribe() {
    if (!live_) return;
    live_ = false;
    if (auto list = list_.lock()) list->Remove(id_);
}

void Subscription::DropNow() {
    // Tests the id, not `live_`, because an unsubscribed handle must still drop its entry.
    if (id_ == 0) return;
    if (auto list = list_.lock()) list->Drop(id_);
    Forget();
}

}  // namespace engine
