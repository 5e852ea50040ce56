/*
 * Keeps SharedSelf's failure path out of the header's template.
 */
#include "game/economy/DataHolder.h"

#include <stdexcept>

void DataHolder::ThrowNotShared() {
    throw std::logic_error("a configuration asset must be made with std::make_shared before it is published");
}
