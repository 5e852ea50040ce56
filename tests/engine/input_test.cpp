/*
 * Drives the engine's input, UI and camera code through simulated frames and checks what objects
 * hear and where points land on screen. In the pointer tests a frame is fed a pointer state, the
 * scene is stepped once, and the hooks that fired come back as a list of strings from a log shared
 * by the whole fixture. Each expected list is therefore exactly one frame's events, in order. The
 * pointer state has to be set before the step, because events are delivered during it. The camera
 * tests need no frames: they project points and compare the results with the inverse mapping, the
 * matrices and rays.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/ui/ui.h"

using namespace engine;

namespace {
// Global because the components that write it are owned by the scene and have no link to the
// fixture. SetUp clears it, and Frame empties it after each step.
std::vector<std::string> g_log;

// Writes every pointer hook as "<object>.<hook>".
struct PointerLog : Component {
    void OnPointerDown() override { g_log.push_back(object().name + ".down"); }
    void OnPointerDrag() override { g_log.push_back(object().name + ".drag"); }
    void OnPointerUp() override { g_log.push_back(object().name + ".up"); }
    void OnPointerEnter() override { g_log.push_back(object().name + ".enter"); }
    void OnPointerExit() override { g_log.push_back(object().name + ".exit"); }
};

using Log = std::vector<std::string>;

// A main camera ten units in front of the origin looking down +Z; a 540 x 960 screen. The
// origin is at the screen's centre and one world unit at z = 0 is about 83 pixels.
class Pointer : public ::testing::Test {
protected:
    static constexpr Vec2 kCentre{270, 480};
    // 250 px at about 83 px per unit is 3 world units at z = 0, well off a target of size 2 at the
    // origin, which reaches 1 unit to each side.
    static constexpr Vec2 kAway{270 + 250, 480};

    void SetUp() override {
        g_log.clear();
        // Screen is static state shared by all tests, so the size is set again for each one. The
        // pixel numbers in the tests, and the canvas drawn at half its reference size, depend on
        // these two values.
        Screen::width = 540;
        Screen::height = 960;
        auto& cam = scene.CreateObject("camera");
        cam.tag = "MainCamera";
        cam.node().SetLocalPosition({0, 0, -10});
        // Points into the scene, so it is valid only until that scene is cleared; tests that clear
        // the scene call SetUp again to renew it.
        camera = &cam.Add<Camera>();
    }

    // The collider is what a pick can hit and the log on the same object is what shows the hit.
    // The size is the full edge length, so 2 reaches one unit each way from the position.
    SceneObject& Target(const char* name, Vec3 at, float size = 2) {
        auto& o = scene.CreateObject(name);
        o.node().SetLocalPosition(at);
        o.Add<BoxCollider>().size = {size, size, size};
        o.Add<PointerLog>();
        return o;
    }
    SceneObject& Canvas() {
        auto& c = scene.CreateObject("canvas");
        // The type has to be written with its namespace, because inside this class the plain name
        // means the method.
        c.Add<engine::Canvas>();
        return c;
    }
    // A UI element of the given size centred on the screen.
    SceneObject& Element(const char* name, SceneObject& parent, Vec2 size = {300, 300}) {
        auto& o = scene.CreateObject(name, &parent);
        o.Add<RectNode>().sizeDelta = size;
        o.Add<PointerLog>();
        return o;
    }
    Log Frame(Vec2 p, bool held, bool touch = true) {
        Input::Of(scene).SetPointer(p, held, touch);
        scene.Step(1.0f / 60);
        // Takes the events and leaves the log empty in one go, so nothing from this frame shows up
        // in the next result. Calling Frame and ignoring the result is how tests discard events
        // they don't check.
        return std::exchange(g_log, {});
    }
    InputSystem& input() { return Input::Of(scene); }

    Scene scene;
    Camera* camera = nullptr;
};
}  // namespace

// ---- World pointer events ------------------------------------------------------------------------------
TEST_F(Pointer, TouchPressLeaveComeBackRelease) {
    // The press belongs to a until the release: drags keep reaching it when the pointer is off it,
    // while exit and enter tell it whether the pointer is over it.
    Target("a", {0, 0, 0});
    EXPECT_EQ(Frame(kCentre, true), (Log{"a.down"}));  // a press sends no enter
    EXPECT_EQ(Frame(kCentre, true), Log{});            // held still: no drag
    EXPECT_EQ(Frame(kCentre + Vec2{10, 0}, true), (Log{"a.drag"}));
    EXPECT_EQ(Frame(kAway, true), (Log{"a.exit", "a.drag"}));  // the exit comes first
    EXPECT_EQ(Frame(kAway + Vec2{0, 40}, true), (Log{"a.drag"}));
    EXPECT_EQ(Frame(kCentre, true), (Log{"a.enter", "a.drag"}));
    // The pointer jumps from the centre to the far point and lets go in the same frame, so neither
    // the move nor the leaving is reported, just the up.
    EXPECT_EQ(Frame(kAway, false), (Log{"a.up"}));  // up wherever it is, and no exit
    EXPECT_EQ(Frame(kAway, false), Log{});
    EXPECT_EQ(input().PressedObject(), nullptr);
}

TEST_F(Pointer, ReleasedOutsideStillGoesUpToThePressedObject) {
    Target("a", {0, 0, 0});
    // Covers x from 2 to 4, so the far point, about 3 units out, falls on it.
    Target("b", {3, 0, 0});  // about 250 px to the right
    Frame(kCentre, true);
    EXPECT_EQ(Frame(kAway, true), (Log{"a.exit", "a.drag"}));  // over b: b hears nothing
    EXPECT_EQ(Frame(kAway, false), (Log{"a.up"}));
    // The next press on b is b's.
    EXPECT_EQ(Frame(kAway, true), (Log{"b.down"}));
}

TEST_F(Pointer, MouseHoverEntersAndExits) {
    Target("a", {0, 0, 0});
    // The third argument makes this a mouse, which can hover with no button held; a finger in the
    // same place is heard only when it presses.
    EXPECT_EQ(Frame(kAway, false, false), Log{});
    EXPECT_EQ(Frame(kCentre, false, false), (Log{"a.enter"}));
    EXPECT_EQ(Frame(kCentre, true, false), (Log{"a.down"}));
    // The mouse is still over the object after the release, so the exit waits until it moves away.
    EXPECT_EQ(Frame(kCentre, false, false), (Log{"a.up"}));
    EXPECT_EQ(Frame(kAway, false, false), (Log{"a.exit"}));
    // Arriving and pressing in one frame: enter, then down.
    EXPECT_EQ(Frame(kCentre, true, false), (Log{"a.enter", "a.down"}));
}

TEST_F(Pointer, ARestingMousePicksAgainOnlyWhenItMovesButAHeldFingerAlwaysDoes) {
    auto& a = Target("a", {3, 0, 0});  // beside the pointer
    EXPECT_EQ(Frame(kCentre, false, false), Log{});
    // The object moves but the pointer doesn't, so no enter is expected until the pointer itself
    // shifts, even by one pixel.
    a.node().SetLocalPosition({0, 0, 0});  // comes under the resting mouse
    EXPECT_EQ(Frame(kCentre, false, false), Log{});
    EXPECT_EQ(Frame(kCentre + Vec2{1, 0}, false, false), (Log{"a.enter"}));

    // Held still on it while it moves away: it hears it has been left, with no drag.
    EXPECT_EQ(Frame(kCentre + Vec2{1, 0}, true, false), (Log{"a.down"}));
    a.node().SetLocalPosition({3, 0, 0});
    EXPECT_EQ(Frame(kCentre + Vec2{1, 0}, true, false), (Log{"a.exit"}));
}

TEST_F(Pointer, NearestLiveColliderWins) {
    auto& near = Target("near", {0, 0, -2});
    Target("far", {0, 0, 3});
    // Seen from z = -10 the front faces are at z = -4.5, -3 and 2, that is 5.5, 7 and 12 units
    // away for nearest, near and far. Creation order differs from this order, so picking by age
    // would fail.
    auto& nearest = Target("nearest", {0, 0, -4}, 1);
    nearest.SetActive(false);  // inactive objects are not there
    EXPECT_EQ(Frame(kCentre, true), (Log{"near.down"}));
    // Lets go so that the next held frame counts as a new press; without this the earlier object
    // would keep the press.
    Frame(kCentre, false);

    near.Get<BoxCollider>()->SetEnabled(false);  // a disabled collider is not there either
    EXPECT_EQ(Frame(kCentre, true), (Log{"far.down"}));
    Frame(kCentre, false);

    nearest.SetActive(true);
    EXPECT_EQ(Frame(kCentre, true), (Log{"nearest.down"}));
}

TEST_F(Pointer, APressedObjectThatGoesAwayHearsNothingMore) {
    auto& a = Target("a", {0, 0, 0});
    struct DestroyOnDown : Component {
        // Asks for the destruction from inside the hook, while the press is still being delivered.
        void OnPointerDown() override { scene().Destroy(object()); }
    };
    a.Add<DestroyOnDown>();
    EXPECT_EQ(Frame(kCentre, true), (Log{"a.down"}));
    // Still held, then released: the press is dropped with its object, and the input system must
    // not call into it again.
    EXPECT_EQ(Frame(kAway, true), Log{});
    EXPECT_EQ(Frame(kAway, false), Log{});
    EXPECT_EQ(scene.FindObject("a"), nullptr);
}

TEST_F(Pointer, ButtonStateFlagsLastOneFrame) {
    struct Reader : Component {
        // Points at a local of the test, while the scene belongs to the fixture and outlives it.
        // The scene must not be stepped once the test body has ended.
        std::vector<std::string>* out;
        explicit Reader(std::vector<std::string>* o) : out(o) {}
        void OnFrame() override {
            auto& in = Input::Of(scene());
            // One character per flag: pointer down, held, up, then key down, key held. "DH-Ss" is
            // the frame in which both the pointer and the key go down.
            out->push_back(std::string(in.PointerDown() ? "D" : "-") + (in.PointerHeld() ? "H" : "-") +
                           (in.PointerUp() ? "U" : "-") + (in.KeyDown(Key::Space) ? "S" : "-") +
                           (in.KeyHeld(Key::Space) ? "s" : "-"));
        }
    };
    std::vector<std::string> seen;
    scene.CreateObject("reader").Add<Reader>(&seen);
    auto frame = [&](bool held, bool space) {
        input().SetPointer(kCentre, held);
        input().SetKey(Key::Space, space);
        scene.Step(1.0f / 60);
    };
    frame(true, true);
    frame(true, false);
    frame(false, false);
    frame(false, false);
    // A press and a release between two frames are both seen.
    input().SetPointer(kCentre, true);
    // By the time of the step the pointer is no longer held, yet both edges are kept, which gives
    // "D-U--": down and up set, held not.
    input().SetPointer(kCentre, false);
    scene.Step(1.0f / 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"DH-Ss", "-H---", "--U--", "-----", "D-U--"}));
}

// ---- UI over the world ---------------------------------------------------------------------------------------
TEST_F(Pointer, UiThatTakesInputHidesTheWorldBehindIt) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*cover)(SceneObject& element);
        bool worldGetsIt;
    };
    const Case cases[] = {
        {"an image", [](SceneObject& e) { e.Add<Image>(); }, false},
        {"a raw image", [](SceneObject& e) { e.Add<RawImage>(); }, false},
        {"text (no raycast target)", [](SceneObject& e) { e.Add<UiText>().text = "hi"; }, true},
        {"an image not marked as a target", [](SceneObject& e) { e.Add<Image>().raycastTarget = false; }, true},
        {"an image under a group letting input through",
         [](SceneObject& e) {
             e.Add<Image>();
             // The group goes on the parent panel, so the case also checks that a group's setting
             // reaches the elements below it.
             e.Parent()->Add<UiGroup>().blocksRaycasts = false;
         },
         true},
        {"an image under a faded group that still blocks",
         [](SceneObject& e) {
             e.Add<Image>();
             // Full transparency is purely visual here: the invisible image still takes the press.
             e.Parent()->Add<UiGroup>().alpha = 0;
         },
         false},
    };
    for (const Case& c : cases) {
        scene.Clear();  // each case on a fresh scene
        // Called by hand since gtest runs it once per test, not per case. It makes a new camera,
        // without which the world object could not be picked, and clears the log.
        SetUp();
        Target("world", {0, 0, 0});
        auto& panel = Element("panel", Canvas(), {600, 600});
        // The panel has no graphic and is there to carry the group; its log is silenced so that
        // events passed up from the cover don't clutter the result.
        panel.Get<PointerLog>()->SetEnabled(false);
        auto& cover = Element("cover", panel);
        c.cover(cover);
        Log got = Frame(kCentre, true);
        // The emptiness check comes first because back() on an empty vector is undefined.
        bool world = !got.empty() && got.back() == "world.down";
        EXPECT_EQ(world, c.worldGetsIt) << c.what;
        EXPECT_EQ(input().PointerOverUi(), !c.worldGetsIt) << c.what;
        // Ends the press so that it cannot carry over into the next case.
        Frame(kCentre, false);
    }
}

TEST_F(Pointer, UiElementsHearEnterDownUpExit) {
    auto& canvas = Canvas();
    auto& panel = Element("panel", canvas, {600, 600});
    panel.Add<Image>();
    // At half scale the icon reaches 25 px from the centre and the panel 150 px, so the point 100
    // px up used below is off the icon but still on the panel.
    auto& icon = Element("icon", panel, {100, 100});
    icon.Add<Image>();
    // A touch enters on its press (the element and those above it), exits on release.
    EXPECT_EQ(Frame(kCentre, true), (Log{"icon.enter", "panel.enter", "icon.down"}));
    // Though the panel heard the enter as well, the element reported is the innermost one, the
    // icon.
    EXPECT_EQ(input().UiUnderPointer(), &icon);
    // Moving off the icon while held leaves it but stays on the panel.
    EXPECT_EQ(Frame(kCentre + Vec2{0, 100}, true), (Log{"icon.exit"}));
    EXPECT_EQ(Frame(kCentre + Vec2{0, 100}, false), (Log{"icon.up", "panel.exit"}));
    EXPECT_EQ(input().PressedUi(), nullptr);
    // A mouse hovers without pressing.
    EXPECT_EQ(Frame(kCentre, false, false), (Log{"icon.enter", "panel.enter"}));
    // 450 px from the centre, past the panel's 150 px and past the screen's edge too, so both are
    // left, the inner one first.
    EXPECT_EQ(Frame(kAway + Vec2{200, 0}, false, false), (Log{"icon.exit", "panel.exit"}));
}

TEST_F(Pointer, ButtonClicksOnReleaseOverTheSameButton) {
    struct Case {
        const char* what;
        Vec2 pressAt, releaseAt;
        // In order: the held pointer goes off the button and comes back, the button's own switch,
        // the switch of the group above it, and press and release both set before a single step.
        bool viaLeaving, interactable, groupInteractable, oneFrame;
        int clicks;
    };
    // Half the reference size on screen: the button is 100 x 50 px, its icon 30 x 30 px
    // centred 30 px left of the button's centre, the other button 150 px above.
    const Vec2 onButton = kCentre, onIcon = kCentre + Vec2{-30, 0}, off = kCentre + Vec2{0, 150};
    const Case cases[] = {
        {"press and release on it", onButton, onButton, false, true, true, false, 1},
        {"press on its icon", onIcon, onButton, false, true, true, false, 1},
        {"released on another", onButton, off, false, true, true, false, 0},
        {"left and came back", onButton, onButton, true, true, true, false, 1},
        {"not interactable", onButton, onButton, false, false, true, false, 0},
        {"a group above it not interactable", onButton, onButton, false, true, false, false, 0},
        {"pressed and released within one frame", onButton, onButton, false, true, true, true, 1},
        {"pressed on another, released on it", off, onButton, false, true, true, false, 0},
    };
    for (const Case& c : cases) {
        scene.Clear();
        SetUp();
        auto& canvas = Canvas();
        auto& holder = Element("holder", canvas, {1000, 1000});
        auto& button = Element("button", holder, {200, 100});
        button.Add<Image>();
        auto& b = button.Add<Button>();
        auto& icon = Element("icon", button, {60, 60});
        icon.Add<Image>();
        // In reference units, so 30 px on screen. The icon then covers 45 to 15 px left of the
        // button's centre, and a press at that centre lands on the button itself, not on the icon.
        icon.Get<RectNode>()->SetAnchoredPosition({-60, 0});
        auto& other = Element("other", holder, {200, 100});
        other.Add<Image>();
        other.Get<RectNode>()->SetAnchoredPosition({0, 300});
        b.interactable = c.interactable;
        holder.Add<UiGroup>().interactable = c.groupInteractable;
        int clicks = 0;
        // The handler holds clicks by reference. The subscription is declared after the counter,
        // so it is destroyed first when the round ends.
        auto counting = b.onClick.Subscribe([&] { ++clicks; });
        if (c.oneFrame) {
            input().SetPointer(c.pressAt, true);
            input().SetPointer(c.releaseAt, false);
            scene.Step(1.0f / 60);
        } else {
            Frame(c.pressAt, true);
            // Holds for the non-interactable cases too: the button still counts as pressed, and
            // interactability decides only whether the release clicks.
            EXPECT_EQ(b.IsPressed(), c.pressAt == onButton || c.pressAt == onIcon) << c.what;
            if (c.viaLeaving) {
                // This point is over the other button, so the pressed look is lost there, but the
                // press is kept and returning before the release still clicks.
                Frame(off, true);
                EXPECT_FALSE(b.IsPressed()) << c.what;
            }
            // Arrives at the release point while still held, so the move and the release are seen
            // in separate frames.
            Frame(c.releaseAt, true);
            Frame(c.releaseAt, false);
        }
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_FALSE(b.IsPressed()) << c.what;
    }
}

TEST_F(Pointer, ScreenPointOfAimsAtUiAndWorldObjects) {
    auto& canvas = Canvas();
    auto& el = Element("el", canvas, {100, 100});
    // The element's own corner goes to the canvas corner, so its centre lies the 50 unit offset
    // plus half its size of 100 inwards: 100 units, or 50 px.
    el.Get<RectNode>()->SetAnchorPoint({1, 1});            // top-right corner
    el.Get<RectNode>()->SetAnchoredPosition({-50, -50});  // 100 reference px in
    Vec2 p = input().ScreenPointOf(el);
    // 540 x 960 is half the reference: the element's centre is 50 px in from both edges.
    EXPECT_NEAR(p.x, 540 - 50, 1e-3f);
    EXPECT_NEAR(p.y, 960 - 50, 1e-3f);

    auto& w = Target("w", {1.5f, -2.0f, 4});
    // The box now spans y from -2.5 to -0.5. No pixel position is checked for it; the point is fed
    // back as a press that must hit it.
    w.Get<BoxCollider>()->center = {0, 0.5f, 0};
    Vec2 q = input().ScreenPointOf(w);
    EXPECT_EQ(Frame(q, true), (Log{"w.down"}));  // the pointer there presses it
    Frame(q, false);

    auto& behind = scene.CreateObject("behind");
    // The camera is at z = -10 looking towards +Z, so this has no point on screen and the call has
    // to throw.
    behind.node().SetLocalPosition({0, 0, -20});
    try {
        input().ScreenPointOf(behind);
        ADD_FAILURE() << "aimed behind the camera";
    } catch (const std::runtime_error& e) {
        // The message must name the object in quotes, so a failing test shows which one could not
        // be aimed at.
        EXPECT_NE(std::string(e.what()).find("\"behind\""), std::string::npos) << e.what();
    }
    camera->object().SetActive(false);
    Vec2 none;
    std::string why;
    // The Try form reports the same kind of failure by returning false and filling in the reason
    // instead of throwing.
    EXPECT_FALSE(input().TryScreenPointOf(w, none, &why));
    EXPECT_NE(why.find("camera"), std::string::npos);
}

// ---- Camera ------------------------------------------------------------------------------------------------------
namespace {
struct CameraCase {
    const char* what;
    Vec3 position, euler;
    bool ortho, toTexture;
    // The default lets rows without a shift leave the last value out.
    float lensShift = 0;
};
const CameraCase kCameras[] = {
    {"perspective looking down at 50 degrees", {0, 9, -7}, {50, 0, 0}, false, false},
    {"perspective turned and rolled", {3, 2, -5}, {10, 30, 15}, false, false},
    {"orthographic", {0, 5, -5}, {45, 0, 0}, true, false},
    {"square offscreen view", {0, 1, -4}, {10, 0, 0}, false, true},
    {"perspective with its lens shifted up", {0, 9, -7}, {50, 0, 0}, false, false, 0.25f},
    {"orthographic with its lens shifted down", {0, 5, -5}, {45, 0, 0}, true, false, -0.3f},
};
// Each point has to be in front of each camera above and between its clip planes, since the
// round-trip test asserts both. Keep to that when adding a point or a camera.
const Vec3 kPoints[] = {{0, 0, 0}, {1.5f, 0.5f, 2}, {-2, 1, 0.5f}, {0.3f, -0.7f, 3}};

// The camera belongs to the scene passed in, so the reference is good only as long as that scene.
Camera& MakeCamera(Scene& scene, const CameraCase& c) {
    auto& o = scene.CreateObject(c.what);
    o.node().SetLocalPosition(c.position);
    o.node().SetLocalEuler(c.euler);
    auto& cam = o.Add<Camera>();
    cam.orthographic = c.ortho;
    cam.drawsOffscreen = c.toTexture;
    cam.textureWidth = cam.textureHeight = 256;
    cam.lensShift = c.lensShift;
    return cam;
}
}  // namespace

TEST(CameraMath, ScreenAndWorldRoundTripAndAgreeWithTheMatrices) {
    // These tests don't use the fixture, so they set the screen size themselves rather than rely
    // on an earlier test.
    Screen::width = 540;
    Screen::height = 960;
    for (const CameraCase& c : kCameras) {
        Scene scene;
        Camera& cam = MakeCamera(scene, c);
        for (Vec3 w : kPoints) {
            Vec3 s = cam.WorldToScreenPoint(w);
            ASSERT_GT(s.z, 0) << c.what;
            // A pixel alone names a whole ray; the depth in s.z, measured in world units from the
            // camera, picks the point on it.
            Vec3 back = cam.ScreenToWorldPoint(s);
            EXPECT_NEAR(Distance(back, w), 0, 1e-4f) << c.what;
            // The same point through view and projection matrices, as the renderer draws it.
            Vec4 clip = cam.ViewProjection().Transform({w.x, w.y, w.z, 1});
            // Maps -1..1 to pixels: 0 becomes 0.5 * 540 = 270. The y below is not flipped, so
            // screen y grows upwards.
            float px = (clip.x / clip.w + 1) * 0.5f * float(cam.PixelWidth());
            float py = (clip.y / clip.w + 1) * 0.5f * float(cam.PixelHeight());
            EXPECT_NEAR(px, s.x, 1e-2f) << c.what;
            EXPECT_NEAR(py, s.y, 1e-2f) << c.what;
            EXPECT_GT(clip.z / clip.w, -1.0f) << c.what;  // in front of the near plane
            EXPECT_LT(clip.z / clip.w, 1.0f) << c.what;
        }
    }
}

TEST(CameraMath, RayThroughAPixelMeetsTheGroundWhereThePointProjects) {
    Screen::width = 540;
    Screen::height = 960;
    for (const CameraCase& c : kCameras) {
        Scene scene;
        Camera& cam = MakeCamera(scene, c);
        Plane ground({0, 1, 0}, {0, 0, 0});
        for (Vec3 w : {Vec3{0, 0, 0}, Vec3{1.5f, 0, 2}, Vec3{-2, 0, 0.5f}}) {
            Vec3 s = cam.WorldToScreenPoint(w);
            // The depth is dropped on purpose: the plane has to supply it, which is why the points
            // all have y = 0.
            Ray ray = cam.ScreenPointToRay({s.x, s.y});
            // Unit length makes the distance returned by the plane test a distance in world units.
            EXPECT_NEAR(ray.direction.Length(), 1, 1e-5f);
            // The ray starts on the near plane.
            EXPECT_NEAR(cam.WorldToScreenPoint(ray.origin).z, cam.nearClip, 1e-4f) << c.what;
            float enter;
            ASSERT_TRUE(ground.Raycast(ray, enter)) << c.what;
            EXPECT_NEAR(Distance(ray.At(enter), w), 0, 1e-3f) << c.what;
        }
        // Viewport centre and screen centre are the same ray.
        Ray a = cam.ViewportPointToRay({0.5f, 0.5f});
        Ray b = cam.ScreenPointToRay({cam.PixelWidth() * 0.5f, cam.PixelHeight() * 0.5f});
        EXPECT_NEAR(Distance(a.origin, b.origin), 0, 1e-5f);
        // The screen's centre looks down the camera's axis, or below it by the lens's shift.
        if (c.lensShift == 0) EXPECT_NEAR(Dot(a.direction, cam.node().Forward()), 1, 1e-5f) << c.what;
        const Vec3 centre = cam.WorldToViewportPoint(cam.node().Position() + cam.node().Forward() * 5);
        // With a shift of 0.25 a point on the axis appears at 0.5 - 0.125 = 0.375, below the
        // middle; with -0.3 it appears at 0.65.
        EXPECT_NEAR(centre.y, 0.5f - c.lensShift * 0.5f, 1e-4f) << c.what;
    }
}

TEST(CameraMath, MainIsTheTaggedCameraElseTheFirstOnScreen) {
    Scene scene;
    EXPECT_EQ(Camera::Main(scene), nullptr);
    auto& offscreen = scene.CreateObject("turntable").Add<Camera>();
    offscreen.drawsOffscreen = true;
    EXPECT_EQ(Camera::Main(scene), nullptr);  // an offscreen view is never the main one
    auto& first = scene.CreateObject("first").Add<Camera>();
    // Only its name says so yet: the tag is set further down, and until then the camera made
    // earlier wins.
    auto& tagged = scene.CreateObject("tagged").Add<Camera>();
    EXPECT_EQ(Camera::Main(scene), &first);
    tagged.object().tag = "MainCamera";
    EXPECT_EQ(Camera::Main(scene), &tagged);
    // A tag on a disabled camera doesn't count, so the choice falls back to the untagged one.
    tagged.SetEnabled(false);
    EXPECT_EQ(Camera::Main(scene), &first);
    first.object().SetActive(false);
    // The tagged camera is disabled, the first one's object inactive and the remaining one
    // offscreen, so none qualifies.
    EXPECT_EQ(Camera::Main(scene), nullptr);
    tagged.SetEnabled(true);
    EXPECT_EQ(Camera::Main(scene), &tagged);
}
