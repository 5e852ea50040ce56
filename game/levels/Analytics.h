#pragma once
// Connects the game to the analytics SDK: at creation it registers its ready listener and
// initialises the SDK; afterwards anyone may report a level start or a completed level. In
// this game the level number is the car level counted from 1. The loading screen waits for
// `isReady`.
#include <cstdint>

#include "engine/core/component.h"

class Analytics : public engine::Component {
public:
    // False when the application starts; true once the SDK has called the ready listener.
    static inline bool isReady = false;

    // The SDK's ready callback.
    void OnLumenpathReady();

    // Both reach the SDK whether or not it is ready, and always write their log line.
    static void LevelStart(int32_t level);
    static void NewDevice(int32_t level);

private:
    void OnCreate() override;
    void OnFrame() override;
};
