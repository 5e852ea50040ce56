// The sound library: packs and random options, pack sounds at the camera, one-shot
// effects with a fixed life, and the soundtrack.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/gamedata_loader.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/backends/recording.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/audio/SoundEffects.h"
#include "game/audio/SoundHolder.h"
#include "game/audio/SoundtrackPlayer.h"
#include "game/economy/GameData.h"
#include "game/economy/PhysicMaterialHolder.h"
#include "game/economy/ScriptableInitializer.h"

#include "game_process.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::SceneObject;

// A silent clip of the given length (1000 frames a second, so lengths are exact).
std::shared_ptr<const AudioClip> Clip(const std::string& name, float seconds) {
    // The cast drops a fraction of a sample: 0.5 s becomes 500 zero samples, which at 1000 a
    // second play for exactly 0.5 s.
    return AudioClip::FromInt16(name, 1000, 1, std::vector<int16_t>(size_t(seconds * 1000), 0));
}

// Each test gets a fresh scene, a holder with known packs and a backend that records plays instead
// of sounding them, so sounds are checked through the recorder's list and the objects they leave
// in the scene.
class SoundTest : public GameProcessTest {
protected:
    void SetUp() override {
        GameProcessTest::SetUp();
        // A fixed seed makes the random draws repeat from run to run, so checks such as "both
        // tunes were heard" cannot pass one time and fail the next.
        engine::Random::Seed(20240601);
        recorder = &engine::Audio::Install<engine::RecordingAudioBackend>();
        holder = std::make_shared<SoundHolder>();
        // Options are a clip and its volume. "Empty" has no options and "Silent" has one without a
        // clip, two different ways of having nothing to play. "Soundtrack" must stay last, because
        // a test below changes it through back().
        holder->soundPacks = {
            {"Buy", {{Clip("buy", 0.5f), 0.8f}}},
            {"Click", {{Clip("click_a", 0.2f), 1}, {Clip("click_b", 0.2f), 1}, {Clip("click_c", 0.2f), 1}}},
            {"Firework", {{Clip("firework_long", 5.0f), 1}}},
            {"Select", {{Clip("select_short", 0.5f), 0.6f}}},
            {"Empty", {}},
            {"Silent", {{nullptr, 1}}},
            {"Click", {{Clip("click_shadowed", 0.2f), 1}}},  // a second pack of a key is never used
            {"Soundtrack", {{Clip("tune_a", 1.0f), 0.4f}, {Clip("tune_b", 2.0f), 0.4f}}},
        };
        // DoSound is given a scene and a key but no holder, yet has to find these packs, so the
        // holder is set up here before a test plays anything.
        holder->Init();
    }
    void TearDown() override {
        // The scene goes first, while the backend is still installed, because destroying an object
        // whose sound is playing reports a stop to it.
        scene.Clear();
        engine::Audio::SetBackend(nullptr);
        GameProcessTest::TearDown();
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so float error cannot lose one: 0.46 s is
        // 23 frames of 0.02 s, 1.06 s is 53.
        for (int i = 0, n = int(seconds * 50 + 0.5f); i < n; ++i) scene.Step(0.02f);
    }
    SceneObject& MainCamera() {
        auto& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        // Away from the origin, so that a local position of zero under the camera differs from a
        // player left at the world's origin.
        cam.node().SetPosition({0, 6, -9});
        cam.Add<engine::Camera>();
        return cam;
    }
    size_t CountNamed(const std::string& name) {
        auto all = scene.Objects();
        return size_t(std::count_if(all.begin(), all.end(), [&](SceneObject* o) { return o->name == name; }));
    }

    engine::RecordingAudioBackend* recorder = nullptr;
    std::shared_ptr<SoundHolder> holder;
    engine::Scene scene;
};

