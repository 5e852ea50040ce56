#pragma once
// A listener list for one kind of notification. Listeners subscribe with a callable and
// get a handle to unsubscribe with; either may happen from inside a notification.
//
//   auto id = service.UpdateMoney.Subscribe([this](uint64_t from, uint64_t to) { ... });
//   service.UpdateMoney.Unsubscribe(id);
//
// A listener added during a notification hears the next one, not the current one. A
// listener removed during a notification is not called again, not even later in the
// same notification: it may be on its way to being destroyed.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

template <class... Args>
class GameEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = uint64_t;  // 0 is never handed out

    Id Subscribe(Handler handler) {
        if (!handler) return 0;
        listeners_.push_back(std::make_unique<Listener>(Listener{++lastId_, std::move(handler), true}));
        return lastId_;
    }
    void Unsubscribe(Id id) {
        for (auto& l : listeners_)
            if (l->id == id && l->active) {
                // Only marked here: the handler may be the one running right now.
                l->active = false;
                ++removed_;
            }
        Compact();
    }
    bool HasListeners() const { return listeners_.size() > removed_; }
    size_t ListenerCount() const { return listeners_.size() - removed_; }

    void Invoke(Args... args) {
        // Entries are held by pointer, so a subscription made by a listener (which may grow
        // the vector) never moves the handler that is running.
        struct Depth {
            GameEvent& e;
            explicit Depth(GameEvent& ev) : e(ev) { ++e.depth_; }
            ~Depth() {
                --e.depth_;
                e.Compact();
            }
        } depth(*this);
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count; ++i) {
            Listener* l = listeners_[i].get();
            if (l->active) l->handler(args...);
        }
    }

private:
    struct Listener {
        Id id;
        Handler handler;
        bool active;
    };
    void Compact() {
        if (depth_ > 0 || removed_ == 0) return;
        std::erase_if(listeners_, [](const std::unique_ptr<Listener>& l) { return !l->active; });
        removed_ = 0;
    }

    std::vector<std::unique_ptr<Listener>> listeners_;
    size_t removed_ = 0;
    int depth_ = 0;
    Id lastId_ = 0;
};
