// A UI button: a rounded panel on a canvas that counts its clicks in a label above it.
#include <string>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_node.h"
#include "engine/ui/ui_text.h"
#include "example_loop.h"

// A rect of `size` reference pixels at `pos` from the middle of its parent.
engine::SceneObject& Rect(engine::Scene& s, engine::SceneObject& parent, const char* name, engine::Vec2 pos,
                          engine::Vec2 size) {
    engine::SceneObject& o = s.CreateObject(name, &parent);
    auto& rect = o.Add<engine::RectNode>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(pos);
    return o;
}

void Build(engine::Scene& s) {
    // A camera to clear the window; the canvas scales its 1080 x 1920 layout to the window.
    engine::SceneObject& cam = s.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.Add<engine::Camera>().clearColor = engine::Color::Hex(0x1d2346);
    engine::SceneObject& canvas = s.CreateObject("Canvas");
    canvas.Add<engine::RectNode>();
    canvas.Add<engine::Canvas>();

    // The label: white text, large and centred.
    auto& label = Rect(s, canvas, "Count", {0, 300}, {900, 160}).Add<engine::UiText>();
    label.text = "TAP THE BUTTON";
    label.fontSize = 90;

    // The button: its image takes the press, the button hears the click.
    engine::SceneObject& button = Rect(s, canvas, "Button", {0, -100}, {520, 220});
    auto& image = button.Add<engine::Image>();
    image.color = engine::Color::Hex(0x2bb673);
    image.cornerRadius = 60;
    auto& text = Rect(s, button, "Text", {0, 0}, {520, 220}).Add<engine::UiText>();
    text.text = "TAP";
    text.fontSize = 96;

    // Counting: the listener lives as long as the button's event.
    auto& clicks = button.Add<engine::Button>();
    clicks.onClick.Subscribe([&label, n = 0]() mutable { label.text = std::to_string(++n) + " TAPS"; }).Detach();
}

int main(int argc, char** argv) { return examples::Run(argc, argv, "button", Build); }
