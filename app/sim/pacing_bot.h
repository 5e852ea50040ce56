#pragma once
// Player bots: the real game, headless, played through the same input a finger gives. Two
// players, with the choices of two kinds of player:
//   both
//   - buy an athlete whenever the balance covers the price and a seat is free;
//   - merge an equal pair as soon as there is one: press the athlete, leave it, carry it
//     over its partner and let go;
//   - send a full car a moment after it is full by pressing the charge control;
//   - tap the open ground at a steady rhythm, or not at all;
//   - when a location comes up, look at it for a moment before touching anything, and
//     answer a panel that waits for them (a claim, an OK) after a look;
//   the first-session player (Player::NoUpgrades)
//   - buys no upgrades;
//   - unlocks the next line when the board is full and the sign is affordable;
//   the spender (Player::Spender), who spends what they have
//   - buys the cheaper upgrade when the board is full (the tap speed only while it can
//     still go down);
//   - unlocks the next line when the sign is affordable and nothing else is.
// It writes down when each moment of the session came (game time, so a run repeats
// exactly), and at every frame whether it had anything to do (pacing_engagement.h turns
// that into figures). Either player may instead only look in now and then (checkInEvery):
// then it does all there is to do and puts the phone away. Header-only and free of the
// benchmark library: the pacing tool, the pacing test and the simulator (app/sim) play it.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "app/sim/pacing_engagement.h"
#include "app/wiring.h"
#include "content/gamedata_loader.h"
#include "engine/anim/anim_controller.h"
#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/screen.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/board/BuyLine.h"
#include "game/board/BuyWalker.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/charging/Charger.h"
#include "game/charging/Device.h"
#include "game/collection/NewCar.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"
#include "game/economy/StoredUpgrades.h"
#include "game/upgrades/UpgradeEnergySpeed.h"
#include "game/upgrades/UpgradeMoney.h"

namespace pacing {

enum class Player {
    NoUpgrades,  // the first session's player: athletes and lines only
    Spender,     // spends what they have: athletes, then upgrades on a full board, then lines
};

inline const char* PlayerName(Player p) { return p == Player::Spender ? "spender" : "no upgrades"; }

struct Policy {
    Player player = Player::NoUpgrades;
    // Taps on the open ground per second while the bot has nothing else to do (0: none).
    double tapsPerSecond = 0;
    // How long after a car is full the bot sends it.
    double sendDelay = 1.5;
    // Game seconds to play at most.
    double horizon = 40 * 60;
    // The run ends once the next location is on screen.
    bool stopAtLocationChange = true;
    // Frame step of the run. The game runs on 1/60 s frames like the driver.
    float frame = 1.0f / 60.0f;
    // Stop once the car level has reached this (0: play to the location change).
    int stopAtCarLevel = 0;
    // Upgrades: 1 buys them (on a full board, the cheaper), 0 never, -1 as the player does.
    int upgrades = -1;
    // Looks in only every this many game seconds (0: always there), and leaves once nothing
    // has been left to do for kStay seconds.
    double checkInEvery = 0;
    // The seed of the game's random numbers (0: the game's own).
    uint64_t seed = 0;
    // Called after every frame, for whatever else a tool wants to watch.
    std::function<void(engine::Scene&)> onFrame;

    bool BuysUpgrades() const { return upgrades < 0 ? player == Player::Spender : upgrades == 1; }
};

// The balance and all money earned so far, once a game minute.
struct MoneyAt {
    double time;
    uint64_t balance;
    uint64_t earned;
};

struct CarFull {
    double time;    // when the charger found it full
    int carLevel;   // its car level
    double charge;  // game seconds it charged: from standing on the charger to full
};

// What happened when, in game seconds from the launch.
struct Timeline {
    uint64_t startBalance = 0;
    uint64_t firstPrice = 0;
    std::vector<double> purchases;
    double firstMergePossible = -1;
    std::vector<double> merges;
    // Carries that were meant to merge a pair and did not (the finger missed).
    int missedMerges = 0;
    std::vector<double> unlocks;
    // Upgrades bought: tap speed and income.
    std::vector<double> speedUpgrades, incomeUpgrades;
    std::vector<CarFull> cars;
    // carLevelUps[k]: the car level rose to k + 1.
    std::vector<double> carLevelUps;
    // The next location is on screen.
    double firstLocationChange = -1;
    // locations[k]: location k + 1 came on screen.
    std::vector<double> locations;
    // Every frame: whether the player had anything to do, and the board.
    std::vector<Moment> moments;
    double end = 0;
    int frames = 0;
    int taps = 0;
    std::vector<MoneyAt> money;  // at the end of each game minute
    uint64_t earned = 0;         // every rise of the balance, from the launch to the end
    int maxAthleteLevel = 0;

