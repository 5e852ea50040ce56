#include "game/levels/LevelManager.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/sky.h"
#include "game/economy/GameStore.h"
#include "game/economy/PrefKeys.h"
#include "game/economy/StoredCarProgress.h"

namespace {
constexpr const char* kNoTemplate = "<color=red>There is no prefab attached!</color>";
const std::string kNone;

// A stored count of levels advanced through: a negative one (an edited store) reads as none,
// as the purchase counts do.
int32_t StoredCount(const char* key) { return std::max(GameStore::ReadInt(key), 0); }
// One more, stopping at the largest int rather than wrapping.
int32_t OneMore(int32_t n) { return n < INT32_MAX ? n + 1 : n; }
}  // namespace

LevelManager::LevelManager() { default_ = this; }

LevelManager::~LevelManager() {
    if (default_ == this) default_ = nullptr;
}

// ---- Stored properties ---------------------------------------------------------------------------
int32_t LevelManager::CurrentLevelCount() const { return OneMore(StoredCount(PREFS_KEY_LEVEL_ID)); }
int32_t LevelManager::CurrentBonusCount() const { return OneMore(StoredCount(PREFS_KEY_BONUS_ID)); }
bool LevelManager::IsBonus() const { return GameStore::ReadInt(PREFS_KEY_IS_BONUS) == 1; }
void LevelManager::IsBonus(bool value) { GameStore::WriteInt(PREFS_KEY_IS_BONUS, value ? 1 : 0); }
int32_t LevelManager::DifficultyCounter() const { return GameStore::ReadInt(PrefKeys::DifficultyCounter); }
void LevelManager::DifficultyCounter(int32_t value) { GameStore::WriteInt(PrefKeys::DifficultyCounter, value); }

// ---- Life ------------------------------------------------------------------------------------------------
void LevelManager::OnCreate() {
    editorMode = false;
    CurrentBonusIndex = GameStore::ReadInt(PREFS_KEY_LAST_BONUS_INDEX);
    CurrentLevelIndex = GameStore::ReadInt(PREFS_KEY_LAST_INDEX);
    isBonus = IsBonus();
    if (Levels.empty() && (!isBonus || Bonus.empty())) {
        engine::LogError("LevelManager: the level list is empty, there is no level to start on");
        return;
    }
    if (isBonus && !Bonus.empty()) {
        SelectBonus(CurrentBonusIndex, false);
    } else {
        SettleStoredCarProgress();
        const int32_t start = StartIndex();
        SelectLevel(start, false);
        // The location stored from here on is the one shown.
        if (GameStore::ReadInt(PrefKeys::LocationLevel) != start) GameStore::WriteInt(PrefKeys::LocationLevel, start);
    }
}

int32_t LevelManager::StartIndex() const {
    // One rule, so that the location shown and the one stored agree: the stored location
    // decides where play goes on (the charger's cars and the move to the next location follow
    // it), the last index only where the location names no place to start. That covers a store
    // from before the level keys, a run that ended (killed, with no quit) inside a level that
    // is not a place to start, such as the collection room, and a run that ended while the
    // iris was carrying the game to the next location. A last index past the list (a
    // shortened list) starts on the first entry, and the location follows it.
    const bool stored = GameStore::Has(PREFS_KEY_LAST_INDEX);
    const int32_t index = CurrentLevelIndex;
    const bool inList = index >= 0 && size_t(index) < Levels.size();
    if (stored && !inList) return 0;
    const int32_t location = GameStore::ReadInt(PrefKeys::LocationLevel);
    if (location >= 0 && size_t(location) < Levels.size() && Levels[size_t(location)].Resumable) return location;
    if (stored && Levels[size_t(index)].Resumable) return index;
    return 0;
}

void LevelManager::OnFrame() {
    // The win watch: a change of the flag between two frame ticks is all it sees.
    if (isWin == _prevWin) return;
    _prevWin = isWin;
    if (isWin) {
        OnLevelComplete.Invoke();
        levelIsActive = false;
    }
}

void LevelManager::OnAppQuit() { StoreIndices(); }

void LevelManager::OnDestroyed() {
    // Scenes that end with the store already gone (a test's teardown) have nothing to keep.
    if (GameStore::InUse()) StoreIndices();
}

// ---- Selection -------------------------------------------------------------------------------------------
void LevelManager::SelectLevel(int32_t levelIndex, bool) { Select(Levels, levelIndex, false, CurrentLevelIndex); }

