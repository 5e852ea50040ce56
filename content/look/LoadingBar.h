#pragma once
// The loading screen's progress bar: it fills as the first sounds are made and as the
// loading time runs out, and is full by the time the screen hands over. It never runs back.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/graphic.h"

namespace content {

class LoadingBar : public engine::Component {
public:
    engine::Ref<engine::Image> fill;

    // Share of the first minute's sounds already made (0..1).
    static float SoundsMadeShare();

private:
    void OnFrame() override;
    void OnDisabled() override;
};

}  // namespace content
