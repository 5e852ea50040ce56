#pragma once
// On the income popup: its animation ends by calling AnimEnd, which hides the popup until the
// next charge tick shows it again.
#include <string_view>

#include "engine/core/component.h"

class EnergyWievScript : public engine::Component {
public:
    void AnimEnd();

private:
    void OnAnimEvent(std::string_view name) override;
};
