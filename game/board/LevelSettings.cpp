#include "game/board/LevelSettings.h"

#include "engine/core/time.h"
#include "engine/core/wall_clock.h"
#include "game/board/BoardSave.h"
#include "game/board/CellManager.h"
#include "game/board/OfflineEarnings.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/SplitValue.h"

namespace {
// 2022-01-01 00:00 on the wall clock's scale: the pause record counts from it.
constexpr int64_t kEpoch2022 = 1640995200000;
}  // namespace


void LevelSettings::OnCreate() { default_ = this; }

void LevelSettings::OnFirstFrame() {
    if (!isCollection) LoadProgress();
    ProcessIdle();
}

void LevelSettings::OnFrame() {
    // Real time: slow motion must not stretch what a crash can cost.
    sinceCheckpoint += time().unscaledDeltaTime;
    if (sinceCheckpoint >= kCheckpointSeconds) Checkpoint();
}

void LevelSettings::Checkpoint() {
    sinceCheckpoint = 0;
    if (wipedAtQuit) return;
    if (!isCollection) SaveProgress();
    GameStore::Save();
}

void LevelSettings::LoadProgress() {
    boardRestored = true;
    if (CellManager* cm = cellManager.get()) RestoreBoard(*cm);
}

void LevelSettings::SaveProgress() {
    CellManager* cm = cellManager.get();
    if (!cm) return;
    // A level that has not restored its board yet (a purchase in its very first frame, a
    // quit before it) holds none of the player's athletes: writing it would wipe the save.
    if (!boardRestored) return;
    if (WriteBoard(*cm)) OnSaveProgress.Invoke();
}

void LevelSettings::ProcessIdle() {
    _wasPaused = GameStore::ReadInt(PrefKeys::WasPaused) == 1;
    // The exact stamp where it was kept; a store without it has the seconds as a double only.
    if (GameStore::Has(PrefKeys::PauseMillis1))
        _pauseTime = int64_t(SplitValue::Read(PrefKeys::PauseMillis1, PrefKeys::PauseMillis2, 0));
    else
        _pauseTime = engine::WallClock::FromSeconds(SplitValue::ReadDouble(PrefKeys::PauseTime1, PrefKeys::PauseTime2));
    OnResume();
}

void LevelSettings::OnPause() {
    _wasPaused = true;
    _pauseTime = GetCurrentTime();
    GameStore::WriteInt(PrefKeys::WasPaused, 1);
    SplitValue::WriteDouble(PauseTime(), PrefKeys::PauseTime1, PrefKeys::PauseTime2);
    SplitValue::Write(uint64_t(_pauseTime), PrefKeys::PauseMillis1, PrefKeys::PauseMillis2);
    // The system may kill a paused game without a word: the board goes with the flush.
    Checkpoint();
}

void LevelSettings::OnResume() {
    if (!_wasPaused) return;
    _wasPaused = false;
    GameStore::WriteInt(PrefKeys::WasPaused, 0);
    // The time away turns into money owed; that save also makes the cleared flag durable.
    CellManager* cm = cellManager.get();
    const int64_t awayMs = engine::WallClock::Sub(GetCurrentTime(), _pauseTime);
    OfflineEarnings::Returned(double(awayMs) / 1000.0, cm ? cm->poolContainer.get() : nullptr);
}

int64_t LevelSettings::GetCurrentTime() const { return engine::WallClock::Sub(engine::WallClock::Now(), kEpoch2022); }

void LevelSettings::OnAppFocus(bool focused) {
    if (focused)
        OnResume();
    else
        OnPause();
}

void LevelSettings::OnAppPause(bool paused) {
    if (paused)
        OnPause();
    else
        OnResume();
}

void LevelSettings::OnAppQuit() {
    OnPause();  // saves the board with the pause record
    if (GameStore::ReadInt(PrefKeys::Tutorial) == 0) {
        GameStore::EraseAll();
        wipedAtQuit = true;
    }
}

void LevelSettings::OnDisabled() {
    // After the early-quit wipe the closing scene must not write a board back into the
    // emptied store: the next launch has to start from the first-run defaults.
    if (!isCollection && !wipedAtQuit) SaveProgress();
}

void LevelSettings::OnDestroyed() {
    if (default_ == this) default_ = nullptr;
}
