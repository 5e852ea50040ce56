// Sounds in the making: clip jobs made on demand, in slices and by worker threads, and
// the players' side of it (effects made on the spot, the soundtrack waiting for its piece).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/sounds/clip_jobs.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/backends/recording.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundtrackPlayer.h"

#include "game_process.h"

namespace {

using content::ClipJob;
using content::ClipMaker;
using engine::AudioClip;
using namespace std::chrono_literals;

std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    // The length sets how long a played clip lasts in game time; in the job tests just the name
    // matters.
    return AudioClip::FromInt16(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

// ---- Clip jobs --------------------------------------------------------------------------------
// A clip made in `steps` steps, counting every step it runs; `gate`, when given, holds
// the first step until it is opened.
struct Counted {
    Counted(std::string n, int s) : name(std::move(n)), steps(s) {}
    std::string name;
    int steps;
    // Atomic because workers write these while the test's thread reads them.
    std::atomic<int> runs{0};
    std::atomic<bool> started{false};
    // A shared future, because it is waited on again at every step: once opened, the later waits
    // return at once. Left unset, it is not valid and is skipped.
    std::shared_future<void> gate;
    std::chrono::milliseconds stepTime{0};
    bool fail = false;

    std::shared_ptr<ClipJob> Job() {
        // The job keeps a pointer to this object, so a Counted must outlive its job's work. The
        // tests declare it before the maker, which is then destroyed first.
        return std::make_shared<ClipJob>(name, [this] {
            struct Recipe : content::ClipRecipe {
                Counted* c;
                int done = 0;
                explicit Recipe(Counted* c) : c(c) {}
                bool Step() override {
                    // Set before the wait at the gate, so that a test seeing it knows a worker has
                    // the job in hand and is held there.
                    c->started = true;
                    if (c->gate.valid()) c->gate.wait();
                    std::this_thread::sleep_for(c->stepTime);
                    // Counted before the failure is thrown, so a job that fails on its first step
                    // shows one run.
                    ++c->runs;
                    if (c->fail) throw std::runtime_error(c->name + " cannot be made");
                    // True means finished: with three steps the calls return false, false, true.
                    return ++done == c->steps;
                }
                content::ClipPtr Result() override { return Clip(c->name, 0.1f); }
            };
            return std::make_unique<Recipe>(this);
        });
    }
};

// Polls until the condition holds or the limit is up, so a test waits no longer than it must and a
// slow machine does not fail it.
template <class F>
bool Within(std::chrono::milliseconds limit, F done) {
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

TEST(ClipJobs, OnDemandAClipIsMadeOnceTheFirstTimeItIsAskedFor) {
    Counted a{"a", 3}, b{"b", 2};
    auto ja = a.Job(), jb = b.Job();
    ClipMaker maker({ja, jb});
    // Without Start the maker is on demand, so even a budget of 100 runs no step, and false says
    // that clips are still to be made.
    EXPECT_FALSE(maker.MakeFor(100));  // nothing is made by itself
    EXPECT_EQ(a.runs + b.runs, 0);

    EXPECT_FALSE(ja->Ready());
    auto clip = ja->Get();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "a");
    EXPECT_EQ(a.runs, 3);
    // Compares the pointers: the finished clip is kept and handed out again.
    EXPECT_EQ(ja->Get(), clip);  // the same clip, not made again
    EXPECT_EQ(a.runs, 3);
    EXPECT_TRUE(ja->Ready());
    EXPECT_EQ(b.runs, 0);
}

TEST(ClipJobs, SlicesMakeAStepAtATimeTheWantedClipsFirst) {
    Counted a{"a", 2}, b{"b", 2}, c{"c", 2};
    auto ja = a.Job(), jb = b.Job(), jc = c.Job();
    ClipMaker maker({ja, jb, jc});
    maker.Start(ClipMaker::Mode::Slices);
    maker.Start(ClipMaker::Mode::Threads, 2);  // too late: the first start counts
    EXPECT_EQ(maker.mode(), ClipMaker::Mode::Slices);

    // The step goes to a, first in the list, and false means there is more to make.
    EXPECT_FALSE(maker.MakeFor(0));  // a budget of nothing still makes one step
    EXPECT_EQ(a.runs, 1);

    // In slices, Ready is more than a question: asking for an unfinished clip moves it to the
    // front of the queue.
    EXPECT_FALSE(jc->Ready());  // asked for: c goes next
    // Two calls of one step each finish c, while a stays half made and b untouched.
    maker.MakeFor(0);
    maker.MakeFor(0);
    EXPECT_EQ(c.runs, 2);
    EXPECT_TRUE(jc->Ready());
    EXPECT_EQ(a.runs, 1);
    EXPECT_EQ(b.runs, 0);

    // Asked for outright, a clip is finished on the spot, from where its slices left it.
    EXPECT_EQ(jb->Get()->name(), "b");
    EXPECT_EQ(ja->Get()->name(), "a");
    EXPECT_EQ(a.runs, 2);
    EXPECT_EQ(b.runs, 2);
    // Nothing is left, so the slice reports that and runs no step. The total of 6, two for each
    // clip, shows that none was repeated.
    EXPECT_TRUE(maker.MakeFor(0));
    EXPECT_EQ(a.runs + b.runs + c.runs, 6);
}

TEST(ClipJobs, ThreadsMakeEveryClipAndAskingWaitsForTheOneBeingMade) {
    std::promise<void> open;
    Counted slow{"slow", 1}, b{"b", 3}, c{"c", 2};
    slow.gate = open.get_future().share();
    auto js = slow.Job(), jb = b.Job(), jc = c.Job();
    ClipMaker maker({js, jb, jc});
    // With two workers, one can be held at the gate of "slow" while the other goes on with b and
    // c.
    maker.Start(ClipMaker::Mode::Threads, 2);
    ASSERT_EQ(maker.mode(), ClipMaker::Mode::Threads);
    ASSERT_TRUE(Within(5000ms, [&] { return slow.started.load(); }));

    // A worker holds "slow": asking for it waits for that worker instead of making it twice.
    auto asked = std::async(std::launch::async, [&] { return js->Get(); });
    // Still blocked after 50 ms, because the gate is shut and the clip cannot be finished.
    EXPECT_EQ(asked.wait_for(50ms), std::future_status::timeout);
    EXPECT_FALSE(js->Ready());
    open.set_value();
    ASSERT_EQ(asked.wait_for(5000ms), std::future_status::ready);
    EXPECT_EQ(asked.get()->name(), "slow");

    ASSERT_TRUE(Within(5000ms, [&] { return maker.AllMade(); }));
    // One run, though a worker and the asking thread both wanted the clip.
    EXPECT_EQ(slow.runs, 1);
    EXPECT_EQ(b.runs, 3);
    EXPECT_EQ(c.runs, 2);
    EXPECT_EQ(jb->Get()->name(), "b");
}

TEST(ClipJobs, AMakerThatGoesStopsItsWorkersAtTheNextStepAndTheRestCanStillBeMade) {
    std::promise<void> open;
    Counted longOne{"long", 100};
    longOne.gate = open.get_future().share();
    longOne.stepTime = 2ms;  // 200 ms in all: far longer than the maker takes to say stop
    auto job = longOne.Job();
    auto maker = std::make_unique<ClipMaker>(std::vector<std::shared_ptr<ClipJob>>{job});
    maker->Start(ClipMaker::Mode::Threads, 1);
    ASSERT_TRUE(Within(5000ms, [&] { return longOne.started.load(); }));
    std::atomic<bool> going{false};
    // Destroying the maker blocks until its worker stops, so it is done on another thread; this
    // one must stay free to open the gate.
    auto gone = std::async(std::launch::async, [&] {
        going = true;
        maker.reset();
    });
    // Makes sure that thread is running, so the timeout below means it is waiting in the
    // destructor and not that it has yet to start.
    ASSERT_TRUE(Within(5000ms, [&] { return going.load(); }));
    EXPECT_EQ(gone.wait_for(20ms), std::future_status::timeout);  // waits for the step under way
    open.set_value();
    ASSERT_EQ(gone.wait_for(5000ms), std::future_status::ready);
    // The worker is let out of its step with the stop already asked for, so it leaves after few of
    // the 100 steps.
    EXPECT_LT(longOne.runs, 100) << "the worker made the whole clip before stopping";
    EXPECT_FALSE(job->Done());
    EXPECT_EQ(job->Get()->name(), "long");  // finished here, from where the worker left it
    // Exactly 100 in all: the job kept its half-done recipe, and Get ran just the steps that were
    // left.
    EXPECT_EQ(longOne.runs, 100);
}

TEST(ClipJobs, AClipThatCannotBeMadeTellsEveryoneWhoAsks) {
    for (auto mode : {ClipMaker::Mode::OnDemand, ClipMaker::Mode::Slices, ClipMaker::Mode::Threads}) {
        SCOPED_TRACE(int(mode));
        Counted bad{"bad", 2}, good{"good", 1};
        bad.fail = true;
        auto jbad = bad.Job(), jgood = good.Job();
        ClipMaker maker({jbad, jgood});
        maker.Start(mode, 1);
        if (mode == ClipMaker::Mode::Slices) {
            // True although one clip failed: a failed job counts as finished, and the same slice
            // goes on to the good one.
            EXPECT_TRUE(maker.MakeFor(1000));  // the failure ends the job, not the slice
        }
        if (mode == ClipMaker::Mode::Threads) {
            EXPECT_TRUE(Within(5000ms, [&] { return maker.AllMade(); }));
        }
        // On demand, this first Get is what runs the step that fails; in the other modes the
        // failure happened earlier and was kept for whoever asks.
        EXPECT_THROW(jbad->Get(), std::runtime_error);
        EXPECT_THROW(jbad->Get(), std::runtime_error);  // every time, and it is not made again
        // A failed clip is ready too, so someone waiting for it frame by frame gets to Get and the
        // error instead of waiting on.
        EXPECT_TRUE(jbad->Ready());
        EXPECT_EQ(bad.runs, 1);
        EXPECT_EQ(jgood->Get()->name(), "good");
    }
}

// ---- Players ---------------------------------------------------------------------------------------
// A clip in the making whose readiness the test decides.
struct Pending : SoundClip::Maker {
    std::shared_ptr<const AudioClip> clip;
    bool ready = false;
    // Tells a test whether a player asked for the clip itself or just whether it was ready.
    int gets = 0;
    explicit Pending(std::shared_ptr<const AudioClip> c) : clip(std::move(c)) {}
    bool Ready() override { return ready; }
    std::shared_ptr<const AudioClip> Get() override {
        ++gets;
        // Stands for a clip made on the spot: after Get it is ready, whatever it was before.
        ready = true;
        return clip;
    }
};

class SoundsInTheMaking : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        engine::Random::Seed(7);
        recorder = &engine::Audio::Install<engine::RecordingAudioBackend>();
        holder = std::make_shared<SoundHolder>();
        // The holder starts without packs. Tests add theirs later through Pack, so packs have to
        // be found when a sound is played, not gathered here.
        holder->Init();
    }
    void TearDown() override {
        scene.Clear();
        engine::Audio::SetBackend(nullptr);
        GameProcessTest::TearDown();
    }
    // The pack and the test share the returned maker, so setting ready on it later is seen by the
    // player.
    std::shared_ptr<Pending> Pack(const std::string& key, std::shared_ptr<const AudioClip> clip) {
        auto p = std::make_shared<Pending>(std::move(clip));
        holder->soundPacks.push_back({key, {{SoundClip(p), 0.7f}}});
        return p;
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) scene.Step(0.02f);
    }

    engine::RecordingAudioBackend* recorder = nullptr;
    std::shared_ptr<SoundHolder> holder;
    engine::Scene scene;
};

