#include "engine/anim/anim_controller.h"

#include <algorithm>
#include <exception>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
// A clip far shorter than a frame must not spin the loop forever: past this many passes in
// one update the rest of the time is dropped.
constexpr int kMaxPassesPerUpdate = 1000;
}  // namespace

// ---- Graph -------------------------------------------------------------------------------------
void AnimController::SetGraph(std::shared_ptr<const AnimGraph> graph) {
    if (graph == graph_) return;
    if (!graph) {
        ClearGraph();
        return;
    }
    graph_ = std::move(graph);
    for (Param& p : params_) p.trigger = false;
    slots_.clear();
    SyncSlots();
    warnedMissing_ = false;
    ++epoch_;
    if (graph_->Entry() >= 0) {
        Enter(graph_->Entry());
    } else {
        state_ = -1;
        bindings_.clear();
    }
}

void AnimController::ClearGraph() {
    graph_.reset();
    slots_.clear();
    bindings_.clear();
    state_ = -1;
    time_ = 0;
    ++serial_;
    ++epoch_;
}

// ---- Parameters ------------------------------------------------------------------------------------
// Maps the graph's parameters to ours. A graph that gained transitions after it was handed
// over is caught up here rather than read past the end.
void AnimController::SyncSlots() {
    const auto& names = graph_->Parameters();
    for (size_t i = slots_.size(); i < names.size(); ++i) {
        ParamFor(names[i]);
        slots_.push_back(int(FindParam(names[i]) - params_.data()));
    }
}

AnimController::Param& AnimController::ParamFor(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) return p;
    params_.push_back(Param{std::string(name), false, false});
    return params_.back();
}

