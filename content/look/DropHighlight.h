#pragma once
// While the player carries an athlete, a glowing ring marks where it would land: under the
// athlete of the same level it would merge with, else under the free seat it would move to,
// the same candidates, in the same order, that the drop itself acts on. Nothing shows for a
// press that has not started to carry the athlete.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}
class CellManager;
class PoolContainer;

namespace content {

class DropHighlight : public engine::Component {
public:
    engine::Ref<CellManager> board;
    engine::Ref<PoolContainer> pools;
    // The ring; shown and moved under the candidate.
    engine::Ref<engine::SceneObject> Ring;

    // What the ring marks now (null when hidden); for tests.
    const engine::SceneObject* Target() const { return target.get(); }

private:
    void OnLateFrame() override;
    void Show(engine::SceneObject* at);

    engine::Ref<engine::SceneObject> target;
};

}  // namespace content
