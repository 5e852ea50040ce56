#pragma once
// The sign in front of a locked line: shows the unlock price, coloured by whether the player
// can afford it, and unlocks the line when pressed with enough money.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {
class TextLabel;
class AnimController;
class ParticleEmitter;
}  // namespace engine
class CellManager;

class BuyLine : public engine::Component {
public:
    // Gates every sign at once.
    static inline bool isClickable = true;

    // Line unlocked by this sign, counted from 1 (its index is LineNum - 1).
    int32_t LineNum = 1;
    // Fixed; not stored, does not grow.
    uint64_t Price = 0;
    engine::Ref<engine::TextLabel> Text;
    engine::Color Available{0, 1, 0, 1};
    engine::Color NotAvailable{1, 0, 0, 1};

    // End of the unlock animation: the sign goes away.
    void AnimEnd();

    bool IsBought() const { return isBuying; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPointerDown() override;
    void OnAnimEvent(std::string_view name) override;

    engine::Ref<CellManager> cellManager;
    engine::Ref<engine::AnimController> anim;
    engine::Ref<engine::ParticleEmitter> particle;
    bool isBuying = false;
    bool started = false;  // its first frame has run
};
