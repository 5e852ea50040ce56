#pragma once
// A hand tapping in place, forever: press-in, release, half a second's rest, again.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_node.h"

class FloatingHandStatic : public engine::Component {
public:
    // One tap; it schedules the next.
    void Anim();

private:
    void OnFirstFrame() override;

    engine::Ref<engine::RectNode> _rt;
};
