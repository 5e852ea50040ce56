#pragma once
// Base of the configuration data assets (tuning values, sound packs, physics surfaces).
// An asset publishes itself as its class's process-wide Default when initialised, so
// any component can read configuration without being handed it.
//
// Assets are shared objects: make them with std::make_shared, because the published
// Default keeps the asset alive after the scene that initialised it is gone.
#include <memory>

class DataHolder : public std::enable_shared_from_this<DataHolder> {
public:
    virtual ~DataHolder() = default;
    // Publishes this asset as its class's Default.
    virtual void Init() = 0;
    // Assets compare by the values they hold; who shares one is no part of its value.
    bool operator==(const DataHolder&) const { return true; }

protected:
    // This asset as a shared pointer of its own class; throws std::logic_error when the
    // asset was not made by std::make_shared (it could not outlive its maker safely).
    template <class T>
    std::shared_ptr<T> SharedSelf() {
        auto self = weak_from_this().lock();
        if (!self) ThrowNotShared();
        return std::static_pointer_cast<T>(self);
    }

private:
    [[noreturn]] static void ThrowNotShared();
};
