#pragma once
// The next goals, always on screen: near the car, the cars of this model still to charge
// before the next model comes ("2 / 7": two of the seven done); on the collection button,
// how full the shelf being filled is ("3/5"). The car's goal hides where there is no next
// model (the last car level) and where there is no charger (the collection room).
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class UiText;
}
class Charger;

class GoalDisplay : public engine::Component {
public:
    // ---- Authored -------------------------------------------------------------------------
    // The pill near the car, and its "2 / 7".
    engine::Ref<engine::SceneObject> CarGoal;
    engine::Ref<engine::UiText> CarGoalText;
    // The count on the collection button.
    engine::Ref<engine::UiText> ShelfText;

    // ---- The goals, as the game stands ----------------------------------------------------
    struct CarGoalCount {
        int32_t done = 0;   // full cars of the current car level
        int32_t quota = 0;  // full cars after which the next model comes
        int32_t Left() const { return quota - done; }
    };
    // None past the last car level, or with a stored level outside the tables.
    static std::optional<CarGoalCount> CarsToNextModel(const Charger& charger);
    static std::string CarGoalLabel(const CarGoalCount& goal);
    // The shelf being filled: the first one not complete (the one the room shows first), or
    // the last one once all are.
    static int32_t ShelfBeingFilled();
    // "3/5": places collected on that shelf, of its five.
    static std::string ShelfLabel();

private:
    void OnFrame() override;
    engine::Ref<Charger> charger;
};
