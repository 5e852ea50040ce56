#include "game/economy/PhysicMaterialHolder.h"

#include "engine/core/process_state.h"

namespace {
// A fresh process has no physic materials published yet.
const bool kProcessReset = engine::OnProcessReset([] {
    PhysicMaterialHolder::ResetDefault();
});
}  // namespace

void PhysicMaterialHolder::Init() {
    default_ = SharedSelf<PhysicMaterialHolder>();
}
