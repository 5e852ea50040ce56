#pragma once
// Plays an AnimGraph on its object. Triggers stay set until a transition consumes them;
// bools hold their value; Play jumps to a state. Playback runs at the scene's frame end
// (after routines, before late-frame hooks), at `speed` times scaled time. Events reach
// every live component of the object through OnAnimEvent as playback crosses them.
//
// A disabled controller is frozen: its pose stays and no time passes. When it comes back
// (enabled again, or its object re-activated) it starts over from the entry state, as the
// usual engines do, unless keepStateOnDisable is set. Triggers pending when it went down
// are dropped; triggers set while it is down, and bools, are kept.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/anim_graph.h"
#include "engine/core/colorable.h"
#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace engine {

class AnimController : public Component {
public:
    // ---- Authored settings ------------------------------------------------------------------
    float speed = 1.0f;              // multiplies playback (the tap boost sets 2); below 0 counts as 0
    bool useUnscaledTime = false;    // play on real time (UI that animates while the game is paused)
    bool keepStateOnDisable = false; // resume where it stopped instead of restarting

    // ---- Graph ----------------------------------------------------------------------------------
    // Starts the graph's entry state. Setting the graph already held does nothing; setting
    // nullptr is ClearGraph. Pending triggers are dropped (they were meant for the old graph).
    void SetGraph(std::shared_ptr<const AnimGraph> graph);
    // Stops playing; the objects keep the last pose they were given.
    void ClearGraph();
    const AnimGraph* Graph() const { return graph_.get(); }

    // ---- Parameters -------------------------------------------------------------------------------
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;  // false when never set

    // ---- Playback ---------------------------------------------------------------------------------
    // Jumps to a state, from its start. An unknown name logs a warning and changes nothing.
    bool Play(std::string_view state);
    std::string_view CurrentState() const;  // "" without a graph
    bool IsInState(std::string_view state) const { return state_ >= 0 && CurrentState() == state; }
    float StateTime() const { return time_; }  // seconds into the current pass of the clip
    float NormalizedTime() const;              // passes completed + fraction of the current one

    // Advances playback by `dt` seconds before speed (the animation system calls it).
    void Advance(float dt);

private:
    struct Param {
        std::string name;
        bool value = false;    // the bool
        bool trigger = false;  // a set trigger
    };
    struct Binding {
        const AnimTrack* track = nullptr;
        Ref<SceneObject> target;
        Ref<Component> colorOwner;  // keeps `colorable` honest
        Colorable* colorable = nullptr;
        size_t cursor = 0;  // the key segment last sampled
        bool look = false;  // changes only the picture (a look-only clip's pose, not its active keys)
        // The last rotation written, as authored and as set: an unchanged angle is not
        // turned into a quaternion again.
        bool rotated = false;
        Vec3 euler;
        Quat rotation;
    };

    void OnEnabled() final;
    void OnDisabled() final;

    void Enter(int state);
    void Bind();
    bool TryTransition(bool atClipEnd);
    bool Holds(const AnimCondition& c, bool atClipEnd) const;
    bool FireEvents(float from, float to, bool includeFrom);
    // Writes the pose at the current time; in a scene nothing draws, only what the game hears.
    void ApplyPose(bool drawn) {
        if (!drawn && allLook_) {
            posedDrawn_ = false;  // the pose is written in full once the scene is drawn
            return;
        }
        WritePose(drawn);
    }
    void WritePose(bool drawn);
    void SyncSlots();
    Param& ParamFor(std::string_view name);
    const Param* FindParam(std::string_view name) const;

    std::shared_ptr<const AnimGraph> graph_;
    std::vector<Param> params_;
    std::vector<int> slots_;  // graph parameter -> index in params_
    std::vector<Binding> bindings_;
    int state_ = -1;
    float time_ = 0;       // within the current pass
    int passes_ = 0;       // completed passes of the current state
    bool passStart_ = true;
    uint32_t serial_ = 0;  // changes whenever a state is entered (the pose must be rewritten)
    uint32_t epoch_ = 0;   // changes when playback is redirected from outside an update
    uint32_t posedSerial_ = ~0u;
    float posedTime_ = -1;
    bool posedDrawn_ = true;  // whether the held pose was written for a drawn scene
    bool allLook_ = false;    // every binding of the state changes only the picture
    bool warnedMissing_ = false;
    bool everLive_ = false;
};

// Runs every live controller at the scene's frame end.
class AnimSystem : public SceneSystem {
public:
    explicit AnimSystem(Scene& scene) : scene_(scene) {}
    void OnFrameEnd() override;
    int Order() const override { return 10; }  // after tweens, before particles

    void Add(AnimController* c);
    void Remove(AnimController* c);
    size_t Count() const;

private:
    Scene& scene_;
    std::vector<AnimController*> live_;
    bool iterating_ = false;
    bool holes_ = false;
};

}  // namespace engine
