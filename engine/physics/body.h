#pragma once
// Marks an attached physics body. Colliders on the object and its children belong to it;
// game code asks "what hit me" through the other collider's body and its tag.
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"

namespace engine {

class Body : public Component {
public:
    // The body's tag. Left empty, the body answers with its object's tag.
    std::string tag;

    const std::string& Tag() const { return tag.empty() ? object().tag : tag; }
    bool HasTag(std::string_view t) const { return Tag() == t; }
};

}  // namespace engine