// Callers pass only stored or next bonus indices; a negative one (an edited store) is taken as
// outside the list, like one past its end.
void LevelManager::SelectBonus(int32_t levelIndex, bool) { Select(Bonus, levelIndex, true, CurrentBonusIndex); }

void LevelManager::Select(const std::vector<Level>& list, int32_t levelIndex, bool bonus, int32_t& current) {
    isWin = false;
    isBonus = bonus;
    IsBonus(bonus);
    if (list.empty()) {
        engine::LogError(bonus ? "LevelManager: the bonus list is empty, there is no level to select"
                               : "LevelManager: the level list is empty, there is no level to select");
        return;
    }
    const int32_t index = levelIndex >= 0 && size_t(levelIndex) < list.size() ? levelIndex : 0;
    if (!Load(list[size_t(index)])) return;
    current = index;
    StoreIndices();
}

bool LevelManager::Load(const Level& entry) {
    if (entry.LevelTemplate.empty()) {
        engine::Log(kNoTemplate);
        return false;
    }
    // At once, not at the end of the frame: the new level must be the only one from here on.
    std::vector<engine::SceneObject*> old;
    for (engine::Node* child : node().Children()) old.push_back(&child->object());
    for (engine::SceneObject* child : old) scene().DestroyNow(*child);
    engine::SceneObject& instance = scene().Instantiate(entry.LevelTemplate, &object());
    loaded = &instance;
    loadedTemplate = entry.LevelTemplate;
    if (entry.SkyboxMaterial) {
        if (engine::Sky* sky = scene().Find<engine::Sky>()) {
            sky->top = entry.SkyboxMaterial->top;
            sky->horizon = entry.SkyboxMaterial->horizon;
            sky->bottom = entry.SkyboxMaterial->bottom;
        }
    }
    OnLevelLoad.Invoke();
    return true;
}

void LevelManager::StoreIndices() {
    GameStore::WriteInt(PREFS_KEY_IS_BONUS, isBonus ? 1 : 0);
    GameStore::WriteInt(PREFS_KEY_LAST_INDEX, CurrentLevelIndex);
    GameStore::WriteInt(PREFS_KEY_LAST_BONUS_INDEX, CurrentBonusIndex);
}

void LevelManager::NextLevel() {
    GameStore::WriteInt(PREFS_KEY_LEVEL_ID, OneMore(StoredCount(PREFS_KEY_LEVEL_ID)));
    SelectLevel(CurrentLevelIndex + 1, false);
}

void LevelManager::NextBonus() {
    GameStore::WriteInt(PREFS_KEY_BONUS_ID, OneMore(StoredCount(PREFS_KEY_BONUS_ID)));
    SelectBonus(CurrentBonusIndex + 1, false);
}

void LevelManager::PrevLevel() { SelectLevel(CurrentLevelIndex - 1, false); }

void LevelManager::StartLevel() {
    levelIsActive = true;
    StartRoutine(WaitUntilLevelIsReady());
}

engine::Routine LevelManager::WaitUntilLevelIsReady() {
    co_await engine::NextFrame();
    OnLevelStarted.Invoke();
}

const std::string& LevelManager::GetNextLevel() const {
    if (Levels.empty()) return kNone;
    const int32_t next = CurrentLevelIndex + 1;
    return Levels[next >= 0 && size_t(next) < Levels.size() ? size_t(next) : 0].LevelTemplate;
}

bool LevelManager::GetNextLevel(Level& level) const {
    if (Levels.empty()) return false;
    const int32_t next = CurrentLevelIndex + 1;
    level = next >= 0 && size_t(next) < Levels.size() ? Levels[size_t(next)] : Levels[0];
    return true;
}

bool LevelManager::GetNextBonus(Level& level) const {
    if (Bonus.empty()) return false;
    const int32_t next = CurrentBonusIndex + 1;
    level = next >= 0 && size_t(next) < Bonus.size() ? Bonus[size_t(next)] : Bonus[0];
    return true;
}

void LevelManager::ClearListAtIndex(int32_t levelIndex) {
    if (levelIndex >= 0 && size_t(levelIndex) < Levels.size()) Levels[size_t(levelIndex)].LevelTemplate.clear();
}

void LevelManager::ClearBonusAtIndex(int32_t levelIndex) {
    if (levelIndex >= 0 && size_t(levelIndex) < Bonus.size()) Bonus[size_t(levelIndex)].LevelTemplate.clear();
}

void LevelManager::SendStart(int32_t progression) { engine::Log("START LEVEL " + std::to_string(progression)); }

void LevelManager::SendComplete(int32_t progression) { engine::Log("COMPLETE LEVEL " + std::to_string(progression)); }
