#pragma once
// Writing numbers for the player: a double with at most two decimals ("0.##") in the
// current number culture's decimal separator. MoneyService's amount texts build on it.
#include <string>

namespace AmountText {

// The value taken to 15 significant digits (correctly rounded), then cut to two decimals
// rounding half away from zero; at least one integer digit, trailing zeros and a bare
// separator dropped, no grouping, no exponent. 12.345 -> "12.35", 10.0 -> "10".
std::string TwoDecimals(double value);

// The decimal separator of the current number culture. On desktop it is read once from
// the platform's locale (LC_ALL / LC_NUMERIC / LANG); a point when none is set or the
// locale is unknown. Tests set it; the browser build gives a reader of its own.
const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string separator);
// Where the separator is read from, at the first amount that needs it rather than at start
// (asking the browser costs a noticeable part of a phone's start-up); null: the platform's.
void ReadSeparatorWith(std::string (*reader)());
// Reads the platform's locale again (tests, or after the environment changed).
void UsePlatformSeparator();

}  // namespace AmountText
