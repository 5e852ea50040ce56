#pragma once
// How a price reads wherever one is shown (the BUY button, the line signs, the upgrade
// buttons): "$" and the whole amount in the short suffix form, e.g. "$1.25K".
#include <cstdint>
#include <string>

#include "game/economy/MoneyService.h"

inline std::string PriceText(uint64_t price) { return "$" + MoneyService::AmountToString(price); }
