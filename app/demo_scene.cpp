// The last-resort start scene: a few engine objects that move, so the driver has something
// to run when no game content is registered.
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace app {
namespace {

class Orbiter : public engine::Component {
public:
    float radius = 1.0f;
    int laps = 0;

private:
    void OnFirstFrame() override { StartRoutine(CountLaps()); }
    void OnFrame() override {
        float a = float(time().time);
        node().SetLocalPosition({radius * std::cos(a), 0.0f, radius * std::sin(a)});
    }
    engine::Routine CountLaps() {
        while (true) {
            co_await engine::Wait(2.0f * engine::kPi);
            ++laps;
            engine::Log("demo: lap " + std::to_string(laps));
        }
    }
};

const bool registered = [] {
    engine::Templates::Register("demo", [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        auto& root = s.CreateObject("Demo", parent);
        for (int i = 0; i < 3; ++i) {
            auto& o = s.CreateObject("Orbiter " + std::to_string(i), &root);
            o.Add<Orbiter>().radius = 1.0f + float(i);
        }
        return root;
    });
    return true;
}();

}  // namespace
}  // namespace app