TEST_F(SoundTest, OptionsAreDrawnFromTheFirstPackOfAKey) {
    for (int i = 0; i < 20; ++i) EXPECT_EQ(holder->GetRandomSound("Buy")->clip->name(), "buy");

    std::set<std::string> seen;
    // With three options, 200 draws leave practically no chance of missing one. "click_shadowed"
    // must not turn up: it belongs to the later pack with the same key.
    for (int i = 0; i < 200; ++i) seen.insert(holder->GetRandomSound("Click")->clip->name());
    EXPECT_EQ(seen, (std::set<std::string>{"click_a", "click_b", "click_c"}));

    EXPECT_EQ(holder->GetRandomSound("Nope"), nullptr);
    EXPECT_EQ(holder->GetRandomSound("buy"), nullptr);  // keys are case-sensitive
    EXPECT_EQ(holder->GetRandomSound("Empty"), nullptr);
}

TEST_F(SoundTest, PackSoundsPlayAtTheCameraWithAVariedPitchAndEndWithTheirClip) {
    SceneObject& camera = MainCamera();
    AudioSource* source = holder->PlayFromSoundPack(scene, "Buy", false);
    ASSERT_NE(source, nullptr);
    SceneObject& obj = source->object();
    EXPECT_EQ(obj.name, "AudioPlayer");
    EXPECT_EQ(obj.Parent(), &camera);
    EXPECT_EQ(obj.node().LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_FALSE(source->loop);

    // The Ref turns false once the object is destroyed, whereas the plain reference obj may not be
    // used after that.
    engine::Ref<SceneObject> player(obj);
    // 23 frames reach 0.46 s, short of the 0.5 s clip. The five after them reach 0.56 s, just past
    // the 0.556 s the clip would need at the lowest pitch, 0.9.
    Run(0.46f);
    EXPECT_TRUE(player);
    Run(0.1f);
    EXPECT_FALSE(player) << "a one-shot pack sound outlived its clip";

    // Pitch: 1 +- 0.1, and not the same every time.
    std::set<float> pitches;
    for (int i = 0; i < 50; ++i) {
        float p = holder->PlayFromSoundPack(scene, "Buy", false)->pitch;
        EXPECT_GE(p, 0.9f);
        EXPECT_LE(p, 1.1f);
        pitches.insert(p);
    }
    EXPECT_GT(pitches.size(), 10u);
}

TEST_F(SoundTest, ALoopingPackSoundIsTheCallersToEnd) {
    AudioSource* source = holder->PlayFromSoundPack(scene, "Buy", true);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->object().Parent(), nullptr);  // no camera: it stays at the origin
    EXPECT_EQ(source->object().node().Position(), engine::Vec3(0, 0, 0));
    engine::Ref<AudioSource> kept(source);
    // Three seconds is six lengths of the 0.5 s clip, so a player with the one-shot life would be
    // long gone.
    Run(3.0f);
    ASSERT_TRUE(kept);
    EXPECT_TRUE(kept->IsPlaying());
    EXPECT_TRUE(kept->loop);
    scene.Destroy(kept->object());
    // Checked without another frame: the stop reaches the backend during Destroy itself.
    EXPECT_EQ(recorder->StoppedCount(), 1);
}

TEST_F(SoundTest, EffectsLiveExactlyTheirTimeAtPitchOneUnderTheEffectsObject) {
    // Before any SoundEffects has started, effects sit at the scene root.
    SoundEffects::DoSound(scene, "Select", 1.0f);
    ASSERT_EQ(CountNamed("Select"), 1u);
    EXPECT_EQ(scene.FindObject("Select")->Parent(), nullptr);
    // 53 frames make 1.06 s, three frames more than the life of 1 s asked for.
    Run(1.06f);
    EXPECT_EQ(CountNamed("Select"), 0u);

    SceneObject& effects = scene.CreateObject("Sound Effects");
    effects.Add<SoundEffects>();
    // The component takes its role as parent when it starts, which needs a frame; until then
    // effects would still land at the scene root.
    scene.Step(0.02f);
    ASSERT_EQ(SoundEffects::parent(), &effects);
    // Drops the record of the first "Select", so that the list taken below begins with the
    // firework.
    recorder->Take();

    // A 5 s clip given 3 s is cut off at 3 s; a 0.5 s clip given 3 s keeps its object 3 s.
    SoundEffects::DoSound(scene, "Firework", 3.0f);
    SoundEffects::DoSound(scene, "Select", 3.0f);
    // Plays are listed in call order. The source name is the effect's object, named after the key,
    // while the clip name is that of the option drawn.
    auto played = recorder->Take();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].source, "Firework");
    EXPECT_FLOAT_EQ(played[0].pitch, 1.0f);
    EXPECT_EQ(played[1].clip, "select_short");
    EXPECT_FLOAT_EQ(played[1].volume, 0.6f);
    EXPECT_FLOAT_EQ(played[1].pitch, 1.0f);
    engine::Ref<SceneObject> firework(scene.FindObject("Firework"));
    // The "Select" made at the start was seen to be gone, so this can only find the new one.
    engine::Ref<SceneObject> select(scene.FindObject("Select"));
    ASSERT_TRUE(firework && select);
    EXPECT_EQ(firework->Parent(), &effects);

    // 147 frames end at 2.94 s, before the 3 s are up, and the five frames further down end at
    // 3.04 s, after them.
    Run(2.94f);
    EXPECT_TRUE(firework);
    EXPECT_TRUE(select) << "the effect object went with its short clip";
    EXPECT_TRUE(firework->Get<AudioSource>()->IsPlaying());
    Run(0.1f);
    EXPECT_FALSE(firework);
    EXPECT_FALSE(select);
    // The short clips had run out before their objects went, so those removals count as no stop.
    EXPECT_EQ(recorder->StoppedCount(), 1);  // the long clip, cut off
}

