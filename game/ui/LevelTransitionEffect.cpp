#include "game/ui/LevelTransitionEffect.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"

void LevelTransitionEffect::OnCreate() { default_ = this; }

void LevelTransitionEffect::OnDestroyed() {
    if (default_ == this) default_ = nullptr;
}

void LevelTransitionEffect::OnFirstFrame() {
    if (engine::Camera* cam = engine::Camera::Main(scene())) {
        node().SetParent(&cam->node(), false);
        node().SetLocalPosition(engine::Vec3{0, 0, 1} * (cam->nearClip + 0.01f));
        node().SetLocalEuler({0, 0, 0});
        // The mask covers the screen whatever its size; scale 1 keeps the hole's own scale
        // the whole of what drives it.
        node().SetLocalScale({1, 1, 1});
    }
    if (_back && _hole) {
        _hole->color = _back->color;
        _back->visible = false;
    }
}

void LevelTransitionEffect::DoTransition(std::function<void()> onComplete) {
    if (!_hole) {
        // Nothing to cover with: the change still has to happen.
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<engine::SpriteMask> hole = _hole;
    engine::Tweens::Scale(_hole->node(), 0.0f, kCloseTime)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([hole, done = std::move(onComplete)] {
            if (done) done();
            if (hole) engine::Tweens::Scale(hole->node(), 1.0f, kOpenTime).SetEase(engine::Ease::InQuad);
        });
}
