// The memory backend: what tests and the driver's relaunches use as "disk".
#include <algorithm>

#include "engine/prefs/prefs.h"

namespace engine {

PrefMap MemoryPrefBackend::Load() { return persisted_; }

bool MemoryPrefBackend::Store(const PrefMap& contents) {
    if (failStores_) return false;
    // A save with the keys of the last one (every checkpoint after the first) writes the
    // values in place: copying the map would build every key longer than a short string again.
    const bool sameKeys = persisted_.size() == contents.size() &&
                          std::equal(persisted_.begin(), persisted_.end(), contents.begin(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; });
    if (sameKeys) {
        auto kept = persisted_.begin();
        for (const auto& entry : contents) (kept++)->second = entry.second;
    } else {
        persisted_ = contents;
    }
    ++storeCount_;
    return true;
}

}  // namespace engine