TEST_F(SoundsInTheMaking, EffectsAndPackSoundsAreMadeOnTheSpotWhenPlayed) {
    auto buy = Pack("Buy", Clip("buy", 0.5f));
    auto select = Pack("Select", Clip("select", 0.5f));
    auto broken = Pack("Broken", nullptr);  // its making gave nothing

    // Neither clip is ready and no frame is stepped, so both have to be made within the call that
    // plays them.
    SoundEffects::DoSound(scene, "Buy", 1.0f);
    engine::AudioSource* source = holder->PlayFromSoundPack(scene, "Select", false);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip, select->clip);
    auto played = recorder->Take();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].clip, "buy");
    EXPECT_FLOAT_EQ(played[0].volume, 0.7f);
    EXPECT_EQ(played[1].clip, "select");
    EXPECT_EQ(buy->gets, 1);

    const size_t objects = scene.ObjectCount();
    SoundEffects::DoSound(scene, "Broken", 1.0f);
    EXPECT_EQ(holder->PlayFromSoundPack(scene, "Broken", false), nullptr);
    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_TRUE(recorder->Take().empty());
    // "Broken" had a pack and an option, but nothing played, so its key is not noted.
    EXPECT_EQ(SoundHolder::TakePlayedKeys(), (std::vector<std::string>{"Buy", "Select"}));
}

