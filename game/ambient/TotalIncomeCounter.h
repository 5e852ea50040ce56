#pragma once
// A holder of the label a total-income figure would go in; it shows nothing by itself.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

class TotalIncomeCounter : public engine::Component {
public:
    engine::Ref<engine::UiText> _incomeText;
};
