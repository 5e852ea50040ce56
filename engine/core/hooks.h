#pragma once
// Which of the scene-wide hooks a component class overrides. The scene calls a first-frame,
// frame, late-frame, physics-step or application hook only on components whose class
// overrides it, so a scene of thousands of objects pays nothing for the hooks they leave
// alone.
//
// The answer comes from name lookup at compile time, when `SceneObject::Add<T>` makes the
// component: `&T::OnFrame` is Component's own public hook exactly when no class between T
// and Component declares one. A class that declares it, publicly or not (the usual private
// `void OnFrame() override;`), is taken to override it.
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

enum SceneHook : uint32_t {
    kHookFirstFrame = 1u << 0,
    kHookFrame = 1u << 1,
    kHookLateFrame = 1u << 2,
    kHookPhysicsStep = 1u << 3,
    kHookAppPause = 1u << 4,
    kHookAppFocus = 1u << 5,
    kHookAppQuit = 1u << 6,
    kAllHooks = (1u << 7) - 1,
};

namespace detail {
using PlainHook = void (Component::*)();
using FlagHook = void (Component::*)(bool);
// Each is true while lookup through T still finds Component's own declaration.
template <class T> constexpr bool kKeepsFirstFrame = requires { requires std::is_same_v<decltype(&T::OnFirstFrame), PlainHook>; };
template <class T> constexpr bool kKeepsFrame = requires { requires std::is_same_v<decltype(&T::OnFrame), PlainHook>; };
template <class T> constexpr bool kKeepsLateFrame = requires { requires std::is_same_v<decltype(&T::OnLateFrame), PlainHook>; };
template <class T> constexpr bool kKeepsPhysicsStep = requires { requires std::is_same_v<decltype(&T::OnPhysicsStep), PlainHook>; };
template <class T> constexpr bool kKeepsAppPause = requires { requires std::is_same_v<decltype(&T::OnAppPause), FlagHook>; };
template <class T> constexpr bool kKeepsAppFocus = requires { requires std::is_same_v<decltype(&T::OnAppFocus), FlagHook>; };
template <class T> constexpr bool kKeepsAppQuit = requires { requires std::is_same_v<decltype(&T::OnAppQuit), PlainHook>; };
}  // namespace detail

// The scene hooks (`SceneHook`) that class T overrides.
template <class T>
constexpr uint32_t HooksOf() {
    uint32_t mask = 0;
    if (!detail::kKeepsFirstFrame<T>) mask |= kHookFirstFrame;
    if (!detail::kKeepsFrame<T>) mask |= kHookFrame;
    if (!detail::kKeepsLateFrame<T>) mask |= kHookLateFrame;
    if (!detail::kKeepsPhysicsStep<T>) mask |= kHookPhysicsStep;
    if (!detail::kKeepsAppPause<T>) mask |= kHookAppPause;
    if (!detail::kKeepsAppFocus<T>) mask |= kHookAppFocus;
    if (!detail::kKeepsAppQuit<T>) mask |= kHookAppQuit;
    return mask;
}

}  // namespace engine
