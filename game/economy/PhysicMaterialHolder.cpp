/*
 * Init publishes the asset and shares its ownership until ResetDefault or replacement.
 */
#include "game/economy/PhysicMaterialHolder.h"

void PhysicMaterialHolder::Init() {
    default_ = SharedSelf<PhysicMaterialHolder>();
}
