// The code-built board of the board tests (see board_fixture.h).
#include "board_fixture.h"

#include "engine/audio/audio_clip.h"
#include "engine/render/text_label.h"

namespace board_test {

// Registers the test templates once per process.
void RegisterTemplates() {
    static bool done = false;
    if (done) return;
    done = true;
    for (int level = 1; level <= kLevels; ++level) {
        engine::Templates::Register(AthleteTemplate(level), [level](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
            auto& root = s.CreateObject("Athlete L" + std::to_string(level), parent);
            auto& athlete = root.Add<MergedObj>();
            athlete.WalkerLevel = level;
            auto& gen = root.Add<Generator>();
            gen.GeneratorType = level - 1;
            auto& trigger = root.Add<engine::SphereCollider>();
            trigger.isTrigger = true;
            trigger.radius = 0.45f;
            root.Add<engine::Body>();
            athlete.anim = &root.Add<engine::AnimController>();
            auto& spawn = s.CreateObject("SpawnParticle", &root);
            athlete.SpawnParticle = &spawn.Add<engine::ParticleEmitter>();
            auto& popup = s.CreateObject("EnergyWiev", &root);
            popup.Add<engine::TextLabel>();
            popup.SetActive(false);
            gen.EnergyWiev = &popup;
            // The slap hand: destroyed before the first frame unless the promo hand is on.
            auto& hand = s.CreateObject("Hand", &root);
            auto& handScript = hand.Add<HandScript>();
            auto& handAnimObj = s.CreateObject("HandAnim", &hand);
            auto& handAnim = handAnimObj.Add<HandAnim>();
            handAnim.handScript = &handScript;
            handScript.anim = &handAnimObj;
            return root;
        });
    }
    engine::Templates::Register(kSphereTemplate, [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
        auto& root = s.CreateObject("Sphere", parent);
        root.Add<ChargingSphere>();
        return root;
    });
}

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
    const float midX = (shape.seats - 1) * kSeatStep * 0.5f;
    const float midZ = (shape.lines - 1) * kLineStep * 0.5f;
    cam.node().SetPosition({midX, 20, midZ});
    cam.node().SetLocalEuler({90, 0, 0});

    auto& root = s.CreateObject("Level");
    level = &root.Add<LevelSettings>();
    level->isCollection = collection;

    auto& boardObj = s.CreateObject("Board", &root);
    board = &boardObj.Add<CellManager>();
    board->CellsLineAvailable.assign(size_t(shape.lines), false);
    board->CellsLineAvailable[0] = true;
    level->cellManager = board;

    auto& poolObj = s.CreateObject("Pools", &root);
    poolObj.node().SetPosition({-10, 0, -10});
    pools = &poolObj.Add<PoolContainer>();
    for (int l = 1; l <= kLevels; ++l) pools->Templates.push_back(AthleteTemplate(l));
    pools->SphereTemplate = kSphereTemplate;
    pools->autoExpand = autoExpand;
    board->poolContainer = pools;

    for (int i = 0; i < shape.lines; ++i) {
        auto& lineObj = s.CreateObject("Line " + std::to_string(i), &boardObj);
        auto& panel = lineObj.Add<GeneratorPanel>();
        for (int j = 0; j < shape.seats; ++j) {
            auto& seatObj = s.CreateObject("Seat " + std::to_string(i) + "-" + std::to_string(j), &lineObj);
            seatObj.node().SetPosition({j * kSeatStep, 0, i * kLineStep});
            auto& seat = seatObj.Add<GeneratorSeat>();
            seat.SeatNum = j;
            auto& box = seatObj.Add<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {1.0f, 0.2f, 1.0f};
            panel.Seats.push_back(&seat);
            auto& fx = s.CreateObject("MergeParticle", &lineObj);
            panel.particles.push_back(&fx.Add<engine::ParticleEmitter>());
        }
        board->Lines.push_back(&panel);
        if (i > 0) {
            auto& signObj = s.CreateObject("LineSign " + std::to_string(i), &boardObj);
            signObj.node().SetPosition({-2.0f, 0, i * kLineStep});
            auto& sign = signObj.Add<BuyLine>();
            sign.LineNum = i + 1;  // counted from 1: the second line is number 2
            sign.Price = size_t(i - 1) < shape.signPrices.size() ? shape.signPrices[size_t(i - 1)] : 1000;
            sign.Text = &signObj.Add<engine::TextLabel>();
            auto& signBox = signObj.Add<engine::BoxCollider>();
            signBox.size = {1.0f, 0.5f, 1.0f};
            auto& signAnim = signObj.Add<engine::AnimController>();
            signAnim.SetEnabled(false);
            auto& burst = s.CreateObject("SignParticle", &signObj);
            burst.Add<engine::ParticleEmitter>();
            board->buyLines.push_back(&sign);
        }
    }
    return root;
}

}  // namespace board_test
