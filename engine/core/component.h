#pragma once
// The base of every behaviour attached to a scene object. The scene calls the hooks
// below in the frame order of the engine; a component overrides the ones it needs, and the
// scene-wide ones (first frame, frame, late frame, physics step, application events) are
// called only on classes that override them (engine/core/hooks.h).
#include <functional>
#include <string_view>

#include "engine/core/component_type.h"
#include "engine/core/hooks.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Node;
class Scene;
class Collider;
struct Time;

class Component : public Tracked {
public:
    Component() = default;
    ~Component() override = default;

    // ---- Where it lives ------------------------------------------------------------
    SceneObject& object() const { return *object_; }
    Node& node() const;
    Scene& scene() const;
    const Time& time() const;

    // ---- Enabled state ---------------------------------------------------------------
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, created, and its object active in the scene: the hooks run.
    bool IsLive() const { return live_; }
    bool IsDestroyed() const { return destroyed_; }

    // ---- Lookup helpers ----------------------------------------------------------------
    template <class T> T* Get() const;
    template <class T> T* FindInChildren(bool includeInactive = false) const;
    template <class T> T* FindInParents() const;
    // This component as a T, or null (a dynamic_cast that remembers its answer per class).
    template <class T>
    T* As() {
        return type_ ? type_->Cast<T>(this) : dynamic_cast<T*>(this);
    }
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<const T>();
    }

    // ---- Routines and delayed calls ------------------------------------------------------
    void StartRoutine(Routine r);
    void StopRoutines();
    // Calls `fn` after `seconds` of scaled time, unless this component is destroyed first.
    void Invoke(std::function<void()> fn, float seconds);

    // ---- Hooks -----------------------------------------------------------------------------
    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppFocus(bool /*focused*/) {}
    virtual void OnAppQuit() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerEnter() {}
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactStay(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}
    virtual void OnAnimEvent(std::string_view /*name*/) {}

    // Frame-order priority of the class: lower runs first within a phase. A class sets it
    // with `static constexpr int kPriority = N;`.
    int priority() const { return priority_; }
    uint64_t creationOrder() const { return order_; }
    // The scene-wide hooks its class overrides (a mask of `SceneHook`).
    uint32_t hooks() const { return hooks_; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    int priority_ = 0;
    uint32_t hooks_ = kAllHooks;
    ComponentType* type_ = nullptr;
    uint64_t order_ = 0;
    RoutinePromise* routines_ = nullptr;
};

}  // namespace engine
