/*
 * Keeps the buy button's label and look in step with the stored price and balance, and carries out
 * the purchase on a press. The price is cached in `price`: enabling, the first frame and each
 * press read it again, while OnFrame compares the balance with the cached value. OnFrame only
 * changes the look and blocks nothing, so PressButton repeats the money and seat checks itself.
 */
#include "game/board/BuyWalker.h"

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/audio/Haptics.h"
#include "game/audio/PressShake.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/board/CellManager.h"
#include "game/board/LessonSignals.h"
#include "game/board/LevelSettings.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/economy/PriceText.h"

namespace {

uint64_t StoredAthletePrice() {
    return PriceService::StoredPrice(BuyWalker::Name1, BuyWalker::Name2, PriceService::kAthlete);
}

bool TutorialRunning() { return GameStore::ReadInt(PrefKeys::Tutorial) == 0; }

}  // namespace

void BuyWalker::ShowPrice() {
    if (Text) Text->text = PriceText(price);
}

void BuyWalker::OnEnabled() {
    price = StoredAthletePrice();
    ShowPrice();
}

void BuyWalker::OnFirstFrame() {
    group = Get<engine::UiGroup>();
    price = StoredAthletePrice();
    ShowPrice();
    cellManager = scene().Find<CellManager>();
}

void BuyWalker::OnFrame() {
    if (!cellManager) cellManager = scene().Find<CellManager>();
    auto look = [&](float alpha, engine::Color colour) {
        if (group) group->alpha = alpha;
        if (Text) Text->SetColor(colour);
    };
    // Money is tested first: a short balance shows red even on a full board.
    if (MoneyService::StoredMoney() < price) {
        look(0.7f, {1, 0, 0, 1});
        return;
    }
    // A board not found yet does not dim the button; PressButton still refuses without one.
    if (cellManager && !cellManager->GetFreeCell()) {
        look(0.7f, {1, 1, 1, 1});
        return;
    }
    look(1.0f, {1, 1, 1, 1});
    // Raised again in every frame that allows a purchase, so listeners must bear repeats.
    if (TutorialRunning()) LessonSignals::CanBuy().Invoke();
}

void BuyWalker::PressButton() {
    price = StoredAthletePrice();  // the press's one read; a purchase knows the next price
    MoneyService* money = MoneyService::Default();
    PriceService* prices = PriceService::Default();
    if (!cellManager) cellManager = scene().Find<CellManager>();
    if (money && prices && cellManager && money->GetMoney() >= price && cellManager->GetFreeCell()) {
        SoundEffects::DoSound(scene(), SoundKeys::Buy, 1.0f);
        Haptics::Pulse(Haptics::kPurchase);
        if (TutorialRunning()) TutorialChange();
        // The next line overwrites `price`, so the amount to charge is kept first: at a price of
        // 100, SpendMoney takes 100, not the raised price.
        const uint64_t paid = price;
        price = prices->RaisePrice(paid, factor, Name1, Name2, Name3);
        money->SpendMoney(paid);
        cellManager->AddNewGenerator();
        // Comes after the price, money and board changes, so that one save covers them all.
        if (LevelSettings* level = LevelSettings::Default()) level->Checkpoint();
    } else {
        // Short of money or of a free seat: the press is heard, and refused.
        PressShake::Refuse(object());
    }
    ShowPrice();
}

void BuyWalker::TutorialChange() { LessonSignals::Bought().Invoke(); }
