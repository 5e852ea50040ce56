#pragma once
// The three screens the UI switches between; UIManager maps each to its panel.
#include <cstdint>
#include <string_view>

namespace TW::UI::Main {

enum class UIState : int32_t { Start = 0, Tutorial = 1, Loading = 2 };

// "Start", "Tutorial", "Loading" (the driver's dump and logs).
constexpr std::string_view UIStateName(UIState s) {
    switch (s) {
        case UIState::Start: return "Start";
        case UIState::Tutorial: return "Tutorial";
        case UIState::Loading: return "Loading";
    }
    return "Loading";
}

}  // namespace TW::UI::Main
