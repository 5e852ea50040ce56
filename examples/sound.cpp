// A sound: a bell-like ding made in code, played at every tap or press of space.
#include "engine/audio/audio_source.h"
#include "engine/audio/synth.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "example_loop.h"

// Plays its source again whenever the pointer goes down or space is pressed.
class Ding : public engine::Component {
public:
    engine::AudioSource* source = nullptr;

private:
    void OnFrame() override {
        const engine::InputSystem& input = engine::Input::Of(scene());
        if (input.PointerDown() || input.KeyDown(engine::Key::Space)) source->Play();
    }
};

// Two sine partials struck at once and dying away: the clip is made once, at start.
std::shared_ptr<const engine::AudioClip> MakeDing() {
    namespace synth = engine::synth;
    synth::Buffer b(44100, 0.6f);
    for (float ratio : {1.0f, 2.76f}) {
        synth::Tone t;
        t.freq = 1046.5f * ratio;  // C6 and a bell's inharmonic partial
        t.Hit(0.002f, 0.5f / ratio);
        t.gain = 1.0f / ratio;
        synth::Render(t, b, 0);
    }
    b.NormalizePeak(synth::DbToGain(-6));
    return b.ToClip("Ding");
}

void Build(engine::Scene& s) {
    engine::SceneObject& cam = s.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.Add<engine::Camera>().clearColor = engine::Color::Hex(0x3a86ff);

    engine::SceneObject& bell = s.CreateObject("Bell");
    auto& source = bell.Add<engine::AudioSource>();
    source.clip = MakeDing();
    bell.Add<Ding>().source = &source;
}

int main(int argc, char** argv) { return examples::Run(argc, argv, "sound", Build); }
