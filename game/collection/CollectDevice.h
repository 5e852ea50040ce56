#pragma once
// Added at run time to every animated car model of the collection room; the ends of its
// "Remove" and "Collect" animations come here.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"

class Collection;

class CollectDevice : public engine::Component {
public:
    engine::Ref<Collection> collection;

    // End of the arriving car's "Remove": the shown shelf collects it, and it goes.
    void RemoveEnd();
    // End of a shelf car's "Collect".
    void CollectEnd();

private:
    void OnFirstFrame() override;
    void OnAnimEvent(std::string_view name) override;
};
