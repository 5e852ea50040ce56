#pragma once
// An arrow bobbing up and down by 10 units, once every pi seconds of game time.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_node.h"

class TutorialArrow : public engine::Component {
public:
    engine::Ref<engine::RectNode> RT;

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Vec2 _startPosition;
};
