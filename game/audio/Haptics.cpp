/*
 * Reads the vibration switch afresh for each pulse, before the motor.
 */
#include "game/audio/Haptics.h"

#include "engine/input/vibrator.h"
#include "game/audio/SoundSettings.h"

void Haptics::Pulse(int milliseconds) {
    if (SoundSettings::VibrationOn()) engine::Vibrator::Pulse(milliseconds);
}
