#pragma once
// The buy button: shows the athlete price, dims when the player cannot buy (money short or
// board full), and on a press buys a level-1 athlete for the first free seat.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/economy/PrefKeys.h"

namespace engine {
class UiText;
class UiGroup;
}  // namespace engine
class CellManager;

class BuyWalker : public engine::Component {
public:
    // Found in the scene before the first frame and again whenever it is missing (the
    // board goes with the level template).
    engine::Ref<CellManager> cellManager;
    engine::Ref<engine::UiText> Text;

    static constexpr const char* Name1 = PrefKeys::GeneratorPrice1;
    static constexpr const char* Name2 = PrefKeys::GeneratorPrice2;
    static constexpr const char* Name3 = PrefKeys::GeneratorPriceNum;
    static constexpr int32_t factor = 11;

    // Click handler of the button.
    void PressButton();

private:
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void TutorialChange();
    void ShowPrice();

    engine::Ref<engine::UiGroup> group;
    uint64_t price = 0;
};
