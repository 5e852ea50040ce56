#pragma once
// The "money earned while you were away" popup: "+$" and the amount, over a darkened
// backdrop. It pops in (scale 0 -> 1) while the backdrop darkens to half-transparent black,
// and pops out the reverse way, both over 0.5 s.
//
//   closed -> Open(amount) -> opening (0.5 s) -> open -> Close() -> closing (0.5 s) -> closed
//
// Open on an open popup only replaces the amount; Close on a closed one does nothing. An
// Open during closing leaves both objects on when the closing tweens end.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/tween/tween.h"

namespace engine {
class Image;
class UiText;
}  // namespace engine

class IdleResults : public engine::Component {
public:
    // ---- Authored ------------------------------------------------------------------------------
    engine::Ref<engine::UiText> MoneyText;
    // On its own object, behind the popup.
    engine::Ref<engine::Image> BackgroundImage;

    void Open(uint64_t moneyAmount);
    void Close();

    bool IsOpen() const { return _isOpen; }

    static constexpr float kDuration = 0.5f;

private:
    bool _isOpen = false;
};