TEST_F(SoundsInTheMaking, TheSoundtrackWaitsFrameByFrameForItsPiece) {
    auto piece = Pack("Soundtrack", Clip("tune", 1.0f));
    engine::SceneObject& player = scene.CreateObject("Music");
    player.Add<SoundtrackPlayer>();
    Run(10);
    EXPECT_TRUE(recorder->Played().empty());
    EXPECT_EQ(player.ChildCount(), 0);
    EXPECT_EQ(piece->gets, 0) << "the music was made on the frame instead of waited for";

    piece->ready = true;
    const double readyAt = scene.time().time;
    // One frame is enough to notice that the piece is ready and to start it.
    Run(1);
    auto played = recorder->Take();
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, "tune");
    EXPECT_EQ(player.ChildCount(), 1);
    // From then on pieces follow one another as they end.
    double second = -1;
    for (int frame = 0; frame < 80 && second < 0; ++frame) {
        scene.Step(0.02f);
        if (!recorder->Take().empty()) second = scene.time().time;
    }
    // The first piece starts one frame after readyAt, at 0.02 s, and lasts 1 s, which puts the
    // second at 1.02 s, give or take a frame. The loop allows 80 frames, 1.6 s, for it.
    EXPECT_NEAR(second - readyAt, 1.0 + 0.02, 0.021);
}

TEST_F(SoundsInTheMaking, APlayerGoneWhileWaitingNeverPlays) {
    auto piece = Pack("Soundtrack", Clip("tune", 1.0f));
    engine::SceneObject& player = scene.CreateObject("Music");
    player.Add<SoundtrackPlayer>();
    Run(5);
    scene.Destroy(player);
    // The player is gone before the piece becomes ready, so a wait that outlived it would show as
    // a play in the 60 frames that follow.
    Run(1);
    piece->ready = true;
    Run(60);
    EXPECT_TRUE(recorder->Played().empty());
}

TEST_F(SoundsInTheMaking, APieceThatCannotBeMadeStopsTheMusicForGood) {
    auto piece = Pack("Soundtrack", nullptr);
    piece->ready = true;
    engine::SceneObject& player = scene.CreateObject("Music");
    player.Add<SoundtrackPlayer>();
    // Three seconds of frames in which a player that tried again would raise the count of gets.
    // Not being ready means wait; being ready without a clip means stop.
    Run(150);
    EXPECT_TRUE(recorder->Played().empty());
    EXPECT_EQ(player.ChildCount(), 0);
    EXPECT_EQ(piece->gets, 1);  // asked once, then the player stopped
}

}  // namespace
