#include "engine/input/input.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
enum class Hook : uint8_t { Down, Up, Drag, Enter, Exit };

// Sends one pointer hook to every live component of the object. The object may go away
// (or lose components) inside a handler; the walk stops or skips accordingly.
void Send(SceneObject* target, Hook hook) {
    if (!target) return;
    Scene& scene = target->scene();
    Ref<SceneObject> obj(target);
    for (size_t i = 0; obj && i < obj->Components().size(); ++i) {
        Component* c = obj->Components()[i].get();
        if (!c->IsLive()) continue;
        GuardedCall(
            [&] {
                switch (hook) {
                    case Hook::Down: c->OnPointerDown(); break;
                    case Hook::Up: c->OnPointerUp(); break;
                    case Hook::Drag: c->OnPointerDrag(); break;
                    case Hook::Enter: c->OnPointerEnter(); break;
                    case Hook::Exit: c->OnPointerExit(); break;
                }
            },
            "unknown error in a pointer handler");
    }
    UiSystem::Of(scene).Invalidate();
}

bool IsRootCanvasObject(const SceneObject& o) {
    const Canvas* c = o.Get<Canvas>();
    return c && c->IsRoot();
}
}  // namespace

InputSystem::InputSystem(Scene& scene) : scene_(scene) {
    // The systems the pointer phase talks to exist from here on, so none of them is first
    // created in the middle of a frame phase.
    scene.System<PhysicsSystem>();
    scene.System<UiSystem>();
    scene.System<CameraList>();
}

// ---- From the platform ---------------------------------------------------------------------------
void InputSystem::SetPointer(Vec2 px, bool held, bool isTouch) {
    position_ = px;
    touch_ = isTouch;
    if (held == held_) return;
    held_ = held;
    (held ? downThisFrame_ : upThisFrame_) = true;
    if (pendingCount_ == pending_.size()) {
        // More changes than a frame can sensibly hold: forget the oldest press and release.
        std::move(pending_.begin() + 2, pending_.end(), pending_.begin());
        pendingCount_ -= 2;
    }
    pending_[pendingCount_++] = {held, px};
}

void InputSystem::SetKey(Key key, bool held) {
    if (key >= Key::Count) return;
    KeyState& k = keys_[size_t(key)];
    if (k.held == held) return;
    k.held = held;
    (held ? k.down : k.up) = true;
}

void InputSystem::OnLateFrameEnd() {
    downThisFrame_ = upThisFrame_ = false;
    for (KeyState& k : keys_) k.down = k.up = false;
}

// ---- The pointer phase ----------------------------------------------------------------------------
void InputSystem::OnPointerPhase() {
    const bool changed = pendingCount_ > 0;
    for (size_t i = 0; i < pendingCount_; ++i) {
        if (pending_[i].down) {
            Press(pending_[i].pos);
        } else {
            Release(pending_[i].pos);
        }
    }
    pendingCount_ = 0;
    bool moved = !(position_ == lastPosition_);
    // A pointer that is neither held nor moving nor just pressed or released has nothing
    // to pick: a lifted finger hovers nothing, and a resting mouse keeps what it hovers
    // until it moves again.
    if (held_ || moved || changed) Track(position_, moved && held_);
    lastPosition_ = position_;
}

SceneObject* InputSystem::UiPressTarget(SceneObject* hit) const {
    for (SceneObject* o = hit; o; o = o->Parent()) {
        if (o->Get<Button>()) return o;
        if (IsRootCanvasObject(*o)) break;
    }
    return hit;
}

void InputSystem::Press(Vec2 pos) {
    lastPosition_ = pos;
    UiSystem& ui = UiSystem::Of(scene_);
    SceneObject* hit = ui.HitTest(pos);
    uiUnder_ = hit;
    if (hit) {
        dispatchHeld_ = true;
        UpdateUiHover(hit);
        UpdateWorldHover(nullptr);
        uiPressed_ = UiPressTarget(hit);
        Send(uiPressed_.get(), Hook::Down);
        return;
    }
    dispatchHeld_ = false;  // a mouse arrives over the object before it presses it
    UpdateUiHover(nullptr);
    SceneObject* under = WorldObjectAt(pos);
    UpdateWorldHover(under);
    dispatchHeld_ = true;
    worldPressed_ = under;
    worldInside_ = under != nullptr;
    Send(under, Hook::Down);
}

void InputSystem::Release(Vec2 pos) {
    dispatchHeld_ = false;
    lastPosition_ = pos;
    UiSystem& ui = UiSystem::Of(scene_);
    Ref<SceneObject> target = std::move(uiPressed_);  // leaves it empty
    if (target) {
        Send(target.get(), Hook::Up);
        if (target) {
            SceneObject* hit = ui.HitTest(pos);
            if (hit && UiPressTarget(hit) == target.get())
                if (Button* b = target->Get<Button>()) GuardedCall([&] { b->Click(); }, "unknown error in a click listener");
        }
    }
    Ref<SceneObject> pressed = std::move(worldPressed_);
    bool inside = worldInside_;
    worldInside_ = false;
    if (pressed) {
        Send(pressed.get(), Hook::Up);
        // A mouse still over it keeps hovering it; a lifted finger hovers nothing.
        worldHover_ = (!touch_ && inside) ? pressed.get() : nullptr;
    }
    SceneObject* hit = ui.HitTest(pos);
    uiUnder_ = hit;
    UpdateUiHover(touch_ ? nullptr : hit);
}

