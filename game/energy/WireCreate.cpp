#include "game/energy/WireCreate.h"

#include <cmath>
#include <string>

#include "engine/core/guarded.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/line_renderer.h"
#include "game/board/PoolContainer.h"
#include "game/charging/Charger.h"
#include "game/economy/GameData.h"
#include "game/energy/LinesConection.h"

namespace {

// The rotation that turns the up axis onto `dir` (a unit vector, or zero) by the shortest arc.
engine::Quat UpTo(engine::Vec3 dir) {
    const engine::Vec3 up = engine::Vec3::Up();
    if (dir.SqrLength() < 1e-12f) return engine::Quat::Identity();  // a segment of no length
    float d = engine::Dot(up, dir);
    if (d > 0.999999f) return engine::Quat::Identity();
    if (d < -0.999999f) return engine::Quat::AxisAngle(engine::Vec3::Right(), engine::kPi);
    return engine::Quat::AxisAngle(engine::Cross(up, dir), std::acos(d));
}

}  // namespace

float WireCreate::speed() const { return GameData::Default()->WiresSphearSpeed; }
float WireCreate::StepLength(float deltaTime) { return deltaTime * 2.0f * GameData::Default()->WiresSphearSpeed; }

// ---- Set-up ----------------------------------------------------------------------------------
void WireCreate::OnFirstFrame() {
    PulseRunner::Of(scene());  // in place among the scene's systems before any pulse sets off
    charger = scene().Find<Charger>();
    poolContainer = scene().Find<PoolContainer>();

    positions.clear();
    if (lineRenderer) {
        positions = lineRenderer->points;
        // Pulses move in this wire's local space; a polyline authored in world space is
        // brought into it so both kinds of authoring put the spheres on the drawn wire.
        if (lineRenderer->worldSpace)
            for (engine::Vec3& p : positions) p = node().InverseTransformPoint(p);
    }
    CreateCylinders();
    BuildRoutes();
}

void WireCreate::CreateCylinders() {
    if (Cylinder.empty()) return;
    for (size_t i = 0; i + 1 < positions.size(); ++i) {
        engine::Vec3 a = positions[i];
        engine::Vec3 b = positions[i + 1];
        engine::Vec3 ab = b - a;
        engine::SceneObject& segment = scene().Instantiate(Cylinder, &object());
        engine::Node& n = segment.node();
        n.SetLocalPosition((a + b) * 0.5f);
        // The direction is taken in local space and applied as the world up axis: wires are
        // laid out without rotation relative to the world.
        n.SetRotation(UpTo(ab.Normalized()));
        engine::Vec3 scale{cylinderRadius, ab.Length() * 0.5f, cylinderRadius};
        if (i == 1) scale.y += kSecondSegmentExtra;
        n.SetLocalScale(scale);
    }
}

void WireCreate::BuildRoutes() {
    // The tables are fixed; a scene without its LinesConection still routes the same way.
    const LinesConection* tables = LinesConection::linesConection();
    posesLine.clear();
    bool dropped = false;
    auto addRoute = [&](const auto& row) {
        std::vector<int32_t>& route = posesLine.emplace_back();
        for (int32_t point : row) {
            if (point < 0) continue;
            // A point the polyline does not have would put a sphere nowhere; leave it out.
            if (size_t(point) >= positions.size()) {
                dropped = true;
                continue;
            }
            route.push_back(point);
        }
    };
    if (isMainLine) {
        addRoute(tables ? tables->MainLine[0] : LinesConection::kMainLine[0]);
    } else {
        for (const auto& row : tables ? tables->SeatsLine : LinesConection::kSeatsLine) addRoute(row);
    }
    if (dropped)
        engine::LogWarning("wire \"" + object().name + "\" has " + std::to_string(positions.size()) +
                           " points, fewer than its routes need");
}

// ---- Pulses ----------------------------------------------------------------------------------
void WireCreate::ImpulseLine(engine::SceneObject* obj, int32_t num, int32_t seatNum, double energyPerSecond) {
    // The first step runs here and now; a wire that is down makes it and keeps no pulse.
    try {
        if (!obj) {
            if (!poolContainer) return;
            obj = poolContainer->GetFreeElement(object());
        }
        if (seatNum < 0 || size_t(seatNum) >= posesLine.size()) {
            // No such route: the sphere goes straight back to the pool, carrying nothing.
            obj->SetActive(false);
            return;
        }
        const std::vector<int32_t>& route = posesLine[size_t(seatNum)];
        const size_t first = num > 0 ? size_t(num) : 0;
        if (first + 1 >= route.size()) {
            Arrive(*obj, energyPerSecond);
            return;
        }
        const engine::Vec3 start = positions[size_t(route[first])];
        obj->node().SetLocalPosition(start);
        PulseRunner::Pulse pulse{obj, &obj->node(), this, start, positions[size_t(route[first + 1])], seatNum, first,
                                 energyPerSecond, time().frameCount};
        if (Travel(pulse, StepLength(time().deltaTime)) && IsLive() && !IsDestroyed())
            PulseRunner::Of(scene()).Add(std::move(pulse));
    } catch (...) {
        if (IsLive() && !IsDestroyed()) engine::LogException(std::current_exception(), "routine: ", "routine: unknown error");
    }
}

bool WireCreate::Travel(PulseRunner::Pulse& pulse, float length) {
    const std::vector<int32_t>& route = posesLine[size_t(pulse.route)];
    const bool drawn = scene().Drawn();
    while (!pulse.StepTowards(length, drawn)) {
        // On the point: the next segment starts from it exactly, in this same step.
        if (++pulse.point + 1 >= route.size()) {
            pulse.node->SetLocalPosition(pulse.at);  // where the main wire or the pool takes it over
            Arrive(*pulse.sphere, pulse.energy);
            return false;
        }
        pulse.Place(positions[size_t(route[pulse.point])], drawn);
        pulse.target = positions[size_t(route[pulse.point + 1])];
    }
    return true;
}

void WireCreate::Arrive(engine::SceneObject& sphere, double energyPerSecond) {
    if (isMainLine) {
        if (charger) charger->energyCount += energyPerSecond;
        sphere.SetActive(false);
    } else if (MainLine) {
        sphere.SetParent(&MainLine->object(), true);
        MainLine->ImpulseLine(&sphere, LineNum, 0, energyPerSecond);
    } else {
        sphere.SetActive(false);
    }
}

void WireCreate::OnDisabled() {
    if (auto* runner = scene().FindSystem<PulseRunner>()) runner->Drop(*this);
}
