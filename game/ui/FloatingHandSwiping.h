#pragma once
// A hand that shows a swipe, forever: it presses at x = 200, slides to x = -200 over a
// second, lifts and fades there, and travels back unseen over the next second.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_group.h"

class FloatingHandSwiping : public engine::Component {
public:
    // One back-and-forth; it starts the next.
    void Anim();

private:
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<engine::RectNode> _rt;
    engine::Ref<engine::UiGroup> _group;
    bool _animatingIn = false;
    bool _shouldAnimateOut = true;
    float _position = 0;
    bool _pressedIn = false;
    bool _released = false;
};
