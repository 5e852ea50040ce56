/*
 * Plays a recorded script through a headless driver and builds a Run from the changes seen in the
 * game's store. Each pass of the main loop is one launch: a relaunch status leads to a new driver
 * with new options, while the store watcher, the press count and the summed game time carry on.
 * After every frame the watcher compares the store with the frame before; before every script line
 * a check decides whether it is played. A first replay with an empty press list fills
 * run.pressedAthlete, which later replays of the same script take as their reference.
 */
#include "app/sim/replay.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <stdexcept>

#include "app/driver.h"
#include "app/options.h"
#include "app/script_line.h"
#include "content/gamedata_loader.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/platform/headless.h"
#include "game/board/MergedObj.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"

namespace sim {
namespace {

// These size the arrays in Counts as well as the loops over the store's keys.
constexpr int kShelves = 3, kLines = 3;

// The store's counters, frame by frame: each rise is a milestone.
class StoreWatch {
public:
    explicit StoreWatch(Run& run) : run_(run) {}

    void Watch(double time) {
        const Counts now = Read();
        if (!started_) {
            // The recording's head set the store the session began from: only what rose
            // from there is this session's.
            seen_ = now;
            started_ = true;
            return;
        }
        // An empty text makes no milestone, so only the first purchase is named: a rise from 0 to
        // 2 notes one milestone, while the line below adds 2 to the purchases.
        Rise(time, now.bought, seen_.bought, "purchase", [](int k) {
            return k == 1 ? std::string("first athlete bought") : std::string();
        });
        // A count that has fallen adds nothing rather than lowering the total.
        run_.purchases += std::max(0, now.bought - seen_.bought);
        // The first car sent raises the car count (or, as the level's last, the car level).
        if (!sentOne_ && (now.carLevelCount > seen_.carLevelCount || now.carLevel > seen_.carLevel)) {
            sentOne_ = true;
            Note(time, "car", 1, "first car sent");
        }
        Rise(time, now.carLevel, seen_.carLevel, "car level", [](int k) { return "car level " + std::to_string(k); });
        Rise(time, now.location, seen_.location, "location", [](int k) { return "location " + std::to_string(k); });
        for (int i = 0; i < kShelves; ++i)
            if (now.shelves[i] && !seen_.shelves[i]) Note(time, "shelf", i, "shelf " + std::to_string(i + 1) + " complete");
        for (int i = 1; i < kLines; ++i)
            if (now.lines[i] && !seen_.lines[i]) Note(time, "line", i, "line " + std::to_string(i + 1) + " opened");
        Rise(time, now.income, seen_.income, "upgrade", [](int k) { return "income upgrade " + std::to_string(k); });
        Rise(time, now.speed, seen_.speed, "upgrade", [](int k) { return "speed upgrade " + std::to_string(k); });
        // Replaced last, because every comparison above needs the values of the frame before.
        seen_ = now;
        // Overwritten every frame after the first, so the value left at the end is the closing
        // balance.
        run_.endBalance = MoneyService::StoredMoney();
    }

private:
    struct Counts {
        int bought = 0, carLevel = 0, location = 0, carLevelCount = 0, income = 0, speed = 0;
        bool shelves[kShelves] = {}, lines[kLines] = {};
    };
    Counts Read() const {
        Counts c;
        c.bought = GameStore::ReadInt(PrefKeys::GeneratorPriceNum);
        c.carLevel = GameStore::ReadInt(PrefKeys::CarLevel);
        c.location = GameStore::ReadInt(PrefKeys::LocationLevel);
        c.carLevelCount = GameStore::ReadInt(PrefKeys::CarLevelCount);
        c.income = GameStore::ReadInt(PrefKeys::MoneyPriceNum);
        c.speed = GameStore::ReadInt(PrefKeys::SpeedPriceNum);
        for (int i = 0; i < kShelves; ++i) c.shelves[i] = GameStore::ReadInt(PrefKeys::Collection(i)) != 0;
        for (int i = 0; i < kLines; ++i) c.lines[i] = GameStore::ReadInt(PrefKeys::GeneratorLine(i)) != 0;
        return c;
    }
    template <class Text>
    void Rise(double time, int now, int before, const char* kind, Text text) {
        // One milestone for each step passed: a rise from 1 to 3 notes 2 and 3 at the same time,
        // and a fall notes nothing.
        for (int k = before + 1; k <= now; ++k)
            if (std::string t = text(k); !t.empty()) Note(time, kind, k, t);
    }
    void Note(double time, const char* kind, int index, std::string text) {
        run_.milestones.push_back({time, kind, index, std::move(text)});
    }