TEST_F(SoundTest, NothingPlaysAndNoObjectIsMadeWithoutASound) {
    MainCamera();
    // Counted after the camera is made, so that a single object left behind by a failed request
    // shows as a difference.
    const size_t objects = scene.ObjectCount();
    for (const char* key : {"Nope", "Empty", "Silent"}) {
        EXPECT_EQ(holder->PlayFromSoundPack(scene, key, false), nullptr) << key;
        SoundEffects::DoSound(scene, key, 1.0f);
    }
    EXPECT_EQ(holder->PlayClip(scene, nullptr), nullptr);
    // The fixture still owns the holder and its "Buy" pack; what goes is the default through which
    // DoSound reaches it, and that too must pass quietly.
    SoundHolder::ResetDefault();
    SoundEffects::DoSound(scene, "Buy", 1.0f);

    EXPECT_EQ(scene.ObjectCount(), objects);
    EXPECT_TRUE(recorder->Played().empty());
    EXPECT_TRUE(SoundHolder::TakePlayedKeys().empty());
}

TEST_F(SoundTest, PlayClipPlaysOneClipAtFullVolume) {
    AudioSource* source = holder->PlayClip(scene, Clip("jingle", 0.3f));
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    EXPECT_FALSE(source->loop);
    engine::Ref<SceneObject> obj(source->object());
    // 18 frames, 0.36 s, outlast the 0.3 s clip.
    Run(0.36f);
    EXPECT_FALSE(obj);
}

TEST_F(SoundTest, TheSoundtrackPlaysRandomPiecesBackToBack) {
    SceneObject& player = scene.CreateObject("Music");
    player.Add<SoundtrackPlayer>();
    std::vector<std::string> heard;
    double lastStart = -1;
    std::vector<double> gaps;
    // 1000 frames are 20 s. Pieces last 1 s or 2 s, so about ten or more start, and the eight
    // asked for below leave room.
    for (int frame = 0; frame < 50 * 20; ++frame) {
        scene.Step(0.02f);
        // Emptying the recorder after every frame dates each start to the frame it happened in.
        for (auto& p : recorder->Take()) {
            EXPECT_EQ(p.source, "Soundtrack Player");
            EXPECT_FLOAT_EQ(p.pitch, 1.0f);
            EXPECT_FLOAT_EQ(p.volume, 0.4f);
            heard.push_back(p.clip);
            // The first piece has no predecessor, so gaps[i] is the time from the start of
            // heard[i] to that of heard[i + 1], and the length to compare it with is that of
            // heard[i].
            if (lastStart >= 0) gaps.push_back(scene.time().time - lastStart);
            lastStart = scene.time().time;
        }
        // One piece at a time, under the player.
        ASSERT_LE(player.ChildCount(), 1) << "at frame " << frame;
    }
    ASSERT_GE(heard.size(), 8u);
    EXPECT_TRUE(std::count(heard.begin(), heard.end(), "tune_a") > 0 &&
                std::count(heard.begin(), heard.end(), "tune_b") > 0);
    // Each next piece starts as the previous one ends (1 s or 2 s, within a frame).
    for (size_t i = 0; i < gaps.size(); ++i) {
        double expected = heard[i] == "tune_a" ? 1.0 : 2.0;
        // One frame of 0.02 s plus a little for rounding, as a piece can only start on a frame.
        EXPECT_NEAR(gaps[i], expected, 0.021) << "after piece " << i;
    }
    EXPECT_EQ(SoundHolder::TakePlayedKeys(), std::vector<std::string>(heard.size(), "Soundtrack"));

    // Destroying the player ends the music.
    scene.Destroy(player);
    // Longer than the longest piece, so a successor would have had time to start. The loop above
    // emptied the recorder, so whatever it holds now is new.
    Run(3.0f);
    EXPECT_TRUE(recorder->Played().empty());
    EXPECT_EQ(CountNamed("Soundtrack Player"), 0u);
}

