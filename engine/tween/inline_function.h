#pragma once
// A callable kept inside its owner's memory. Tween records live in a pool and never move,
// so this needs no copy or move: it is filled in place and cleared in place. A callable
// that does not fit the buffer goes to the heap (the rare big capture); everything a
// tween usually captures (`this`, a pointer or two, a Ref, a few numbers) stays inline.
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Sig, std::size_t Size>
class InlineFunction;

template <class R, class... Args, std::size_t Size>
class InlineFunction<R(Args...), Size> {
public:
    static constexpr std::size_t kCapacity = Size;

    InlineFunction() = default;
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    // Whether a callable of type F is kept without touching the heap.
    template <class F>
    static constexpr bool FitsInline() {
        using D = std::decay_t<F>;
        return sizeof(D) <= Size && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_destructible_v<D>;
    }

    template <class F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        static_assert(std::is_invocable_r_v<R, D&, Args...>, "callable has the wrong signature");
        Reset();
        // Empty std::function and null function pointers leave this empty.
        if constexpr (std::is_pointer_v<D>) {
            if (!f) return;
        } else if constexpr (requires(const D& d) { d.operator bool(); }) {
            if (!static_cast<bool>(f)) return;
        }
        if constexpr (FitsInline<F>()) {
            ::new (static_cast<void*>(buf_)) D(std::forward<F>(f));
            call_ = [](void* p, Args... a) -> R { return (*static_cast<D*>(p))(std::forward<Args>(a)...); };
            destroy_ = [](void* p) { static_cast<D*>(p)->~D(); };
        } else {
            D* heap = new D(std::forward<F>(f));
            ::new (static_cast<void*>(buf_)) D*(heap);
            call_ = [](void* p, Args... a) -> R { return (**static_cast<D**>(p))(std::forward<Args>(a)...); };
            destroy_ = [](void* p) { delete *static_cast<D**>(p); };
        }
    }

    void Reset() {
        if (destroy_) {
            auto d = destroy_;
            call_ = nullptr;
            destroy_ = nullptr;
            d(buf_);
        }
    }

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... a) { return call_(buf_, std::forward<Args>(a)...); }

private:
    alignas(std::max_align_t) unsigned char buf_[Size < sizeof(void*) ? sizeof(void*) : Size];
    R (*call_)(void*, Args...) = nullptr;
    void (*destroy_)(void*) = nullptr;
};

}  // namespace engine
