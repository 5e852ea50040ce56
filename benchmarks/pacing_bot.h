#pragma once
// A player bot for the first session: the real game, headless, played through the same
// input a finger gives, with the choices a typical new player makes:
//   - no upgrades;
//   - buys an athlete whenever the balance covers the price and a seat is free;
//   - merges an equal pair as soon as there is one: presses the athlete, leaves it, carries
//     it over its partner and lets go;
//   - unlocks the next line when the board is full and the sign is affordable;
//   - sends a full car a moment after it is full by pressing the charge control;
//   - taps the open ground at a steady rhythm, or not at all;
//   - when a location comes up, looks at it for a moment before touching anything, and
//     answers a panel that waits for it (a claim, an OK) after a look.
// It writes down when each moment of the session came (game time, so a run repeats
// exactly). Header-only, because two programs play it: the pacing benchmark prints the
// timeline and the pacing test holds it to the targets below.
#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "app/wiring.h"
#include "content/gamedata_loader.h"
#include "engine/anim/anim_controller.h"
#include "engine/core/event.h"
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
#include "game/economy/GameData.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/PriceService.h"

namespace pacing {

struct Policy {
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
    std::vector<CarFull> cars;
    // carLevelUps[k]: the car level rose to k + 1.
    std::vector<double> carLevelUps;
    // The next location is on screen.
    double firstLocationChange = -1;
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

// A point on the grass at the left edge of the default headless screen (540 x 960): a tap
// there lands on nothing but the ground.
inline constexpr engine::Vec2 kOpenGround{15, 450};

class Bot {
public:
    // `config`: a gamedata.json text to play with instead of the built-in one.
    explicit Bot(Policy policy, std::optional<std::string> config = std::nullopt) : policy_(policy) {
        data_ = config ? content::ParseGameData(*config, "pacing config") : content::LoadEmbeddedGameData();
        content::UseGameData(data_);
        backend_ = std::make_shared<engine::MemoryPrefBackend>();
        app::Options options;
        options.headless = true;
        session_ = std::make_unique<app::Session>(backend_, options);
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
        double nextTap = 0;
        while (Now() < policy_.horizon && !(policy_.stopAtLocationChange && line_.firstLocationChange >= 0)) {
            if (policy_.stopAtCarLevel > 0 && int(line_.carLevelUps.size()) >= policy_.stopAtCarLevel) break;
            if (!Settling() && (TryAcknowledge() || TrySendCar() || TryMerge() || TryBuy() || TryUnlock())) continue;
            if (policy_.tapsPerSecond > 0 && Now() >= nextTap) {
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

    void Frame() {
        events_.width = engine::Screen::width;
        events_.height = engine::Screen::height;
        session_->ApplyEvents(events_);
        session_->Step(policy_.frame);
        ++line_.frames;
        Observe();
    }
    void Pointer(engine::Vec2 p, bool held) {
        events_.pointer = p;
        events_.pointerHeld = held;
        Frame();
    }
    void Tap(engine::Vec2 p) {
        Pointer(p, true);
        Pointer(p, false);
    }
    bool Aim(engine::SceneObject& o, engine::Vec2& p) { return app::ScreenPointOf(o, p); }

    // ---- What the bot sees ----------------------------------------------------------------------
    uint64_t Price() { return PriceService::StoredPrice(BuyWalker::Name1, BuyWalker::Name2, PriceService::kAthlete); }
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
        engine::Ref<engine::SceneObject>& ref = named_[name];
        if (!ref || !ref->ActiveInScene() || ref->name != name) ref = scene().FindObject(name);
        return ref.get();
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
        const int bought = PlayerPrefs::GetInt(PrefKeys::GeneratorPriceNum);
        while (int(line_.purchases.size()) < bought) line_.purchases.push_back(t);
        const std::vector<Spot> athletes = Athletes();
        if (line_.firstMergePossible < 0 && Pair(athletes)) line_.firstMergePossible = t;
        for (const Spot& s : athletes) line_.maxAthleteLevel = std::max(line_.maxAthleteLevel, s.athlete->WalkerLevel);

        Charger* charger = Station();
        if (!charger) return;
        // The location level rises with the car that completes it; the player sees the new
        // location once it has been loaded after that car was sent.
        const int location = PlayerPrefs::GetInt(PrefKeys::LocationLevel);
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
            }
        }
        const int carLevel = PlayerPrefs::GetInt(PrefKeys::CarLevel);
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
    bool TrySendCar() {
        Charger* charger = Station();
        Device* car = full_.get();
        if (!charger || !car || car == sent_.get() || !charger->EndCharging) return false;
        if (charger->AttachedDevices.empty() || charger->AttachedDevices[0].get() != car) return false;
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

    bool TryBuy() {
        CellManager* board = Board();
        if (!board || !board->GetFreeCell() || MoneyService::StoredMoney() < Price()) return false;
        engine::SceneObject* button = Named("BuyButton");
        engine::Vec2 p;
        if (!button || !Aim(*button, p)) return false;
        Tap(p);
        return true;
    }

    bool TryUnlock() {
        CellManager* board = Board();
        if (!board || board->GetFreeCell()) return false;
        for (const engine::Ref<BuyLine>& ref : board->buyLines) {
            BuyLine* sign = ref.get();
            if (!sign || sign->IsBought() || !sign->object().ActiveInScene()) continue;
            // Lines open in order; the first locked one is the one to buy.
            if (MoneyService::StoredMoney() < sign->Price) return false;
            engine::Vec2 p;
            if (!Aim(sign->object(), p)) return false;
            Tap(p);
            line_.unlocks.push_back(Now());
            return true;
        }
        return false;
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
    Timeline line_;
    engine::Ref<Charger> lastStation_;
    int stations_ = 0;
    int location_ = 0;
    bool locationDue_ = false;
    engine::Ref<Device> onCharger_, full_, sent_;
    double fullAt_ = 0;
    static constexpr double kLook = 1.5;
    engine::Ref<engine::SceneObject> panelSeen_;
    double panelSeenAt_ = 0;
    static constexpr double kSettle = 0.5;
    double settleUntil_ = 0;
    double chargingSince_ = -1;
    engine::Ref<MoneyService> earningsFrom_;
    engine::Ref<CellManager> board_;
    engine::Ref<Charger> station_;
    std::map<std::string, engine::Ref<engine::SceneObject>, std::less<>> named_;
    engine::Subscription earnings_;
};

inline Timeline PlaySession(Policy policy, std::optional<std::string> config = std::nullopt) {
    Bot bot(policy, std::move(config));
    return bot.Play();
}

}  // namespace pacing
