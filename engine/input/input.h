#pragma once
// Pointer and key state, and pointer events on UI elements and colliders.
//
// The platform hands in the state before each Scene::Step (SetPointer, SetKey); game code
// reads it during the frame. "Down" and "Up" mean "went down / up in this frame"; a press
// and a release that both arrive before one frame are both seen, in order.
//
// In the pointer phase of each frame:
//  - A press is hit-tested against the UI first (topmost first). An element that takes
//    pointer input hides the world behind it. Otherwise the main camera's ray picks the
//    nearest live collider (triggers too).
//  - Picking (the UI hit test and the camera ray) runs only in frames where the pointer is
//    held, moves, or is pressed or released; a resting mouse notices what came under it or
//    went away once it moves again.
//  - World: the pressed object's live components get OnPointerDown; OnPointerDrag in every
//    later frame in which the pointer moved while held; OnPointerExit / OnPointerEnter when,
//    while held, its collider stops / starts again being the nearest one under the pointer
//    (UI over it counts as leaving); OnPointerUp on release,
//    wherever the pointer is. A press itself sends no enter and a release no exit, so
//    "has the pointer left it since the press" is exactly what exit tells. A mouse that
//    is not held also sends enter / exit to the objects it hovers.
//  - UI: the element under the pointer and every element above it get OnPointerEnter /
//    OnPointerExit as the pointer comes and goes — while hovering (mouse) or while held
//    (mouse and touch; a touch enters on its press and exits on its release). A press goes
//    to the nearest element at or above the one hit that carries a Button (else the one
//    hit): OnPointerDown, then OnPointerUp on release, then the button's click if the
//    release is over the same element and the button is interactable.
// Handlers that throw are logged; the dispatch goes on.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace engine {

enum class Key : uint8_t { Space, Escape, Enter, Count };

class InputSystem : public SceneSystem {
public:
    explicit InputSystem(Scene& scene);

    // ---- From the platform (before Scene::Step) ------------------------------------------------
    // Screen pixels, origin bottom-left. `isTouch`: a finger rather than a mouse (no hover).
    void SetPointer(Vec2 screenPx, bool held, bool isTouch = false);
    void SetKey(Key key, bool held);

    // ---- Pointer state ----------------------------------------------------------------------
    bool PointerDown() const { return downThisFrame_; }
    bool PointerHeld() const { return held_; }
    bool PointerUp() const { return upThisFrame_; }
    Vec2 PointerPosition() const { return position_; }
    bool PointerIsTouch() const { return touch_; }

    // ---- Keys -------------------------------------------------------------------------------------
    bool KeyDown(Key k) const { return keys_[size_t(k)].down; }
    bool KeyHeld(Key k) const { return keys_[size_t(k)].held; }
    bool KeyUp(Key k) const { return keys_[size_t(k)].up; }

    // ---- System cursor ------------------------------------------------------------------------
    // Game code hides the system cursor (a hand image follows the pointer instead); the
    // windowed platform applies it each frame.
    void SetCursorVisible(bool on) { cursorVisible_ = on; }
    bool CursorVisible() const { return cursorVisible_; }

    // ---- What the pointer is on (as of this frame's pointer phase) ------------------------------------
    // Over a UI element that takes pointer input.
    bool PointerOverUi() const { return uiUnder_.get() != nullptr; }
    SceneObject* UiUnderPointer() const { return uiUnder_.get(); }
    // The world object pressed and not yet released, if any.
    SceneObject* PressedObject() const { return worldPressed_.get(); }
    // The UI element pressed and not yet released, if any.
    SceneObject* PressedUi() const { return uiPressed_.get(); }
    // The object whose collider is nearest under the screen point through the main camera.
    SceneObject* WorldObjectAt(Vec2 screenPx) const;

    // ---- Aiming (the automation driver) ---------------------------------------------------------------
    // Where to put the pointer to hit `obj`: the centre of a UI element's rect, or for a
    // world object the centre of its first live collider (else its node position) through
    // the main camera. False with a reason when there is no such point.
    bool TryScreenPointOf(SceneObject& obj, Vec2& out, std::string* why = nullptr) const;
    // The same; throws std::runtime_error naming the object when there is no such point.
    Vec2 ScreenPointOf(SceneObject& obj) const;

    // ---- Frame phases ---------------------------------------------------------------------------
    void OnPointerPhase() override;
    void OnLateFrameEnd() override;  // "this frame" flags end here
    int Order() const override { return 1000; }

private:
    struct PointerEvent {
        bool down;
        Vec2 pos;
    };
    struct KeyState {
        bool held = false, down = false, up = false;
    };

    void Press(Vec2 pos);
    void Release(Vec2 pos);
    void Track(Vec2 pos, bool moved);
    void UpdateUiHover(SceneObject* hit);
    void UpdateWorldHover(SceneObject* under);
    SceneObject* UiPressTarget(SceneObject* hit) const;
    bool dispatchHeld_ = false;  // held state at the moment being dispatched

    Scene& scene_;
    // Platform state.
    Vec2 position_;
    bool held_ = false;
    bool touch_ = false;
    bool downThisFrame_ = false;
    bool upThisFrame_ = false;
    std::array<PointerEvent, 8> pending_{};
    size_t pendingCount_ = 0;
    std::array<KeyState, size_t(Key::Count)> keys_{};
    bool cursorVisible_ = true;

    // Dispatch state.
    Vec2 lastPosition_;
    Ref<SceneObject> uiUnder_;
    Ref<SceneObject> uiPressed_;
    std::vector<Ref<SceneObject>> uiHover_;     // the hovered element and its ancestors
    std::vector<SceneObject*> uiHoverNext_;
    Ref<SceneObject> worldPressed_;
    bool worldInside_ = false;
    Ref<SceneObject> worldHover_;
};

// Game code's way in: engine::Input::Of(scene()).PointerDown().
struct Input {
    static InputSystem& Of(Scene& scene) { return scene.System<InputSystem>(); }
};

}  // namespace engine
