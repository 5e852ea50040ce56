#pragma once
// A hand that sits exactly on the pointer in place of the system cursor and dips on every
// press. A release that comes before the dip has finished waits for it, so the hand always
// ends in the released pose; the first frame plays the release once to settle there.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_node.h"

class FloatingHand : public engine::Component {
private:
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    engine::Ref<engine::RectNode> _rt;
    bool _animatingIn = false;
    bool _shouldAnimateOut = true;
};
