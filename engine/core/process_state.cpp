#include "engine/core/process_state.h"

#include <vector>

namespace engine {
namespace {

// Built on first use, so registrations from static initialisers in any order find it.
std::vector<ProcessReset>& Resets() {
    static std::vector<ProcessReset> resets;
    return resets;
}

}  // namespace

bool OnProcessReset(ProcessReset reset) {
    Resets().push_back(reset);
    return true;
}

void ResetProcessState() {
    for (ProcessReset reset : Resets()) reset();
}

}  // namespace engine