const AnimController::Param* AnimController::FindParam(std::string_view name) const {
    for (const Param& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void AnimController::SetTrigger(std::string_view name) { ParamFor(name).trigger = true; }
void AnimController::ResetTrigger(std::string_view name) {
    for (Param& p : params_)
        if (p.name == name) p.trigger = false;
}
bool AnimController::IsTriggerSet(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->trigger;
}
void AnimController::SetBool(std::string_view name, bool value) { ParamFor(name).value = value; }
bool AnimController::GetBool(std::string_view name) const {
    const Param* p = FindParam(name);
    return p && p->value;
}

// ---- Playback -----------------------------------------------------------------------------------------
bool AnimController::Play(std::string_view state) {
    int i = graph_ ? graph_->FindState(state) : -1;
    if (i < 0) {
        LogWarning("AnimController on \"" + object().name + "\": no state \"" + std::string(state) + "\" to play");
        return false;
    }
    ++epoch_;
    Enter(i);
    return true;
}

std::string_view AnimController::CurrentState() const {
    if (!graph_ || state_ < 0) return {};
    return graph_->State(state_).name;
}

float AnimController::NormalizedTime() const {
    if (!graph_ || state_ < 0) return 0;
    const AnimState& s = graph_->State(state_);
    float d = s.Duration();
    if (d <= 0) return 1;
    return s.loop ? float(passes_) + time_ / d : std::min(time_ / d, 1.0f);
}

void AnimController::Enter(int state) {
    state_ = state;
    time_ = 0;
    passes_ = 0;
    passStart_ = true;
    ++serial_;
    Bind();
}

void AnimController::Bind() {
    bindings_.clear();
    allLook_ = false;
    const AnimState& s = graph_->State(state_);
    if (!s.clip) return;
    allLook_ = s.clip->lookOnly;
    for (const AnimTrack& t : s.clip->tracks) {
        Binding b;
        b.track = &t;
        b.look = s.clip->lookOnly && t.property != AnimProperty::Active;
        allLook_ = allLook_ && b.look;
        SceneObject* target = t.path.empty() ? &object() : object().FindChild(t.path);
        if (target && t.property == AnimProperty::Color) {
            for (auto& c : target->Components()) {
                if (c->IsDestroyed()) continue;
                if (auto* col = c->As<Colorable>()) {
                    b.colorable = col;
                    b.colorOwner = c.get();
                    break;
                }
            }
        }
        bool missing = !target || (t.property == AnimProperty::Color && !b.colorable);
        if (missing && !warnedMissing_) {
            // Once per graph: a pooled object re-entering the state would repeat it forever.
            warnedMissing_ = true;
            LogWarning("AnimController on \"" + object().name + "\", state \"" + s.name + "\": " +
                       (target ? "\"" + t.path + "\" has nothing with a colour" : "no child \"" + t.path + "\""));
        }
        b.target = target;
        bindings_.push_back(std::move(b));
    }
}

bool AnimController::Holds(const AnimCondition& c, bool atClipEnd) const {
    switch (c.kind) {
        case AnimCondition::Kind::Trigger: return params_[size_t(slots_[size_t(c.parameter)])].trigger;
        case AnimCondition::Kind::Bool: return params_[size_t(slots_[size_t(c.parameter)])].value == c.value;
        case AnimCondition::Kind::ClipEnd: {
            if (atClipEnd) return true;
            const AnimState& s = graph_->State(state_);
            float d = s.Duration();
            if (d <= 0) return !passStart_;
            return !s.loop && time_ >= d;  // a finished clip holds its end
        }
    }
    return false;
}

bool AnimController::TryTransition(bool atClipEnd) {
    const auto& all = graph_->Transitions();
    // Transitions from any state are looked at first, then the current state's, each in
    // the order they were authored.
    for (int pass = 0; pass < 2; ++pass) {
        for (const AnimTransition& t : all) {
            if (pass == 0 ? t.from != AnimTransition::kAnyState : t.from != state_) continue;
            if (pass == 0 && t.to == state_ && !t.allowSelf) continue;
            bool ok = true;
            for (const AnimCondition& c : t.conditions)
                if (!Holds(c, atClipEnd)) {
                    ok = false;
                    break;
                }
            if (!ok) continue;
            for (const AnimCondition& c : t.conditions)
                if (c.kind == AnimCondition::Kind::Trigger) params_[size_t(slots_[size_t(c.parameter)])].trigger = false;
            Enter(t.to);
            return true;
        }
    }
    return false;
}

bool AnimController::FireEvents(float from, float to, bool includeFrom) {
    const AnimState& s = graph_->State(state_);
    uint32_t epoch = epoch_;
    for (const AnimEvent& e : s.events) {
        if (e.time < from || (!includeFrom && e.time == from)) continue;
        if (e.time > to) break;
        const auto& comps = object().Components();
        for (size_t i = 0; i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (!c->IsLive()) continue;
            try {
                c->OnAnimEvent(e.name);
            } catch (...) {
                const std::string where = "animation event \"" + e.name + "\" on \"" + object().name + "\": ";
                LogException(std::current_exception(), where, where + "unknown error");
            }
        }
        // A handler that hid the object, played another state or swapped the graph ends
        // this update; what it asked for takes over.
        if (epoch_ != epoch || !IsLive()) return false;
    }
    return true;
}

void AnimController::Advance(float dt) {
    if (!graph_ || state_ < 0) return;
    std::shared_ptr<const AnimGraph> keep = graph_;  // handlers may swap the graph mid-update
    const bool drawn = scene().Drawn();
    if (slots_.size() != keep->Parameters().size()) SyncSlots();
    const int maxHops = int(keep->States().size()) + 1;
    int hops = 0;
    int passes = 0;
    float remaining = dt > 0 && speed > 0 ? dt * speed : 0;  // controller seconds still to play

    // Triggers and bools set since the last update act before any time passes.
    while (hops < maxHops && TryTransition(false)) ++hops;

    for (;;) {
        const AnimState& s = keep->State(state_);
        float d = s.Duration();
        if (d <= 0) {
            // A state without length is at its end at once.
            if (passStart_) {
                passStart_ = false;
                if (!FireEvents(0, 0, true)) return;
            }
            if (hops < maxHops && TryTransition(true)) {
                ++hops;
                continue;
            }
            break;
        }
        if (remaining <= 0 || s.speed <= 0) break;
        float advance = remaining * s.speed;
        float from = time_;
        bool includeFrom = passStart_;
        passStart_ = false;
        // The pose goes first so that an event handler sees what the player sees.
        if (time_ + advance < d) {
            time_ += advance;
            remaining = 0;
            ApplyPose(drawn);
            if (!FireEvents(from, time_, includeFrom)) return;
            break;
        }
        // This pass ends inside the update: its last pose is shown even when a transition
        // follows at once, and the rest of the time carries into what comes next.
        remaining = std::max(0.0f, remaining - (d - time_) / s.speed);
        time_ = d;
        ApplyPose(drawn);
        if (!FireEvents(from, d, includeFrom)) return;
        if (hops < maxHops && TryTransition(true)) {
            ++hops;
            continue;
        }
        if (!s.loop) break;  // holds its last pose
        ++passes_;
        time_ = 0;
        passStart_ = true;
        if (++passes >= kMaxPassesPerUpdate) remaining = 0;
        if (remaining <= 0) break;
    }
    ApplyPose(drawn);
}

void AnimController::WritePose(bool drawn) {
    // A held pose is not rewritten.
    if (posedSerial_ == serial_ && posedTime_ == time_ && posedDrawn_ == drawn) return;
    posedSerial_ = serial_;
    posedTime_ = time_;
    posedDrawn_ = drawn;
    uint32_t epoch = epoch_;
    for (size_t i = 0; i < bindings_.size(); ++i) {
        Binding& b = bindings_[i];
        if (b.look && !drawn) continue;
        SceneObject* target = b.target.get();
        if (!target) continue;
        // A value the node already holds is not written again: the write alone would mark
        // the node and everything under it as moved.
        const Vec4 v = b.track->Sample(time_, b.cursor);
        Node& node = target->node();
        switch (b.track->property) {
            case AnimProperty::Position:
                if (!(node.LocalPosition() == Vec3{v.x, v.y, v.z})) node.SetLocalPosition({v.x, v.y, v.z});
                break;
            case AnimProperty::Rotation: {
                const Vec3 euler{v.x, v.y, v.z};
                if (!b.rotated || !(b.euler == euler)) {
                    b.euler = euler;
                    b.rotation = Quat::Euler(euler);
                    b.rotated = true;
                }
                if (!(node.LocalRotation() == b.rotation)) node.SetLocalRotation(b.rotation);
                break;
            }
            case AnimProperty::Scale:
                if (!(node.LocalScale() == Vec3{v.x, v.y, v.z})) node.SetLocalScale({v.x, v.y, v.z});
                break;
            case AnimProperty::Active: target->SetActive(v.x > 0.5f); break;
            case AnimProperty::Color:
                if (b.colorOwner && !(b.colorable->GetColor() == Color{v.x, v.y, v.z, v.w}))
                    b.colorable->SetColor({v.x, v.y, v.z, v.w});
                break;
        }
        // Activating an object runs its hooks, which may replace what we are playing.
        if (epoch_ != epoch) return;
    }
}

// ---- Lifecycle -------------------------------------------------------------------------------------------
void AnimController::OnEnabled() {
    scene().System<AnimSystem>().Add(this);
    if (everLive_ && graph_ && !keepStateOnDisable) {
        ++epoch_;
        if (graph_->Entry() >= 0) Enter(graph_->Entry());
    }
    everLive_ = true;
}

void AnimController::OnDisabled() {
    if (auto* sys = scene().FindSystem<AnimSystem>()) sys->Remove(this);
    // Requests still pending die with this playback; a trigger set while the controller is
    // down (a pooled athlete told "isMerged" just before it is shown) waits for the restart.
    if (!keepStateOnDisable)
        for (Param& p : params_) p.trigger = false;
}

// ---- System ----------------------------------------------------------------------------------------------
void AnimSystem::OnFrameEnd() {
    const Time& t = scene_.time();
    iterating_ = true;
    // Controllers that come up during the walk (an event that activates an object) are
    // appended and played in this same frame.
    for (size_t i = 0; i < live_.size(); ++i) {
        AnimController* c = live_[i];
        if (!c) continue;
        c->Advance(c->useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    }
    iterating_ = false;
    if (holes_) {
        std::erase(live_, nullptr);
        holes_ = false;
    }
}

void AnimSystem::Add(AnimController* c) { live_.push_back(c); }

void AnimSystem::Remove(AnimController* c) {
    auto it = std::find(live_.begin(), live_.end(), c);
    if (it == live_.end()) return;
    if (iterating_) {
        *it = nullptr;
        holes_ = true;
    } else {
        live_.erase(it);
    }
}

size_t AnimSystem::Count() const { return size_t(std::count_if(live_.begin(), live_.end(), [](auto* c) { return c; })); }

}  // namespace engine