    double SecondPurchaseGap() const { return purchases.size() >= 2 ? purchases[1] - purchases[0] : -1; }
    double FirstFullCar() const { return cars.empty() ? -1 : cars.front().time; }
    double FirstNewCarLevel() const { return carLevelUps.empty() ? -1 : carLevelUps.front(); }
    // Time from the previous full car (or the launch) to each full car.
    std::vector<double> Gaps() const {
        std::vector<double> g;
        for (size_t i = 0; i < cars.size(); ++i) g.push_back(cars[i].time - (i ? cars[i - 1].time : 0.0));
        return g;
    }
    // The same gaps, by the car level of the car that was full.
    std::map<int, std::vector<double>> GapsByLevel() const {
        std::map<int, std::vector<double>> out;
        std::vector<double> g = Gaps();
        for (size_t i = 0; i < cars.size(); ++i) out[cars[i].carLevel].push_back(g[i]);
        return out;
    }
    // The rhythm of a car level: the median gap of its cars (-1 when none was full).
    double MedianGap(int level) const {
        auto by = GapsByLevel();
        auto it = by.find(level);
        if (it == by.end()) return -1;
        std::vector<double> g = it->second;
        std::sort(g.begin(), g.end());
        const size_t n = g.size();
        return n % 2 ? g[n / 2] : 0.5 * (g[n / 2 - 1] + g[n / 2]);
    }
};

// ---- The targets of the first session (game seconds) ---------------------------------------------
// A car of one level always holds the same charge and the board's output never falls, so
// within a car level each car comes a little sooner than the one before. What the player
// should feel is the other way round: the game never speeds up from one car level to the
// next. So each car level's rhythm (its median gap) is a little slower than the level
// before's, and the first car of a new level takes longer than the last car of the old one.
struct Window {
    double lo, hi;
    bool Holds(double v) const { return v >= lo && v <= hi; }
};
inline constexpr double kFirstPurchaseBy = 0.1;            // at once
inline constexpr Window kSecondPurchaseGap{4.5, 7.5};      // about 6 s after the first
inline constexpr double kFirstMergePossibleBy = 20;        // within 20 s
inline constexpr Window kFirstFullCar{50, 70};             // about a minute
inline constexpr Window kLevelSlowdown{1.0, 1.6};          // median gap, level to level
inline constexpr Window kFirstNewCarLevel{180, 300};       // 3-5 minutes
inline constexpr Window kFirstLocationChange{900, 1800};   // 15-30 minutes
// The car levels of the first location.
inline constexpr int kFirstLocationCarLevels = 5;

// The targets above as one record, so that a targets file can stand in for them.
struct PacingTargets {
    uint64_t startBalance = 200, firstPrice = 100;
    double firstPurchaseBy = kFirstPurchaseBy;
    Window secondPurchaseGap = kSecondPurchaseGap;
    double firstMergePossibleBy = kFirstMergePossibleBy;
    Window firstFullCar = kFirstFullCar;
    Window levelSlowdown = kLevelSlowdown;
    int levels = kFirstLocationCarLevels;  // the car levels the slowdown is held over
    Window firstNewCarLevel = kFirstNewCarLevel;
    Window firstLocationChange = kFirstLocationChange;
};

// Each car level of the first location has a median gap a little longer than the level
// before's, and its first car comes after the last car of the level before.
inline bool RhythmHolds(const Timeline& t, const PacingTargets& targets = {}) {
    auto by = t.GapsByLevel();
    for (int level = 1; level < targets.levels; ++level) {
        const double before = t.MedianGap(level - 1), now = t.MedianGap(level);
        if (before <= 0 || now < 0 || !targets.levelSlowdown.Holds(now / before)) return false;
        if (!(by[level].front() > by[level - 1].back())) return false;
    }
    return true;
}

inline bool FirstPurchaseHolds(const Timeline& t, const PacingTargets& targets = {}) {
    const double at = t.purchases.empty() ? -1 : t.purchases[0];
    return at >= 0 && at <= targets.firstPurchaseBy && t.startBalance == targets.startBalance &&
           t.firstPrice == targets.firstPrice;
}

inline bool FirstMergeHolds(const Timeline& t, const PacingTargets& targets = {}) {
    return t.firstMergePossible >= 0 && t.firstMergePossible <= targets.firstMergePossibleBy;
}

// The misses of a session against the targets of the first session, one sentence each;
// empty when it meets them all.
inline std::vector<std::string> PacingMisses(const Timeline& t, const PacingTargets& targets = {}) {
    std::vector<std::string> misses;
    auto miss = [&](bool met, const char* what, double v) {
        if (met) return;
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s (%.1f s)", what, v);
        misses.push_back(buf);
    };
    miss(FirstPurchaseHolds(t, targets), "the first purchase is not possible at once with the start balance and price",
         t.purchases.empty() ? -1 : t.purchases[0]);
    miss(targets.secondPurchaseGap.Holds(t.SecondPurchaseGap()), "the second purchase is not about 6 s after the first",
         t.SecondPurchaseGap());
    miss(FirstMergeHolds(t, targets), "the first merge is not possible soon enough", t.firstMergePossible);
    miss(targets.firstFullCar.Holds(t.FirstFullCar()), "the first car is not full after about a minute",
         t.FirstFullCar());
    miss(RhythmHolds(t, targets), "the car levels of the first location do not each come a little slower", -1);
    miss(targets.firstNewCarLevel.Holds(t.FirstNewCarLevel()), "the first new car level is out of its window",
         t.FirstNewCarLevel());
    miss(targets.firstLocationChange.Holds(t.firstLocationChange), "the first location change is out of its window",
         t.firstLocationChange);
    return misses;
}

// A point on the grass at the left edge of the default headless screen (540 x 960): a tap
// there lands on nothing but the ground.
inline constexpr engine::Vec2 kOpenGround{15, 450};

class Bot {
public:
    // `config`: a gamedata.json text to play with instead of the built-in one.
    // `data`: a configuration loaded and checked by the caller (null: the built-in one).
    explicit Bot(Policy policy, std::shared_ptr<GameData> data = nullptr) : policy_(policy) {
        data_ = data ? std::move(data) : content::LoadEmbeddedGameData();
        content::UseGameData(data_);
        backend_ = std::make_shared<engine::MemoryPrefBackend>();
        app::Options options;
        options.headless = true;
        options.step = policy.frame;
        session_ = std::make_unique<app::Session>(backend_, options);
        if (policy.seed) engine::Random::Seed(policy.seed);
        events_.pointerIsTouch = true;
    }
    ~Bot() {
        session_.reset();
        content::UseGameData(content::LoadEmbeddedGameData());
    }

