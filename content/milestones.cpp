// The milestone banner (see milestones.h):
//
//   MilestoneCanvas     over the claim panel, under the iris (palette.h: the canvases' order)
//     Milestones        MilestoneBanner
//     MilestoneBanner   follows the court (or the shelf): a gold-rimmed dark plate
//       Rim, MilestoneCaption "WELCOME TO", MilestoneTitle "SUNSET PARK"
#include "content/milestones.h"

#include "content/level_layout.h"
#include "content/look/ScreenFollower.h"
#include "content/look/hud.h"
#include "content/look/palette.h"
#include "engine/ui/ui.h"
#include "game/charging/Charger.h"
#include "game/collection/Collections.h"
#include "game/collection/MilestoneBanner.h"

namespace content {
namespace {

// In a location, the open court between the board's far line and the station's plaza (where
// the lessons' banner stood); in the collection room, over the shelf.
bool BannerPlace(engine::Scene& s, engine::Vec3& out) {
    if (const Charger* charger = s.Find<Charger>()) {
        out = charger->node().Position() + (kCourtCentre - kChargerPosition);
        return true;
    }
    if (const Collections* room = s.Find<Collections>()) {
        out = room->ShelfPosition + engine::Vec3{0, 4.4f, 0.8f};
        return true;
    }
    return false;
}

}  // namespace

void BuildMilestoneBanner(engine::Scene& s, engine::SceneObject& game) {
    engine::SceneObject& canvas = s.CreateObject("MilestoneCanvas", &game);
    canvas.Add<engine::Canvas>().sortingOrder = look::kMilestoneCanvas;
    auto& banner = s.CreateObject("Milestones", &canvas).Add<MilestoneBanner>();

    engine::SceneObject& plate = look::Element(s, canvas, "MilestoneBanner", {0.5f, 0.5f}, {0, 0}, {940, 210});
    look::Panel(plate, look::kGold, 64).raycastTarget = false;
    engine::SceneObject& inner = look::Element(s, plate, "Plate", {0.5f, 0.5f}, {0, 0}, {916, 186});
    look::Panel(inner, look::kMilestonePlate, 54).raycastTarget = false;
    plate.Add<engine::UiGroup>().blocksRaycasts = false;
    plate.Add<ScreenFollower>().target = BannerPlace;
    banner.Caption = &look::Label(s, plate, "MilestoneCaption", "", 42, {0, 52}, {880, 54}, look::kGold);
    banner.Title = &look::Label(s, plate, "MilestoneTitle", "", 88, {0, -22}, {900, 110});
    banner.Banner = &plate;
}

}  // namespace content
