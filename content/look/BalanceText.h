#pragma once
// Writes the balance into the HUD's label in the short suffix form ("1.23K"). Until the
// rolling money counter exists this is the plain label the player reads: it shows the
// balance when enabled and then rewrites the text only when the money service announces a
// change, so a quiet frame costs nothing.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace engine {
class UiText;
}

namespace content {

class BalanceText : public engine::Component {
public:
    engine::Ref<engine::UiText> Text;

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Show(uint64_t money);

    engine::Subscription updates;
};

}  // namespace content
