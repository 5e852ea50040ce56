#pragma once
// The loop every example shares: a window when the build has one (a headless run when it has
// not, or with --headless), one scene, and frames until the window closes or --frames N
// have run (--screenshot FILE writes the last of them as a PNG). An example builds its scene
// and hands it over:
//
//     int main(int argc, char** argv) { return examples::Run(argc, argv, "Title", Build); }
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/platform/headless.h"
#ifdef VOLTMERGE_HAS_WINDOW
#include "engine/audio/backends/openal.h"
#include "engine/platform/glfw_platform.h"
#endif

namespace examples {

inline int Run(int argc, char** argv, const char* title, void (*build)(engine::Scene&)) {
    int frames = -1;  // until the window closes
    bool headless = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::atoi(argv[++i]);
        if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc) screenshot = argv[++i];
        if (!std::strcmp(argv[i], "--headless")) headless = true;
    }
    std::unique_ptr<engine::Platform> platform;
#ifdef VOLTMERGE_HAS_WINDOW
    if (!headless) {
        engine::Audio::SetBackend(engine::MakeOpenALBackend());
        platform = engine::MakeWindowPlatform(540, 960);
    }
#endif
    if (!platform) platform = std::make_unique<engine::HeadlessPlatform>();
    std::string error;
    if (!platform->Init(error)) {
        std::cerr << title << ": " << error << "\n";
        return 1;
    }

    engine::Scene scene;
    build(scene);
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        engine::PlatformEvents events;
        const float dt = platform->Poll(events);
        if (events.quitRequested) break;
        // What the platform saw: the surface's size, then the pointer and the space key.
        engine::Screen::width = events.width;
        engine::Screen::height = events.height;
        auto& input = engine::Input::Of(scene);
        for (int i = 0; i < events.changeCount; ++i)
            input.SetPointer(events.changes[i].position, events.changes[i].held, events.pointerIsTouch);
        input.SetPointer(events.pointer, events.pointerHeld, events.pointerIsTouch);
        input.SetKey(engine::Key::Space, events.spaceHeld);
        scene.Step(dt);
        platform->Present(scene);
    }
    int status = 0;
    if (!screenshot.empty() && !platform->Screenshot(screenshot, error)) {
        std::cerr << title << ": " << error << "\n";
        status = 1;
    }
    scene.Clear();
    engine::Audio::SetBackend(nullptr);
    return status;
}

}  // namespace examples
