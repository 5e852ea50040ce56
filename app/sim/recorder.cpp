/*
 * Builds a Run from two sources: what is seen in the scene after each frame, and the player's own
 * notes. Watch compares the stored upgrade counts with those of the frame before, follows sign
 * prices, free seats and charging, and samples the board once a minute. Finish copies the plain
 * figures from the timeline, then passes the Run through three helpers for milestones, minute rows
 * and the split of time. Frames have to be watched as they are played, since upgrade prices,
 * shelves and wait causes cannot be had from the timeline afterwards.
 */
#include "app/sim/recorder.h"

#include <algorithm>

#include "game/board/OfflineEarnings.h"
#include "game/board/PoolContainer.h"
#include "game/economy/StoredUpgrades.h"

namespace sim {
namespace {

constexpr int kShelves = 3;

template <class T>
T* Cached(engine::Scene& scene, engine::Ref<T>& ref) {
    // The lookup is repeated once the kept object is gone or inactive; callers still have to test
    // the result for null.
    if (!ref || !ref->object().ActiveInScene()) ref = scene.Find<T>();
    return ref.get();
}

// Lines open in order: the first sign not bought is the next (null: every line is open).
BuyLine* NextSign(const CellManager& board) {
    // Signs not active in the scene are passed over too, so null can also mean that no unbought
    // sign is on show.
    for (const engine::Ref<BuyLine>& ref : board.buyLines)
        if (BuyLine* sign = ref.get(); sign && !sign->IsBought() && sign->object().ActiveInScene()) return sign;
    return nullptr;
}

uint64_t IncomePrice() {
    return PriceService::StoredPrice(UpgradeMoney::Name1, UpgradeMoney::Name2, PriceService::kIncomeUpgrade);
}
uint64_t SpeedPrice() {
    return PriceService::StoredPrice(UpgradeEnergySpeed::Name1, UpgradeEnergySpeed::Name2, PriceService::kSpeedUpgrade);
}

std::string Money(uint64_t v) { return MoneyService::AmountToString(v); }

// A player's figures over [from, to): pacing_engagement's, from the player's own notes.
Engagement Figures(const pacing::Timeline& t, double from, double to, const pacing::EngagementTargets& targets) {
    const pacing::Figures f = pacing::Measure(t.moments, t.merges, from, to, targets);
    return {f.from, f.to, f.idleShare, f.longestWait, f.fill, f.mergesPerMinute};
}

}  // namespace

void Recorder::Watch(engine::Scene& scene) {
    // A clock that has gone back gives a step of 0 rather than taking charging time away.
    const double now = scene.time().time, dt = std::max(0.0, now - last_);
    last_ = now;
    // Starting at the first shelf not yet noted and stopping at the first incomplete one keeps the
    // position in shelves_ equal to the shelf's number.
    for (int i = int(shelves_.size()); i < kShelves; ++i) {
        if (!GameStore::ReadInt(PrefKeys::Collection(i))) break;
        shelves_.push_back(now);
    }
    if (Charger* station = Cached(scene, station_); station && !station->AttachedDevices.empty())
        if (const Device* car = station->AttachedDevices[0].get();
            car && car->AcceptsCharge && car->CurrentCharge < car->Capacity())
            carCharging_ += dt;

    // What the player bought since the frame before, at the prices of the frame before.
    const int income = GameStore::ReadInt(PrefKeys::MoneyPriceNum), speed = GameStore::ReadInt(PrefKeys::SpeedPriceNum);
    const float multiplier = StoredUpgrades::Multiplier(), interval = StoredUpgrades::TapInterval();
    // multiplier_ is still 0 on the first frame, so an income count already in the store is not
    // taken for a purchase, and the division below cannot be by zero.
    if (income > incomeBought_ && multiplier_ > 0) {
        // An income step adds its share of the multiplier to every tick's money.
        const double gain = perSecond_ * double(multiplier - multiplier_) / double(multiplier_);
        // At 100 per second, a multiplier going from 2 to 2.5 adds 25, so a price of 1000 pays
        // back in 40 s; -1 stands for no gain.
        upgrades_.push_back({now, "income", incomePrice_, gain > 0 ? double(incomePrice_) / gain : -1});
    }
    if (speed > speedBought_) {
        // The tap interval only counts while tapping: ticks come every tap interval then.
        double gain = 0;
        // perSecond_ times the base charge time serves as one tick's money. With 10 per second, a
        // charge time of 2 and an interval cut from 0.5 to 0.4, the gain is 20 * (2.5 - 2) = 10
        // per second.
        if (settings_.tapsPerSecond > 0 && interval > 0 && tapInterval_ > interval)
            gain = perSecond_ * double(GameData::Default()->BaseChargeTime) *
                   (1.0 / double(interval) - 1.0 / double(tapInterval_));
        upgrades_.push_back({now, "speed", speedPrice_, gain > 0 ? double(speedPrice_) / gain : -1});
    }
    // Stored only after the comparisons: set earlier, they would equal the new values and no
    // purchase would be noticed.
    incomeBought_ = income;
    speedBought_ = speed;
    multiplier_ = multiplier;
    tapInterval_ = interval;
    incomePrice_ = IncomePrice();
    speedPrice_ = SpeedPrice();

    CellManager* board = Cached(scene, board_);
    if (board) {
        int seats = 0, athletes = 0;
        bool freeSeat = false;
        for (size_t l = 0; l < board->Lines.size() && l < board->CellsLineAvailable.size(); ++l) {
            const GeneratorPanel* panel = board->Lines[l].get();
            if (!board->CellsLineAvailable[l] || !panel) continue;
            seats += int(panel->Seats.size());
            for (size_t k = 0; k < panel->Seats.size(); ++k) {
                // objs may be shorter than Seats; a seat past its end, an empty one or one with an
                // inactive athlete counts as free.
                const MergedObj* a = k < panel->objs.size() ? panel->objs[k].get() : nullptr;
                if (a && a->object().ActiveInScene())
                    ++athletes;
                else
                    freeSeat = true;
            }
        }
        // Each sign's price, by the line it opens (the first sign opens the second line).
        for (size_t i = 0; i < board->buyLines.size(); ++i)
            if (const BuyLine* b = board->buyLines[i].get()) {
                if (linePrices_.size() <= i) linePrices_.resize(i + 1, 0);
                // Updates stop once the sign is bought, so what stays is the last price seen
                // before that.
                if (!b->IsBought()) linePrices_[i] = b->Price;
            }
        const BuyLine* sign = NextSign(*board);
        const Cause cause = freeSeat ? Cause::Money : sign ? Cause::Line : Cause::Full;
        // Only changes are stored, each with its start time, which gives SplitTime a list it can
        // search by time.
        if (causes_.empty() || causes_.back().second != cause) causes_.push_back({now, cause});
        if (const PoolContainer* pool = board->poolContainer.get()) {
            perSecond_ = OfflineEarnings::BaseIncomePerSecond(*pool);
            lastBoard_ = {athletes, seats, double(OfflineEarnings::Earned(perSecond_, 3600))};
        }
    }
    while (now >= double(minutes_.size() + 1) * 60.0) minutes_.push_back(lastBoard_);
}

Run Recorder::Finish(const pacing::Timeline& t, const std::string& configName) const {
    Run run;
    run.settings = settings_;
    run.config = configName;
    run.end = t.end;
    run.startBalance = t.startBalance;
    run.firstPrice = t.firstPrice;
    run.firstPurchase = t.purchases.empty() ? -1 : t.purchases[0];
    run.secondPurchase = t.purchases.size() < 2 ? -1 : t.purchases[1];
    run.firstMergePossible = t.firstMergePossible;
    run.firstFullCar = t.FirstFullCar();
    run.firstNewCarLevel = t.FirstNewCarLevel();
    run.firstLocationChange = t.firstLocationChange;
    run.purchases = int(t.purchases.size());
    run.merges = int(t.merges.size());
    run.missedMerges = t.missedMerges;
    run.lines = int(t.unlocks.size());
    run.cars = int(t.cars.size());
    run.taps = t.taps;
    run.topAthlete = t.maxAthleteLevel;
    run.upgrades = upgrades_;

    // NoteMilestones reads firstPurchase, secondPurchase and firstFullCar from run, so they must
    // be set before this call.
    NoteMilestones(t, run);
    FillMinutes(t, run);
    SplitTime(t, run);

    for (int level = 0;; ++level) {
        const double gap = t.MedianGap(level);
        // Levels up to the number of level-ups keep their entry even when the gap is negative, so
        // the index stays the level. With 2 level-ups, the loop can end at level 3 at the
        // earliest.
        if (gap < 0 && level >= int(t.carLevelUps.size()) + 1) break;
        run.medianCarGap.push_back(gap);
    }
    return run;
}

void Recorder::NoteMilestones(const pacing::Timeline& t, Run& run) const {
    auto note = [&](double time, const char* kind, int index, std::string text) {
        // A negative time means it did not happen, and no milestone is made.
        if (time >= 0) run.milestones.push_back({time, kind, index, std::move(text)});
    };
    note(run.firstPurchase, "purchase", 1, "first athlete bought (" + Money(t.firstPrice) + ")");
    note(run.secondPurchase, "purchase", 2, "second athlete bought");
    note(t.firstMergePossible, "merge", 0, "first merge possible");
    note(t.merges.empty() ? -1 : t.merges[0], "merge", 1, "first merge");
    note(run.firstFullCar, "car", 1, "first full car");
    for (size_t k = 0; k < t.carLevelUps.size(); ++k)
        note(t.carLevelUps[k], "car level", int(k) + 1, "car level " + std::to_string(k + 1));
    for (size_t k = 0; k < t.locations.size(); ++k)
        note(t.locations[k], "location", int(k) + 1, "location " + std::to_string(k + 1) + " on screen");
    for (size_t k = 0; k < shelves_.size(); ++k)
        note(shelves_[k], "shelf", int(k), "shelf " + std::to_string(k + 1) + " complete");
    for (size_t k = 0; k < t.unlocks.size(); ++k)
        note(t.unlocks[k], "line", int(k) + 1,
             "line " + std::to_string(k + 2) + " opened" + (k < linePrices_.size() ? " (" + Money(linePrices_[k]) + ")" : ""));
    // Stable, so milestones at the same time keep the order in which they were noted above.
    std::stable_sort(run.milestones.begin(), run.milestones.end(),
                     [](const Milestone& a, const Milestone& b) { return a.time < b.time; });
}

void Recorder::FillMinutes(const pacing::Timeline& t, Run& run) const {
    // Each minute on its own (from its start), the whole run and each five minutes as the
    // targets measure them (idle from minute 1, the board's fill from minute 3).
    pacing::EngagementTargets plain;
    plain.idleFrom = plain.fillFrom = 0;
    const pacing::EngagementTargets targets;
    for (size_t k = 0; k < t.money.size(); ++k) {
        Minute m;
        m.minute = int(k) + 1;
        m.balance = t.money[k].balance;
        m.earned = t.money[k].earned;
        // earned is a running total, so the minute's income is a difference: 1200 after minute 1
        // and 3000 after minute 2 give 30 per second.
        m.incomePerSecond = double(m.earned - (k ? t.money[k - 1].earned : 0)) / 60.0;
        const Engagement e = Figures(t, 60.0 * double(k), 60.0 * double(k + 1), plain);
        m.boardFill = e.boardFill;
        m.idleShare = e.idleShare;
        m.longestWait = e.longestWait;
        m.merges = int(std::count_if(t.merges.begin(), t.merges.end(),
                                     [&](double x) { return x >= 60.0 * double(k) && x < 60.0 * double(k + 1); }));
        // A minute without a board sample keeps the default figures.
        if (k < minutes_.size()) {
            m.athletes = minutes_[k].athletes;
            m.seats = minutes_[k].seats;
            m.offlinePerHour = minutes_[k].offlinePerHour;
        }
        // Each comparison adds 0 or 1: level-ups at 70 s and 130 s give level 1 at the end of
        // minute 2 and level 2 at the end of minute 3.
        for (double up : t.carLevelUps) m.carLevel += up < m.minute * 60.0;
        for (double loc : t.locations) m.location += loc < m.minute * 60.0;
        run.minutes.push_back(m);
    }
    run.engagement = Figures(t, 0, t.end, targets);
    for (const pacing::Figures& f : pacing::Windows(t.moments, t.merges, t.end, targets))
        if (f.to - f.from <= targets.window + 1e-6 && f.to - f.from > 1)
            run.windows.push_back({f.from, f.to, f.idleShare, f.longestWait, f.fill, f.mergesPerMinute});
}

void Recorder::SplitTime(const pacing::Timeline& t, Run& run) const {
    // Where the time went: each of the player's moments in one bucket, an idle one by why.
    for (const pacing::Moment& m : t.moments) {
        if (!m.board) {
            run.split.away += m.span;
            continue;
        }
        if (!m.idle) {
            run.split.playing += m.span;
            continue;
        }
        // upper_bound finds the first cause that starts after the moment, and the one before it
        // was in force. With Money from 0, Line from 40 and Full from 90, a moment at 60 falls to
        // Line.
        auto it = std::upper_bound(causes_.begin(), causes_.end(), m.time,
                                   [](double x, const std::pair<double, Cause>& c) { return x < c.first; });
        const Cause cause = it == causes_.begin() ? Cause::Money : std::prev(it)->second;
        (cause == Cause::Money ? run.split.waitingForMoney
                               : cause == Cause::Line ? run.split.lineUnaffordable : run.split.boardFull) += m.span;
    }
    // Charging overlaps the other buckets, so it is kept beside them and is not part of their sum.
    run.split.carCharging = carCharging_;
}

}  // namespace sim
