/*
 * Samples keyframed tracks and builds the state graph that controllers play. The clip builders all
 * go through Track and AddKey, which keep one track per path and property and its keys in rising
 * time, the order Sample's search relies on. States, transitions and parameters refer to each
 * other by index into vectors that only grow, so an index stays good while the graph is extended.
 * A state must be added before a transition or entry names it, and a graph call given bad input
 * throws before it changes the graph.
 */
#include "engine/anim/anim_graph.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {
// NaN has to be refused as well as negatives: it compares false with everything and would break
// the sorted inserts.
void CheckTime(float t, const char* what) {
    if (!std::isfinite(t) || t < 0)
        throw std::invalid_argument(std::string(what) + " at time " + std::to_string(t) +
                                    ": times must be finite and not negative");
}
}  // namespace

// ---- Tracks -----------------------------------------------------------------------------------
Vec4 AnimTrack::Sample(float t) const {
    size_t cursor = 0;
    return Sample(t, cursor);
}

Vec4 AnimTrack::Sample(float t, size_t& cursor) const {
    if (keys.empty()) return {};
    // These two returns leave t strictly between the first and last key, so the search below finds
    // neither the first key nor the end and cursor - 1 is valid. They leave the cursor as it was.
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // The segment is [cursor-1, cursor]: cursor is the first key strictly after t. Playing
    // forward, t is almost always in the last segment or the next one.
    auto holds = [&](size_t c) { return c > 0 && c < keys.size() && keys[c - 1].time <= t && t < keys[c].time; };
    // With keys at 0, 0.25 and 0.4 and t = 0.3, cursor 1 fails and cursor 2 holds, so it steps
    // once. When a loop restarts at t = 0.1, cursors 2 and 3 both fail and the binary search
    // returns 1. A stale cursor costs time, never a wrong segment.
    if (!holds(cursor)) {
        if (holds(cursor + 1))
            ++cursor;
        else
            cursor = size_t(std::upper_bound(keys.begin(), keys.end(), t,
                                             [](float v, const AnimKey& k) { return v < k.time; }) -
                            keys.begin());
    }
    const AnimKey& b = keys[cursor];
    const AnimKey& a = keys[cursor - 1];
    if (property == AnimProperty::Active) return a.value;
    float span = b.time - a.time;
    // Between 1.2 at 0.25 s and 1.0 at 0.4 s, t = 0.325 gives u = 0.5 and a value of 1.1.
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    return {LerpF(a.value.x, b.value.x, u), LerpF(a.value.y, b.value.y, u), LerpF(a.value.z, b.value.z, u),
            LerpF(a.value.w, b.value.w, u)};
}

// ---- Clips ------------------------------------------------------------------------------------
AnimClip::AnimClip(float d) : duration(d) {
    // Zero is allowed: the controller treats a state of no length as at its end at once.
    if (!std::isfinite(d) || d < 0)
        throw std::invalid_argument("animation clip duration " + std::to_string(d) + " must be finite and not negative");
}

// Asking again for the same path and property extends the existing track. The reference lasts only
// until another track is added, since the vector may move its elements.
AnimTrack& AnimClip::Track(std::string path, AnimProperty property) {
    for (AnimTrack& t : tracks)
        if (t.path == path && t.property == property) return t;
    tracks.push_back(AnimTrack{std::move(path), property, {}});
    return tracks.back();
}

// The time is not checked against the clip's duration. A key past the end is never reached, but it
// still shapes the segment that the end cuts through.
void AnimClip::AddKey(AnimTrack& track, float time, Vec4 value) {
    CheckTime(time, "animation key");
    auto it = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                               [](float v, const AnimKey& k) { return v < k.time; });
    // A second key at the same time replaces the first rather than making a zero-length step.
    if (it != track.keys.begin() && (it - 1)->time == time) {
        (it - 1)->value = value;
        return;
    }
    track.keys.insert(it, AnimKey{time, value});
}

AnimClip& AnimClip::Position(std::string path, std::initializer_list<Key<Vec3>> keys) {
    AnimTrack& t = Track(std::move(path), AnimProperty::Position);
    for (auto& [time, v] : keys) AddKey(t, time, {v.x, v.y, v.z, 0});
    return *this;
}
AnimClip& AnimClip::Rotation(std::string path, std::initializer_list<Key<Vec3>> keys) {
    AnimTrack& t = Track(std::move(path), AnimProperty::Rotation);
    for (auto& [time, v] : keys) AddKey(t, time, {v.x, v.y, v.z, 0});
    return *this;
}
AnimClip& AnimClip::Scale(std::string path, std::initializer_list<Key<Vec3>> keys) {
    AnimTrack& t = Track(std::move(path), AnimProperty::Scale);
    for (auto& [time, v] : keys) AddKey(t, time, {v.x, v.y, v.z, 0});
    return *this;
}
AnimClip& AnimClip::Active(std::string path, std::initializer_list<Key<bool>> keys) {
    AnimTrack& t = Track(std::move(path), AnimProperty::Active);
    // The controller reads the flag back as x > 0.5.
    for (auto& [time, v] : keys) AddKey(t, time, {v ? 1.0f : 0.0f, 0, 0, 0});
    return *this;
}
AnimClip& AnimClip::Tint(std::string path, std::initializer_list<Key<Color>> keys) {
    AnimTrack& t = Track(std::move(path), AnimProperty::Color);
    for (auto& [time, c] : keys) AddKey(t, time, {c.r, c.g, c.b, c.a});
    return *this;
}

