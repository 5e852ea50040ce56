#pragma once
// Removing a scene object after a delay, the way sounds end.
namespace engine {
class SceneObject;
}

// Destroys `obj` after `seconds` of scaled game time, unless it is destroyed before.
// The wait is a scene routine, so it does not depend on any component of the object.
void DestroyAfter(engine::SceneObject& obj, float seconds);
