#pragma once
// What the board tells the first-run lessons while they run. The lessons belong to the
// interface, above the board, so the board only raises these; the interface's Tutorial
// listens to them for the whole run.
#include "engine/core/event.h"

struct LessonSignals {
    // The buy button is shown able to buy.
    static engine::Event<>& CanBuy();
    // An athlete was bought.
    static engine::Event<>& Bought();
    // An athlete was picked up to be merged.
    static engine::Event<>& PickedUp();
    // Two athletes merged: the lessons are over for good.
    static engine::Event<>& Merged();
};
