#pragma once
// Slow motion on request: a quarter of the speed, or back to normal.
#include "engine/core/component.h"

class SlowmoToggler : public engine::Component {
public:
    void Slowmo(bool slowmo);
};
