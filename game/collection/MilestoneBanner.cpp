#include "game/collection/MilestoneBanner.h"

#include <algorithm>

#include "engine/anim/anim_controller.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_group.h"
#include "engine/ui/ui_text.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundKeys.h"
#include "game/charging/Charger.h"
#include "game/collection/Collections.h"
#include "game/collection/NewCar.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"

namespace {
// The pop at the start and the fade at the end of a banner's time.
constexpr float kPopTime = 0.3f;
constexpr float kFadeTime = 0.4f;

std::string NameAt(const std::vector<std::string>& names, int32_t i) {
    return i >= 0 && size_t(i) < names.size() ? names[size_t(i)] : std::string();
}
}  // namespace

std::string_view MilestoneBanner::KindName(Kind kind) {
    switch (kind) {
        case Kind::Shelf: return "shelf";
        case Kind::Location: return "location";
        case Kind::CarLevel: return "carLevel";
    }
    return "";
}

void MilestoneBanner::OnFirstFrame() {
    if (Banner) {
        group_ = Banner->Get<engine::UiGroup>();
        Banner->SetActive(false);
    }
}

void MilestoneBanner::ShelfComplete(int32_t shelf) {
    std::string name = NameAt(GameData::Default()->CollectionsNames, shelf);
    if (name.empty()) name = "SHELF " + std::to_string(shelf + 1);
    Queue({Kind::Shelf, "SHELF COMPLETE!", std::move(name), SoundKeys::ShelfComplete, 2.5f});
}

bool MilestoneBanner::PlayIsOn() {
    if (!charger_) return false;
    if (!newCar_) newCar_ = scene().Find<NewCar>();
    if (const NewCar* reveal = newCar_.get()) {
        const engine::AnimController* transit = reveal->Transit.get();
        if (transit && transit->Graph() && !transit->IsInState("Opened")) return false;
        if (reveal->UICanvas && reveal->UICanvas->ActiveInScene()) return false;
    }
    return true;
}

bool MilestoneBanner::OnItsScreen(Kind kind) {
    if (kind == Kind::Shelf) return scene().Find<Collections>() != nullptr;
    return PlayIsOn();
}

void MilestoneBanner::Watch() {
    // The charger is looked for only when the one known has gone with its level.
    const bool known = charger_ && charger_->object().ActiveInScene();
    Charger* charger = known ? charger_.get() : scene().Find<Charger>();
    if (!charger) {
        charger_ = nullptr;
        return;
    }
    if (!known) {
        // A location was loaded: the one the store says the game is at.
        charger_ = charger;
        const int32_t location = GameStore::ReadInt(PrefKeys::LocationLevel);
        if (greetedLocation_ >= 0 && location > greetedLocation_) {
            const std::string name = NameAt(GameData::Default()->LocationsNames, location);
            if (!name.empty()) Queue({Kind::Location, "WELCOME TO", name, SoundKeys::NewLocation, 2.0f});
        }
        greetedLocation_ = location;
    }
    // A car level counts once the next car is charging: the player has sent the full one.
    const int32_t level = charger->CarLevel;
    const bool hasModel = level >= 0 && size_t(level) < GameData::Default()->DevicesTemplates.size();
    if (announcedCarLevel_ < 0 || level < announcedCarLevel_) {
        announcedCarLevel_ = level;
    } else if (level > announcedCarLevel_ && !charger->EndCharging && PlayIsOn()) {
        announcedCarLevel_ = level;
        if (hasModel) Queue({Kind::CarLevel, "LEVEL UP!", "CAR LEVEL " + std::to_string(level + 1), SoundKeys::NewCar, 1.0f});
    }
}

void MilestoneBanner::Queue(Pending p) { queue_.push_back(std::move(p)); }

void MilestoneBanner::Show(const Pending& p) {
    if (Caption) Caption->text = p.caption;
    if (Title) Title->text = p.title;
    last_ = Shown{p.kind, p.title};
    showingKind_ = p.kind;
    showing_ = ShowTime;
    shownFor_ = 0;
    if (Banner) Banner->SetActive(true);
    SoundEffects::DoSound(scene(), p.sound, p.soundTime);
}

void MilestoneBanner::Hide() {
    showing_ = 0;
    if (Banner) Banner->SetActive(false);
}

void MilestoneBanner::OnFrame() {
    if (!GameData::Default() || !GameStore::InUse()) return;
    Watch();
    if (showing_ > 0) {
        const float dt = time().deltaTime;
        showing_ -= dt;
        shownFor_ += dt;
        if (showing_ <= 0 || !OnItsScreen(showingKind_)) {
            Hide();
        } else if (Banner) {
            // Pops in past its size and settles; fades out at the end.
            const float t = std::min(shownFor_ / kPopTime, 1.0f);
            const float s = t < 0.6f ? 0.6f + 0.75f * t : 1.05f - 0.125f * (t - 0.6f);
            Banner->node().SetLocalScale({s, s, 1});
            if (group_) group_->alpha = std::clamp(showing_ / kFadeTime, 0.0f, 1.0f);
        }
    }
    // The next one, on its own screen; one whose screen has gone is dropped.
    while (showing_ <= 0 && !queue_.empty()) {
        if (OnItsScreen(queue_.front().kind)) {
            Show(queue_.front());
            queue_.pop_front();
        } else if (queue_.front().kind == Kind::Shelf) {
            queue_.pop_front();
        } else {
            break;  // play comes back: a greeting waits for the iris to open
        }
    }
}
