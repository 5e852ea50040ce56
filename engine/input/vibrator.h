#pragma once
// The phone's vibration motor, where there is one. The platform installs what drives it (the
// browser's navigator.vibrate); without a motor a pulse does nothing. Tests and the driver
// install one that lists the pulses.
#include <functional>

namespace engine {

class Vibrator {
public:
    using Motor = std::function<void(int milliseconds)>;
    // Replaces the motor (an empty one: none).
    static void Install(Motor motor);
    // One short pulse of `milliseconds`.
    static void Pulse(int milliseconds);
};

}  // namespace engine
