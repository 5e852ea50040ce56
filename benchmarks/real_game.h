#pragma once
// The real game as the benchmarks play it: the whole game as the headless driver runs it
// (HUD, panels, camera, input), past the tutorial, a charge tick every half second, every
// line unlocked and every seat taken, and forty seconds played: past the first 30 s
// checkpoint, the one that writes the board's keys into the store for the first time.
#include <cstdint>
#include <memory>

#include "app/options.h"
#include "app/session.h"
#include "content/gamedata_loader.h"
#include "engine/core/process_state.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/platform/platform.h"
#include "engine/prefs/prefs.h"
#include "game/board/CellManager.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/PoolContainer.h"

namespace bench {

inline constexpr float kFrame = 1.0f / 60.0f;

// Unlocks every line of an authored board and puts an athlete on every seat, the levels
// 1 to kFillLevels in turn, counted as if every line had kFillSeats seats.
inline constexpr int32_t kFillSeats = 4, kFillLevels = 6;
inline void FillBoard(CellManager& board) {
    for (size_t line = 0; line < board.Lines.size(); ++line) {
        board.ActiveAvailableLine(int32_t(line));
        int32_t seatIndex = 0;
        for (auto& seat : board.Lines[line]->Seats) {
            if (!seat || !seat->isEmpty) continue;
            board.SetGenerator(1 + (int32_t(line) * kFillSeats + seatIndex++) % kFillLevels, *seat);
        }
    }
}

class RealGameFullBoard {
public:
    // `backend` is the store the game plays on; the tutorial is marked done in it first.
    explicit RealGameFullBoard(const std::shared_ptr<engine::PrefBackend>& backend) {
        {
            engine::PrefStore seed{backend};
            seed.SetInt("Tutorial", 1);
            seed.Save();
        }
        auto data = content::LoadEmbeddedGameData();
        data->BaseChargeTime = 0.5f;
        content::UseGameData(data);
        app::Options options;
        options.headless = true;
        session_ = std::make_unique<app::Session>(backend, options);
        events_.pointerIsTouch = true;
        events_.width = engine::Screen::width;
        events_.height = engine::Screen::height;
        Step();
        board_ = session_->scene().Find<CellManager>();
        pool_ = session_->scene().Find<PoolContainer>();
        if (!board_ || !pool_) return;
        FillBoard(*board_);
        // The platform hands the same (idle) events every frame, as the driver does.
        for (int i = 0; i < 60 * 40; ++i) Step();
    }
    ~RealGameFullBoard() {
        session_.reset();
        engine::ResetProcessState();
        content::UseGameData(content::LoadEmbeddedGameData());
    }
    RealGameFullBoard(const RealGameFullBoard&) = delete;
    RealGameFullBoard& operator=(const RealGameFullBoard&) = delete;

    void Step() {
        session_->ApplyEvents(events_);
        session_->Step(kFrame);
    }

    bool ready() const { return board_ && pool_; }
    app::Session& session() { return *session_; }
    const engine::PlatformEvents& events() const { return events_; }
    PoolContainer& pool() { return *pool_; }

private:
    std::unique_ptr<app::Session> session_;
    engine::PlatformEvents events_;
    CellManager* board_ = nullptr;
    PoolContainer* pool_ = nullptr;
};

}  // namespace bench
