#include "game/board/Generator.h"

#include <cmath>
#include <limits>

#include "engine/core/scene_object.h"
#include "engine/render/text_label.h"
#include "game/board/EnergyLine.h"
#include "game/board/GeneratorPanel.h"
#include "game/board/GeneratorSeat.h"
#include "game/board/MergedObj.h"
#include "game/economy/GameData.h"
#include "game/economy/GameStore.h"
#include "game/economy/MoneyService.h"
#include "game/economy/PrefKeys.h"

double Generator::EnergyPerSecond() const {
    return GameData::Default()->Generators[size_t(GeneratorType)].EnergyGenerate;
}

double Generator::MoneyPerSecond() const {
    return double(GameData::Default()->Generators[size_t(GeneratorType)].MoneyGenerate);
}

void Generator::OnFirstFrame() { FindText(); }

void Generator::FindText() {
    // The popup is hidden between ticks, so its label is looked for among inactive objects.
    text = EnergyWiev ? EnergyWiev->FindInChildren<engine::TextLabel>(true) : nullptr;
}

uint64_t Generator::MoneyToAdd(double m) {
    // 2^64 as a double: every double below it converts without overflow.
    constexpr double kLimit = 18446744073709551616.0;
    if (!(m > 0)) return 0;  // also a NaN
    if (m >= kLimit) return std::numeric_limits<uint64_t>::max();
    return uint64_t(m);
}

void Generator::ViewEnergy() {
    moneyMultiplier = GameStore::ReadFloat(PrefKeys::MoneyMultiplier);
    FindText();
    mergedObj = Get<MergedObj>();

    // The pulse carries the energy fixed now; what happens to the athlete later does not
    // change it.
    GeneratorSeat* seat = mergedObj ? mergedObj->seat.get() : nullptr;
    GeneratorPanel* line = seat ? seat->parentPanel.get() : nullptr;
    if (line && line->wire) line->wire->ImpulseLine(nullptr, 0, seat->SeatNum, EnergyPerSecond());

    // The float multiplier is widened, not rounded: after a few float steps the product falls
    // just short of a whole number, and the money added is one less than the popup shows.
    const double m = MoneyPerSecond() * double(moneyMultiplier);
    if (MoneyService* money = MoneyService::Default()) money->AddMoney(MoneyToAdd(m));

    if (text) {
        if (shownText_.empty() || !(m == shownAmount_)) {
            shownAmount_ = m;
            shownText_ = "+";
            shownText_ += MoneyService::AmountToString(m);
        }
        if (text->text != shownText_) text->text = shownText_;
    }
    if (EnergyWiev) EnergyWiev->SetActive(true);
}
