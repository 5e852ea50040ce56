/*
 * Flies pooled money badges out and back with two chained tweens over one progress value, 0 to 1
 * and then 1 to 0. Each call makes its own shared flight record, which the tween callbacks keep
 * alive, so flights can overlap without touching each other's state. A badge leaves the idle queue
 * when a flight starts and returns to it when the second tween completes.
 */
#include "game/ui/MoneyAnimation.h"

#include <algorithm>
#include <memory>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_text.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundKeys.h"
#include "game/economy/MoneyService.h"

// What one flight keeps for its lifetime.
struct MoneyAnimation::Flight {
    engine::Vec3 start;
    engine::Vec3 end;
    float scale = 1;
    engine::Ref<engine::SceneObject> money;
    std::function<void()> onComplete;
    float v = 0;

    // The badge at `v` of the way from the start to the end, grown by as much.
    void Place(float value) {
        // Stored unclamped and before the badge check, because the tweens read their current value
        // back from here even if the badge is gone.
        v = value;
        if (!money) return;
        const float t = std::clamp(v, 0.0f, 1.0f);
        engine::Node& n = money->node();
        // From x = 100 to x = 300 at scale 1, a value of 0.5 puts the badge at x = 200 and half
        // size.
        n.SetPosition({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, 0});
        n.SetLocalScale({scale * t, scale * t, scale * t});
    }
};

void MoneyAnimation::DoDing() {
    if (SoundHolder* holder = SoundHolder::Default()) holder->PlayFromSoundPack(scene(), SoundKeys::CoinDing, false);
}

engine::SceneObject& MoneyAnimation::TakeBadge() {
    while (!coins.empty()) {
        engine::Ref<engine::SceneObject> badge = coins.front();
        coins.pop_front();
        // A badge destroyed from outside (its parent went) is simply dropped.
        if (!badge) continue;
        badge->SetActive(true);
        return *badge;
    }
    // Reached only when no idle badge is left, so the count grows with new instances and not with
    // reuse.
    ++badgesMade;
    return scene().Instantiate(_moneyImage, _moneyTarget.get());
}

engine::Vec3 MoneyAnimation::ToScreen(engine::Vec3 p, bool worldPosition) {
    if (!worldPosition) return p;
    engine::Camera* cam = engine::Camera::Main(scene());
    // Without a main camera the world point is used unchanged.
    return cam ? cam->WorldToScreenPoint(p) : p;
}

void MoneyAnimation::PlayMoneyUpAnim(uint64_t moneyAmount, engine::Vec3 position, engine::Vec3 end, float scale,
                                     std::function<void()> onComplete, bool worldPosition, bool /*arcTrajectory*/) {
    DoDing();
    engine::SceneObject& badge = TakeBadge();
    if (auto* label = badge.FindInChildren<engine::UiText>(true))
        label->text = "$" + MoneyService::AmountToString(moneyAmount);
    // A reused badge is made invisible before it is moved, and the first tween grows it from
    // nothing.
    badge.node().SetLocalScale({0, 0, 0});
    if (_moneyTarget) badge.SetParent(_moneyTarget.get(), true);

    auto flight = std::make_shared<Flight>();
    flight->start = ToScreen(position, worldPosition);
    flight->end = ToScreen(end, worldPosition);
    flight->scale = scale;
    flight->money = &badge;
    flight->onComplete = std::move(onComplete);
    badge.node().SetPosition(flight->start);

    engine::Ref<MoneyAnimation> self(this);
    engine::Tweens::To(*this, [flight] { return flight->v; }, [flight](float v) { flight->Place(v); }, 1.0f, 0.25f)
        .SetEase(engine::Ease::OutCubic)
        .OnComplete([self, flight] {
            if (!self) return;
            // The value stands at 1 here, so the same Place call retraces the path backwards.
            engine::Tweens::To(*self, [flight] { return flight->v; }, [flight](float v) { flight->Place(v); }, 0.0f,
                               0.5f)
                .SetEase(engine::Ease::InCubic)
                .OnComplete([self, flight] {
                    if (!self) return;
                    if (self->onAnimCompleted.HasListeners()) self->onAnimCompleted.Invoke();
                    // Both notifications run before the badge is queued, so a flight started from
                    // either one takes a different badge.
                    if (flight->onComplete) flight->onComplete();
                    if (flight->money) {
                        flight->money->SetActive(false);
                        self->coins.push_back(flight->money);
                    }
                    self->DoDing();
                });
        });
}
