#include "content/look/KeepClear.h"

#include <algorithm>

#include "engine/ui/rect_node.h"
#include "engine/ui/ui_group.h"

namespace content {

void KeepClear::OnEnabled() {
    if (label) label->alpha = 1;
}

void KeepClear::OnLateFrame() {
    if (!label || !of) return;
    engine::UiRect mine, theirs;
    if (!engine::UiScreenRect(label->object(), mine) || !engine::UiScreenRect(*of, theirs)) return;
    const float height = mine.Size().y;
    if (height <= 0) return;  // not grown yet
    // The widest gap between the two along either axis: below zero once they overlap.
    const float gap = std::max({theirs.min.x - mine.max.x, mine.min.x - theirs.max.x, theirs.min.y - mine.max.y,
                                mine.min.y - theirs.max.y});
    label->alpha = std::min(label->alpha, std::clamp(gap / (margin * height), 0.0f, 1.0f));
}

}  // namespace content
