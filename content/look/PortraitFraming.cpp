#include "content/look/PortraitFraming.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "game/board/LevelSettings.h"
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

float PortraitFraming::LensShiftFor(float fieldOfView, bool collectionRoom, int width, int height) {
    // Half-heights of the view at distance 1: this one's and a 9:16 screen's.
    const float t = std::tan(std::clamp(fieldOfView, 1.0f, 170.0f) * 0.5f * kRadians);
    static const float t0 = std::tan(kBaseFieldOfView * 0.5f * kRadians);
    float c = 0;  // the view's centre, at distance 1
    if (collectionRoom) {
        c = (t0 - t) - kRoomLift * t0;  // the top edge, c + t, where the lifted 9:16 view has it
    } else {
        // The ray a 9:16 screen shows at the buttons' top, and where those stand on this one.
        const float ray = -t0 - kBoardLift * t0 + 2 * t0 * (kButtonsTop / 1920.0f);
        const float w = float(std::max(width, 1)), h = float(std::max(height, 1));
        const float scale = std::min(w / 1080.0f, h / 1920.0f);
        const float share = kButtonsTop * scale / h;  // of the screen's height, from the bottom
        c = ray - 2 * t * share + t;
    }
    return c / t;
}

void PortraitFraming::OnCreate() { Apply(false); }

void PortraitFraming::OnLateFrame() {
    if (engine::Screen::width != width_ || engine::Screen::height != height_) Apply(true);
    auto* cam = Get<engine::Camera>();
    const LevelSettings* level = LevelSettings::Default();
    if (cam) cam->lensShift = LensShiftFor(cam->fieldOfView, level && level->isCollection, width_, height_);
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
