#pragma once
// Weak references to scene objects and components. The scene owns every object;
// everything else points at them through a Ref, which reads as null once the target
// is destroyed. The shared block is intrusive and single-threaded: copying a Ref
// costs one increment, no atomics.
#include <cstdint>
#include <type_traits>
#include <utility>

namespace engine {

struct LifeBlock {
    int32_t refs = 1;  // the tracked object holds one
    bool alive = true;
};

inline void Release(LifeBlock* b) {
    if (b && --b->refs == 0) delete b;
}

// Base of everything a Ref can point at.
class Tracked {
public:
    Tracked() : life_(new LifeBlock) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;
    virtual ~Tracked() {
        life_->alive = false;
        Release(life_);
    }
    LifeBlock* life() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    LifeBlock* life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    Ref(const Ref& o) : ptr_(o.ptr_), life_(o.life_) {
        if (life_) ++life_->refs;
    }
    Ref(Ref&& o) noexcept : ptr_(o.ptr_), life_(o.life_) {
        o.ptr_ = nullptr;
        o.life_ = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }
    ~Ref() { Release(life_); }
    Ref& operator=(const Ref& o) {
        if (this != &o) {
            if (o.life_) ++o.life_->refs;
            Release(life_);
            ptr_ = o.ptr_;
            life_ = o.life_;
        }
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        std::swap(ptr_, o.ptr_);
        std::swap(life_, o.life_);
        return *this;
    }
    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        Reset(nullptr);
        return *this;
    }

    // "Exists and has not been destroyed".
    explicit operator bool() const { return life_ && life_->alive; }
    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

    void Reset(T* p) {
        LifeBlock* nl = p ? static_cast<const Tracked*>(p)->life() : nullptr;
        if (nl) ++nl->refs;
        Release(life_);
        ptr_ = p;
        life_ = nl;
    }

private:
    T* ptr_ = nullptr;
    LifeBlock* life_ = nullptr;
};

}  // namespace engine
