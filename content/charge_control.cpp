// The dealer, the charge-complete control and the reveal stand-ins (see charge_control.h).
//
//   DeviceDealer         DeviceDealer; DeviceEntrance, DeviceExit
//   ClickManager         the tap boost
//   ChargeControl        DeviceControlButton, AnimController (the charge display), press box
//     Bar                the battery: shell, tip, the fill (grows from the left end)
//     ChargeText         "1.5K/2K"
//     SendText           "TAP TO SEND", shown while the car is full
//     ChargeEndMoney     the burst that goes off when the car is full (hides itself)
#include "content/charge_control.h"

#include <algorithm>
#include <memory>
#include <string>

#include "content/builder_names.h"
#include "content/look/build.h"
#include "content/look/palette.h"
#include "content/look/particle_presets.h"
#include "content/templates.h"
#include "engine/anim/anim_controller.h"
#include "engine/anim/anim_graph.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text_label.h"
#include "game/charging/Charger.h"
#include "game/charging/ChargingEndMoney.h"
#include "game/charging/ClickManager.h"
#include "game/charging/Device.h"
#include "game/charging/DeviceControlButton.h"
#include "game/charging/DeviceDealer.h"

namespace content {
namespace {

// Charger-relative: where cars appear and where they drive off to, and the control's height.
constexpr Vec3 kEntranceOffset{-7.5f, 0.15f, 0};
constexpr Vec3 kExitOffset{7.5f, 0.15f, 0};
constexpr Vec3 kControlOffset{0, 2.35f, -0.2f};
constexpr float kBarWidth = 2.2f;
constexpr float kBarHeight = 0.56f;

// The presentation states, one graph for every control: charging, a pulse per transfer, the
// complete state (pop in, then bounce), and "sent" once the player has pressed it.
std::shared_ptr<const engine::AnimGraph> ControlGraph() {
    static const auto graph = [] {
        auto idle = std::make_shared<engine::AnimClip>(1.0f);
        idle->Scale("", {{0, {1, 1, 1}}});
        idle->Active("Bar/Shine", {{0, false}});
        idle->Active("SendText", {{0, false}});
        auto pulse = std::make_shared<engine::AnimClip>(0.22f);
        pulse->Scale("", {{0, {1, 1, 1}}, {0.08f, {1.06f, 1.1f, 1.06f}}, {0.22f, {1, 1, 1}}});
        auto popIn = std::make_shared<engine::AnimClip>(0.35f);
        popIn->Scale("", {{0, {1, 1, 1}}, {0.14f, {1.3f, 1.3f, 1.3f}}, {0.35f, {1.12f, 1.12f, 1.12f}}});
        popIn->Active("Bar/Shine", {{0, false}});
        popIn->Active("SendText", {{0, true}});
        popIn->Active("ChargeEndMoney", {{0, true}});
        auto bounce = std::make_shared<engine::AnimClip>(0.8f);
        bounce->Scale("", {{0, {1.12f, 1.12f, 1.12f}}, {0.4f, {1.22f, 1.22f, 1.22f}}, {0.8f, {1.12f, 1.12f, 1.12f}}});
        bounce->Position("", {{0, kControlOffset}, {0.4f, kControlOffset + Vec3(0, 0.22f, 0)}, {0.8f, kControlOffset}});
        // A shine sweeps across the full battery on every bounce.
        const float edge = kBarWidth * 0.5f - 0.1f;
        bounce->Active("Bar/Shine", {{0, true}, {0.42f, false}});
        bounce->Position("Bar/Shine", {{0, {-edge, 0, -0.11f}}, {0.4f, {edge, 0, -0.11f}}, {0.8f, {edge, 0, -0.11f}}});
        bounce->Active("SendText", {{0, true}});
        auto sent = std::make_shared<engine::AnimClip>(0.3f);
        sent->Scale("", {{0, {1.12f, 1.12f, 1.12f}}, {0.3f, {0.9f, 0.9f, 0.9f}}});
        sent->Position("", {{0, kControlOffset}});
        sent->Active("Bar/Shine", {{0, false}});
        sent->Active("SendText", {{0, false}});

        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Charging", idle, true);
        g->AddState("Pulse", pulse).Event(0.22f, "AnimEnd");
        // Entering the complete state ends any pulse that was still running.
        g->AddState("CompleteIn", popIn).Event(0, "AnimEnd");
        g->AddState("Complete", bounce, true);
        g->AddState("Sent", sent, true);
        g->AddTransition("Charging", "Pulse").Trigger("isPulse");
        g->AddTransition("Pulse", "Charging").AtClipEnd();
        g->AddAnyTransition("CompleteIn").Trigger("ChargingStartEnd");
        g->AddTransition("CompleteIn", "Complete").AtClipEnd();
        g->AddTransition("CompleteIn", "Sent").Trigger("Send");
        g->AddTransition("Complete", "Sent").Trigger("Send");
        for (const char* from : {"CompleteIn", "Complete", "Sent"})
            g->AddTransition(from, "Charging").Trigger("ChargingEndEnd");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// The effect that goes off when the car is full: a short gold burst that hides its object.
std::shared_ptr<const engine::AnimGraph> BurstGraph() {
    static const auto graph = [] {
        auto clip = std::make_shared<engine::AnimClip>(0.9f);
        clip->Scale("", {{0, {1, 1, 1}}});
        auto g = std::make_shared<engine::AnimGraph>();
        g->AddState("Burst", clip).Event(0.9f, "AnimEnd");
        return std::shared_ptr<const engine::AnimGraph>(std::move(g));
    }();
    return graph;
}

// What the control shows: the fill follows the charge of the car in slot 0; full, the bar
// turns gold and glows until the next car is on its way.
class ChargeControlLook : public engine::Component {
public:
    engine::Ref<Charger> charger;
    engine::Ref<SceneObject> fill;
    engine::Ref<engine::MeshRenderer> fillRenderer;
    engine::Ref<engine::AnimController> anim;

private:
    void OnFrame() override {
        if (!charger || !fill) return;
        const auto& slots = charger->AttachedDevices;
        const Device* car = slots.empty() ? nullptr : slots.front().get();
        float share = 0;
        if (car && car->Capacity() > 0) share = float(double(car->CurrentCharge) / double(car->Capacity()));
        share = std::clamp(share, 0.0f, 1.0f);
        fill->node().SetLocalScale({std::max(share, 0.001f), 1, 1});
        const bool full = anim && (anim->IsInState("CompleteIn") || anim->IsInState("Complete"));
        if (fillRenderer && !fillRenderer->materials.empty()) {
            engine::Material& m = fillRenderer->materials[0];
            m.color = full ? look::kFull : look::kCharging;
            // Full, a deep glowing gold, so the shine that sweeps over it stands out.
            m.emissive = full ? look::kFullGlow.WithAlpha(0.45f) : look::kChargingGlow;
        }
    }
};

// The control's binding: a press while it shows the complete state sends the car off, once.
class ChargeControlPress : public engine::Component {
public:
    engine::Ref<DeviceControlButton> control;
    engine::Ref<Charger> charger;
    engine::Ref<engine::AnimController> anim;

private:
    void OnPointerDown() override {
        if (!control || !charger || !anim || !charger->EndCharging) return;
        if (!anim->IsInState("CompleteIn") && !anim->IsInState("Complete")) return;
        // Out of the complete look at once, so a second press cannot ask for a second car.
        anim->Play("Sent");
        control->NextDevice();
    }
};

}  // namespace

DeviceDealer& BuildDeviceDealer(Scene& s, SceneObject& level, Charger& charger) {
    SceneObject& obj = look::Empty(s, level, "DeviceDealer");
    auto& dealer = obj.Add<DeviceDealer>();
    const Vec3 at = charger.node().Position();
    SceneObject& entrance = s.CreateObject("DeviceEntrance", &obj);
    entrance.node().SetPosition(at + kEntranceOffset);
    SceneObject& exit = s.CreateObject("DeviceExit", &obj);
    exit.node().SetPosition(at + kExitOffset);
    dealer.TargetCharger = &charger;
    dealer.TargetDevicesCount = 1;
    dealer.DeviceEntrance = &entrance;
    dealer.DeviceExit = &exit;
    charger.Dealer = &dealer;
    return dealer;
}

void BuildStationControls(Scene& s, SceneObject& level, Charger& charger) {
    DeviceDealer& dealer = BuildDeviceDealer(s, level, charger);
    BuildChargeControl(s, charger.object(), charger, dealer);
    look::Empty(s, level, "ClickManager").Add<ClickManager>().Charger = &charger;
}

DeviceControlButton& BuildChargeControl(Scene& s, SceneObject& station, Charger& charger, DeviceDealer& dealer) {
    SceneObject& root = look::Empty(s, station, "ChargeControl", kControlOffset, {50, 0, 0});

    SceneObject& bar = look::Empty(s, root, "Bar");
    look::Part(s, bar, "Shell", meshes::RoundedBox({kBarWidth + 0.16f, kBarHeight + 0.16f, 0.16f}, 0.1f), look::Lit(look::kInk));
    look::Part(s, bar, "Tip", meshes::RoundedBox({0.12f, 0.26f, 0.12f}, 0.04f), look::Lit(look::kInk),
               {kBarWidth * 0.5f + 0.13f, 0, 0});
    look::Part(s, bar, "Well", meshes::Box({kBarWidth, kBarHeight, 0.02f}), look::Flat(look::kFitting), {0, 0, -0.08f});
    SceneObject& fill = look::Empty(s, bar, "Fill", {-kBarWidth * 0.5f, 0, -0.095f});
    SceneObject& fillBar = look::Part(s, fill, "Level", meshes::Box({kBarWidth, kBarHeight, 0.02f}),
                                      look::Glow(look::kCharging, look::kChargingGlow), {kBarWidth * 0.5f, 0, 0});
    fill.node().SetLocalScale({0.001f, 1, 1});
    SceneObject& shine = look::Part(s, bar, "Shine", meshes::Box({0.2f, kBarHeight, 0.01f}),
                                    look::Glow(Color::White(), Color::White().WithAlpha(0.9f)), {0, 0, -0.11f}, {0, 0, -18});
    shine.SetActive(false);

    SceneObject& textObj = look::Empty(s, root, "ChargeText", {0, 0, -0.14f});
    auto& text = textObj.Add<engine::TextLabel>("0/0");
    text.size = 0.42f;
    text.billboard = false;
    text.outline = 0.12f;
    SceneObject& send = look::Empty(s, root, "SendText", {0, 0.62f, -0.1f});
    auto& sendText = send.Add<engine::TextLabel>("TAP TO SEND");
    sendText.size = 0.36f;
    sendText.billboard = false;
    sendText.color = look::kFull;
    sendText.outline = 0.14f;
    send.SetActive(false);

    SceneObject& burst = look::Empty(s, root, "ChargeEndMoney", {0, 0.2f, -0.2f});
    burst.Add<engine::ParticleEmitter>(64).Use(look::Tinted(look::kChargeComplete, look::kFull));
    burst.Add<engine::AnimController>().SetGraph(BurstGraph());
    burst.Add<ChargingEndMoney>();
    burst.SetActive(false);

    auto& box = root.Add<engine::BoxCollider>();
    box.size = {kBarWidth + 0.6f, kBarHeight + 1.0f, 0.6f};
    box.center = {0, 0.25f, 0};
    auto& anim = root.Add<engine::AnimController>();
    anim.SetGraph(ControlGraph());
    auto& control = root.Add<DeviceControlButton>();
    control.Text3 = &text;
    control.AttachedDealer = &dealer;
    control.Charger = &charger;
    charger.ChargingText = &anim;
    dealer.Button = &control;

    auto& press = root.Add<ChargeControlPress>();
    press.control = &control;
    press.charger = &charger;
    press.anim = &anim;
    auto& lookComp = root.Add<ChargeControlLook>();
    lookComp.charger = &charger;
    lookComp.fill = &fill;
    lookComp.fillRenderer = fillBar.Get<engine::MeshRenderer>();
    lookComp.anim = &anim;
    return control;
}

}  // namespace content
