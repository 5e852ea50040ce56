#pragma once
// The screen-covering transition: a hole in a cover, on the main camera. DoTransition
// closes the hole (0.5 s, OutQuad), runs the callback while the view is covered, and
// opens it again (0.5 s, InQuad). Calls may overlap: each runs its own close, callback
// and open.
//
// The cover is drawn by the hole's mask in the covering sprite's colour outside the hole
// (the mask is a screen overlay, so it covers the whole view at any distance or scale);
// the covering sprite's own quad stays hidden.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_mask.h"
#include "engine/render/sprite_renderer.h"

class LevelTransitionEffect : public engine::Component {
public:
    static LevelTransitionEffect* Default() { return default_; }

    static constexpr float kCloseTime = 0.5f;
    static constexpr float kOpenTime = 0.5f;

    // ---- Authored --------------------------------------------------------------------------
    engine::Ref<engine::SpriteRenderer> _back;
    engine::Ref<engine::SpriteMask> _hole;

    void DoTransition(std::function<void()> onComplete = {});

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    static inline LevelTransitionEffect* default_ = nullptr;
};
