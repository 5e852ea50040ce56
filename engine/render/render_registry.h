#pragma once
// The scene's live renderables, kept by the renderables themselves: each one joins its list
// when it comes up (enabled, its object active in the scene) and leaves when it goes down
// or is destroyed. The frame builder reads these lists, so nothing walks the scene graph to draw.
#include <algorithm>
#include <vector>

#include "engine/core/scene.h"

namespace engine {

class MeshRenderer;
class LineRenderer;
class TextLabel;
class SpriteRenderer;
class SpriteMask;
class Sky;
class Light;
class ParticleEmitter;

// In the order the items came up.
template <class T>
class LiveList {
public:
    void Add(T* item) { items_.push_back(item); }
    void Remove(T* item) {
        auto it = std::find(items_.begin(), items_.end(), item);
        if (it != items_.end()) items_.erase(it);
    }
    const std::vector<T*>& Items() const { return items_; }
    size_t Size() const { return items_.size(); }

private:
    std::vector<T*> items_;
};

class RenderRegistry : public SceneSystem {
public:
    explicit RenderRegistry(Scene&) {}

    LiveList<MeshRenderer> meshes;
    LiveList<LineRenderer> lines;
    LiveList<TextLabel> labels;
    LiveList<SpriteRenderer> sprites;
    LiveList<SpriteMask> masks;
    LiveList<Sky> skies;
    LiveList<Light> lights;
    LiveList<ParticleEmitter> emitters;
};

}  // namespace engine