    // Milestones go straight into the caller's Run, which must outlive the watcher.
    Run& run_;
    Counts seen_;
    bool started_ = false, sentOne_ = false;
};

bool OnAthlete(engine::Scene& scene, engine::Vec2 p) {
    const auto* input = scene.FindSystem<engine::InputSystem>();
    // The object hit may be a child of the athlete, so the walk goes up the parents until a
    // MergedObj is found or the root is passed.
    for (engine::SceneObject* o = input ? input->WorldObjectAt(p) : nullptr; o; o = o->node().Parent() ? &o->node().Parent()->object() : nullptr)
        if (o->Get<MergedObj>()) return true;
    return false;
}

}  // namespace

Run Replay(const std::string& scriptPath, const std::string& script, std::shared_ptr<GameData> data,
           const std::string& configName, const std::vector<bool>& pressedAthlete) {
    const auto start = std::chrono::steady_clock::now();
    Run run;
    run.config = configName;
    for (char c : script) run.scriptLines += c == '\n';
    content::UseGameData(std::move(data));
    // The recording's store lives in a folder of its own, gone with the replay.
    char dir[] = "/tmp/voltmerge-replay-XXXXXX";
    // mkdtemp writes the final name over the X's, so dir has to be a writable array.
    if (!mkdtemp(dir)) throw std::runtime_error("no temporary folder for the replay's store");
    app::Options options;
    options.headless = true;
    options.script = scriptPath;
    options.dataDir = dir;
    options.args = {"--headless", "--script", scriptPath, "--data-dir", dir};

    // Built outside the loop, so a relaunch does not set a new baseline or forget that the first
    // car was sent.
    StoreWatch watch(run);
    double before = 0, now = 0;  // game time of the launches before this one, and of this one
    size_t presses = 0;
    bool skipping = false;       // inside a gesture whose press was skipped
    int gestureLines = 0;        // the lines of those gestures
    std::string outText, errText;
    app::TextOut out(outText), err(errText);
    for (;;) {
        // The driver is given the platform by reference, so the platform is declared first and
        // destroyed last.
        engine::HeadlessPlatform platform;
        app::Driver driver(options, platform, out, err);
        driver.skipUnplayable = true;
        driver.afterFrame = [&](engine::Scene& scene) {
            // Scene time is per launch; adding before gives session time. 20 s into a relaunch
            // that follows a 300 s launch is noted as 320 s.
            now = scene.time().time;
            watch.Watch(before + now);
        };
        driver.linePlays = [&](const app::ScriptLine& line) {
            if (line.blank()) return true;
            const std::string& verb = line.command();
            if (verb == "press") {
                const bool athlete = OnAthlete(driver.session().scene(), line.Point(1));
                // Skipped presses are counted too, across launches, so k keeps pointing at the
                // same press as in the reference replay.
                const size_t k = presses++;
                if (pressedAthlete.empty()) {
                    run.pressedAthlete.push_back(athlete);
                } else if (k < pressedAthlete.size() && pressedAthlete[k] && !athlete) {
                    skipping = true;
                    ++run.skippedPresses;
                    ++gestureLines;
                    return false;
                }
                skipping = false;
                return true;
            }
            if (skipping && (verb == "move" || verb == "release")) {
                // A move keeps the skip going and a release ends it, so the next gesture is judged
                // afresh.
                skipping = verb == "move";
                ++gestureLines;
                return false;
            }
            return true;
        };
        const int status = driver.RunText(script);
        run.unplayableLines += driver.skippedLines();
        // Clearing now after adding it keeps a launch that ends before its first frame from adding
        // the earlier time twice.
        before += now;
        now = 0;
        if (status == app::Driver::kRelaunch) {
            std::string error;
            auto next = app::ParseOptions(driver.RelaunchArgs(), error);
            if (!next) throw std::runtime_error(scriptPath + ": cannot go on after a relaunch: " + error);
            options = *next;
            continue;
        }
        if (status != 0) throw std::runtime_error(scriptPath + ": " + errText);
        break;
    }
    // The driver counted the skipped gestures' lines too; what is left could not be played.
    run.unplayableLines -= gestureLines;
    // The time comes from the watcher's "first car sent" milestone; without one, firstFullCar
    // keeps its default.
    for (const Milestone& m : run.milestones)
        if (m.kind == "car" && m.index == 1) run.firstFullCar = m.time;
    run.end = before;
    // Deleted only after the loop, when the last driver is gone and no later launch needs the
    // store.
    std::filesystem::remove_all(dir);
    run.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return run;
}

}  // namespace sim
