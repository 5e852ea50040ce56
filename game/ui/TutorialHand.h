#pragma once
// A hand image that trails the pointer smoothly, shrinks when held on its target, plays a
// tap gesture where the player tapped (move there, squeeze to half, spring back), and can
// leave a trail of fading marks behind it. A second tap during a gesture is ignored; a
// pointer held still after a press leaves the hand where it is.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

class TutorialHand : public engine::Component {
public:
    // ---- Authored -------------------------------------------------------------------------
    float _clickMoveTime = 0.2f;
    engine::Ref<engine::Image> _handImage;
    bool _useTrail = false;
    float _trailSpawnDistance = 40;
    float _trailLifeTime = 0.4f;
    // Template of one trail mark: an object with an Image.
    std::string _trailTemplate;
    engine::Ref<engine::SceneObject> _trailHolder;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void SpawnTrail();

    float _distance = 0;
    engine::Vec2 _targetPosition;
    engine::Vec2 _clickPosition;
    engine::Sequence _clickSeq;  // the tap gesture while it runs
};
