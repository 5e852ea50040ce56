// Analytics: the game's component on a recording SDK (the journal the programs install is
// tested with the programs, in tests/e2e/analytics_journal_test.cpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "game/levels/Analytics.h"
#include "game/levels/AnalyticsSdk.h"

#include "game_process.h"

namespace {

// Writes down every call in order; ready when the test says so.
class RecordingSdk : public AnalyticsSdk {
public:
    std::vector<std::string> calls;
    ReadyListener listener;
    // One-shot switch: a test sets it true, and the next Dispatch delivers the ready callback a
    // single time.
    bool readyNow = false;

    void AddReadyListener(ReadyListener l) override {
        calls.push_back("listener");
        listener = std::move(l);
    }
    void Initialize() override { calls.push_back("initialize"); }
    void NotifyLevelStarted(int64_t level) override { calls.push_back("started " + std::to_string(level)); }
    void NotifyLevelCompleted(int64_t level) override { calls.push_back("completed " + std::to_string(level)); }
    void Dispatch() override {
        if (readyNow && listener) {
            // Cleared before the listener runs, so a later Dispatch stays quiet until a test sets
            // the switch again; the two frames stepped after it is set therefore log one ready
            // line.
            readyNow = false;
            listener();
        }
    }
};

class AnalyticsTest : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        AnalyticsSdk::SetApi(sdk);
    }
    void TearDown() override {
        // The scene goes first, so its components are removed while the base fixture is still set
        // up.
        scene.Clear();
        GameProcessTest::TearDown();
    }
    std::shared_ptr<RecordingSdk> sdk = std::make_shared<RecordingSdk>();
    engine::Scene scene;
};

TEST_F(AnalyticsTest, RegistersThenInitialisesAndReportsBeforeAndAfterReady) {
    engine::LogCapture log;
    scene.CreateObject("Analytics").Add<Analytics>();
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"listener", "initialize"}));

    // Not ready yet: the notifications go through all the same.
    Analytics::LevelStart(1);
    // NewDevice reports a completion: the SDK receives "completed 3" and the log gets "LEVEL
    // COMPLETE 3!".
    Analytics::NewDevice(3);
    EXPECT_FALSE(Analytics::isReady);
    // A frame with the switch off reaches no listener, so the flag must stay false although
    // Initialize was already called.
    scene.Step(1.0f / 60);
    EXPECT_FALSE(Analytics::isReady);

    sdk->readyNow = true;
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Analytics::isReady);
    scene.Step(1.0f / 60);
    EXPECT_TRUE(Analytics::isReady);  // never cleared
    EXPECT_EQ(sdk->calls, (std::vector<std::string>{"listener", "initialize", "started 1", "completed 3"}));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"LEVEL START 1!", "LEVEL COMPLETE 3!", "OnLumenpathReady"}));
}

TEST_F(AnalyticsTest, WithoutAnSdkTheLogLinesStillCome) {
    // Takes out the recording SDK that SetUp installed, before the component is created, so
    // creation, frame and notification all run without one.
    AnalyticsSdk::SetApi(nullptr);
    engine::LogCapture log;
    scene.CreateObject("Analytics").Add<Analytics>();
    scene.Step(1.0f / 60);
    Analytics::LevelStart(2);
    // One line in total: creating the component and stepping it log nothing here.
    EXPECT_EQ(log.Take(), std::vector<std::string>{"LEVEL START 2!"});
    EXPECT_FALSE(Analytics::isReady);
}

}  // namespace
