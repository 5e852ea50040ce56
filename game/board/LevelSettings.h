#pragma once
// The root of every level template. Has the board (unlocked lines, which seat holds an
// athlete of which level) written into the preference store and rebuilt when the level comes
// up (BoardSave.h does both); keeps the pause record; saves the board and flushes the store on pause or focus
// loss, after each purchase and at least every kCheckpointSeconds of play (a crash gives
// no pause); and wipes the store when the application quits before the tutorial's first
// merge.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"

class Charger;
class CellManager;

class LevelSettings : public engine::Component {
public:
    // The instance created last (null when none lives).
    static LevelSettings* Default() { return default_; }

    engine::Ref<Charger> CurrentCharger;
    engine::Ref<CellManager> cellManager;

private:
    bool _wasPaused = false;
    // Milliseconds since 1 January 2022, 00:00 local time (WallClock).
    int64_t _pauseTime = 0;

public:
    // The collection showroom: no board to load or save.
    bool isCollection = false;

    void LoadProgress();
    void SaveProgress();
    // Raised by every board save that writes the board: what the level keeps with the board
    // (the charge of the car on the charger) writes itself here.
    engine::Event<> OnSaveProgress;
    // Saves the board and flushes the store, so that a kill from now on loses nothing; the
    // next periodic checkpoint is kCheckpointSeconds of play away. Purchases call it.
    void Checkpoint();
    static constexpr float kCheckpointSeconds = 30;

    // The pause record as last read or written (tests and the driver); the time stamp in
    // seconds since 1 January 2022, 00:00 local time.
    bool WasPaused() const { return _wasPaused; }
    double PauseTime() const { return double(_pauseTime) / 1000.0; }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void ProcessIdle();
    void OnPause();
    void OnResume();
    // Milliseconds since 1 January 2022, 00:00 local time.
    int64_t GetCurrentTime() const;

    // The store was wiped at quit (tutorial unfinished); nothing may be written after it.
    bool wipedAtQuit = false;
    // LoadProgress has run: the board in the scene is the player's.
    bool boardRestored = false;
    // Real seconds of play since the last checkpoint.
    float sinceCheckpoint = 0;

    static inline LevelSettings* default_ = nullptr;
};
