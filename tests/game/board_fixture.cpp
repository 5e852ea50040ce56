// The code-built board of the board tests (see board_fixture.h).
#include "board_fixture.h"

#include "engine/audio/audio_clip.h"

namespace board_test {

// Supplies the out-of-line parts of the board fixture: a sound library with silent clips, and a
// scene holding the services, a camera and the test level. MakeLevel runs while the scene is being
// built and leaves the fixture's raw pointers set for the tests, until CloseScene resets them.
std::shared_ptr<SoundHolder> MakeSounds(std::initializer_list<const char*> keys) {
    auto holder = std::make_shared<SoundHolder>();
    for (const char* key : keys) {
        SoundHolder::SoundPack pack;
        pack.key = key;
        pack.sounds.push_back({engine::AudioClip::FromInt16(key, 8000, 1, std::vector<int16_t>(80, 0)), 1.0f});
        holder->soundPacks.push_back(std::move(pack));
    }
    holder->Init();
    return holder;
}

engine::SceneObject& BoardTest::MakeLevel(engine::Scene& s) {
    auto& services = s.CreateObject("Services");
    services.Add<MoneyService>();
    services.Add<PriceService>();
    tutorial = &services.Add<Tutorial>();

    auto& cam = s.CreateObject("Camera");
    cam.tag = "MainCamera";
    auto& camera = cam.Add<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 10.0f;
    const engine::Vec3 middle =
        shape.firstSeat + (shape.seatStep * float(shape.seats - 1) + shape.lineStep * float(shape.lines - 1)) * 0.5f;
    cam.node().SetPosition(middle + engine::Vec3{0, 20, 0});
    cam.node().SetLocalEuler({90, 0, 0});

    const test_level::Level built = test_level::Build(s, nullptr, shape);
    level = built.settings;
    // Set before the first frame, because the board restore runs then.
    level->isCollection = collection;
    board = built.board;
    pools = built.pools;
    return *built.root;
}

}  // namespace board_test
