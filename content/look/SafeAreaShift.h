#pragma once
// Keeps a HUD element that hangs on an edge of the screen clear of a notched phone's cut-outs:
// it moves the element in by the safe-area inset of the edges it is anchored to, and by the
// change only, so whatever else places the element keeps its say.
//
//   look::FitToSafeArea(canvas);   // every element directly under `canvas` that hangs on an edge
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"

namespace content {

class SafeAreaShift : public engine::Component {
private:
    void OnLateFrame() override;

    engine::Vec2 applied_;  // reference pixels moved so far
};

namespace look {
void FitToSafeArea(engine::SceneObject& canvas);
}  // namespace look

}  // namespace content
