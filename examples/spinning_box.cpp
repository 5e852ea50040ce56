// A scene with a mesh and a tween: a lit box turning on its own, and breathing larger and
// smaller with an endless yoyo tween.
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/tween/tween.h"
#include "example_loop.h"

// Turns its object about the up axis, a quarter turn a second.
class Spin : public engine::Component {
    void OnFrame() override {
        node().SetLocalEuler({20, float(time().time) * 90.0f, 0});
    }
};

void Build(engine::Scene& s) {
    // The camera the window draws: tagged as the main one, a little back from the box.
    engine::SceneObject& cam = s.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.node().SetLocalPosition({0, 0, -4});
    cam.Add<engine::Camera>().clearColor = engine::Color::Hex(0x1d2346);
    s.CreateObject("Sun").Add<engine::Light>();

    // The box: a mesh the engine makes, in one lit colour.
    engine::SceneObject& box = s.CreateObject("Box");
    box.Add<engine::MeshRenderer>(engine::meshes::Box({1, 1, 1}), engine::Material{engine::Color::Hex(0xffc93c)});
    box.Add<Spin>();

    // Breathing: up to 1.3 times its size in 0.8 s, then back, for ever.
    engine::Tweens::Scale(box.node(), 1.3f, 0.8f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
}

int main(int argc, char** argv) { return examples::Run(argc, argv, "spinning_box", Build); }
