#pragma once
// The scene owns every object and drives one frame in a fixed order:
//   platform events (set by the platform before Step) -> time advance ->
//   physics steps (physics hooks, then systems: physics tweens, contacts) ->
//   pointer events (systems) -> first-frame hooks of new components -> frame hooks ->
//   routines due -> systems' frame end (tweens, animation, particles) ->
//   late-frame hooks -> deferred destruction.
// Drawing happens after Step, by the platform.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace engine {

// A subsystem of the scene (tweens, physics, input dispatch, animation...). Systems are
// created on first use by `scene.System<T>()` and run in the phases below.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    virtual void OnPhysicsStep() {}  // after the components' physics hooks
    virtual void OnPointerPhase() {}
    virtual void OnFrameEnd() {}     // after routines, before late-frame hooks
    virtual void OnLateFrameEnd() {} // after late-frame hooks
    // Priority among systems within a phase: lower first.
    virtual int Order() const { return 0; }
};

namespace detail {
// Each system class gets a small number of its own, the first time it is asked for, so that
// a scene finds its system of a class by index rather than by hashing the class's name.
size_t NextSystemSlot();
template <class S>
size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
}
}  // namespace detail

// Named builders of object trees. Process-wide: `content/` registers them once.
using TemplateBuilder = std::function<SceneObject&(Scene&, SceneObject* parent)>;
class Templates {
public:
    static void Register(std::string name, TemplateBuilder builder);
    static bool Has(std::string_view name);
    static const TemplateBuilder* Find(std::string_view name);
    static std::vector<std::string> Names();
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- Objects -----------------------------------------------------------------
    // A new active object. Inside a template build, its components' creation hooks wait
    // until the whole tree is built.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Builds a named template under `parent` and runs the creation hooks of every
    // component of the tree that is active in the scene. Throws std::runtime_error
    // naming the template when it is unknown.
    SceneObject& Instantiate(std::string_view templateName, SceneObject* parent = nullptr);
    // Builds with a builder in hand (for code-built trees in tests and tools).
    SceneObject& Build(const TemplateBuilder& builder, SceneObject* parent = nullptr);

    // Deferred to the end of the frame (or done at once outside a frame).
    void Destroy(SceneObject& obj);
    void Destroy(Component& c);
    void DestroyNow(SceneObject& obj);
    void DestroyNow(Component& c);
    // Destroys every object (end of a session).
    void Clear();

    // ---- Lookup ----------------------------------------------------------------------
    // First component of type T on an object active in the scene, in creation order.
    template <class T>
    T* Find(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o && !o->destroyed_ && (includeInactive || o->activeInScene_))
                if (T* t = o->template Get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && !o->destroyed_ && (includeInactive || o->activeInScene_)) o->template GetAll<T>(out);
        return out;
    }
    SceneObject* FindObject(std::string_view name, bool includeInactive = false) const;
    // Every live (not destroyed) object, creation order; roots only if asked.
    std::vector<SceneObject*> Objects(bool rootsOnly = false) const;
    size_t ObjectCount() const;
    // How many objects this scene has ever created: unchanged, no object has come since.
    uint64_t ObjectsMade() const { return objectsMade_; }
    // Every live object made after the first `made` (an earlier ObjectsMade()), in creation
    // order: what a tool that listed the objects then has not seen.
    template <class F>
    void ForEachObjectMadeSince(uint64_t made, F&& f) const {
        size_t first = objects_.size();
        while (first > 0 && !(objects_[first - 1] && objects_[first - 1]->made_ <= made)) --first;
        for (size_t i = first; i < objects_.size(); ++i)
            if (objects_[i] && !objects_[i]->destroyed_) f(*objects_[i]);
    }
    // Counts components added and destroyed: unchanged, every object has the components it had.
    uint64_t ComponentChanges() const { return nextOrder_ + componentsDestroyed_; }

    // ---- Frame -------------------------------------------------------------------------
    // Advances one frame of `realDelta` seconds.
    void Step(float realDelta);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    bool InFrame() const { return inStep_; }

    // ---- Picture ----------------------------------------------------------------------------
    // Whether anything draws this scene. A scene that is never drawn (the headless game, its
    // simulations) skips the work that only changes the picture: poses of look-only clips,
    // the late layout of the UI, particles. Everything the game's logic hears (events,
    // activation, contacts, hit tests) stays as it is. Set before the first frame.
    void SetDrawn(bool drawn) { drawn_ = drawn; }
    bool Drawn() const { return drawn_; }

    // Scene-owned routine (not stopped by any component).
    void StartRoutine(Routine r);

    // ---- Application events (from the platform) -------------------------------------------
    void SendAppPause(bool paused);
    void SendAppFocus(bool focused);
    void SendAppQuit();

    // ---- Systems --------------------------------------------------------------------------
    template <class S>
    S& System() {
        if (S* s = FindSystem<S>()) return *s;
        auto s = std::make_unique<S>(*this);
        S& ref = *s;
        AddSystem(std::type_index(typeid(S)), detail::SystemSlot<S>(), std::move(s));
        return ref;
    }
    template <class S>
    S* FindSystem() const {
        const size_t slot = detail::SystemSlot<S>();
        return slot < systemSlots_.size() ? static_cast<S*>(systemSlots_[slot]) : nullptr;
    }

    // Every component in frame order (priority, then creation), for systems that walk them.
    template <class F>
    void ForEachLive(F&& f) {
        for (Component* c : components_)
            if (c && c->live_) f(*c);
    }

private:
    friend class SceneObject;
    friend class Component;
    void AddSystem(std::type_index t, size_t slot, std::unique_ptr<SceneSystem> s);
    void Register(Component& c);
    void OnAttached(Component& c);
    void BeginBuild();
    void EndBuild();
    void Create(Component& c);       // runs OnCreate (and OnEnabled) as the rules say
    void UpdateLive(Component& c);   // enable / disable transitions
    void ActivateTree(SceneObject& obj);
    void DestroyTree(SceneObject& obj);
    void DisableTree(SceneObject& obj);
    void MarkTreeDestroyed(SceneObject& obj);
    void Collect();
    void MergePending();
    void RunFirstFrames();
    template <class F> void Dispatch(const std::vector<Component*>& list, F&& f);
    template <class F> void Broadcast(SceneHook hook, F&& f);

    Time time_;
    RoutineScheduler routines_{time_};
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<Component*> components_;  // frame order
    // The components whose class overrides the hook, in frame order.
    std::vector<Component*> physicsHooked_;
    std::vector<Component*> frameHooked_;
    std::vector<Component*> lateFrameHooked_;
    std::vector<Component*> pending_;     // created since the last merge
    std::vector<Component*> unstarted_;   // waiting for their first-frame hook
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::vector<Component*> buildQueue_;  // components whose creation waits for the build
    std::vector<SceneSystem*> systemSlots_;  // by detail::SystemSlot; null where none (outlives the systems)
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    uint64_t nextOrder_ = 0;
    uint64_t objectsMade_ = 0;
    uint64_t componentsDestroyed_ = 0;
    int buildDepth_ = 0;
    bool inStep_ = false;
    bool drawn_ = true;
    bool needsCollect_ = false;
    bool startsDue_ = false;  // a component waiting in unstarted_ has come up
    double physicsAccumulator_ = 0;
};

}  // namespace engine
