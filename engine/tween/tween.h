#pragma once
// Tweens: a value eased from where it is to where it should be over a time.
//
//   engine::Tween t = engine::Tweens::Move(node, {0, 2, 0}, 0.5f)
//                         .SetEase(engine::Ease::OutCubic)
//                         .OnComplete([this] { Land(); });
//   t.Kill();                      // safe at any time, also after it finished
//
//   engine::Sequence s = engine::Tweens::NewSequence(scene);
//   s.AppendInterval(2).Append(engine::Tweens::Scale(button, 1.0f, 0.5f)).OnComplete(...);
//
// A tween reads its start value when it starts (after its delay), so a tween appended to a
// sequence starts from wherever the tweens before it left the value. The default ease is
// OutQuad. Tweens run in the scene's frame-end phase (or on physics steps), in scaled time
// unless set to real time. A tween with a target (every node helper has one: the node's
// object) dies silently, without its callbacks, once the target is destroyed.
//
// Callbacks and getter/setter pairs are kept inside the pooled record: a lambda capturing up
// to a few pointers or a Ref costs no allocation.
#include <concepts>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_system.h"

namespace engine {

// ---- Values a tween can drive --------------------------------------------------------------
inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 TweenLerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
inline Vec3 TweenLerp(Vec3 a, Vec3 b, float t) { return Lerp(a, b, t); }
inline Color TweenLerp(Color a, Color b, float t) { return Lerp(a, b, t); }
inline Quat TweenLerp(Quat a, Quat b, float t) { return Slerp(a, b, t); }

template <class T>
concept Tweenable = requires(T a, T b, float t) {
    { TweenLerp(a, b, t) } -> std::same_as<T>;
};

// Any component with a colour: renderers, labels, UI images (engine::Colorable and friends).
template <class C>
concept ColoredTarget = std::derived_from<C, Component> && requires(C& c, Color col) {
    { c.GetColor() } -> std::convertible_to<Color>;
    c.SetColor(col);
};

// ---- Handles ------------------------------------------------------------------------------------
// A small copyable id. Every call on a stale handle (finished, killed, target destroyed)
// does nothing and queries read as "not active".
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(uint32_t index, uint32_t generation) : index_(index), gen_(generation) {}

    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    void Kill(bool complete = false) const;
    // One pass for a tween, the whole layout for a sequence; 0 when stale.
    float Duration() const;
    // Time on its own timeline (delay included); 0 when stale.
    float Elapsed() const;

    bool operator==(const TweenHandle& o) const { return index_ == o.index_ && gen_ == o.gen_; }

protected:
    tween_detail::Record* Get() const { return tween_detail::Find(index_, gen_); }
    void DoSetLoops(int loops, LoopType type) const;
    void DoSetDelay(float seconds) const;
    void DoSetUpdate(TweenUpdate mode) const;
    void DoSetRealTime(bool on) const;
    void DoSetTarget(Tracked* target) const;
    template <class F>
    void DoSetCallback(tween_detail::Callback tween_detail::Record::*slot, uint8_t running, F&& f) const;

    friend class Sequence;
    friend class Tweens;
    uint32_t index_ = tween_detail::kNone;
    uint32_t gen_ = 0;
};

// Settings shared by tweens and sequences; each returns the handle for chaining. Timing
// (loops, delay) is fixed once a tween is inside a sequence; changing it there is refused
// with a warning.
template <class Self>
class TweenOptions : public TweenHandle {
public:
    using TweenHandle::TweenHandle;

    // Runs `loops` passes (-1: endlessly). Yoyo plays every other pass backwards.
    Self SetLoops(int loops, LoopType type = LoopType::Restart) const { DoSetLoops(loops, type); return self(); }
    Self SetDelay(float seconds) const { DoSetDelay(seconds); return self(); }
    // Frame (the default) or Physics: one fixed step of scaled time per physics step.
    Self SetUpdate(TweenUpdate mode) const { DoSetUpdate(mode); return self(); }
    // Real time ignores the time scale (a paused game still animates its menus). Physics
    // tweens always take the fixed step, which stops with the time scale.
    Self SetRealTime(bool on = true) const { DoSetRealTime(on); return self(); }
    // The tween dies silently with this object or component.
    Self SetTarget(Tracked& target) const { DoSetTarget(&target); return self(); }
    // After the last pass, or when killed with complete = true. Inside a sequence: each time
    // the sequence plays forward past this tween's end.
    template <class F>
    Self OnComplete(F&& f) const {
        DoSetCallback(&tween_detail::Record::onComplete, tween_detail::kCallingComplete, std::forward<F>(f));
        return self();
    }
    // After every update that changed the value.
    template <class F>
    Self OnUpdate(F&& f) const {
        DoSetCallback(&tween_detail::Record::onUpdate, tween_detail::kCallingUpdate, std::forward<F>(f));
        return self();
    }

private:
    Self self() const { return Self(index_, gen_); }
};

class Tween : public TweenOptions<Tween> {
public:
    using TweenOptions::TweenOptions;
    Tween SetEase(Ease e) const;
};

// A timeline of tweens. Children are laid out when added and then played by the sequence
// (their own update mode and time settings no longer matter); endless loops of a child
// become one loop. Killing the sequence kills its children.
class Sequence : public TweenOptions<Sequence> {
public:
    using TweenOptions::TweenOptions;
    // At the end of the sequence so far.
    Sequence Append(const TweenHandle& t) const;
    // Extends the sequence by a pause.
    Sequence AppendInterval(float seconds) const;
    // Runs `f` when the sequence reaches this point.
    template <class F>
    Sequence AppendCallback(F&& f) const;
    // At the same time as the last appended tween.
    Sequence Join(const TweenHandle& t) const;
    // At `seconds` on the sequence's timeline.
    Sequence Insert(float seconds, const TweenHandle& t) const;
};