    Timeline Play() {
        Frame();  // the level restores, the first car comes in
        line_.startBalance = MoneyService::StoredMoney();
        line_.firstPrice = Price();
        double nextTap = 0, nextLook = 0, leaveAt = 0;
        bool present = true;
        while (Now() < policy_.horizon && !(policy_.stopAtLocationChange && line_.firstLocationChange >= 0)) {
            if (policy_.stopAtCarLevel > 0 && int(line_.carLevelUps.size()) >= policy_.stopAtCarLevel) break;
            if (policy_.checkInEvery > 0 && !present && Now() >= nextLook) {
                present = true;
                leaveAt = Now() + kStay;
            }
            // The iris of a transition takes every press: the player waits for it to open.
            // Behind the reveal's panel only the panel's own button answers.
            if (present && !Settling() && !Transiting() &&
                (TryAcknowledge() ||
                 (!RevealShown() && (TrySendCar() || TryMerge() || TryBuy() || TryUpgrade() || TryUnlock())))) {
                leaveAt = Now() + kStay;
                continue;
            }
            if (policy_.checkInEvery > 0 && present && Now() >= leaveAt) {
                present = false;
                nextLook = Now() + policy_.checkInEvery;
            }
            if (present && policy_.tapsPerSecond > 0 && Now() >= nextTap) {
                Tap(kOpenGround);
                ++line_.taps;
                nextTap = Now() + 1.0 / policy_.tapsPerSecond;
                continue;
            }
            Frame();
        }
        line_.end = Now();
        return line_;
    }

