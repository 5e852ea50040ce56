#include "test_level.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text_label.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/ChargingSphere.h"
#include "game/board/EnergyWievScript.h"
#include "game/board/Generator.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/HandAnim.h"
#include "game/board/HandScript.h"
#include "game/board/LevelSettings.h"
#include "game/board/MergedObj.h"
#include "game/board/PoolContainer.h"

namespace test_level {

std::string AthleteTemplate(int level) { return "test_athlete_" + std::to_string(level); }

namespace {

engine::SceneObject& MakeAthlete(engine::Scene& s, engine::SceneObject* parent, int level) {
    auto& root = s.CreateObject("Athlete L" + std::to_string(level), parent);
    auto& athlete = root.Add<MergedObj>();
    athlete.WalkerLevel = level;
    auto& gen = root.Add<Generator>();
    // Levels count from 1 and generator types from 0, so a level 3 athlete gets type 2.
    gen.GeneratorType = level - 1;
    auto& trigger = root.Add<engine::SphereCollider>();
    trigger.isTrigger = true;
    trigger.radius = 0.45f;
    root.Add<engine::Body>();
    athlete.anim = &root.Add<engine::AnimController>();
    auto& spawn = s.CreateObject("SpawnParticle", &root);
    athlete.SpawnParticle = &spawn.Add<engine::ParticleEmitter>();
    auto& popup = s.CreateObject("Popup", &root);
    popup.Add<EnergyWievScript>();
    s.CreateObject("Label", &popup).Add<engine::TextLabel>();
    popup.SetActive(false);
    gen.EnergyWiev = &popup;
    // The slap hand: destroyed before the first frame unless the promo hand is on.
    auto& hand = s.CreateObject("Hand", &root);
    auto& handScript = hand.Add<HandScript>();
    auto& handAnimObj = s.CreateObject("HandAnim", &hand);
    // The two sides of the hand refer to each other, so both objects must exist before either link
    // is set.
    handAnimObj.Add<HandAnim>().handScript = &handScript;
    handScript.anim = &handAnimObj;
    return root;
}

// Expects line to be 1 or more and the calls to come in rising order: each one appends to the
// board's signs, so line i lands at index i - 1. The position is in world space.
void MakeSign(engine::Scene& s, engine::SceneObject& parent, CellManager& board, int line, engine::Vec3 at,
              uint64_t price) {
    auto& signObj = s.CreateObject("LineSign " + std::to_string(line), &parent);
    signObj.node().SetPosition(at);
    auto& sign = signObj.Add<BuyLine>();
    sign.LineNum = line + 1;  // counted from 1: the second line is number 2
    sign.Price = price;
    sign.Text = &signObj.Add<engine::TextLabel>();
    signObj.Add<engine::BoxCollider>().size = {1.0f, 0.5f, 1.0f};
    signObj.Add<engine::AnimController>().SetEnabled(false);
    s.CreateObject("SignParticle", &signObj).Add<engine::ParticleEmitter>();
    board.buyLines.push_back(&sign);
}

}  // namespace

void RegisterTemplates() {
    // The initialiser of a static local runs on the first call alone, so later Builds register
    // nothing again.
    static const bool once = [] {
        for (int level = 1; level <= kLevels; ++level)
            engine::Templates::Register(AthleteTemplate(level),
                                        [level](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
                                            // The level is captured by value, since the loop
                                            // variable is gone when the factory runs.
                                            return MakeAthlete(s, parent, level);
                                        });
        engine::Templates::Register(kSphereTemplate, [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
            auto& root = s.CreateObject("Sphere", parent);
            root.Add<ChargingSphere>();
            return root;
        });
        engine::Templates::Register(kCylinderTemplate, [](engine::Scene& s, engine::SceneObject* parent) -> engine::SceneObject& {
            return s.CreateObject("Segment", parent);
        });
        return true;
    }();
    (void)once;
}

Level Build(engine::Scene& s, engine::SceneObject* parent, const Shape& shape) {
    RegisterTemplates();
    Level out;
    out.root = &s.CreateObject("Level", parent);
    out.settings = &out.root->Add<LevelSettings>();

    auto& boardObj = s.CreateObject("Board", out.root);
    out.board = &boardObj.Add<CellManager>();
    out.board->CellsLineAvailable.assign(size_t(shape.lines), false);
    if (shape.lines > 0) out.board->CellsLineAvailable[0] = true;
    out.settings->cellManager = out.board;

    auto& poolObj = s.CreateObject("Pools", out.root);
    poolObj.node().SetPosition(shape.poolAt);
    out.pools = &poolObj.Add<PoolContainer>();
    // Registration stops at kLevels, so a shape asking for more than 6 levels would name templates
    // that RegisterTemplates does not add.
    for (int l = 1; l <= shape.levels; ++l) out.pools->Templates.push_back(AthleteTemplate(l));
    out.pools->SphereTemplate = kSphereTemplate;
    out.pools->Count = shape.poolCount;
    out.pools->autoExpand = shape.autoExpand;
    out.board->poolContainer = out.pools;

    for (int i = 0; i < shape.lines; ++i) {
        const engine::Vec3 lineAt = shape.firstSeat + shape.lineStep * float(i);
        auto& lineObj = s.CreateObject("Line " + std::to_string(i), &boardObj);
        lineObj.node().SetPosition(lineAt);
        auto& panel = lineObj.Add<GeneratorPanel>();
        for (int j = 0; j < shape.seats; ++j) {
            auto& seatObj = s.CreateObject("Seat " + std::to_string(i) + "-" + std::to_string(j), &lineObj);
            // Local to the line object, so the seats move with their line; by default seat 3 is at
            // x = 3 * 1.5 = 4.5.
            seatObj.node().SetLocalPosition(shape.seatStep * float(j));
            auto& seat = seatObj.Add<GeneratorSeat>();
            seat.SeatNum = j;
            auto& box = seatObj.Add<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {1.0f, 0.2f, 1.0f};
            panel.Seats.push_back(&seat);
            // The effect hangs on the line, not on the seat, but is pushed in step with it, so
            // particles[j] goes with Seats[j].
            auto& fx = s.CreateObject("MergeParticle", &lineObj);
            panel.particles.push_back(&fx.Add<engine::ParticleEmitter>());
        }
        out.board->Lines.push_back(&panel);
        if (i > 0) {
            const size_t k = size_t(i - 1);
            MakeSign(s, boardObj, *out.board, i, lineAt - shape.seatStep.Normalized() * 2.0f,
                     k < shape.signPrices.size() ? shape.signPrices[k] : 1000);
        }
    }
    return out;
}

}  // namespace test_level
