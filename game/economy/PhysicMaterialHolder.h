#pragma once
// The physics surface material of the scene's bodies, published like the other assets.
#include <memory>
#include <string>

#include "game/economy/DataHolder.h"

class PhysicMaterialHolder : public DataHolder {
public:
    static PhysicMaterialHolder* Default() { return default_.get(); }
    void Init() override;
    static void ResetDefault() { default_.reset(); }

    // Name of the surface material; carried for the authoring side, read by nothing yet.
    std::string physicMaterial;

private:
    static inline std::shared_ptr<PhysicMaterialHolder> default_;
};
