/*
 * Numbers the queried types from one shared counter, starting at 0.
 */
#include "engine/core/component_type.h"

#include <atomic>

namespace engine {

uint32_t ComponentType::NextQueryIndex() {
    static std::atomic<uint32_t> next{0};
    return next++;
}

}  // namespace engine
