// The showcase's HUD on the 1080 x 1920 reference canvas: the balance pill, the collection
// button, and the BUY button between the two upgrade buttons. BUY plays the "Buy" sound,
// pops the athlete, puffs particles on its seat and takes the price off the balance.
#include <memory>
#include <string>

#include "content/showcase.h"
#include "content/look/hud.h"
#include "content/sounds/sound_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/particle_emitter.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui.h"

namespace content {
namespace {

using engine::Color;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using look::Element;
using look::Label;
using look::Panel;

constexpr Color kPanel = Color::Hex(0x1d2346, 0.72f);

// A square button with an icon and a price under it.
SceneObject& IconButton(Scene& s, SceneObject& parent, const char* name, Vec2 pos, Color c, const char* icon,
                        const char* price) {
    // The anchor is the middle of the canvas's bottom edge, so pos is an offset from there and the
    // two upgrade buttons mirror each other at x = -360 and 360.
    SceneObject& b = Element(s, parent, name, {0.5f, 0}, pos, {230, 230});
    Panel(b, c, 56);
    b.Add<engine::Button>();
    SceneObject& ic = Element(s, b, "Icon", {0.5f, 0.5f}, {0, 28}, {150, 150});
    Panel(ic, Color::Clear(), 0, icon, Color::White());
    // The icon covers much of the button, so it is taken out of hit testing and presses land on
    // the button's own panel.
    ic.Get<engine::Image>()->raycastTarget = false;
    Label(s, b, "Price", price, 50, {0, -70}, {220, 70});
    return b;
}

// Each target may be null. Without a turntable the preview card is left out, and the BUY handler
// checks the athlete and the emitter before using them.
SceneObject& BuildUi(Scene& s, SceneObject* parent, const ShowcaseTargets& targets) {
    SceneObject& canvas = s.CreateObject("Canvas", parent);
    canvas.Add<engine::Canvas>();

    // Top centre: the balance.
    SceneObject& pill = Element(s, canvas, "Balance", {0.5f, 1}, {0, -120}, {520, 130});
    Panel(pill, kPanel, 65).raycastTarget = false;
    SceneObject& coin = Element(s, pill, "Coin", {0, 0.5f}, {72, 0}, {110, 110});
    Panel(coin, Color::Clear(), 0, "coin", Color::Hex(0xffc83d)).raycastTarget = false;
    auto& balance = Label(s, pill, "BalanceLabel", "1.25K", 76, {40, 0}, {360, 110});

    // Top left: a card with the next car turning on its turntable.
    if (targets.turntable) {
        SceneObject& card = Element(s, canvas, "NextCar", {0, 1}, {40, -60}, {200, 200});
        Panel(card, Color::Hex(0xffffff, 0.95f), 36).raycastTarget = false;
        // The view is square like the camera's 256 by 256 texture, so the picture is not
        // stretched, and it leaves a border of 12 inside the card.
        SceneObject& view = Element(s, card, "View", {0.5f, 0.5f}, {0, 0}, {176, 176});
        auto& raw = view.Add<engine::RawImage>();
        raw.camera = targets.turntable;
        raw.raycastTarget = false;
    }

    // Top right: the collection.
    SceneObject& coll = Element(s, canvas, "CollectionButton", {1, 1}, {-110, -120}, {140, 140});
    Panel(coll, Color::Hex(0xffffff, 0.92f), 40, "trophy", Color::Hex(0xf5b400));
    coll.Add<engine::Button>();

    // Bottom: a soft panel behind the three buttons.
    SceneObject& bar = Element(s, canvas, "ButtonBar", {0.5f, 0}, {0, 170}, {1020, 340});
    Panel(bar, Color::Hex(0xffffff, 0.35f), 70).raycastTarget = false;

    IconButton(s, canvas, "UpgradeSpeedButton", {-360, 50}, Color::Hex(0x8a6cff), "bolt", "250");
    SceneObject& income = IconButton(s, canvas, "UpgradeMoneyButton", {360, 50}, Color::Hex(0x27c2b0), "arrowUp", "5K");
    // Too dear for now: greyed, with its price in red.
    income.Get<engine::Button>()->interactable = false;
    // The lookup depends on the name IconButton gives its label, and the result is used without a
    // check, so the two names must change together.
    income.FindChild("Price")->Get<engine::UiText>()->color = Color::Hex(0xff4d5e);

    SceneObject& buy = Element(s, canvas, "BuyButton", {0.5f, 0}, {0, 40}, {400, 290});
    Panel(buy, Color::Hex(0xff9f1c), 70);
    SceneObject& buyIcon = Element(s, buy, "Icon", {0.5f, 0.5f}, {0, 52}, {140, 140});
    Panel(buyIcon, Color::Clear(), 0, "athlete", Color::White()).raycastTarget = false;
    Label(s, buy, "BuyText", "BUY", 64, {0, -40}, {360, 80});
    Label(s, buy, "BuyPrice", "100", 46, {0, -100}, {360, 60}, Color::Hex(0xfff3c4));
    auto& button = buy.Add<engine::Button>();
    auto& sound = buy.Add<engine::AudioSource>();
    auto buySounds = SynthesizeSoundPack("Buy");
    // With an empty pack the source is left without a clip; otherwise the first sound of the pack
    // is used for every press.
    if (!buySounds.empty()) sound.clip = buySounds.front();

    // A hand that nods at BUY until it is pressed.
    SceneObject& hand = Element(s, canvas, "Hint", {0.5f, 0}, {150, 250}, {150, 150});
    Panel(hand, Color::Clear(), 0, "hand", Color::Hex(0xffffff, 0.95f)).raycastTarget = false;
    hand.node().SetLocalEuler({0, 0, 20});
    // The target is relative to where the hand was laid out, so moving the hand moves its nod too.
    // Yoyo runs the 0.6 second move backwards on every other loop, making a full nod 1.2 seconds.
    engine::Tweens::MoveLocal(hand.node(), hand.node().LocalPosition() + engine::Vec3(-30, -40, 0), 0.6f)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetEase(engine::Ease::InOutSine);

    // The handler runs long after this function has returned, so it captures these references by
    // value and tests each one on every press, rather than holding references to locals.
    engine::Ref<engine::UiText> balanceRef(&balance);
    engine::Ref<engine::AudioSource> soundRef(&sound);
    engine::Ref<SceneObject> athlete(targets.athlete), handRef(&hand);
    engine::Ref<engine::ParticleEmitter> burst(targets.burst);
    // The balance starts at the 1.25K shown on the label. It lives behind a shared pointer because
    // the lambda's own captures are const, while the number must change between presses.
    auto money = std::make_shared<int>(1250);
    button.onClick.Subscribe([=] {
        if (soundRef) soundRef->Play();
        if (handRef) handRef->SetActive(false);
        if (burst) burst->Play();
        if (athlete) {
            engine::Node& n = athlete->node();
            // Ends a pop still in progress and resets the scale, so quick presses do not leave two
            // sequences driving the same node. This relies on SetTarget below, which ties the new
            // sequence to the athlete.
            engine::Tweens::KillAll(*athlete);
            n.SetLocalScale({1, 1, 1});
            engine::Tweens::NewSequence(athlete->scene())
                .Append(engine::Tweens::Scale(n, 1.3f, 0.12f).SetEase(engine::Ease::OutQuad))
                .Append(engine::Tweens::Scale(n, 1.0f, 0.35f).SetEase(engine::Ease::OutBack))
                .SetTarget(*athlete);
        }
        *money = *money >= 100 ? *money - 100 : 1250;
        // Each press has taken 100 by now, and a balance under 100 has gone back to 1250: twelve
        // presses lead from 1250 down to 50, and the thirteenth starts again.
        if (balanceRef) {
            char buf[16];
            // From 1000 up the number is shown in thousands with two decimals, so 1150 reads
            // 1.15K, while 950 is printed as it is.
            if (*money >= 1000) std::snprintf(buf, sizeof buf, "%.2fK", *money / 1000.0);
            else std::snprintf(buf, sizeof buf, "%d", *money);
            balanceRef->text = buf;
        }
    }).Detach();
    return canvas;
}

}  // namespace

// The one function here with external linkage, through which the world builder reaches the HUD.
SceneObject& BuildShowcaseUi(Scene& scene, SceneObject* parent, const ShowcaseTargets& targets) {
    return BuildUi(scene, parent, targets);
}

}  // namespace content
