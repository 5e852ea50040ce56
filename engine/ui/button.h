#pragma once
// A button: click listeners, an interactable flag, and the pressed / hovered state the
// renderer shows. A click fires when the pointer goes up over the same button it went
// down on, while the button is interactable (its own flag and every UI group above it).
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class Button : public Component {
public:
    // Raised by a click; listeners hear it in the order they subscribed.
    Event<> onClick;
    bool interactable = true;

    // Live, interactable, and no UI group above it turning interaction off.
    bool IsInteractable() const;
    // Held down on it with the pointer over it.
    bool IsPressed() const { return down_ && inside_; }
    // The pointer is over it (hovering mouse, or a held touch).
    bool IsHovered() const { return inside_; }
    // Fires the listeners if interactable, as a click does. True when it fired.
    bool Click();

    void OnPointerDown() override { down_ = true; }
    void OnPointerUp() override { down_ = false; }
    void OnPointerEnter() override { inside_ = true; }
    void OnPointerExit() override { inside_ = false; }
    void OnDisabled() override { down_ = inside_ = false; }

private:
    bool down_ = false;
    bool inside_ = false;
};

}  // namespace engine
