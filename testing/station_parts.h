#pragma once
// Pieces of a code-built charging station: a count of the pulses in flight (the charge tests
// and the game benchmark), and the bare athletes, sphere and wire segment the benchmark's
// station clones (the tests clone the test level's, test_level.h). No test framework here,
// so that a benchmark can include it too.
#include <string>
#include <string_view>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_label.h"
#include "game/board/ChargingSphere.h"
#include "game/board/EnergyWievScript.h"
#include "game/board/Generator.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"

namespace station_parts {

// Registers a pulse sphere (`sphere`), a bare wire segment (`cylinder`) and athletes of levels
// 1 to `levels` (named by `athlete(level)`). An athlete of level N has GeneratorType N - 1 and
// a hidden popup "Popup" holding a label, as the authored athletes do.
template <class AthleteName>
void RegisterTemplates(std::string_view sphere, std::string_view cylinder, int levels, AthleteName athlete) {
    engine::Templates::Register(std::string(sphere), [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        auto& o = s.CreateObject("Sphere", parent);
        o.Add<ChargingSphere>();
        return o;
    });
    engine::Templates::Register(std::string(cylinder), [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        return s.CreateObject("Segment", parent);
    });
    for (int level = 1; level <= levels; ++level)
        engine::Templates::Register(
            athlete(level), [level](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
                auto& o = s.CreateObject("Athlete", parent);
                o.Add<MergedObj>().WalkerLevel = level;
                auto& g = o.Add<Generator>();
                g.GeneratorType = level - 1;
                auto& popup = s.CreateObject("Popup", &o);
                popup.Add<EnergyWievScript>();
                s.CreateObject("Label", &popup).Add<engine::TextLabel>();
                popup.SetActive(false);
                g.EnergyWiev = popup;
                return o;
            });
}

// Spheres handed out and not yet back in their pool: a sphere flies exactly while it is active.
inline int SpheresInFlight(const PoolContainer& pool) {
    int n = 0;
    PoolMono<ChargingSphere>& spheres = *pool.SpherePool();
    for (size_t i = 0; i < spheres.Size(); ++i)
        if (spheres.At(i)->object().ActiveInScene()) ++n;
    return n;
}

}  // namespace station_parts