    engine::Scene& scene() { return session_->scene(); }

private:
    // ---- Frames and the finger ------------------------------------------------------------------
    double Now() { return scene().time().time; }

    void Frame(float step = 0) {
        if (step <= 0) step = policy_.frame;
        events_.width = engine::Screen::surfaceWidth;
        events_.height = engine::Screen::surfaceHeight;
        session_->ApplyEvents(events_);
        session_->Step(step);
        lastStep_ = step;
        ++line_.frames;
        Observe();
        RecordMoment();
        if (policy_.onFrame) policy_.onFrame(scene());
    }
    // A finger's frames are a sixtieth of a second whatever the run's step: a tap or a carry
    // takes the player the same game time in a coarse run as on a phone.
    void Pointer(engine::Vec2 p, bool held) {
        events_.pointer = p;
        events_.pointerHeld = held;
        Frame(std::min(policy_.frame, kFingerFrame));
    }
    static constexpr float kFingerFrame = 1.0f / 60.0f;
    void Tap(engine::Vec2 p) {
        Pointer(p, true);
        Pointer(p, false);
    }
    bool Aim(engine::SceneObject& o, engine::Vec2& p) { return app::ScreenPointOf(o, p); }

    // ---- What the bot sees ----------------------------------------------------------------------
    uint64_t Price() { return PriceService::StoredPrice(BuyWalker::Name1, BuyWalker::Name2, PriceService::kAthlete); }
    uint64_t SpeedPrice() {
        return PriceService::StoredPrice(UpgradeEnergySpeed::Name1, UpgradeEnergySpeed::Name2, PriceService::kSpeedUpgrade);
    }
    uint64_t IncomePrice() {
        return PriceService::StoredPrice(UpgradeMoney::Name1, UpgradeMoney::Name2, PriceService::kIncomeUpgrade);
    }
    // The tap interval can still go down: a purchase would change something.
    bool SpeedCanGoDown() { return StoredUpgrades::TapInterval() > GameData::Default()->MinimumClickChargeTime; }
    // The scene's first active board and station, and its first shown object of a name, as
    // Scene::Find and FindObject give them; kept while they stay so, since looking them up
    // walks the whole scene and the bot asks many times a frame.
    template <class T>
    T* Cached(engine::Ref<T>& ref) {
        if (!ref || !ref->object().ActiveInScene()) ref = scene().Find<T>();
        return ref.get();
    }
    CellManager* Board() { return Cached(board_); }
    Charger* Station() { return Cached(station_); }
    engine::SceneObject* Named(const char* name) {
        Lookup& l = named_[name];
        if (!l.found || !l.found->ActiveInScene() || l.found->name != name) l.found = FirstShown(l, name);
        return l.found.get();
    }
    // What FindObject(name) gives, without walking the whole scene each time the object is
    // hidden (the claim panel's button, most of the session): every object of the name, in
    // creation order, the objects made since the last look added at the end.
    struct Lookup {
        engine::Ref<engine::SceneObject> found;
        std::vector<engine::Ref<engine::SceneObject>> all;
        uint64_t made = 0;
    };
    engine::SceneObject* FirstShown(Lookup& l, std::string_view name) {
        if (l.made != scene().ObjectsMade()) {
            std::erase_if(l.all, [](const engine::Ref<engine::SceneObject>& o) { return !o; });
            scene().ForEachObjectMadeSince(l.made, [&](engine::SceneObject& o) {
                if (o.name == name) l.all.emplace_back(&o);
            });
            l.made = scene().ObjectsMade();
        }
        for (const engine::Ref<engine::SceneObject>& o : l.all)
            if (o && !o->IsDestroyed() && o->name == name && o->ActiveInScene()) return o.get();
        return nullptr;
    }

