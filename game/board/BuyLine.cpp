#include "game/board/BuyLine.h"

#include "engine/anim/anim_controller.h"
#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/particle_emitter.h"
#include "engine/render/text_label.h"
#include "game/audio/Haptics.h"
#include "game/audio/PressShake.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/board/CellManager.h"
#include "game/board/LevelSettings.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PriceText.h"

namespace {
// Line signs take presses until something (the tutorial) says otherwise.
const bool kProcessReset = engine::OnProcessReset([] {
    BuyLine::isClickable = true;
});
}  // namespace

void BuyLine::OnCreate() {
    cellManager = scene().Find<CellManager>();
    if (Text) Text->text = PriceText(Price);
}

void BuyLine::OnFirstFrame() {
    started = true;
    // The authored controller stays disabled until the purchase plays the unlock animation.
    anim = Get<engine::AnimController>();
    particle = FindInChildren<engine::ParticleEmitter>(true);
}

void BuyLine::OnFrame() {
    if (isBuying || !Text) return;
    Text->SetColor(MoneyService::StoredMoney() < Price ? NotAvailable : Available);
}

void BuyLine::OnPointerDown() {
    MoneyService* money = MoneyService::Default();
    // A second press while the unlock animation plays would pay again and unlock again; a
    // press before the level's first frame may be on a line its restore is about to open.
    if (!started || isBuying || !money || !isClickable) return;
    if (money->GetMoney() < Price) {
        PressShake::Refuse(object());
        return;
    }
    SoundEffects::DoSound(scene(), SoundKeys::Buy, 1.0f);
    SoundEffects::DoSound(scene(), SoundKeys::Unlock, 1.0f);
    Haptics::Pulse(Haptics::kPurchase);
    isBuying = true;
    money->SpendMoney(Price);
    if (cellManager) cellManager->ActiveAvailableLine(LineNum - 1);
    if (anim) anim->SetEnabled(true);
    if (particle) particle->Play();
    if (LevelSettings* level = LevelSettings::Default()) level->Checkpoint();
}

void BuyLine::AnimEnd() { object().SetActive(false); }

void BuyLine::OnAnimEvent(std::string_view name) {
    if (name == "AnimEnd") AnimEnd();
}
