#include "game/board/LessonSignals.h"

// Made on first use, so listeners that subscribe from a static initialiser find them.
engine::Event<>& LessonSignals::CanBuy() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& LessonSignals::Bought() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& LessonSignals::PickedUp() {
    static engine::Event<> e;
    return e;
}
engine::Event<>& LessonSignals::Merged() {
    static engine::Event<> e;
    return e;
}