TEST_F(SoundTest, TheSoundtrackStopsForGoodWhenItHasNothingToPlay) {
    // The last pack is "Soundtrack"; its one option now has no clip.
    holder->soundPacks.back().sounds = {{nullptr, 1}};
    SceneObject& player = scene.CreateObject("Music");
    player.Add<SoundtrackPlayer>();
    Run(1.0f);
    holder->soundPacks.back().sounds = {{Clip("tune_a", 1.0f), 1}};  // too late: it has stopped
    Run(3.0f);
    EXPECT_TRUE(recorder->Played().empty());
    EXPECT_EQ(player.ChildCount(), 0);
}

TEST_F(SoundTest, PlayedPackKeysAreReportedOnceInOrder) {
    SoundEffects::DoSound(scene, "Buy", 1.0f);
    holder->PlayFromSoundPack(scene, "Click", false);
    SoundEffects::DoSound(scene, "Nope", 1.0f);
    SoundEffects::DoSound(scene, "Select", 1.0f);
    // Effects and pack sounds share one list, and "Nope" is missing from it because a key is noted
    // when something plays, not when it is asked for.
    EXPECT_EQ(SoundHolder::TakePlayedKeys(), (std::vector<std::string>{"Buy", "Click", "Select"}));
    EXPECT_TRUE(SoundHolder::TakePlayedKeys().empty());
}

// What every scene publishes: the tuning values, then packs for every key the game plays,
// each with more than one clip so that repeats differ.
class SceneAssets : public GameProcessTest {};

TEST_F(SceneAssets, TheInitializerPublishesTheConfigurationAndEveryPack) {
    engine::Scene scene;
    // No frame is stepped before the checks: the assets must be published by the time Add returns.
    scene.CreateObject("Configuration").Add<ScriptableInitializer>(content::ConfigurationAssets());
    EXPECT_EQ(GameData::Default(), content::CurrentGameData().get());
    ASSERT_NE(PhysicMaterialHolder::Default(), nullptr);
    SoundHolder* sounds = SoundHolder::Default();
    ASSERT_NE(sounds, nullptr);
    for (const char* key :
         {"Buy", "Click", "Select", "Slap", "Firework", "NewCar", "CoinDing", "Merge", "CarFull", "Upgrade", "Unlock", "No",
          "Soundtrack"}) {
        const SoundHolder::SoundPack* pack = nullptr;
        for (auto& p : sounds->soundPacks)
            if (p.key == key) pack = &p;
        ASSERT_NE(pack, nullptr) << key;
        EXPECT_GE(pack->sounds.size(), 2u) << key;
        for (auto& option : pack->sounds) {
            // An assertion that ends the test, because the next line reads through the pointer.
            ASSERT_NE(option.clip, nullptr) << key;
            EXPECT_GT(option.clip->duration(), 0.0f) << key;
            EXPECT_GT(option.volume, 0.0f) << key;
        }
    }
    // The same assets for the next scene: sounds are made once per run.
    EXPECT_EQ(content::ConfigurationAssets()[1].get(), sounds);
}

}  // namespace
