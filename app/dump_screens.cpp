/*
 * Adds UI state, panel phases, camera and tutorial to the ui object its caller has begun. Keys are
 * set one by one, so texts stored there earlier stay. Where a manager or camera is absent, a
 * fallback value is written or the key is left out.
 */
#include "app/dump_screens.h"

#include <string>

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_text.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/ui/CameraSystem.h"
#include "game/ui/Panel.h"
#include "game/ui/Tutorial.h"
#include "game/ui/UIManager.h"

namespace app {
namespace {

JsonValue Tutorial() {
    // The leading :: reaches the game's class, which this function's own name hides here.
    const ::Tutorial* t = ::Tutorial::Default();
    JsonValue banner = nullptr;
    if (t && t->Text && t->Text->object().ActiveInScene()) banner = t->Text->text;
    std::string anim;
    // The animator is static, so it is tested apart from t; while unset, "anim" is an empty
    // string.
    if (::Tutorial::anim) anim = std::string(::Tutorial::anim->CurrentState());
    return {{"stored", GameStore::InUse() ? GameStore::ReadInt(PrefKeys::Tutorial) : 0},
            {"buyNum", ::Tutorial::BuyNum},
            {"isBuyAvailable", t && t->isBuyAvailable},
            {"isMergeAvailabe", t && t->isMergeAvailabe},
            {"anim", anim},
            {"banner", banner}};
}

}  // namespace

void WriteScreens(engine::Scene& scene, JsonValue& ui) {
    const auto* manager = TW::UI::Main::UIManager::Default();
    ui["state"] = std::string(TW::UI::Main::UIStateName(manager ? manager->CurentState() : TW::UI::Main::UIState::Start));

    JsonValue panels = JsonValue::Object();
    // A panel someone switched off directly (the new-car reveal hides the game's screens) is
    // hidden, whatever its own fade last said.
    for (const auto* p : scene.FindAll<TW::UI::Main::Panel>(true)) {
        const auto phase = p->object().ActiveInScene() ? p->CurrentPhase() : TW::UI::Main::Panel::Phase::Hidden;
        // Keyed by object name, so of two panels sharing a name the one found later wins.
        panels[p->object().name] = std::string(TW::UI::Main::Panel::PhaseName(phase));
    }
    ui["panels"] = std::move(panels);

    JsonValue camera = JsonValue::Object();
    // With no camera system or main camera, its key is left out, not set to null.
    if (const auto* cs = TW::UI::Camera::CameraSystem::Default())
        camera["state"] = std::string(TW::UI::Camera::CameraStateName(cs->CurentState()));
    if (const engine::Camera* cam = engine::Camera::Main(scene)) camera["fov"] = cam->fieldOfView;
    ui["camera"] = std::move(camera);

    ui["tutorial"] = Tutorial();
}

}  // namespace app
