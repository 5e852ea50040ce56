/*
 * Places pulses on a polyline from the clock alone: each frame turns the time and a pulse's index
 * into a distance, and that distance into a point on the wire. No progress is stored between
 * frames, so the spacing cannot drift. A missing or zero-length wire leaves the pulses where they
 * are.
 */
#include "content/showcase_pulses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"

namespace content {

float WirePulses::Length() const {
    if (!wire) return 0;
    float len = 0;
    const auto& p = wire->points;
    for (size_t i = 1; i < p.size(); ++i) len += engine::Distance(p[i - 1], p[i]);
    return len;
}

engine::Vec3 WirePulses::PointAt(float d) const {
    if (!wire || wire->points.empty()) return {};
    const auto& p = wire->points;
    for (size_t i = 1; i < p.size(); ++i) {
        float seg = engine::Distance(p[i - 1], p[i]);
        // Doubled points give a segment of length zero, which is skipped to avoid dividing by it.
        if (d <= seg && seg > 0) return engine::Lerp(p[i - 1], p[i], std::max(0.0f, d) / seg);
        d -= seg;
    }
    return p.back();
}

void WirePulses::OnFrame() {
    float len = Length();
    if (len <= 0 || pulses.empty()) return;
    float t = float(time().time);
    for (size_t i = 0; i < pulses.size(); ++i) {
        if (!pulses[i]) continue;
        // Evenly spaced along the wire, each starting over when it reaches the end.
        float d = std::fmod(t * speed + len * float(i) / float(pulses.size()), len);
        // Runs from 0 to 1 over the last 0.8 units. On a wire 5.8 long, d = 5.4 gives 0.5, the
        // peak of the sine, so a pulse of 0.32 swells to 0.512 and is back to 0.32 at the end.
        float arrive = std::clamp((d - (len - 0.8f)) / 0.8f, 0.0f, 1.0f);
        float s = size * (1.0f + 0.6f * std::sin(arrive * engine::kPi));
        engine::Node& n = pulses[i]->node();
        n.SetPosition(PointAt(d) + engine::Vec3(0, lift, 0));
        n.SetLocalScale({s, s, s});
    }
}

}  // namespace content
