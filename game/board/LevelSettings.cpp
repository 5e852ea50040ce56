#include "game/board/LevelSettings.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/board/BuyLine.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/board/OfflineEarnings.h"
#include "game/economy/PlayerPrefs.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/SplitValue.h"
#include "game/economy/WallClock.h"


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
    PlayerPrefs::Save();
}

void LevelSettings::LoadProgress() {
    boardRestored = true;
    CellManager* cm = cellManager.get();
    if (!cm) return;
    for (size_t i = 0; i < cm->Lines.size(); ++i) {
        const int line = int(i);
        if (PlayerPrefs::GetInt(PrefKeys::GeneratorLine(line)) != 1) continue;
        if (cm->CellsLineAvailable.size() <= i) cm->CellsLineAvailable.resize(i + 1, false);
        cm->CellsLineAvailable[i] = true;
        // The line's sign is not stored itself: an unlocked line simply has none.
        if (i > 0 && i - 1 < cm->buyLines.size() && cm->buyLines[i - 1]) cm->buyLines[i - 1]->object().SetActive(false);
        GeneratorPanel* panel = cm->Lines[i].get();
        if (!panel) continue;
        for (size_t j = 0; j < panel->Seats.size(); ++j) {
            GeneratorSeat* seat = panel->Seats[j].get();
            if (!seat) continue;
            const int seatIndex = int(j);
            seat->isAvailable = true;
            if (PlayerPrefs::GetInt(PrefKeys::GeneratorExists(line, seatIndex)) != 1) continue;
            const int32_t level = PlayerPrefs::GetInt(PrefKeys::GeneratorLevel(line, seatIndex));
            try {
                cm->SetGenerator(level, *seat);
            } catch (const std::exception& e) {
                // One unreadable seat must not cost the player the rest of the board.
                engine::LogWarning("Board restore: seat " + std::to_string(line) + "-" + std::to_string(seatIndex) +
                                   " left empty: " + e.what());
                continue;
            }
        }
    }
}

void LevelSettings::SaveProgress() {
    CellManager* cm = cellManager.get();
    if (!cm) return;
    // A level that has not restored its board yet (a purchase in its very first frame, a
    // quit before it) holds none of the player's athletes: writing it would wipe the save.
    if (!boardRestored) return;
    // Once the board is being torn down (children go before their root), what is left of it
    // says nothing about the player's athletes; the last complete save stays as it is.
    for (auto& lineRef : cm->Lines) {
        if (!lineRef) return;
        for (auto& seatRef : lineRef->Seats)
            if (!seatRef) return;
    }
    for (size_t i = 0; i < cm->Lines.size(); ++i) {
        const int line = int(i);
        const bool unlocked = i < cm->CellsLineAvailable.size() && cm->CellsLineAvailable[i];
        if (!unlocked) {
            PlayerPrefs::SetInt(PrefKeys::GeneratorLineText(line).view(), 0);
            continue;
        }
        PlayerPrefs::SetInt(PrefKeys::GeneratorLineText(line).view(), 1);
        GeneratorPanel& panel = *cm->Lines[i];
        for (size_t j = 0; j < panel.Seats.size(); ++j) {
            const int seatIndex = int(j);
            const MergedObj* athlete = j < panel.objs.size() ? panel.objs[j].get() : nullptr;
            if (panel.Seats[j]->isEmpty || !athlete) {
                PlayerPrefs::SetInt(PrefKeys::GeneratorExistsText(line, seatIndex).view(), 0);
                PlayerPrefs::SetInt(PrefKeys::GeneratorLevelText(line, seatIndex).view(), 0);
            } else {
                PlayerPrefs::SetInt(PrefKeys::GeneratorExistsText(line, seatIndex).view(), 1);
                PlayerPrefs::SetInt(PrefKeys::GeneratorLevelText(line, seatIndex).view(), athlete->WalkerLevel);
            }
        }
    }
    OnSaveProgress.Invoke();
}

void LevelSettings::ProcessIdle() {
    _wasPaused = PlayerPrefs::GetInt(PrefKeys::WasPaused) == 1;
    // The exact stamp where it was kept; a store without it has the seconds as a double only.
    if (PlayerPrefs::HasKey(PrefKeys::PauseMillis1))
        _pauseTime = int64_t(SplitValue::Read(PrefKeys::PauseMillis1, PrefKeys::PauseMillis2, 0));
    else
        _pauseTime = WallClock::FromSeconds(SplitValue::ReadDouble(PrefKeys::PauseTime1, PrefKeys::PauseTime2));
    OnResume();
}

void LevelSettings::OnPause() {
    _wasPaused = true;
    _pauseTime = GetCurrentTime();
    PlayerPrefs::SetInt(PrefKeys::WasPaused, 1);
    SplitValue::WriteDouble(PauseTime(), PrefKeys::PauseTime1, PrefKeys::PauseTime2);
    SplitValue::Write(uint64_t(_pauseTime), PrefKeys::PauseMillis1, PrefKeys::PauseMillis2);
    // The system may kill a paused game without a word: the board goes with the flush.
    Checkpoint();
}

void LevelSettings::OnResume() {
    if (!_wasPaused) return;
    _wasPaused = false;
    PlayerPrefs::SetInt(PrefKeys::WasPaused, 0);
    // The time away turns into money owed; that save also makes the cleared flag durable.
    CellManager* cm = cellManager.get();
    const int64_t awayMs = WallClock::Sub(GetCurrentTime(), _pauseTime);
    OfflineEarnings::Returned(double(awayMs) / 1000.0, cm ? cm->poolContainer.get() : nullptr);
}

int64_t LevelSettings::GetCurrentTime() const { return WallClock::Sub(WallClock::Now(), WallClock::kEpoch2022); }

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
    if (PlayerPrefs::GetInt(PrefKeys::Tutorial) == 0) {
        PlayerPrefs::DeleteAll();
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
