// The memory backend: what tests and the driver's relaunches use as "disk".
#include "engine/prefs/prefs.h"

namespace engine {

PrefMap MemoryPrefBackend::Load() { return persisted_; }

bool MemoryPrefBackend::Store(const PrefMap& contents) {
    if (failStores_) return false;
    persisted_ = contents;
    ++storeCount_;
    return true;
}

}  // namespace engine
