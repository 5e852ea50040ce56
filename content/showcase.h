#pragma once
// The engine showcase: a little sports ground with a charger, athletes, a wire with pulses,
// a HUD and the iris transition. The world and the screen UI are built in two files.
namespace engine {
class Scene;
class SceneObject;
class ParticleEmitter;
class Camera;
}  // namespace engine

namespace content {

// What the HUD's buttons act on.
struct ShowcaseTargets {
    engine::SceneObject* athlete = nullptr;   // pops when BUY is pressed
    engine::ParticleEmitter* burst = nullptr; // a puff on its seat
    engine::Camera* turntable = nullptr;      // what the preview card shows
};

// The canvas with the balance pill, the collection button and the three bottom buttons.
engine::SceneObject& BuildShowcaseUi(engine::Scene& scene, engine::SceneObject* parent, const ShowcaseTargets& targets);

}  // namespace content
