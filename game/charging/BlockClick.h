#pragma once
// On a UI element: while the pointer is over it, taps do not count for the tap boost, so
// pressing a button does not speed up charging.
#include "engine/core/component.h"
#include "engine/core/ref.h"

class ClickManager;

class BlockClick : public engine::Component {
public:
    // Found in the scene; searched again while missing (the level template may be replaced).
    engine::Ref<ClickManager> clickManager;
    // Set before the first frame.
    bool isStart = false;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    // A hidden element must not leave taps blocked.
    void OnDisabled() override;

    // The pointer is over this element: its block is the one in force.
    bool blocking = false;
};
