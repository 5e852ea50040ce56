#include "content/look/PortraitFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "game/ui/ResolutionHandler.h"

namespace content {
namespace {
constexpr float kRadians = 3.14159265f / 180.0f;
}  // namespace

float PortraitFraming::FittedFieldOfView(int width, int height) {
    if (width <= 0 || height <= 0) return kBaseFieldOfView;
    // tan(half the horizontal view) of the 9:16 framing.
    static const float halfWidth = std::tan(kBaseFieldOfView * 0.5f * kRadians) * 9.0f / 16.0f;
    const float aspect = float(height) / float(width);
    const float fitted = 2.0f * std::atan(halfWidth * aspect) / kRadians;
    return std::max(kBaseFieldOfView, fitted);
}

void PortraitFraming::OnCreate() { Apply(false); }

void PortraitFraming::OnLateFrame() {
    if (engine::Screen::width != width_ || engine::Screen::height != height_) Apply(true);
}

void PortraitFraming::Apply(bool withBands) {
    width_ = engine::Screen::width;
    height_ = engine::Screen::height;
    auto* cam = Get<engine::Camera>();
    if (!cam) return;
    cam->fieldOfView = FittedFieldOfView(width_, height_);
    // At creation the handler applies its own bands right after this; later it does not run.
    if (withBands) cam->fieldOfView = ResolutionHandler::FieldOfViewFor(width_, height_, cam->fieldOfView);
}

}  // namespace content
