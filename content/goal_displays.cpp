// The next goals on the HUD (see goal_displays.h):
//
//   Goals          GoalDisplay: keeps both texts up to date
//   CarGoal        beside the car on the station's plaza, following it on screen:
//     Icon, Caption "NEXT MODEL", CarGoalText "2 / 7"
//   CollectionButton
//     ShelfCount   a gold badge across the button's foot: "3/5"
#include "content/goal_displays.h"

#include "content/builder_names.h"
#include "content/look/ScreenFollower.h"
#include "content/look/hud.h"
#include "content/look/palette.h"
#include "engine/ui/ui.h"
#include "game/charging/Charger.h"
#include "game/ui/GoalDisplay.h"

namespace content {
namespace {

// The car on the pad, a little above the ground. The charger is looked up when it is not
// known and in the scene (it comes and goes with the level), not every frame: a look-up
// walks the scene.
struct TheCar {
    engine::Ref<Charger> charger;
    bool operator()(Scene& s, Vec3& out) {
        if (!charger || !charger->object().ActiveInScene()) charger = s.Find<Charger>();
        if (!charger) return false;
        out = charger->node().Position() + Vec3{0, 0.5f, 0};
        return true;
    }
};

}  // namespace

void BuildGoalDisplays(Scene& s, SceneObject& canvas) {
    auto& goals = s.CreateObject("Goals", &canvas).Add<GoalDisplay>();

    // Left of the car, clear of the charge control over it and of the pillar on its right.
    SceneObject& pill = look::Element(s, canvas, "CarGoal", {0.5f, 0.5f}, {0, 0}, {250, 140});
    look::Panel(pill, look::kHudPanel, 40).raycastTarget = false;
    pill.Add<ScreenFollower>().target = TheCar{};
    pill.Get<ScreenFollower>()->offset = {-330, 0};
    SceneObject& icon = look::Element(s, pill, "Icon", {0.5f, 0.5f}, {-78, -22}, {70, 70});
    look::Panel(icon, Color::Clear(), 0, "car", look::kGold).raycastTarget = false;
    look::Label(s, pill, "Caption", "NEXT MODEL", 30, {0, 40}, {240, 40}, look::kGold);
    auto& count = look::Label(s, pill, "CarGoalText", "", 50, {32, -22}, {180, 70});
    goals.CarGoal = &pill;
    goals.CarGoalText = &count;

    // Across the foot of the trophy.
    if (SceneObject* button = canvas.FindChild("CollectionButton")) {
        SceneObject& badge = look::Element(s, *button, "ShelfCount", {0.5f, 0}, {0, -14}, {112, 52});
        look::Panel(badge, look::kGold, 26).raycastTarget = false;
        auto& shelf = look::Label(s, badge, "Text", "", 38, {0, 0}, {108, 48}, look::kInk);
        shelf.outlineWidth = 0;
        goals.ShelfText = &shelf;
    }
}

}  // namespace content