    struct Spot {
        MergedObj* athlete;
        int line, seat;
    };
    std::vector<Spot> Athletes() {
        std::vector<Spot> out;
        CellManager* board = Board();
        if (!board) return out;
        for (size_t l = 0; l < board->Lines.size(); ++l) {
            GeneratorPanel* panel = board->Lines[l].get();
            if (!panel) continue;
            for (size_t s = 0; s < panel->objs.size(); ++s) {
                MergedObj* a = panel->objs[s].get();
                if (a && a->object().ActiveInScene()) out.push_back({a, int(l), int(s)});
            }
        }
        return out;
    }
    // An equal pair that can merge now: the later seat is carried onto the earlier one, so
    // the front of the board stays filled.
    std::optional<std::pair<Spot, Spot>> Pair() { return Pair(Athletes()); }
    static std::optional<std::pair<Spot, Spot>> Pair(const std::vector<Spot>& all) {
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j) {
                const Spot &a = all[i], &b = all[j];
                if (a.athlete->WalkerLevel != b.athlete->WalkerLevel || a.athlete->isMaxLevel) continue;
                if (a.athlete->isSpawning || b.athlete->isSpawning) continue;
                return std::make_pair(b, a);
            }
        return std::nullopt;
    }

    // Writes down the moments the frame brought.
    void Observe() {
        const double t = Now();
        CountEarnings();
        while (t >= double(line_.money.size() + 1) * 60.0)
            line_.money.push_back({double(line_.money.size() + 1) * 60.0, MoneyService::StoredMoney(), line_.earned});
        const int bought = GameStore::ReadInt(PrefKeys::GeneratorPriceNum);
        while (int(line_.purchases.size()) < bought) line_.purchases.push_back(t);
        const int speed = GameStore::ReadInt(PrefKeys::SpeedPriceNum), income = GameStore::ReadInt(PrefKeys::MoneyPriceNum);
        while (int(line_.speedUpgrades.size()) < speed) line_.speedUpgrades.push_back(t);
        while (int(line_.incomeUpgrades.size()) < income) line_.incomeUpgrades.push_back(t);
        const std::vector<Spot> athletes = Athletes();
        if (line_.firstMergePossible < 0 && Pair(athletes)) line_.firstMergePossible = t;
        for (const Spot& s : athletes) line_.maxAthleteLevel = std::max(line_.maxAthleteLevel, s.athlete->WalkerLevel);
        // A line counts as opened once the board has it open (a tap on its sign may miss).
        if (CellManager* board = Board()) {
            const int open = int(std::count(board->CellsLineAvailable.begin(), board->CellsLineAvailable.end(), true));
            while (int(line_.unlocks.size()) < open - 1) line_.unlocks.push_back(t);
        }

        Charger* charger = Station();
        if (!charger) return;
        // The location level rises with the car that completes it; the player sees the new
        // location once it has been loaded after that car was sent.
        const int location = GameStore::ReadInt(PrefKeys::LocationLevel);
        if (location > location_) {
            location_ = location;
            locationDue_ = true;
        }
        if (charger != lastStation_.get()) {
            // A fresh location load (after a reveal or a location change). A player takes it
            // in before touching anything; until its first frame the board is not even
            // restored, and a full-looking board would send the bot to a sign it owns.
            if (stations_++ > 0) settleUntil_ = t + kSettle;
            lastStation_ = charger;
            if (locationDue_) {
                locationDue_ = false;
                if (line_.firstLocationChange < 0) line_.firstLocationChange = t;
                line_.locations.push_back(t);
            }
        }
        const int carLevel = GameStore::ReadInt(PrefKeys::CarLevel);
        while (int(line_.carLevelUps.size()) < carLevel) line_.carLevelUps.push_back(t);

        Device* car = charger->AttachedDevices.empty() ? nullptr : charger->AttachedDevices[0].get();
        if (!car) return;
        if (car != onCharger_.get()) {
            onCharger_ = car;
            chargingSince_ = -1;
        }
        if (chargingSince_ < 0 && car->AcceptsCharge) chargingSince_ = t;
        if (charger->EndCharging && car->CurrentCharge >= car->Capacity() && car != full_.get()) {
            full_ = car;
            fullAt_ = t;
            line_.cars.push_back({t, car->DeviceType, chargingSince_ >= 0 ? t - chargingSince_ : 0});
        }
    }

    // ---- Choices ----------------------------------------------------------------------------------
    // A full car stands on the charger, not sent yet.
    bool CarWaiting() {
        Charger* charger = Station();
        Device* car = full_.get();
        if (!charger || !car || car == sent_.get() || !charger->EndCharging) return false;
        return !charger->AttachedDevices.empty() && charger->AttachedDevices[0].get() == car;
    }

