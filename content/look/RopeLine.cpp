#include "content/look/RopeLine.h"

#include "engine/render/line_renderer.h"
#include "game/energy/Point.h"
#include "game/energy/Rope.h"

namespace content {

void RopeLine::OnLateFrame() {
    if (!rope || !line) return;
    if (drawnOnce_ && rope->Moves() == drawn_ && line->points.size() == rope->points.size()) return;
    drawn_ = rope->Moves();
    drawnOnce_ = true;
    // Sized once; after that the copy reuses the line's storage.
    line->points.resize(rope->points.size());
    for (size_t i = 0; i < rope->points.size(); ++i)
        if (Point* p = rope->points[i].get()) line->points[i] = p->position();
}

}  // namespace content
