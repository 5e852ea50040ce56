#pragma once
// Swaps one material for another on the renderers of its object and its active children,
// when an authored animation event named "ChangeMaterials" asks for it. Only the first slot
// holding `_from` in each renderer changes.
#include "engine/core/component.h"
#include "engine/render/material.h"

class MaterialChanger : public engine::Component {
public:
    engine::Material _from;
    engine::Material _to;

    void OnAnimEvent(std::string_view name) override;

private:
    void ChangeMaterials();
};
