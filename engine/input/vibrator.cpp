/*
 * Holds one motor callback for the whole process and calls it only for pulses of positive length.
 */
#include "engine/input/vibrator.h"

#include <utility>

namespace engine {
namespace {
Vibrator::Motor& TheMotor() {
    static Vibrator::Motor motor;
    return motor;
}
}  // namespace

void Vibrator::Install(Motor motor) { TheMotor() = std::move(motor); }

void Vibrator::Pulse(int milliseconds) {
    if (milliseconds > 0 && TheMotor()) TheMotor()(milliseconds);
}

}  // namespace engine
