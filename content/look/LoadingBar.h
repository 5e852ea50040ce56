#pragma once
// The loading screen's progress bar: it fills as the first sounds are made and as the
// loading time runs out, and is full as the screen hands over (the panel on its object
// begins to hide). It never runs back.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace content {

class LoadingBar : public engine::Component {
public:
    engine::Ref<engine::Image> fill;

    // Share of the first minute's sounds already made (0..1).
    static float SoundsMadeShare();
    // Where the bar starts (0..1): the page has drawn the same bar while it downloaded the
    // game, and the game's goes on from there instead of running back.
    static void SetHeadStart(float share);

private:
    void OnCreate() override;
    void OnFrame() override;
    void Fill();

    engine::Subscription onHide_;
};

}  // namespace content
