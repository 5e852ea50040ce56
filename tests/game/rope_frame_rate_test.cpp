// The location's two ropes (the station's cable and the festoon over the plaza) at the frame
// rates a slow phone or a busy tab gives: every segment stays within 5 % of its rest length
// while the car comes in with the plug and a pole is carried about.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/energy/Point.h"
#include "game/energy/Rope.h"
#include "game_scene_fixture.h"

namespace {

using engine::Vec3;

class RopeFrameRates : public GameSceneTest {
protected:
    Rope* Named(const std::string& name) {
        for (Rope* r : scene->FindAll<Rope>())
            if (r->object().name == name) return r;
        return nullptr;
    }
};

TEST_F(RopeFrameRates, EverySegmentHoldsItsLengthAtAnyFrameRate) {
    for (int fps : {60, 20, 5, 2}) {
        SCOPED_TRACE(std::to_string(fps) + " frames a second");
        BuildGame();
        Rope* cable = Named("StationCable");
        Rope* festoon = Named("Festoon");
        ASSERT_TRUE(cable && festoon);
        const float frame = 1.0f / float(fps);
        float worstCable = 0, worstFestoon = 0;
        // Ten seconds of game time (a frame longer than the longest the clock allows counts as
        // that). The first car drives in and the plug travels to its socket
        // (faster than the cable can follow at any rate), so the cable counts from the third
        // second, once the plug is in. From the fourth second the festoon's left pole is
        // carried a quarter of a metre to the side and back, at a quarter of a metre a second.
        Point* pole = festoon->points.front().get();
        const Vec3 poleHome = pole->position();
        for (float t = 0; t < 10.0f; t += std::min(frame, engine::Time{}.maximumDeltaTime)) {
            const float carried = t - 4.0f;
            if (carried >= 0 && carried <= 2.0f) pole->position(poleHome + Vec3(0.25f * std::min(carried, 2.0f - carried), 0, 0));
            scene->Step(frame);
            if (t >= 3.0f) worstCable = std::max(worstCable, cable->Stretch());
            worstFestoon = std::max(worstFestoon, festoon->Stretch());
        }
        EXPECT_LT(worstCable, 0.05f);
        EXPECT_LT(worstFestoon, 0.05f);
        scene->Clear();
        scene.reset();
    }
}

}  // namespace
