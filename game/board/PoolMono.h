#pragma once
// A pool of clones of one template. Clones are made up front under one container node and
// never destroyed by the pool; a clone is free exactly while its scene object is not active
// in the scene, so users give one back simply by deactivating it (or its parent).
//
// T is the component the pool hands out (MergedObj, ChargingSphere); it must sit on the
// root object of the template.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"

namespace pool_detail {

// The plain class name of T ("MergedObj"), for error texts a developer can read. It is read
// from the compiler's own signature of this function ("... [T = MergedObj]" in clang,
// "[with T = MergedObj; ...]" in gcc) rather than by demangling typeid's name, so the program
// does not carry the run-time demangler (a large piece of the browser download) for two
// error texts.
inline std::string PlainTypeArgument(std::string_view signature) {
    std::string_view n = signature;
    if (auto at = n.find("T = "); at != std::string_view::npos) {
        n = n.substr(at + 4);
        n = n.substr(0, n.find_first_of(";]"));
    }
    if (auto pos = n.rfind("::"); pos != std::string_view::npos) n = n.substr(pos + 2);
    return std::string(n);
}

template <class T>
const std::string& TypeName() {
    static const std::string name = PlainTypeArgument(__PRETTY_FUNCTION__);
    return name;
}

}  // namespace pool_detail

template <class T>
class PoolMono {
public:
    // Stores the template and the container, then makes `count` inactive clones; with
    // `later`, it makes none yet: they come from Fill, or all at once when one is asked for.
    PoolMono(std::string templateName, int count, engine::SceneObject& container, bool later = false)
        : template_(std::move(templateName)), container_(&container), wanted_(count > 0 ? size_t(count) : 0) {
        pool_.reserve(wanted_);
        if (!later) Fill(wanted_);
    }

    // Makes up to `most` of the clones still owed (in creation order); true once none is owed.
    bool Fill(size_t most = SIZE_MAX) {
        while (most-- > 0 && pool_.size() < wanted_) CreateObject(false);
        return pool_.size() >= wanted_;
    }

    // ---- Settings -------------------------------------------------------------------------
    const std::string& Template() const { return template_; }
    // Whether an empty pool may grow by one clone per request.
    bool AutoExpand = false;
    engine::SceneObject& Container() const { return *container_; }

    // ---- Handing out ------------------------------------------------------------------------
    // The first free clone in creation order, activated; false (and null) when all are in use.
    bool HasFreeElement(T*& element) {
        Fill();
        for (auto& ref : pool_) {
            T* t = ref.get();
            if (t && !t->object().ActiveInScene()) {
                element = t;
                t->object().SetActive(true);
                return true;
            }
        }
        element = nullptr;
        return false;
    }

    // A free clone, else (with AutoExpand) a new active one; otherwise an error naming T.
    T& GetFreeElement() {
        T* element = nullptr;
        if (HasFreeElement(element)) return *element;
        if (AutoExpand) return CreateObject(true);
        throw std::runtime_error("There is no free element in pool of type " + pool_detail::TypeName<T>());
    }

    // Every clone ever made, in creation order (the board and tests look through them).
    size_t Size() const { return pool_.size(); }
    T* At(size_t i) const { return pool_[i].get(); }

private:
    T& CreateObject(bool isActiveByDefault) {
        engine::SceneObject& clone = container_->scene().Instantiate(template_, container_);
        T* t = clone.Get<T>();
        if (!t)
            throw std::runtime_error("Template \"" + template_ + "\" has no " + pool_detail::TypeName<T>() +
                                     " on its root object");
        clone.SetActive(isActiveByDefault);
        pool_.emplace_back(t);
        return *t;
    }

    std::string template_;
    engine::SceneObject* container_;
    size_t wanted_;  // clones made in advance; AutoExpand may make more
    std::vector<engine::Ref<T>> pool_;
};
