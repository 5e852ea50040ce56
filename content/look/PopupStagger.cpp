#include "content/look/PopupStagger.h"

#include <cmath>
#include <string>

#include "content/level_layout.h"
#include "engine/anim/anim_controller.h"
#include "engine/core/node.h"
#include "engine/core/scene_object.h"
#include "engine/render/text_atlas.h"
#include "engine/render/text_label.h"

namespace content {

int PopupStagger::Pick(float x, float z, int states) {
    if (states <= 1) return 0;
    // The seat's column and line on the board's grid (a quarter step in from the grid's
    // points, so rounding never lands on a boundary); across a line the index steps by one,
    // from line to line by two, so no two neighbours start together.
    const long column = long(std::floor(x / kSeatSpacing + 0.25f));
    const long line = long(std::floor(z / kLineSpacing + 0.25f));
    const long i = column + 2 * line;
    return int(((i % states) + states) % states);
}

void PopupStagger::FitText() {
    auto* text = FindInChildren<engine::TextLabel>(true);
    if (!text || maxWidth <= 0) return;
    if (fullSize_ <= 0) fullSize_ = text->size;
    // Measured at a large size, for precision; the width scales with the size.
    constexpr float kProbe = 100.0f;
    const float width = engine::gfx::MeasureText(engine::gfx::FontAtlas::Embedded(), text->text, kProbe).x / kProbe *
                        fullSize_;
    text->size = width > maxWidth ? fullSize_ * maxWidth / width : fullSize_;
}

void PopupStagger::OnEnabled() {
    FitText();
    auto* anim = Get<engine::AnimController>();
    if (!anim) return;
    const engine::Vec3 p = node().Position();
    anim->Play("Show" + std::to_string(Pick(p.x, p.z, states)));
}

}  // namespace content