    bool TrySendCar() {
        Device* car = full_.get();
        if (!CarWaiting()) return false;
        if (Now() - fullAt_ < policy_.sendDelay) return false;
        engine::SceneObject* control = Named("ChargeControl");
        engine::Vec2 p;
        if (!control || !Aim(*control, p)) return false;
        engine::AnimController* anim = control->Get<engine::AnimController>();
        // The control takes a press once it shows the complete state.
        if (anim && !anim->IsInState("Complete") && !anim->IsInState("CompleteIn")) return false;
        sent_ = car;
        Tap(p);
        return true;
    }

    bool TryMerge() {
        if (Busy()) return false;
        auto pair = Pair();
        if (!pair) return false;
        engine::Vec2 from, to;
        if (!Aim(pair->first.athlete->object(), from) || !Aim(pair->second.athlete->object(), to)) return false;
        const size_t before = Athletes().size();
        // Press, leave the athlete, carry it over its partner, hold a moment, let go.
        Pointer(from, true);
        constexpr int kCarry = 18, kHold = 4;
        for (int i = 1; i <= kCarry; ++i) Pointer(from + (to - from) * (float(i) / kCarry), true);
        for (int i = 0; i < kHold; ++i) Pointer(to, true);
        Pointer(to, false);
        if (Athletes().size() < before)
            line_.merges.push_back(Now());
        else
            ++line_.missedMerges;
        return true;
    }

    // A panel that waits for the player (the new car's claim, the collection's OK): a look at
    // it, then the button.
    bool PanelWaiting() {
        engine::Vec2 p;
        for (const char* name : {"ClaimButton", "OKButton"})
            if (engine::SceneObject* button = Named(name); button && Aim(*button, p)) return true;
        return false;
    }

    bool TryAcknowledge() {
        for (const char* name : {"ClaimButton", "OKButton"}) {
            engine::SceneObject* button = Named(name);
            engine::Vec2 p;
            if (!button || !Aim(*button, p)) continue;
            if (panelSeen_.get() != button) {
                panelSeen_ = button;
                panelSeenAt_ = Now();
            }
            if (Now() - panelSeenAt_ < kLook) return false;
            panelSeen_ = engine::Ref<engine::SceneObject>();
            Tap(p);
            return true;
        }
        return false;
    }

    bool CanBuy() {
        CellManager* board = Board();
        return board && board->GetFreeCell() && MoneyService::StoredMoney() >= Price();
    }

    bool TryBuy() {
        if (!CanBuy()) return false;
        engine::SceneObject* button = Named("BuyButton");
        engine::Vec2 p;
        if (!button || !Aim(*button, p)) return false;
        Tap(p);
        return true;
    }

    // The upgrade the spender would buy now: the cheaper of the two (the tap speed only while
    // it can still go down), on a full board, when the balance covers it; else none.
    const char* UpgradeToBuy() {
        CellManager* board = Board();
        if (!policy_.BuysUpgrades() || !board || board->GetFreeCell()) return nullptr;
        const uint64_t income = IncomePrice();
        const bool speed = SpeedCanGoDown() && SpeedPrice() < income;
        const uint64_t price = speed ? SpeedPrice() : income;
        if (MoneyService::StoredMoney() < price) return nullptr;
        return speed ? "UpgradeSpeedButton" : "UpgradeMoneyButton";
    }

    bool TryUpgrade() {
        const char* name = UpgradeToBuy();
        if (!name) return false;
        engine::SceneObject* button = Named(name);
        engine::Vec2 p;
        if (!button || !Aim(*button, p)) return false;
        Tap(p);
        return true;
    }

    // The sign of the next line to open, when the player would buy it now: the first-session
    // player on a full board, the spender when nothing else is affordable; either only with
    // the money for it.
    BuyLine* SignToBuy() {
        CellManager* board = Board();
        if (!board) return nullptr;
        if (policy_.player == Player::Spender ? CanBuy() || UpgradeToBuy() : board->GetFreeCell() != nullptr)
            return nullptr;
        return NextSignAffordable() ? NextSign() : nullptr;
    }

    // Lines open in order: the first sign not bought is the next.
    BuyLine* NextSign() {
        CellManager* board = Board();
        if (!board) return nullptr;
        for (const engine::Ref<BuyLine>& ref : board->buyLines) {
            BuyLine* sign = ref.get();
            if (sign && !sign->IsBought() && sign->object().ActiveInScene()) return sign;
        }
        return nullptr;
    }

