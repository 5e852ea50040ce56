#pragma once
// std::bit_cast for every toolchain we build with (the browser's libc++ predates it).
#include <type_traits>

namespace engine {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<From> &&
                  std::is_trivially_copyable_v<To>);
    return __builtin_bit_cast(To, from);
}

}  // namespace engine
