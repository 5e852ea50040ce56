#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/screen.h"
#include "engine/core/scene_object.h"

namespace engine {

// ---- Target size -----------------------------------------------------------------------------
int Camera::PixelWidth() const { return std::max(1, drawsOffscreen ? textureWidth : Screen::width); }
int Camera::PixelHeight() const { return std::max(1, drawsOffscreen ? textureHeight : Screen::height); }
float Camera::Aspect() const { return float(PixelWidth()) / float(PixelHeight()); }

// ---- Matrices ----------------------------------------------------------------------------------
Mat4 Camera::ViewMatrix() const { return Mat4::TRS(node().Position(), node().Rotation(), Vec3::One()).Inverse(); }

Mat4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        float h = orthographicSize, w = orthographicSize * Aspect();
        return Mat4::Ortho(-w, w, -h * (1 - lensShift), h * (1 + lensShift), nearClip, farClip);
    }
    Mat4 m = Mat4::Perspective(fieldOfView, Aspect(), nearClip, farClip);
    m.at(1, 2) = -lensShift;  // clip y gains -shift * w: the picture moves down by the shift
    return m;
}

// ---- Screen <-> world ------------------------------------------------------------------------------
// Both directions go through view space by hand rather than through the inverse of the
// projection, so that points far from the clip range stay exact.
namespace {
// Half extents of the view at distance 1 (perspective) or at any distance (orthographic).
Vec2 HalfExtents(const Camera& c) {
    if (c.orthographic) return {c.orthographicSize * c.Aspect(), c.orthographicSize};
    // The field of view is the vertical angle: 60 degrees gives t 0.577, and a 16:9 target a half
    // width of 1.026.
    float t = std::tan(c.fieldOfView * kDeg2Rad * 0.5f);
    return {t * c.Aspect(), t};
}
}  // namespace

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 v = node().Rotation().Conjugate().Rotate(world - node().Position());
    Vec2 h = HalfExtents(*this);
    float sx = h.x, sy = h.y;
    if (!orthographic) {
        // On the camera plane itself the point has no projection; keep it finite.
        float z = std::fabs(v.z) < 1e-12f ? (v.z < 0 ? -1e-12f : 1e-12f) : v.z;
        sx *= z;
        sy *= z;
    }
    return {(v.x / sx + 1.0f) * 0.5f, (v.y / sy - lensShift + 1.0f) * 0.5f, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 vp = WorldToViewportPoint(world);
    return {vp.x * float(PixelWidth()), vp.y * float(PixelHeight()), vp.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    float nx = screen.x / float(PixelWidth()) * 2.0f - 1.0f;
    float ny = screen.y / float(PixelHeight()) * 2.0f - 1.0f + lensShift;
    Vec2 h = HalfExtents(*this);
    float d = screen.z;
    Vec3 v = orthographic ? Vec3{nx * h.x, ny * h.y, d} : Vec3{nx * h.x * d, ny * h.y * d, d};
    return node().Position() + node().Rotation().Rotate(v);
}

Ray Camera::ScreenPointToRay(Vec2 px) const {
    Vec3 onNear = ScreenToWorldPoint({px.x, px.y, nearClip});
    // In perspective nearClip must be above 0, or the near point falls on the eye and leaves no
    // direction.
    Vec3 dir = orthographic ? node().Forward() : (onNear - node().Position());
    return {onNear, dir.Normalized()};
}

Ray Camera::ViewportPointToRay(Vec2 vp) const {
    return ScreenPointToRay({vp.x * float(PixelWidth()), vp.y * float(PixelHeight())});
}

// ---- Lookup -------------------------------------------------------------------------------------------
Camera* Camera::Main(Scene& scene) {
    CameraList* list = scene.FindSystem<CameraList>();
    if (!list) return nullptr;
    Camera* onScreen = nullptr;
    for (Camera* c : list->Live()) {
        if (c->object().tag == "MainCamera") return c;
        if (!onScreen && !c->drawsOffscreen) onScreen = c;
    }
    return onScreen;
}

void Camera::OnEnabled() { CameraList::Of(scene()).Add(*this); }
void Camera::OnDisabled() {
    if (CameraList* l = scene().FindSystem<CameraList>()) l->Remove(*this);
}

void CameraList::Add(Camera& c) {
    // Sorting by creation order puts a camera that is enabled again back in its old place, not at
    // the end.
    auto at = std::upper_bound(cameras_.begin(), cameras_.end(), &c, [](const Camera* a, const Camera* b) {
        return a->creationOrder() < b->creationOrder();
    });
    cameras_.insert(at, &c);
}

void CameraList::Remove(Camera& c) { std::erase(cameras_, &c); }

void CameraList::SortedByDepth(std::vector<Camera*>& out) const {
    out.assign(cameras_.begin(), cameras_.end());
    // The list is in creation order; creation order breaks ties in depth.
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        // std::sort is not stable, so the tie needs its own comparison.
        return a->creationOrder() < b->creationOrder();
    });
}

}  // namespace engine
