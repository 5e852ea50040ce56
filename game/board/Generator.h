#pragma once
// The athlete's output. At every charge tick the charger calls ViewEnergy: the athlete sends
// one energy pulse down its line's wire and earns its income times the income multiplier,
// shown in a small popup over it. The amounts come from the configuration by GeneratorType;
// despite their names they are amounts per tick, not per second.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
class TextLabel;
}  // namespace engine
class GeneratorSeat;
class MergedObj;

class Generator : public engine::Component {
public:
    // Index into GameData's Generators; athletes of one level share one type.
    int32_t GeneratorType = 0;
    // Authored, never read: the seat is the athlete's own (MergedObj::seat).
    engine::Ref<GeneratorSeat> ParentSeat;
    // The income popup: hidden between ticks, a text label among its children, an animation
    // that ends by hiding it again (EnergyWievScript).
    engine::Ref<engine::SceneObject> EnergyWiev;

private:
    engine::Ref<engine::TextLabel> text;
    engine::Ref<MergedObj> mergedObj;
    float moneyMultiplier = 0;
    // The popup's text for the last amount shown: an athlete earns the same at every tick until
    // it merges or the multiplier changes, so the amount is formatted once, not every tick.
    double shownAmount_ = 0;
    std::string shownText_;

public:
    double EnergyPerSecond() const;
    double MoneyPerSecond() const;

    // Produce once: a pulse down the line's wire, the income into the balance, the popup.
    void ViewEnergy();

    // Money an athlete earning `m` adds: truncated toward zero, nothing for a product that
    // is not positive, the largest amount for one beyond it.
    static uint64_t MoneyToAdd(double m);

private:
    void OnFirstFrame() override;
    void FindText();
};
