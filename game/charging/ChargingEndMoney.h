#pragma once
// The charge-end effect: hides its own object when its animation ends.
#include <string_view>

#include "engine/core/component.h"

class ChargingEndMoney : public engine::Component {
public:
    void AnimEnd();

private:
    void OnAnimEvent(std::string_view name) override;
};
