#pragma once
// Small helpers the HUD is written with, in reference pixels of the 1080 x 1920 canvas: an
// element is an object with a rect, a panel a rounded image on it (optionally with an icon),
// a label outlined text in a box centred on its parent.
#include <string>

#include "content/look/palette.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui.h"

namespace content::look {

// An object under `parent` with a rect: anchored at `anchor`, `size` large, at `pos`.
engine::SceneObject& Element(engine::Scene& s, engine::SceneObject& parent, std::string name, engine::Vec2 anchor,
                             engine::Vec2 pos, engine::Vec2 size);

// A rounded rectangle of colour `c` on `o`, with the vector icon `icon` drawn inside it.
engine::Image& Panel(engine::SceneObject& o, engine::Color c, float radius, const char* icon = "",
                     engine::Color iconColor = engine::Color::White());

// An opaque plate under a button that dims (its UI group fades it): made just before the
// button, with the same anchor, place, size and corners, so nothing behind shows through.
engine::SceneObject& ButtonBacking(engine::Scene& s, engine::SceneObject& parent, engine::Vec2 anchor, engine::Vec2 pos,
                                   engine::Vec2 size, float radius);

// A dark rounded tag at `pos` in `button`, `size` large, for the price label made after it.
engine::SceneObject& PriceTag(engine::Scene& s, engine::SceneObject& button, engine::Vec2 pos, engine::Vec2 size);

// Outlined text of `size` in a `box` centred on `parent`, moved by `pos`.
engine::UiText& Label(engine::Scene& s, engine::SceneObject& parent, std::string name, std::string text, float size,
                      engine::Vec2 pos, engine::Vec2 box, engine::Color c = engine::Color::White());

// Clicking `button` calls `target.PressButton()` for as long as `target` exists.
template <class T>
void PressOnClick(engine::Button& button, T& target) {
    engine::Ref<T> ref(&target);
    button.onClick
        .Subscribe([ref] {
            if (ref) ref->PressButton();
        })
        .Detach();  // wired for the button's lifetime
}

}  // namespace content::look