    bool TryUnlock() {
        BuyLine* sign = SignToBuy();
        engine::Vec2 p;
        if (!sign || !Aim(sign->object(), p)) return false;
        Tap(p);
        return true;
    }

    // ---- Engagement -------------------------------------------------------------------------------
    // The board is on screen and play goes on: not the collection room, not a transition.
    bool Playing() { return Board() && Station() && !Transiting(); }
    // The new car's reveal is up over the board (its panel takes every press).
    bool RevealShown() {
        NewCar* reveal = Cached(reveal_);
        return reveal && reveal->BackGround && reveal->BackGround->ActiveInScene();
    }
    // The iris of a transition is on screen, from its closing until it has opened again.
    bool Transiting() {
        NewCar* reveal = Cached(reveal_);
        const engine::AnimController* transit = reveal ? reveal->Transit.get() : nullptr;
        return transit && transit->Graph() && !transit->IsInState("Opened");
    }

    bool AnUpgradeAffordable() {
        const uint64_t money = MoneyService::StoredMoney();
        return money >= IncomePrice() || (SpeedCanGoDown() && money >= SpeedPrice());
    }
    bool NextSignAffordable() {
        BuyLine* sign = NextSign();
        return sign && MoneyService::StoredMoney() >= sign->Price;
    }

    // Whether the frame just played left the player anything to do, and the board.
    void RecordMoment() {
        Moment m;
        m.time = Now();
        m.span = lastStep_;
        m.board = Playing();
        if (m.board) {
            const std::vector<Spot> athletes = Athletes();
            m.athletes = int(athletes.size());
            CellManager* board = Board();
            for (size_t l = 0; l < board->Lines.size() && l < board->CellsLineAvailable.size(); ++l)
                if (board->CellsLineAvailable[l] && board->Lines[l]) m.seats += int(board->Lines[l]->Seats.size());
            // What the game offers, whether or not this player takes it: a location just
            // loaded is being taken in; a panel, a full car, a pair, or anything on sale the
            // balance covers (an athlete with a seat for it, an upgrade that still changes
            // something, the next line) is something to do.
            m.idle = !Settling() && !PanelWaiting() && !CarWaiting() && !Pair(athletes) && !CanBuy() && !AnUpgradeAffordable() &&
                     !NextSignAffordable();
        }
        Record(line_.moments, m);
    }

    bool Settling() { return Now() < settleUntil_; }

    // Listens to the money service of the launch for what the balance gains.
    void CountEarnings() {
        MoneyService* service = MoneyService::Default();
        if (service == earningsFrom_.get()) return;
        earningsFrom_ = service;
        earnings_ = service ? service->UpdateMoney.Subscribe([this](uint64_t from, uint64_t to) {
            if (to > from) line_.earned += to - from;
        })
                            : engine::Subscription();
    }

    // A car has been sent and the station is not back yet: the location may be replaced
    // under a finger that is still carrying an athlete.
    bool Busy() {
        Charger* charger = Station();
        return sent_ && charger && charger->EndCharging;
    }

    Policy policy_;
    std::shared_ptr<GameData> data_;
    std::shared_ptr<engine::MemoryPrefBackend> backend_;
    std::unique_ptr<app::Session> session_;
    engine::PlatformEvents events_;
    float lastStep_ = 0;  // the game time the last frame played
    Timeline line_;
    engine::Ref<Charger> lastStation_;
    int stations_ = 0;
    int location_ = 0;
    bool locationDue_ = false;
    engine::Ref<Device> onCharger_, full_, sent_;
    double fullAt_ = 0;
    static constexpr double kLook = 1.5;
    static constexpr double kStay = 2;
    engine::Ref<engine::SceneObject> panelSeen_;
    double panelSeenAt_ = 0;
    static constexpr double kSettle = 0.5;
    double settleUntil_ = 0;
    double chargingSince_ = -1;
    engine::Ref<MoneyService> earningsFrom_;
    engine::Ref<CellManager> board_;
    engine::Ref<NewCar> reveal_;
    engine::Ref<Charger> station_;
    std::map<std::string, Lookup, std::less<>> named_;
    engine::Subscription earnings_;
};

inline Timeline PlaySession(Policy policy, std::shared_ptr<GameData> data = nullptr) {
    Bot bot(std::move(policy), std::move(data));
    return bot.Play();
}

}  // namespace pacing
