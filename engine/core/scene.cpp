/*
 * Runs the life of scene objects and their components: building trees, switching them on and off,
 * calling their hooks in frame order and destroying them. An attached component enters pending_
 * through OnAttached, gets its creation hook at once, at the end of the build or when its object
 * first becomes active, and joins the sorted hook lists at the next merge. UpdateLive turns the
 * separate flags into one live state and calls the enable and disable hooks. Destruction first
 * only marks things dead; Collect later drops the raw pointers and frees the memory, and inStep_
 * holds it back while those lists are being walked.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <stdexcept>

#include "engine/core/guarded.h"
#include "engine/core/log.h"

namespace engine {

// ---- Templates -------------------------------------------------------------------------
namespace {
// Built on first call, so builders can be registered during static initialization. The transparent
// comparator lets Find and Has look up a string_view without making a std::string.
std::map<std::string, TemplateBuilder, std::less<>>& Registry() {
    static std::map<std::string, TemplateBuilder, std::less<>> r;
    return r;
}

// Creation order is unique within a scene, so two components never tie and the result does not
// depend on the sort being stable.
bool FrameOrderLess(const Component* a, const Component* b) {
    if (a->priority() != b->priority()) return a->priority() < b->priority();
    return a->creationOrder() < b->creationOrder();
}

// A hook that throws is logged and the frame goes on, as a game engine does.
template <class F>
void Guarded(F&& f) {
    GuardedCall(f, "unknown error in a component hook");
}
}  // namespace

// Registering a name again replaces its builder. Map entries do not move and none is erased, so a
// pointer handed out by Find stays valid and then refers to the new builder.
void Templates::Register(std::string name, TemplateBuilder builder) { Registry()[std::move(name)] = std::move(builder); }
bool Templates::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }
const TemplateBuilder* Templates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}
std::vector<std::string> Templates::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Registry()) out.push_back(k);
    return out;
}

// ---- SceneObject -----------------------------------------------------------------------------
SceneObject::SceneObject(Scene& scene, std::string n) : name(std::move(n)), scene_(scene), node_(*this) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Parent() const { return node_.Parent() ? &node_.Parent()->object() : nullptr; }

// The node moves first; the active state is then worked out from the new parent. An object without
// a parent counts as having an active one.
void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    node_.SetParent(parent ? &parent->node_ : nullptr, keepWorld);
    RefreshActive(parent ? parent->activeInScene_ : true);
}

// For "a/b" the head "a" must be a direct child, and the rest, "b", is searched for under it. If
// that fails, the next child named "a" is tried. A name without a slash is looked for among the
// direct children first, then inside each child's subtree, so the last part of a path may lie at
// any depth.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Node* n : node_.Children()) {
        SceneObject& o = n->object();
        if (o.destroyed_) continue;
        if (o.name == head) {
            if (slash == std::string_view::npos) return &o;
            if (SceneObject* r = o.FindChild(path.substr(slash + 1))) return r;
        }
    }
    if (slash == std::string_view::npos)
        for (Node* n : node_.Children())
            if (SceneObject* r = n->object().FindChild(path)) return r;
    return nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> c, int priority, uint32_t hooks, ComponentType& type) {
    Component& comp = *c;
    comp.type_ = &type;
    comp.object_ = this;
    comp.priority_ = priority;
    comp.hooks_ = hooks;
    components_.push_back(std::move(c));
    // Comes last because it may run OnCreate right away, and that hook can already ask for its
    // object, its priority or its sibling components.
    scene_.OnAttached(comp);
}

// Under an inactive parent only the object's own flag changes; RefreshActive then finds the same
// combined state and runs no hooks.
void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on || destroyed_) return;
    activeSelf_ = on;
    SceneObject* p = Parent();
    RefreshActive(p ? p->activeInScene_ : true);
}

namespace {
// Calls `f` on each child as the list stood before the first call: hooks run by `f` may
// reparent children. Small lists are copied on the stack, so that showing and hiding pooled
// objects (popups, spheres) allocates nothing.
template <class F>
void ForEachChildSnapshot(const Node& node, F&& f) {
    const std::vector<Node*>& children = node.Children();
    constexpr size_t kOnStack = 16;
    if (children.size() <= kOnStack) {
        Node* copy[kOnStack];
        const size_t n = children.size();
        std::copy(children.begin(), children.end(), copy);
        for (size_t i = 0; i < n; ++i) f(*copy[i]);
    } else {
        for (Node* c : std::vector<Node*>(children)) f(*c);
    }
}
}  // namespace

// Stops as soon as the combined state is unchanged, so a child switched off by its own flag keeps
// its whole subtree untouched when the parent comes up. activeInScene_ is written before any hook
// runs, because UpdateLive reads it.
void SceneObject::RefreshActive(bool parentActive) {
    bool now = activeSelf_ && parentActive && !destroyed_;
    if (now == activeInScene_) return;
    activeInScene_ = now;
    if (now) {
        // Parents' components come up before their children's.
        scene_.ActivateTree(*this);
        ForEachChildSnapshot(node_, [](Node& n) { n.object().RefreshActive(true); });
    } else {
        // Going down is the reverse of coming up: children are disabled before this object's own
        // components.
        ForEachChildSnapshot(node_, [](Node& n) { n.object().RefreshActive(false); });
        // Walked by index because a disable hook may add a component, which can reallocate the
        // vector.
        for (size_t i = 0; i < components_.size(); ++i) scene_.UpdateLive(*components_[i]);
    }
}

// ---- Component -------------------------------------------------------------------------------
Node& Component::node() const { return object_->node(); }
Scene& Component::scene() const { return object_->scene(); }
const Time& Component::time() const { return object_->scene().time(); }

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before creation only the flag is kept; Create calls UpdateLive itself and reads it then.
    if (created_) scene().UpdateLive(*this);
}

// live_ is set before OnEnabled runs, so routines can start from that hook. During OnCreate the
// component is normally not live yet, and a routine started there is dropped.
void Component::StartRoutine(Routine r) {
    if (destroyed_ || !live_) {
        // Starting a routine on an inactive component is an error in the usual engines;
        // here the routine is simply dropped.
        return;
    }
    // The address of routines_ ties the routine to this component; StopRoutines passes the same
    // address to stop what it owns.
    scene().routines_.Adopt(std::move(r), this, &routines_);
}

void Component::StopRoutines() { scene().routines_.StopOwned(&routines_); }

namespace {
// The parameters are taken by value because the coroutine outlives the call that made it. The
// target is tested after the wait, since it may be gone by then.
Routine InvokeAfter(Ref<Component> target, std::function<void()> fn, float seconds) {
    co_await Wait(seconds);
    if (target) fn();
}
}  // namespace

// The scene owns this routine, not the component, so disabling the component or calling
// StopRoutines does not cancel the call.
void Component::Invoke(std::function<void()> fn, float seconds) {
    scene().StartRoutine(InvokeAfter(Ref<Component>(this), std::move(fn), seconds));
}

// ---- Scene -----------------------------------------------------------------------------------
Scene::Scene() = default;

Scene::~Scene() {
    // Runs while all members still exist, because the disable and destroy hooks it calls may use
    // the scene. Routines owned by the scene itself are stopped afterwards.
    Clear();
    routines_.StopAll();
}

size_t detail::NextSystemSlot() {
    // Shared by all scenes in the process, so a system class has the same slot in each of them.
    // The atomic keeps numbers distinct if two classes ask at once.
    static std::atomic<size_t> next{0};
    return next++;
}

void Scene::AddSystem(std::type_index t, size_t slot, std::unique_ptr<SceneSystem> s) {
    // Slots can arrive out of order: with 2 entries, slot 5 grows the table to 6 and leaves 2 to 4
    // null, which FindSystem reports as no system.
    if (systemSlots_.size() <= slot) systemSlots_.resize(slot + 1, nullptr);
    systemSlots_[slot] = s.get();
    systemOrder_.push_back(s.get());
    // A stable sort keeps systems of equal Order() in the sequence they were first used.
    std::stable_sort(systemOrder_.begin(), systemOrder_.end(),
                     [](SceneSystem* a, SceneSystem* b) { return a->Order() < b->Order(); });
    systems_.emplace(t, std::move(s));
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    o.made_ = ++objectsMade_;
    if (parent) {
        o.node_.SetParent(&parent->node_, false);
        // Set directly, without RefreshActive, because a new object has no components to notify.
        o.activeInScene_ = parent->activeInScene_;
    }
    return o;
}

SceneObject& Scene::Build(const TemplateBuilder& builder, SceneObject* parent) {
    BeginBuild();
    SceneObject* root = nullptr;
    try {
        root = &builder(*this, parent);
    } catch (...) {
        // The depth must come back down even when the builder throws, or later components would
        // wait in the queue for good. Active components attached before the throw still get their
        // creation hooks here.
        EndBuild();
        throw;
    }
    EndBuild();
    return *root;
}

SceneObject& Scene::Instantiate(std::string_view templateName, SceneObject* parent) {
    const TemplateBuilder* b = Templates::Find(templateName);
    if (!b) throw std::runtime_error("unknown template \"" + std::string(templateName) + "\"");
    return Build(*b, parent);
}

void Scene::BeginBuild() { ++buildDepth_; }

void Scene::EndBuild() {
    // Only the outermost build runs the queue: a template instantiated inside another takes the
    // depth from 2 to 1 and returns.
    if (--buildDepth_ > 0) return;
    // Moved to a local because a creation hook may build another tree, which fills and drains
    // buildQueue_ itself. Components on inactive objects are dropped from the queue and created
    // later by ActivateTree.
    std::vector<Component*> queue = std::move(buildQueue_);
    buildQueue_.clear();
    for (Component* c : queue)
        if (!c->destroyed_ && c->object_->activeInScene_ && !c->created_) Create(*c);
}

// A component is started (its first-frame hook, then frame hooks) only if it has a hook
// that waits for the start.
constexpr uint32_t kStartedHooks = kHookFirstFrame | kHookFrame | kHookLateFrame | kHookPhysicsStep;

void Scene::OnAttached(Component& c) {
    // Numbered before it is queued, since the frame sort reads this. A component on an inactive
    // object is queued too but not created yet.
    c.order_ = nextOrder_++;
    pending_.push_back(&c);
    if (c.hooks_ & kStartedHooks) unstarted_.push_back(&c);
    if (buildDepth_ > 0) {
        buildQueue_.push_back(&c);
    } else if (c.object_->activeInScene_) {
        Create(c);
    }
}

void Scene::Create(Component& c) {
    // Set before the hook so that activation triggered from inside OnCreate cannot create the
    // component a second time.
    c.created_ = true;
    Guarded([&] { c.OnCreate(); });
    UpdateLive(c);
}

void Scene::UpdateLive(Component& c) {
    bool live = c.created_ && !c.destroyed_ && c.enabled_ && c.object_->activeInScene_;
    if (live == c.live_) return;
    // Stored before the hooks run, so a hook that leads back here sees the new state and is not
    // called twice for one change.
    c.live_ = live;
    if (live && !c.started_ && (c.hooks_ & kStartedHooks)) startsDue_ = true;
    if (live) {
        Guarded([&] { c.OnEnabled(); });
    } else {
        // Routines stop before OnDisabled, and as live_ is already false, StartRoutine drops
        // whatever that hook tries to start.
        c.StopRoutines();
        Guarded([&] { c.OnDisabled(); });
    }
}

void Scene::ActivateTree(SceneObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.destroyed_) continue;
        if (!c.created_) {
            if (buildDepth_ == 0) Create(c);
        } else {
            UpdateLive(c);
        }
    }
}

void Scene::Destroy(SceneObject& obj) {
    if (obj.destroyed_ || obj.pendingDestroy_) return;
    if (!inStep_) {
        DestroyNow(obj);
        return;
    }
    // Keeps the object from being queued twice. Until the queue is drained it stays active and its
    // hooks go on running.
    obj.pendingDestroy_ = true;
    destroyQueue_.push_back(&obj);
}

void Scene::Destroy(Component& c) {
    if (c.destroyed_) return;
    if (!inStep_) {
        DestroyNow(c);
        return;
    }
    componentDestroyQueue_.push_back(&c);
}

void Scene::DestroyNow(Component& c) {
    if (c.destroyed_) return;
    bool wasLive = c.live_;
    c.StopRoutines();
    if (wasLive) {
        // Cleared by hand rather than through UpdateLive, whose condition could still hold because
        // destroyed_ is set only after both hooks.
        c.live_ = false;
        Guarded([&] { c.OnDisabled(); });
    }
    if (c.created_) Guarded([&] { c.OnDestroyed(); });
    c.destroyed_ = true;
    ++componentsDestroyed_;
    c.MarkDead();
    needsCollect_ = true;
    // Outside a frame this frees the component before returning, so the caller's reference is dead
    // afterwards.
    if (!inStep_) Collect();
}

// A destroyed tree first goes down as a whole, top-down, while every object in it still
// exists (a level root saving its board on disable can still read its seats); only then
// is each component told it is destroyed and marked dead.
void Scene::DisableTree(SceneObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.destroyed_) continue;
        c.StopRoutines();
        if (c.live_) {
            c.live_ = false;
            Guarded([&] { c.OnDisabled(); });
        }
    }
    // Copied because a disable hook may reparent objects and change the child list during the
    // walk.
    for (Node* n : std::vector<Node*>(obj.node_.Children())) DisableTree(n->object());
}

void Scene::MarkTreeDestroyed(SceneObject& obj) {
    for (size_t i = 0; i < obj.components_.size(); ++i) {
        Component& c = *obj.components_[i];
        if (c.destroyed_) continue;
        c.StopRoutines();  // a routine its disable hook may have started
        if (c.created_) Guarded([&] { c.OnDestroyed(); });
        c.destroyed_ = true;
        ++componentsDestroyed_;
        c.MarkDead();
    }
    for (Node* n : std::vector<Node*>(obj.node_.Children())) MarkTreeDestroyed(n->object());
    obj.destroyed_ = true;
    obj.activeInScene_ = false;
    obj.MarkDead();
}

void Scene::DestroyTree(SceneObject& obj) {
    DisableTree(obj);
    MarkTreeDestroyed(obj);
}

void Scene::DestroyNow(SceneObject& obj) {
    if (obj.destroyed_) return;
    DestroyTree(obj);
    obj.node_.SetParent(nullptr, false);
    needsCollect_ = true;
    if (!inStep_) Collect();
}

void Scene::Clear() {
    bool was = inStep_;
    // Without this, each DestroyNow would call Collect and erase from objects_ while the loops
    // below iterate over it.
    inStep_ = true;  // collect once at the end
    for (auto& o : objects_)
        if (o && !o->destroyed_ && !o->Parent()) DestroyNow(*o);
    // Catches objects the first pass left, such as a child passed over for having a parent and
    // then detached by a hook.
    for (auto& o : objects_)
        if (o && !o->destroyed_) DestroyNow(*o);
    inStep_ = was;
    Collect();
}

void Scene::Collect() {
    if (!needsCollect_) return;
    needsCollect_ = false;
    auto dead = [](Component* c) { return c->destroyed_; };
    // The raw pointer lists are purged before anything is freed, because the test reads destroyed_
    // from the component itself.
    std::erase_if(components_, dead);
    std::erase_if(physicsHooked_, dead);
    std::erase_if(frameHooked_, dead);
    std::erase_if(lateFrameHooked_, dead);
    std::erase_if(pending_, dead);
    std::erase_if(unstarted_, dead);
    std::erase_if(buildQueue_, dead);
    // Free destroyed components of live objects.
    for (auto& o : objects_) {
        if (!o || o->destroyed_) continue;
        std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->destroyed_; });
    }
    // Free destroyed objects. Their nodes may still list each other; detach first.
    for (auto& o : objects_) {
        if (!o || !o->destroyed_) continue;
        // Copied because SetParent takes the node out of the list being walked.
        for (Node* n : std::vector<Node*>(o->node_.Children())) n->SetParent(nullptr, false);
        o->node_.SetParent(nullptr, false);
    }
    std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return !o || o->destroyed_; });
}

SceneObject* Scene::FindObject(std::string_view name, bool includeInactive) const {
    for (auto& o : objects_)
        if (o && !o->destroyed_ && o->name == name && (includeInactive || o->activeInScene_)) return o.get();
    return nullptr;
}

std::vector<SceneObject*> Scene::Objects(bool rootsOnly) const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o && !o->destroyed_ && (!rootsOnly || !o->Parent())) out.push_back(o.get());
    return out;
}

size_t Scene::ObjectCount() const {
    size_t n = 0;
    // Destroyed objects stay in objects_ until Collect, so its size would count too many.
    for (auto& o : objects_)
        if (o && !o->destroyed_) ++n;
    return n;
}

void Scene::StartRoutine(Routine r) { routines_.Adopt(std::move(r), nullptr, nullptr); }

// ---- Frame -------------------------------------------------------------------------------------
template <class F>
void Scene::Dispatch(const std::vector<Component*>& list, F&& f) {
    // New components wait in pending_; the list walked here does not change size.
    for (size_t i = 0, n = list.size(); i < n; ++i) {
        Component* c = list[i];
        // live_ is read at each component's turn, so one disabled by an earlier hook in the same
        // walk is skipped. started_ holds back frame hooks until RunFirstFrames has reached the
        // component.
        if (c->live_ && c->started_) Guarded([&] { f(*c); });
    }
}

namespace {
// Adds the sorted `fresh` components that have one of `hooks` to the sorted `list`.
constexpr uint32_t kAnyComponent = ~0u;
void MergeSorted(std::vector<Component*>& list, const std::vector<Component*>& fresh, uint32_t hooks) {
    const size_t mid = list.size();
    // The explicit test for kAnyComponent matters: a component with no hooks has mask 0 and would
    // fail the bit test, yet must still enter components_.
    for (Component* c : fresh)
        if (hooks == kAnyComponent || (c->hooks() & hooks)) list.push_back(c);
    // Both halves must already be sorted. The new half is, since it is a filtered copy of the
    // sorted pending list.
    if (list.size() != mid) std::inplace_merge(list.begin(), list.begin() + ptrdiff_t(mid), list.end(), FrameOrderLess);
}
}  // namespace

void Scene::MergePending() {
    if (pending_.empty()) return;
    std::sort(pending_.begin(), pending_.end(), FrameOrderLess);
    MergeSorted(components_, pending_, kAnyComponent);
    MergeSorted(physicsHooked_, pending_, kHookPhysicsStep);
    MergeSorted(frameHooked_, pending_, kHookFrame);
    MergeSorted(lateFrameHooked_, pending_, kHookLateFrame);
    pending_.clear();
}

void Scene::RunFirstFrames() {
    // Pooled clones wait here inactive for many frames: leave the queue alone unless one
    // of them has come up since the last look, so a steady frame neither walks it nor
    // allocates (no batch, no sort buffer).
    if (!startsDue_ || unstarted_.empty()) return;
    // Cleared before the hooks run, so a component that comes up during them sets it again and is
    // looked at next frame.
    startsDue_ = false;
    std::vector<Component*> batch;
    // Swapped out because first-frame hooks may attach components, which are pushed onto
    // unstarted_ and wait for the next frame.
    batch.swap(unstarted_);
    std::stable_sort(batch.begin(), batch.end(), FrameOrderLess);
    for (Component* c : batch) {
        if (c->destroyed_) continue;
        if (c->live_) {
            // Set before the hook, so a first-frame hook that throws is not run again and the
            // component still gets its frame hooks.
            c->started_ = true;
            if (c->hooks_ & kHookFirstFrame) Guarded([&] { c->OnFirstFrame(); });
        } else {
            unstarted_.push_back(c);  // starts when it first comes up
        }
    }
}

void Scene::Step(float realDelta) {
    inStep_ = true;
    // By index: a system first used inside a phase joins the list while it is walked.
    auto systems = [this](void (SceneSystem::*phase)()) {
        for (size_t i = 0; i < systemOrder_.size(); ++i) Guarded([&] { (systemOrder_[i]->*phase)(); });
    };
    // Time advance.
    ++time_.frameCount;
    time_.unscaledDeltaTime = realDelta;
    time_.unscaledTime += realDelta;
    // The cap applies before the scale: with a maximum of 0.1 and a scale of 2, a 0.5 second frame
    // gives 0.2, while unscaledTime still gains the full 0.5.
    float delta = std::min(realDelta, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = delta;
    time_.time += delta;

    // Physics steps in fixed scaled time.
    physicsAccumulator_ += delta;
    time_.inPhysicsStep = true;
    // Physics hooks that read deltaTime get the fixed step; the frame's own value is put back
    // after the loop.
    time_.deltaTime = time_.fixedDeltaTime;
    // The remainder carries over: with a step of 0.02, a delta of 0.05 runs two steps and leaves
    // 0.01 for the next frame. The 1e-9 lets a sum that rounding left a hair short still count,
    // and the test for a positive step prevents an endless loop.
    while (time_.fixedDeltaTime > 0 && physicsAccumulator_ + 1e-9 >= time_.fixedDeltaTime) {
        physicsAccumulator_ -= time_.fixedDeltaTime;
        time_.fixedTime += time_.fixedDeltaTime;
        Dispatch(physicsHooked_, [](Component& c) { c.OnPhysicsStep(); });
        systems(&SceneSystem::OnPhysicsStep);
    }
    time_.inPhysicsStep = false;
    time_.deltaTime = delta;

    systems(&SceneSystem::OnPointerPhase);

    // Components made up to this point, pointer phase included, can start and get their frame hook
    // in this same frame. Those made by the hooks below wait for the next one.
    MergePending();
    RunFirstFrames();
    Dispatch(frameHooked_, [](Component& c) { c.OnFrame(); });
    routines_.Run();
    systems(&SceneSystem::OnFrameEnd);
    Dispatch(lateFrameHooked_, [](Component& c) { c.OnLateFrame(); });
    systems(&SceneSystem::OnLateFrameEnd);

    // Deferred destruction.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Taken into a local because destroy hooks may queue more; the outer loop repeats until
        // both queues stay empty.
        auto objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (SceneObject* o : objs) DestroyNow(*o);
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : comps) DestroyNow(*c);
    }
    // Still true during the drain, so no memory is freed there. If a parent and its child were
    // both queued, the child's entry remains readable and DestroyNow returns on its destroyed_
    // flag.
    inStep_ = false;
    Collect();
}

// ---- Application events -----------------------------------------------------------------------
template <class F>
void Scene::Broadcast(SceneHook hook, F&& f) {
    // An event may be sent from inside a frame; the old value is restored, and destruction is then
    // left to Step.
    bool was = inStep_;
    inStep_ = true;  // destruction waits until the walk is over
    MergePending();
    // Only live_ is asked for, not started_, so an event can reach a component before its
    // first-frame hook. Components attached during the walk wait in pending_ and do not hear it.
    for (size_t i = 0, n = components_.size(); i < n; ++i)
        if (components_[i]->live_ && (components_[i]->hooks_ & hook)) Guarded([&] { f(*components_[i]); });
    inStep_ = was;
    if (!was) {
        for (SceneObject* o : std::exchange(destroyQueue_, {})) DestroyNow(*o);
        for (Component* c : std::exchange(componentDestroyQueue_, {})) DestroyNow(*c);
        Collect();
    }
}
void Scene::SendAppPause(bool paused) { Broadcast(kHookAppPause, [&](Component& c) { c.OnAppPause(paused); }); }
void Scene::SendAppFocus(bool focused) { Broadcast(kHookAppFocus, [&](Component& c) { c.OnAppFocus(focused); }); }
void Scene::SendAppQuit() { Broadcast(kHookAppQuit, [](Component& c) { c.OnAppQuit(); }); }

}  // namespace engine
