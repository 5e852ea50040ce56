#pragma once
// A camera: where the scene is seen from and how it maps to the screen. Cameras look down
// their node's +Z (left-handed view space, x right, y up), as in the usual game engines.
// Screen points are in pixels with the origin at the bottom-left; their z is the distance
// in front of the camera along its forward axis.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"

namespace engine {

enum class CameraClear : uint8_t { Color, DepthOnly, Nothing };

class Camera : public Component {
public:
    // ---- Lens ------------------------------------------------------------------------
    float fieldOfView = 60.0f;  // vertical, degrees (perspective)
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the visible height in world units
    // Where the view's centre sits above the picture's centre, in half-heights of the view:
    // at 0.2 the picture shows a fifth of a half-height more above and less below, at the same
    // field of view (the lens of a camera shifted up, not tilted).
    float lensShift = 0;

    // ---- Output ----------------------------------------------------------------------
    CameraClear clear = CameraClear::Color;
    Color clearColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0;                 // draw order among cameras: lower first
    uint32_t drawnLayers = ~0u;      // bit N set: objects on layer N are drawn
    // An offscreen view (a turntable shown by a RawImage) instead of the screen.
    bool drawsOffscreen = false;
    int textureWidth = 512;
    int textureHeight = 512;

    // ---- Target size ---------------------------------------------------------------------
    // Pixels of what the camera draws into: the screen, or its texture.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    // ---- Matrices --------------------------------------------------------------------------
    Mat4 ViewMatrix() const;        // world -> view (node scale ignored)
    Mat4 ProjectionMatrix() const;  // view -> GL clip space
    Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

    // ---- Screen <-> world --------------------------------------------------------------------
    // (px, py, distance in front of the camera). A point behind the camera has z <= 0.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // Inverse of WorldToScreenPoint: z is the distance in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Viewport coordinates run 0..1 over the target, origin bottom-left.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    // A ray from the near plane through the pixel; its direction has unit length.
    Ray ScreenPointToRay(Vec2 px) const;
    Ray ViewportPointToRay(Vec2 viewport) const;

    // ---- Lookup --------------------------------------------------------------------------------
    // The first live camera (in creation order) whose object is tagged "MainCamera", else the
    // first live camera that draws to the screen; null when there is none.
    static Camera* Main(Scene& scene);

private:
    void OnEnabled() override;
    void OnDisabled() override;
};

// The live cameras of a scene, kept by the cameras themselves as they are enabled and
// disabled, so that finding the main one each frame walks a short list.
class CameraList : public SceneSystem {
public:
    explicit CameraList(Scene&) {}
    static CameraList& Of(Scene& scene) { return scene.System<CameraList>(); }
    // Live cameras in creation order.
    const std::vector<Camera*>& Live() const { return cameras_; }
    // Live cameras in draw order (depth, then creation).
    void SortedByDepth(std::vector<Camera*>& out) const;

private:
    friend class Camera;
    void Add(Camera& c);
    void Remove(Camera& c);
    std::vector<Camera*> cameras_;
};

}  // namespace engine
