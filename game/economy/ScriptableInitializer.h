#pragma once
// Publishes the scene's configuration assets, in list order, the moment it is created.
// Content creates it first in the scene, so every component that reads configuration
// at its own creation finds it published; the priority keeps it first in frame order too.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "game/economy/DataHolder.h"

class ScriptableInitializer : public engine::Component {
public:
    static constexpr int kPriority = -10000;

    ScriptableInitializer() = default;
    explicit ScriptableInitializer(std::vector<std::shared_ptr<DataHolder>> dataHolders)
        : _dataHolders(std::move(dataHolders)) {}

    std::vector<std::shared_ptr<DataHolder>> _dataHolders;

private:
    void OnCreate() override;
};
