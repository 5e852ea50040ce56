#include "game/economy/AmountText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
#include <langinfo.h>
#include <locale.h>
#endif

namespace AmountText {
namespace {

std::optional<std::string>& Separator() {
    static std::optional<std::string> separator;
    return separator;
}

std::string PlatformSeparator() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
    // The user's numeric locale, without touching the process-wide C locale (which the
    // rest of the program relies on being "C" for parsing and printing).
    if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", locale_t(0))) {
        std::string sep = nl_langinfo_l(RADIXCHAR, loc);
        freelocale(loc);
        if (!sep.empty()) return sep;
    }
#endif
    return ".";
}

// Decimal digits of |value| to 15 significant digits: digits[0] is the first significant
// digit and `exponent` its power of ten. printf rounds exactly from the binary value.
void SignificantDigits(double value, std::string& digits, int& exponent) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14e", std::fabs(value));
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e' && *p != 'E'; ++p)
        if (*p >= '0' && *p <= '9') digits.push_back(*p);  // skips the separator, whatever it is
    exponent = (*p) ? std::atoi(p + 1) : 0;
}

std::string (*g_reader)() = nullptr;

}  // namespace

const std::string& DecimalSeparator() {
    auto& sep = Separator();
    if (!sep) sep = g_reader ? g_reader() : PlatformSeparator();
    return *sep;
}

void ReadSeparatorWith(std::string (*reader)()) {
    g_reader = reader;
    Separator().reset();
}

void SetDecimalSeparator(std::string separator) {
    Separator() = std::move(separator);
}

void UsePlatformSeparator() {
    Separator() = PlatformSeparator();
}

std::string TwoDecimals(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";

    std::string digits;
    int exponent;
    SignificantDigits(value, digits, exponent);

    // Digits up to the hundredths: `keep` of the 15 significant ones survive.
    int keep = exponent + 1 + 2;
    if (keep < 15) {
        bool roundUp = keep >= 0 && digits[size_t(keep)] >= '5';
        if (keep < 0) keep = 0;
        digits.resize(size_t(keep));
        if (roundUp) {
            int i = keep - 1;
            for (; i >= 0 && digits[size_t(i)] == '9'; --i) digits[size_t(i)] = '0';
            if (i >= 0) {
                ++digits[size_t(i)];
            } else {
                digits.insert(digits.begin(), '1');  // 9.999 -> 10.00: one more integer digit
                ++exponent;
            }
        }
    }

    // Lay the digits out by decimal place: digits[0] sits at place `exponent`.
    std::string integer, fraction;
    for (int place = std::max(exponent, 0); place >= -2; --place) {
        int index = exponent - place;  // index into digits of this decimal place
        char d = (index >= 0 && index < int(digits.size())) ? digits[size_t(index)] : '0';
        (place >= 0 ? integer : fraction).push_back(d);
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    size_t firstNonZero = integer.find_first_not_of('0');
    integer = firstNonZero == std::string::npos ? "0" : integer.substr(firstNonZero);

    if (integer == "0" && fraction.empty()) return "0";  // rounded away entirely: no "-0"
    std::string out = value < 0 ? "-" : "";
    out += integer;
    if (!fraction.empty()) out += DecimalSeparator() + fraction;
    return out;
}

}  // namespace AmountText
