#pragma once
// Authored animation data. A clip is a set of keyframed tracks on node properties of an
// object or its descendants; a graph is a set of states (each playing one clip) joined by
// transitions on triggers, bools and clip end, with timed events. content/ builds these
// in code once and shares them between every controller that plays them:
//
//   auto pop = std::make_shared<engine::AnimClip>(0.4f);
//   pop->Scale("", {{0, {0, 0, 0}}, {0.25f, {1.2f, 1.2f, 1.2f}}, {0.4f, {1, 1, 1}}});
//   auto graph = std::make_shared<engine::AnimGraph>();
//   graph->AddState("Idle", idle, /*loop=*/true);
//   graph->AddState("Pop", pop).Event(0.4f, "SpawnAnimEnd");
//   graph->AddAnyTransition("Pop").Trigger("isMerged");
//   graph->AddTransition("Pop", "Idle").AtClipEnd();
//
// Malformed data (a key at a negative time, a transition to an unknown state) throws
// std::invalid_argument at build time, naming what is wrong.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// ---- Clips --------------------------------------------------------------------------------
enum class AnimProperty : uint8_t {
    Position,  // local position
    Rotation,  // local rotation as euler degrees (interpolated per angle, so 0 -> 360 spins)
    Scale,     // local scale
    Active,    // the object's own active flag; steps, never blends
    Color,     // through engine::Colorable on the target object
};

struct AnimKey {
    float time = 0;
    Vec4 value;  // xyz for vectors, rgba for colours, x > 0.5 for the active flag
};

struct AnimTrack {
    std::string path;  // "" is the controller's own object; "Body/Head" a descendant
    AnimProperty property = AnimProperty::Position;
    std::vector<AnimKey> keys;  // sorted by time

    // Linear between keys (the active flag steps); holds the first and last value outside.
    Vec4 Sample(float time) const;
    // The same, starting the key search from `cursor` (kept by the caller between samples of
    // one playback) and leaving it at the segment found.
    Vec4 Sample(float time, size_t& cursor) const;
};

class AnimClip {
public:
    explicit AnimClip(float duration = 0);

    float duration = 0;  // seconds; a clip whose keys run longer is cut at its duration
    std::vector<AnimTrack> tracks;
    // Its positions, rotations, scales and colours only change how things look: nothing but
    // the picture reads them, so a scene that is not drawn does not pose them. Its active
    // keys and its state's events still play there.
    bool lookOnly = false;

    // ---- Building (keys may come in any order) ----------------------------------------------
    // One key as a builder writes it: plain data, so a list of them is laid out as constants
    // rather than built pair by pair.
    template <class V>
    struct Key {
        float time;
        V value;
    };
    AnimTrack& Track(std::string path, AnimProperty property);
    AnimClip& Position(std::string path, std::initializer_list<Key<Vec3>> keys);
    AnimClip& Rotation(std::string path, std::initializer_list<Key<Vec3>> eulerKeys);
    AnimClip& Scale(std::string path, std::initializer_list<Key<Vec3>> keys);
    AnimClip& Active(std::string path, std::initializer_list<Key<bool>> keys);
    AnimClip& Tint(std::string path, std::initializer_list<Key<Color>> keys);
    static void AddKey(AnimTrack& track, float time, Vec4 value);
};

// ---- Graphs ---------------------------------------------------------------------------------
struct AnimEvent {
    float time = 0;  // clip seconds
    std::string name;
};

struct AnimState {
    std::string name;
    std::shared_ptr<const AnimClip> clip;  // may be empty: a state that poses nothing
    bool loop = false;
    float speed = 1.0f;               // multiplies the controller's speed in this state
    std::vector<AnimEvent> events;    // sorted by time

    float Duration() const { return clip ? clip->duration : 0.0f; }
};

struct AnimCondition {
    enum class Kind : uint8_t { Trigger, Bool, ClipEnd };
    Kind kind = Kind::ClipEnd;
    int parameter = -1;  // index into AnimGraph::Parameters() for triggers and bools
    bool value = true;   // the bool's wanted value
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = 0;
    std::vector<AnimCondition> conditions;  // all must hold; none means "at once"
    bool allowSelf = false;                 // an any-state transition may restart its own target
};

class AnimGraph {
public:
    // Chained building of one state: graph.AddState(...).Event(0.4f, "AnimEnd").
    class StateBuilder {
    public:
        StateBuilder(AnimGraph& g, int index) : graph_(g), index_(index) {}
        StateBuilder& Event(float time, std::string name);
        StateBuilder& Speed(float speed);
        int index() const { return index_; }

    private:
        AnimGraph& graph_;
        int index_;
    };
    // Chained conditions of one transition: graph.AddTransition("A", "B").Trigger("go").
    class TransitionBuilder {
    public:
        TransitionBuilder(AnimGraph& g, int index) : graph_(g), index_(index) {}
        TransitionBuilder& Trigger(std::string_view name);
        TransitionBuilder& WhenBool(std::string_view name, bool value);
        TransitionBuilder& AtClipEnd();
        TransitionBuilder& AllowSelf(bool on = true);

    private:
        AnimGraph& graph_;
        int index_;
    };

    // ---- Building ---------------------------------------------------------------------------
    // The first state added is the entry state unless SetEntry names another.
    StateBuilder AddState(std::string name, std::shared_ptr<const AnimClip> clip, bool loop = false);
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyTransition(std::string_view to);
    void SetEntry(std::string_view state);

    // ---- Reading ------------------------------------------------------------------------------
    int FindState(std::string_view name) const;      // -1 when absent
    int FindParameter(std::string_view name) const;  // -1 when absent
    int Entry() const { return entry_; }
    const std::vector<AnimState>& States() const { return states_; }
    const AnimState& State(int i) const { return states_[size_t(i)]; }
    const std::vector<AnimTransition>& Transitions() const { return transitions_; }
    // Every trigger and bool name the transitions test, in first-use order.
    const std::vector<std::string>& Parameters() const { return parameters_; }

private:
    int StateOrThrow(std::string_view name, const char* role) const;
    int InternParameter(std::string_view name);

    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
    std::vector<std::string> parameters_;
    int entry_ = -1;
};

}  // namespace engine
