/*
 * Plays the purchase popup as two tweens started together: a quick scale-up on the node, and a
 * timeline on the component that drives height and opacity. Show resets both before starting, and
 * the timeline's end deactivates the object.
 */
#include "game/upgrades/UpgradeEffectPopup.h"

#include "engine/core/scene_object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"

void UpgradeEffectPopup::OnCreate() {
    group = Get<engine::UiGroup>();
    // Read once, before Show moves the rect, so each popup starts from the same place.
    if (const engine::RectNode* rect = Get<engine::RectNode>()) home = rect->AnchoredPosition();
}

void UpgradeEffectPopup::Show(std::string text) {
    if (Text) Text->text = std::move(text);
    object().SetActive(true);
    engine::Tweens::KillAll(object());
    // The earlier timeline must go too, or its completion would hide the restarted popup midway.
    engine::Tweens::KillAll(*this);
    engine::RectNode* rect = Get<engine::RectNode>();
    if (!rect) return;
    rect->SetAnchoredPosition(home);
    node().SetLocalScale({0.6f, 0.6f, 1});
    // One timeline from 0 to 1: eased up all the way, fully there for its first half, then
    // fading out.
    engine::Tweens::Scale(node(), 1.0f, 0.18f).SetEase(engine::Ease::OutBack);
    engine::Ref<engine::SceneObject> self(&object());
    engine::Tweens::To(
        *this, [] { return 0.0f; },
        [this](float t) {
            if (engine::RectNode* r = Get<engine::RectNode>())
                r->SetAnchoredPosition(home + engine::Vec2{0, Rise * engine::ApplyEase(engine::Ease::OutCubic, t)});
            // Both halves meet at 1 when t is 0.5; at 0.75 alpha is 0.5, at 1 it is 0.
            if (group) group->alpha = t < 0.5f ? 1.0f : 2.0f * (1.0f - t);
        },
        1.0f, Duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->SetActive(false);
        });
}
