#pragma once
// A button: click listeners, an interactable flag, and the pressed / hovered state the
// renderer shows. A click fires when the pointer goes up over the same button it went
// down on, while the button is interactable (its own flag and every UI group above it).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.h"

namespace engine {

// Listeners of a click. Adding returns a handle that removes the listener again.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    using Handle = uint32_t;

    Handle AddListener(Listener fn);
    // False when the handle is unknown (already removed).
    bool RemoveListener(Handle h);
    void RemoveAll() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    // Calls every listener added before the call; one removed by an earlier listener during
    // the call is skipped, one added during the call waits for the next click.
    void Invoke();

private:
    struct Entry {
        Handle handle;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    Handle next_ = 1;
};

class Button : public Component {
public:
    ClickEvent onClick;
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
