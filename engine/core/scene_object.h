#pragma once
// A scene object: a name, tag and layer, an own active flag, one node and an ordered
// list of components. "Active in the scene" is its own flag and every ancestor's.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

namespace engine {

// Only declared, because scene.h includes this header.
class Scene;

class SceneObject : public Tracked {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    Scene& scene() const { return scene_; }
    Node& node() { return node_; }
    const Node& node() const { return node_; }

    // ---- Active state ------------------------------------------------------------
    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInScene() const { return activeInScene_; }
    void SetActive(bool on);
    bool IsDestroyed() const { return destroyed_; }

    // ---- Hierarchy helpers (through the node) ------------------------------------------
    SceneObject* Parent() const;
    void SetParent(SceneObject* parent, bool keepWorld = true);
    int ChildCount() const { return node_.ChildCount(); }
    // The index must name an existing child, since the node is dereferenced.
    SceneObject& Child(int i) const { return node_.Child(i)->object(); }
    // A descendant by name, depth first ("a/b" walks a path).
    SceneObject* FindChild(std::string_view path) const;

    // ---- Components ----------------------------------------------------------------------
    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *c;
        int prio = 0;
        // A class without kPriority gets 0.
        if constexpr (requires { T::kPriority; }) prio = T::kPriority;
        // On an active object outside a build, OnCreate has run by the time this returns, so
        // values the caller sets through the reference come after it. Inside a build they come
        // before.
        Attach(std::move(c), prio, HooksOf<T>(), ComponentType::Of<T>());
        return ref;
    }
    template <class T>
    T* Get() const {
        // With several matches, the one attached first wins.
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = c->template As<T>()) return t;
        return nullptr;
    }
    // Appends to the list without clearing it, so results from several objects can be gathered in
    // one vector.
    template <class T>
    void GetAll(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->destroyed_)
                if (auto* t = c->template As<T>()) out.push_back(t);
    }
    // Itself first, then descendants depth first.
    template <class T>
    T* FindInChildren(bool includeInactive = false) const {
        // An inactive object ends the search of its whole branch, as nothing below it can be
        // active in the scene.
        if (!includeInactive && !activeInScene_) return nullptr;
        if (T* t = Get<T>()) return t;
        for (Node* n : node_.Children())
            if (T* t = n->object().template FindInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void FindAllInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInScene_) return;
        GetAll(out);
        for (Node* n : node_.Children()) n->object().template FindAllInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* FindInParents() const {
        // Starts at this object itself and ignores the active state.
        for (const SceneObject* o = this; o; o = o->Parent())
            if (T* t = o->Get<T>()) return t;
        return nullptr;
    }
    // May still hold destroyed components until the scene collects them.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

private:
    friend class Scene;
    void Attach(std::unique_ptr<Component> c, int priority, uint32_t hooks, ComponentType& type);
    void RefreshActive(bool parentActive);

    Scene& scene_;
    Node node_;
    bool activeSelf_ = true;
    bool activeInScene_ = true;
    uint64_t made_ = 0;  // the scene's count of objects made, this one included
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

// ---- Component lookup helpers, defined here where SceneObject is complete -----------------
template <class T> T* Component::Get() const { return object_->Get<T>(); }
// object_ is set in Attach, after construction, so these lookups cannot be used in a component's
// constructor.
template <class T> T* Component::FindInChildren(bool includeInactive) const {
    return object_->FindInChildren<T>(includeInactive);
}
template <class T> T* Component::FindInParents() const { return object_->FindInParents<T>(); }

}  // namespace engine
