#pragma once
// Marks a UI object as a set of pages; it carries no behaviour of its own.
#include "engine/core/component.h"

class UIPages : public engine::Component {};