// ---- Graph building -----------------------------------------------------------------------------
AnimGraph::StateBuilder AnimGraph::AddState(std::string name, std::shared_ptr<const AnimClip> clip, bool loop) {
    if (name.empty()) throw std::invalid_argument("animation state needs a name");
    // FindState returns the first match, so a second state of the same name could never be reached
    // by name.
    if (FindState(name) >= 0) throw std::invalid_argument("animation state \"" + name + "\" is defined twice");
    AnimState s;
    s.name = std::move(name);
    s.clip = std::move(clip);
    s.loop = loop;
    states_.push_back(std::move(s));
    if (entry_ < 0) entry_ = 0;
    // The builder keeps an index, not a pointer, because adding another state may move the vector.
    // It also refers to the graph, which must outlive it.
    return StateBuilder(*this, int(states_.size()) - 1);
}

AnimGraph::StateBuilder& AnimGraph::StateBuilder::Event(float time, std::string name) {
    AnimState& s = graph_.states_[size_t(index_)];
    // Runs before the length check because NaN would slip through that comparison. A state without
    // a clip has length 0 and so takes events at time 0 only.
    CheckTime(time, ("event \"" + name + "\" of state \"" + s.name + "\"").c_str());
    // An event past the end of its clip would never fire: an authoring slip worth stopping.
    if (time > s.Duration())
        throw std::invalid_argument("event \"" + name + "\" of state \"" + s.name + "\" at " + std::to_string(time) +
                                    " s is past the clip's end (" + std::to_string(s.Duration()) + " s)");
    // Events at the same time fire in the order they were added, and the controller stops at the
    // first one past its range, so the list must stay sorted.
    auto it = std::upper_bound(s.events.begin(), s.events.end(), time,
                               [](float v, const AnimEvent& e) { return v < e.time; });
    s.events.insert(it, AnimEvent{time, std::move(name)});
    return *this;
}

AnimGraph::StateBuilder& AnimGraph::StateBuilder::Speed(float speed) {
    AnimState& s = graph_.states_[size_t(index_)];
    // Speed 0 is accepted: a clip with length then stands still, though triggers and bools can
    // still lead out of the state.
    if (!std::isfinite(speed) || speed < 0)
        throw std::invalid_argument("speed of animation state \"" + s.name + "\" must be finite and not negative");
    s.speed = speed;
    return *this;
}

int AnimGraph::StateOrThrow(std::string_view name, const char* role) const {
    int i = FindState(name);
    // Storing the -1 would be worse than failing: as a source it equals kAnyState, and the
    // transition would apply everywhere.
    if (i < 0)
        throw std::invalid_argument(std::string("animation transition ") + role + " unknown state \"" +
                                    std::string(name) + "\"");
    return i;
}

AnimGraph::TransitionBuilder AnimGraph::AddTransition(std::string_view from, std::string_view to) {
    AnimTransition t;
    t.from = StateOrThrow(from, "from");
    t.to = StateOrThrow(to, "to");
    // Order of adding is priority: the controller takes the first transition whose conditions all
    // hold.
    transitions_.push_back(std::move(t));
    return TransitionBuilder(*this, int(transitions_.size()) - 1);
}

AnimGraph::TransitionBuilder AnimGraph::AddAnyTransition(std::string_view to) {
    AnimTransition t;
    t.from = AnimTransition::kAnyState;
    t.to = StateOrThrow(to, "to");
    transitions_.push_back(std::move(t));
    return TransitionBuilder(*this, int(transitions_.size()) - 1);
}

void AnimGraph::SetEntry(std::string_view state) {
    int i = FindState(state);
    if (i < 0) throw std::invalid_argument("entry state \"" + std::string(state) + "\" is not in the graph");
    entry_ = i;
}

// Triggers and bools share one list of names, each stored once. New names go at the end because
// controllers map parameters by index and catch up only on the added tail.
int AnimGraph::InternParameter(std::string_view name) {
    if (name.empty()) throw std::invalid_argument("animation parameter needs a name");
    int i = FindParameter(name);
    if (i >= 0) return i;
    parameters_.emplace_back(name);
    return int(parameters_.size()) - 1;
}

AnimGraph::TransitionBuilder& AnimGraph::TransitionBuilder::Trigger(std::string_view name) {
    AnimCondition c;
    c.kind = AnimCondition::Kind::Trigger;
    c.parameter = graph_.InternParameter(name);
    graph_.transitions_[size_t(index_)].conditions.push_back(c);
    return *this;
}

// Waiting for false also holds for a bool that was never set, since controllers start it at false.
AnimGraph::TransitionBuilder& AnimGraph::TransitionBuilder::WhenBool(std::string_view name, bool value) {
    AnimCondition c;
    c.kind = AnimCondition::Kind::Bool;
    c.parameter = graph_.InternParameter(name);
    c.value = value;
    graph_.transitions_[size_t(index_)].conditions.push_back(c);
    return *this;
}

// The parameter stays -1, as this kind never looks one up. On a looping state it holds at the end
// of a pass.
AnimGraph::TransitionBuilder& AnimGraph::TransitionBuilder::AtClipEnd() {
    AnimCondition c;
    c.kind = AnimCondition::Kind::ClipEnd;
    graph_.transitions_[size_t(index_)].conditions.push_back(c);
    return *this;
}

AnimGraph::TransitionBuilder& AnimGraph::TransitionBuilder::AllowSelf(bool on) {
    // Only any-state transitions heed this flag; one authored from a state to itself restarts it
    // regardless.
    graph_.transitions_[size_t(index_)].allowSelf = on;
    return *this;
}

// ---- Reading ---------------------------------------------------------------------------------------
int AnimGraph::FindState(std::string_view name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return int(i);
    return -1;
}

int AnimGraph::FindParameter(std::string_view name) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i] == name) return int(i);
    return -1;
}

}  // namespace engine