// ---- Starting tweens ---------------------------------------------------------------------------
template <class G>
using TweenValueOf = std::decay_t<std::invoke_result_t<G&>>;

class Tweens {
public:
    // Eases whatever `get` reads towards `end` through `set`. The tween has no target unless
    // given one (SetTarget), or made by the Component / SceneObject overloads, which target
    // that component or object.
    template <class G, class S>
    static Tween To(Scene& scene, G get, S set, std::type_identity_t<TweenValueOf<G>> end, float duration);
    template <class G, class S>
    static Tween To(Component& owner, G get, S set, std::type_identity_t<TweenValueOf<G>> end, float duration);
    template <class G, class S>
    static Tween To(SceneObject& owner, G get, S set, std::type_identity_t<TweenValueOf<G>> end, float duration);

    // A tween of nothing: a timer on the tween clock (OnComplete after `seconds`).
    static Tween Interval(Scene& scene, float seconds);
    static Sequence NewSequence(Scene& scene);

    // ---- Node helpers (target: the node's object) -----------------------------------------
    static Tween Move(Node& node, Vec3 end, float duration);       // world position
    static Tween MoveLocal(Node& node, Vec3 end, float duration);  // local position
    static Tween Scale(Node& node, Vec3 end, float duration);      // local scale
    static Tween Scale(Node& node, float uniform, float duration);
    // To a rotation by the shortest way (world or local), given as Euler degrees or a quaternion.
    static Tween Rotate(Node& node, Vec3 eulerDegrees, float duration);
    static Tween RotateLocal(Node& node, Vec3 eulerDegrees, float duration);
    static Tween RotateLocal(Node& node, Quat end, float duration);
    // Turns by `eulerDegrees` on top of the current local rotation; may exceed half a turn.
    static Tween RotateLocalBy(Node& node, Vec3 eulerDegrees, float duration);

    // ---- Colour helpers (target: the component) --------------------------------------------
    template <ColoredTarget C>
    static Tween ColorTo(C& target, Color end, float duration);
    // Only the alpha channel.
    template <ColoredTarget C>
    static Tween Fade(C& target, float alpha, float duration);

    // Kills every tween (and sequence) whose target is `target`; returns how many.
    static int KillAll(Tracked& target, bool complete = false);
    // Kills every tween of the scene.
    static void KillAll(Scene& scene);
    static int ActiveCount(Scene& scene);

private:
    friend class Sequence;
    static Tween Make(TweenSystem& sys, tween_detail::Kind kind, float duration, Tracked* target);
};

// ---- Template definitions ----------------------------------------------------------------------
template <class F>
void TweenHandle::DoSetCallback(tween_detail::Callback tween_detail::Record::*slot, uint8_t running, F&& f) const {
    tween_detail::Record* r = Get();
    if (!r) return;
    if (r->calling & running) {
        LogWarning("tween: a callback cannot replace itself while it runs");
        return;
    }
    (r->*slot).Emplace(std::forward<F>(f));
}

template <class F>
Sequence Sequence::AppendCallback(F&& f) const {
    tween_detail::Record* s = Get();
    if (!s || s->kind != tween_detail::Kind::Sequence) return *this;
    TweenSystem& sys = *s->system;
    Tween cb = Tweens::Make(sys, tween_detail::Kind::Interval, 0, nullptr);
    cb.OnComplete(std::forward<F>(f));
    if (!sys.Adopt(index_, cb.index_, s->duration)) cb.Kill();
    return *this;
}

template <class G, class S>
Tween Tweens::To(Scene& scene, G get, S set, std::type_identity_t<TweenValueOf<G>> end, float duration) {
    using T = TweenValueOf<G>;
    static_assert(Tweenable<T>, "tweens drive float, Vec2, Vec3, Color and Quat values");
    static_assert(std::is_invocable_v<S&, T>, "the setter must take the getter's value type");
    Tween t = Make(scene.System<TweenSystem>(), tween_detail::Kind::Value, duration, nullptr);
    tween_detail::At(t.index_).driver.Emplace(
        [get = std::move(get), set = std::move(set), from = T{}, end](bool begin, float p) mutable {
            if (begin) from = get();
            else set(TweenLerp(from, end, p));
        });
    return t;
}

template <class G, class S>
Tween Tweens::To(Component& owner, G get, S set, std::type_identity_t<TweenValueOf<G>> end, float duration) {
    return To(owner.scene(), std::move(get), std::move(set), end, duration).SetTarget(owner);
}

template <class G, class S>
Tween Tweens::To(SceneObject& owner, G get, S set, std::type_identity_t<TweenValueOf<G>> end, float duration) {
    return To(owner.scene(), std::move(get), std::move(set), end, duration).SetTarget(owner);
}

template <ColoredTarget C>
Tween Tweens::ColorTo(C& target, Color end, float duration) {
    C* c = &target;
    return To(target.scene(), [c] { return Color(c->GetColor()); }, [c](Color v) { c->SetColor(v); }, end, duration)
        .SetTarget(target);
}

template <ColoredTarget C>
Tween Tweens::Fade(C& target, float alpha, float duration) {
    C* c = &target;
    return To(target.scene(), [c] { return Color(c->GetColor()).a; },
              [c](float a) { c->SetColor(Color(c->GetColor()).WithAlpha(a)); }, alpha, duration)
        .SetTarget(target);
}

}  // namespace engine
