#pragma once
// What a component's concrete class is, for typed lookup without a dynamic_cast on every
// component walked past. Each class made by `SceneObject::Add<T>` has one ComponentType; a
// lookup for type Q asks it "is a T a Q, and where is the Q in it?", which one dynamic_cast
// answers the first time this pair meets and a small table every time after.
//
// Lookups run on the game's thread, like every scene call.
#include <climits>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

class ComponentType {
public:
    // The dense number of a type that lookups ask for (0, 1, 2... in order of first use).
    template <class Q>
    static uint32_t QueryIndex() {
        static const uint32_t index = NextQueryIndex();
        return index;
    }
    // The type of the concrete class T.
    template <class T>
    static ComponentType& Of() {
        static ComponentType type;
        return type;
    }

    // `c` (whose concrete class is this type) as a Q, or null.
    template <class Q>
    Q* Cast(Component* c) {
        const uint32_t q = QueryIndex<std::remove_cv_t<Q>>();
        if (q >= offsets_.size()) offsets_.resize(q + 1, kUnknown);
        int32_t& offset = offsets_[q];
        if (offset == kUnknown) offset = Measure(c, dynamic_cast<Q*>(c));
        if (offset == kNot) return nullptr;
        // Every component of this type is a complete object of one class, so the Q inside
        // it always sits at the same distance from its Component part.
        return reinterpret_cast<Q*>(reinterpret_cast<char*>(c) + offset);
    }

private:
    static uint32_t NextQueryIndex();
    static int32_t Measure(const void* from, const void* to) {
        return to ? int32_t(static_cast<const char*>(to) - static_cast<const char*>(from)) : kNot;
    }
    static constexpr int32_t kUnknown = INT32_MIN, kNot = INT32_MAX;
    std::vector<int32_t> offsets_;  // by query index
};

}  // namespace engine
