#pragma once
// The short names the content's builders are written with: the engine's scene and objects,
// its maths and its mesh makers.
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/mesh.h"

namespace content {

using engine::Color;
using engine::Quat;
using engine::Scene;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
namespace meshes = engine::meshes;

}  // namespace content
