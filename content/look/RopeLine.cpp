#include "content/look/RopeLine.h"

#include "engine/render/line_renderer.h"
#include "game/energy/Point.h"
#include "game/energy/Rope.h"

namespace content {

void RopeLine::OnLateFrame() {
    if (!rope || !line) return;
    // Sized once; after that the copy reuses the line's storage.
    line->points.resize(rope->points.size());
    for (size_t i = 0; i < rope->points.size(); ++i)
        if (Point* p = rope->points[i].get()) line->points[i] = p->position();
}

}  // namespace content
