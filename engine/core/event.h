#pragma once
// One kind of notification and the listeners that hear it.
//
//   engine::Event<uint64_t, uint64_t> UpdateMoney;                 // the publisher's field
//   engine::Subscription sub = UpdateMoney.Subscribe([this](uint64_t from, uint64_t to) { ... });
//   UpdateMoney.Invoke(from, to);                                  // calls every listener, in order
//
// A subscription is scoped: the handle it returns removes the listener when it goes, so a
// component that keeps its handle as a member can never be called after it is destroyed.
// Listeners that live as long as the event itself (a template wiring a button) `Detach()`.
//
// The listener list may change at any time, also from inside a notification; a change takes
// effect from the next notification only:
// - a listener subscribed during a notification first hears the next one;
// - a listener unsubscribed during a notification still hears that one (if its turn has not
//   come yet), and none after it.
// The one exception is a handle that is destroyed (or overwritten): whatever its listener
// captured may be gone with it, so that listener is never called again, not even later in
// the notification under way. A component that unsubscribes when disabled and is then
// destroyed mid-notification is therefore skipped, never called through a dangling pointer.
//
// An event that is destroyed during its own notification stops calling listeners. Raising
// an event allocates nothing; subscribing allocates its entry.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

namespace detail {

// The list behind an event, shared with its subscriptions (weakly), so a handle that
// outlives its event does nothing.
class ListenerList {
public:
    static constexpr uint64_t kLive = UINT64_MAX;

    struct Entry {
        virtual ~Entry() = default;
        uint64_t id = 0;
        // The last notification this entry hears: kLive until unsubscribed, then the latest
        // notification begun at that moment, 0 once its handle is gone.
        uint64_t lastHeard = kLive;
    };

    // Takes a new entry; returns its id.
    uint64_t Add(std::unique_ptr<Entry> entry);
    // Unsubscribe: the notifications under way still reach it.
    void Remove(uint64_t id) { End(id, serial_); }
    // The handle is gone: never called again.
    void Drop(uint64_t id) { End(id, 0); }
    size_t LiveCount() const { return live_; }

    // Brackets one notification; `Begin` returns its serial and the number of entries it
    // covers (those subscribed before it).
    uint64_t Begin(size_t& count) {
        ++depth_;
        count = entries_.size();
        return ++serial_;
    }
    void Finish() {
        if (--depth_ == 0) Compact();
    }
    Entry* At(size_t i) const { return entries_[i].get(); }

    // Set by the event's destructor.
    bool closed = false;

private:
    void End(uint64_t id, uint64_t lastHeard);
    // Erases ended entries; never while a notification runs, since one of them may be the
    // handler running right now.
    void Compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t lastId_ = 0;
    uint64_t serial_ = 0;
    size_t live_ = 0;
    int depth_ = 0;
};

}  // namespace detail

// The handle of one listener. Move-only; destroying it (or assigning another to it) removes
// the listener at once.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::ListenerList> list, uint64_t id) : list_(std::move(list)), id_(id), live_(true) {}
    Subscription(Subscription&& o) noexcept : list_(std::move(o.list_)), id_(o.id_), live_(o.live_) { o.Forget(); }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            DropNow();
            list_ = std::move(o.list_);
            id_ = o.id_;
            live_ = o.live_;
            o.Forget();
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { DropNow(); }

    // Removes the listener from the next notification on. The handle keeps its link, so
    // destroying it during the notification under way still stops the call.
    void Unsubscribe();
    // Lets the listener live as long as the event; the handle no longer controls it.
    void Detach() { Forget(); }
    // Subscribed, not yet unsubscribed, and the event still exists.
    bool Active() const { return live_ && !list_.expired(); }

private:
    void DropNow();
    void Forget() {
        list_.reset();
        id_ = 0;
        live_ = false;
    }

    std::weak_ptr<detail::ListenerList> list_;
    uint64_t id_ = 0;
    bool live_ = false;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { list_->closed = true; }

    // An empty handler subscribes nothing (the handle is inactive).
    [[nodiscard]] Subscription Subscribe(Handler handler) {
        if (!handler) return {};
        auto entry = std::make_unique<Entry>();
        entry->handler = std::move(handler);
        return Subscription(list_, list_->Add(std::move(entry)));
    }

    bool HasListeners() const { return list_->LiveCount() > 0; }
    size_t ListenerCount() const { return list_->LiveCount(); }

    void Invoke(const Args&... args) {
        if (!HasListeners()) return;
        // Held for the whole notification: a listener may destroy the event.
        std::shared_ptr<detail::ListenerList> keep = list_;
        struct Scope {
            detail::ListenerList& list;
            size_t count = 0;
            uint64_t serial;
            explicit Scope(detail::ListenerList& l) : list(l), serial(l.Begin(count)) {}
            ~Scope() { list.Finish(); }
        } scope(*keep);
        // Entries are not erased while a notification runs and new ones go to the back, so
        // the first `count` are exactly the listeners this notification covers.
        for (size_t i = 0; i < scope.count && !keep->closed; ++i) {
            auto* e = static_cast<Entry*>(keep->At(i));
            if (scope.serial <= e->lastHeard) e->handler(args...);
        }
    }

private:
    struct Entry : detail::ListenerList::Entry {
        Handler handler;
    };
    std::shared_ptr<detail::ListenerList> list_ = std::make_shared<detail::ListenerList>();
};

}  // namespace engine
