#pragma once
// The moments of the middle of the game, each with its banner and its sound: a completed
// shelf (in the collection room, with the shelf's name), a new location (its name, once the
// iris has opened on it) and a new car level (on the board, once the next car is charging).
// Banners come one after another; each belongs to its screen and ends when that screen goes.
// A launch greets nothing: what the store holds at the start is where the player already is.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class UiGroup;
class UiText;
}  // namespace engine
class Charger;
class NewCar;

class MilestoneBanner : public engine::Component {
public:
    enum class Kind { Shelf, Location, CarLevel };
    // "shelf", "location", "carLevel".
    static std::string_view KindName(Kind kind);

    // ---- Authored -------------------------------------------------------------------------
    // The banner itself (shown and hidden here), its small line and its big one.
    engine::Ref<engine::SceneObject> Banner;
    engine::Ref<engine::UiText> Caption;
    engine::Ref<engine::UiText> Title;
    // Seconds each banner stays.
    float ShowTime = 3.0f;

    // The fifth car of shelf `shelf` has taken its place (the collection room tells it).
    void ShelfComplete(int32_t shelf);

    struct Shown {
        Kind kind;
        std::string text;
    };
    // The banner shown last in this run (its big line), if any.
    const std::optional<Shown>& Last() const { return last_; }
    // The one on screen now.
    bool Showing() const { return showing_ > 0; }

private:
    struct Pending {
        Kind kind;
        std::string caption, title;
        const char* sound;
        float soundTime;
    };

    void OnFirstFrame() override;
    void OnFrame() override;
    // Notices a new location or car level on the board.
    void Watch();
    // The board is in play: no transition, reveal or room over it.
    bool PlayIsOn();
    bool OnItsScreen(Kind kind);
    void Queue(Pending p);
    void Show(const Pending& p);
    void Hide();

    std::deque<Pending> queue_;
    std::optional<Shown> last_;
    Kind showingKind_ = Kind::Shelf;
    float showing_ = 0;  // seconds left of the banner on screen
    float shownFor_ = 0;
    engine::Ref<engine::UiGroup> group_;
    engine::Ref<NewCar> newCar_;
    engine::Ref<Charger> charger_;
    // Where the player has been greeted / told about; -1 until the first board is seen.
    int32_t greetedLocation_ = -1;
    int32_t announcedCarLevel_ = -1;
};