void InputSystem::Track(Vec2 pos, bool movedWhileHeld) {
    dispatchHeld_ = held_;
    SceneObject* hit = UiSystem::Of(scene_).HitTest(pos);
    uiUnder_ = hit;
    UpdateUiHover(!touch_ || held_ ? hit : nullptr);
    UpdateWorldHover(hit ? nullptr : WorldObjectAt(pos));
    // Leaving is told before the drag, so a handler arming on exit follows in the same frame.
    if (movedWhileHeld && worldPressed_) Send(worldPressed_.get(), Hook::Drag);
}

void InputSystem::UpdateUiHover(SceneObject* hit) {
    uiHoverNext_.clear();
    for (SceneObject* o = hit; o; o = o->Parent()) {
        uiHoverNext_.push_back(o);
        if (IsRootCanvasObject(*o)) break;
    }
    bool same = uiHoverNext_.size() == uiHover_.size();
    for (size_t i = 0; same && i < uiHoverNext_.size(); ++i) same = uiHover_[i].get() == uiHoverNext_[i];
    if (same) return;

    std::vector<Ref<SceneObject>> old;
    old.swap(uiHover_);
    uiHover_.assign(uiHoverNext_.begin(), uiHoverNext_.end());
    std::vector<SceneObject*> next(uiHoverNext_);  // handlers may hover-test again
    for (Ref<SceneObject>& o : old)
        if (o && std::find(next.begin(), next.end(), o.get()) == next.end()) Send(o.get(), Hook::Exit);
    for (SceneObject* o : next) {
        bool was = std::any_of(old.begin(), old.end(), [o](const Ref<SceneObject>& r) { return r.get() == o; });
        if (!was) Send(o, Hook::Enter);
    }
}

void InputSystem::UpdateWorldHover(SceneObject* under) {
    if (worldPressed_) {
        // Held on an object: only it hears about the pointer leaving and coming back.
        bool inside = under == worldPressed_.get();
        if (inside != worldInside_) {
            worldInside_ = inside;
            Send(worldPressed_.get(), inside ? Hook::Enter : Hook::Exit);
        }
        return;
    }
    SceneObject* hover = (!touch_ && !dispatchHeld_) ? under : nullptr;
    SceneObject* old = worldHover_.get();
    if (hover == old) return;
    worldHover_ = hover;
    Send(old, Hook::Exit);
    Send(hover, Hook::Enter);
}

SceneObject* InputSystem::WorldObjectAt(Vec2 px) const {
    Camera* cam = Camera::Main(scene_);
    PhysicsSystem* physics = scene_.FindSystem<PhysicsSystem>();
    if (!cam || !physics) return nullptr;
    Ray ray = cam->ScreenPointToRay(px);
    auto hit = physics->Raycast(ray, cam->farClip - cam->nearClip);
    return hit ? &hit->collider->object() : nullptr;
}

// ---- Aiming -------------------------------------------------------------------------------------------
bool InputSystem::TryScreenPointOf(SceneObject& obj, Vec2& out, std::string* why) const {
    auto fail = [&](std::string reason) {
        if (why) *why = std::move(reason);
        return false;
    };
    if (obj.IsDestroyed()) return fail("it was destroyed");
    Vec2 p;
    const RectNode* rect = obj.Get<RectNode>();
    if (IsRootCanvasObject(obj) || (rect && rect->RootCanvas())) {
        UiRect r;
        UiScreenRect(obj, r);
        p = r.Center();
    } else {
        Vec3 world = obj.node().Position();
        for (auto& c : obj.Components())
            if (auto* col = c->As<Collider>(); col && col->IsLive()) {
                world = col->WorldCenter();
                break;
            }
        Camera* cam = Camera::Main(scene_);
        if (!cam) return fail("there is no main camera");
        Vec3 s = cam->WorldToScreenPoint(world);
        if (s.z <= 0) return fail("it is behind the camera");
        p = {s.x, s.y};
    }
    if (p.x < 0 || p.y < 0 || p.x > float(Screen::width) || p.y > float(Screen::height))
        return fail("it is off the screen at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
    out = p;
    return true;
}

Vec2 InputSystem::ScreenPointOf(SceneObject& obj) const {
    Vec2 p;
    std::string why;
    if (!TryScreenPointOf(obj, p, &why)) throw std::runtime_error("cannot aim at \"" + obj.name + "\": " + why);
    return p;
}

}  // namespace engine
