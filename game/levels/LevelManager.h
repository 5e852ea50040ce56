#pragma once
// Owns the game's level templates and keeps exactly one of them instantiated under its own
// object (the level holder). The regular list holds the locations and the collection room;
// the bonus list has its own index and count. It remembers which entry is current, counts
// advances for the level number shown to the player, and announces three moments: a level
// template was loaded, a level was started, a level was won.
//
//   LevelManager* levels = LevelManager::Default();
//   engine::Subscription onLoad = levels->OnLevelLoad.Subscribe([this] { ... });  // a member: it goes with you
//   levels->SelectLevel(GameStore::ReadInt(PrefKeys::LocationLevel), false);
//
// A selection happens at once and in this order: clear the win flag, store "IsBonus",
// destroy the old instance (its LevelSettings saves the board as it goes), instantiate the
// new template, set the sky, raise OnLevelLoad, set the index, store the three index keys.
// OnLevelLoad listeners therefore see the new level while CurrentLevelIndex still holds the
// previous one. Call it from outside the level being replaced (a routine or frame hook of a
// screen object), never from a component of that level.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/levels/Level.h"

class LevelManager : public engine::Component {
public:
    // ---- Stored keys ---------------------------------------------------------------------
    static constexpr const char* PREFS_KEY_LEVEL_ID = "CurrentLevelCount";
    static constexpr const char* PREFS_KEY_LAST_INDEX = "LastLevelIndex";
    static constexpr const char* PREFS_KEY_IS_BONUS = "IsBonus";
    static constexpr const char* PREFS_KEY_BONUS_ID = "CurrentBonusCount";
    static constexpr const char* PREFS_KEY_LAST_BONUS_INDEX = "LastBonusIndex";

    // The manager constructed last (null once it is gone).
    static LevelManager* Default() { return default_; }
    LevelManager();
    ~LevelManager() override;

    // ---- Fields, in declared order ---------------------------------------------------------
    bool editorMode = false;
    // Index in Levels of the current (or last) regular level.
    int32_t CurrentLevelIndex = 0;
    std::vector<Level> Levels;
    // Set by whatever decides the level is won (nothing in this game does); cleared by
    // every selection.
    bool isWin = false;
    // From StartLevel until the win is noticed.
    bool levelIsActive = false;
    bool isBonus = false;
    int32_t CurrentBonusIndex = 0;
    std::vector<Level> Bonus;
    // One frame after StartLevel.
    engine::Event<> OnLevelStarted;
    // In the frame tick in which isWin is first seen true.
    engine::Event<> OnLevelComplete;
    // Right after a level template has been instantiated.
    engine::Event<> OnLevelLoad;

    // ---- Stored properties -------------------------------------------------------------------
    // The 1-based level numbers shown to the player.
    int32_t CurrentLevelCount() const;
    int32_t CurrentBonusCount() const;
    bool IsBonus() const;
    void IsBonus(bool value);
    int32_t DifficultyCounter() const;
    void DifficultyCounter(int32_t value);

    // ---- Selection ---------------------------------------------------------------------------
    // An index outside the list selects entry 0 (bonus: only an index at or past the end;
    // a negative bonus index selects entry 0 too). `indexCheck` has no effect.
    void SelectLevel(int32_t levelIndex, bool indexCheck);
    void SelectBonus(int32_t levelIndex, bool indexCheck);
    // Raise the stored count, then select the next entry (wrapping to entry 0).
    void NextLevel();
    void NextBonus();
    // Selects the previous entry; entry 0 reloads itself. The count stays.
    void PrevLevel();
    void StartLevel();
    // The template of the next regular entry (entry 0 after the last).
    const std::string& GetNextLevel() const;
    bool GetNextLevel(Level& level) const;
    bool GetNextBonus(Level& level) const;
    // Removes the entry's template; the entry stays, and selecting it logs that it has none.
    void ClearListAtIndex(int32_t levelIndex);
    void ClearBonusAtIndex(int32_t levelIndex);
    void SendStart(int32_t progression);
    void SendComplete(int32_t progression);

    // ---- For tools ---------------------------------------------------------------------------
    // The template of the instance under the level holder ("" when none).
    const std::string& LoadedTemplate() const { return loadedTemplate; }
    // The instance itself (null when none).
    engine::SceneObject* LoadedLevel() const { return loaded.get(); }

private:
    bool _prevWin = false;
    std::string loadedTemplate;
    engine::Ref<engine::SceneObject> loaded;

    void OnCreate() override;
    void OnFrame() override;
    void OnAppQuit() override;
    void OnDestroyed() override;

    // The entry a run starts on (see the .cpp).
    int32_t StartIndex() const;
    // A selection from `list`, whose current index is `current`.
    void Select(const std::vector<Level>& list, int32_t levelIndex, bool bonus, int32_t& current);
    // Steps 1-4 of a selection past the index correction; false when the entry has no template.
    bool Load(const Level& entry);
    void StoreIndices();
    engine::Routine WaitUntilLevelIsReady();

    static inline LevelManager* default_ = nullptr;
};
