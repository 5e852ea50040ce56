#pragma once
// Marks a node that ScaleChanger scales. Carries nothing and does nothing by itself.
#include "engine/core/component.h"

class ScalingPath : public engine::Component {};
