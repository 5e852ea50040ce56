#pragma once
// A small money badge (a coin with a "$" amount) that pops out of one point of the screen,
// rises to a second point and sinks back while shrinking, with a coin ding at the start and
// at the end of its flight.
//
//   anim.PlayMoneyUpAnim(500, popupCentre, balancePill, 1.0f, [] { ... });
//
// A flight: ding -> badge taken (scale 0, at the start) -> rise to `end`, growing to `scale`
// (0.25 s, OutCubic) -> sink back toward the start, shrinking to nothing (0.5 s, InCubic) ->
// onAnimCompleted, then the call's own callback -> badge idle again -> ding. Badges are
// kept in a queue and never destroyed: there are as many as were ever in the air at once.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class RectNode;
}

class MoneyAnimation : public engine::Component {
public:
    // ---- Authored ----------------------------------------------------------------------------
    // Badges fly under this element.
    engine::Ref<engine::SceneObject> _moneyTarget;
    // The badge template: an image with a UI text label somewhere among its children.
    std::string _moneyImage;

    // Idle badges, oldest first.
    std::deque<engine::Ref<engine::SceneObject>> coins;
    // Raised at the end of every flight, before the flight's own callback.
    engine::Event<> onAnimCompleted;

    // ---- Flights --------------------------------------------------------------------------------
    // Starts one flight and returns at once. `position` and `end` are screen points, or world
    // points (seen through the main camera) when `worldPosition` is set; only x and y shape
    // the path. Every flight takes the same path, whatever `arcTrajectory` says.
    void PlayMoneyUpAnim(uint64_t moneyAmount, engine::Vec3 position, engine::Vec3 end, float scale,
                         std::function<void()> onComplete = {}, bool worldPosition = false,
                         bool arcTrajectory = false);

    // One coin ding from the "CoinDing" pack.
    void DoDing();

    // Badges made so far (flying and idle).
    int BadgeCount() const { return badgesMade; }

private:
    struct Flight;
    engine::SceneObject& TakeBadge();
    engine::Vec3 ToScreen(engine::Vec3 p, bool worldPosition);

    int badgesMade = 0;
};
