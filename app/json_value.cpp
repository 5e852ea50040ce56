/*
 * Builds a tree of JSON values, writes it as compact text, and finds where values end in JSON text
 * without building a tree from it. Writing recurses through DumpTo, which appends to one shared
 * string and hands numbers and strings to the two Append functions. Reading is a set of scanners
 * that take a position and return the one just past what they matched, or npos; ValueEnd and
 * ListEnd call each other for nested values. SplitJsonArray uses them to cut an array into the
 * texts of its items.
 */
#include "app/json_value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace app {

// ---- Building -------------------------------------------------------------------------------
JsonValue::JsonValue(std::initializer_list<JsonValue> items) {
    // Starts as true, so a list with no items becomes an empty object. One item that is not a pair
    // led by a string makes the whole list an array: {{"a", 1}, 2} is an array of two items, while
    // {{"a", 1}, {"b", 2}} has the members a and b.
    bool object = true;
    for (const JsonValue& item : items) {
        const Items* pair = std::get_if<Items>(&item.v_);
        if (!pair || pair->size() != 2 || !std::holds_alternative<std::string>((*pair)[0].v_)) {
            object = false;
            break;
        }
    }
    if (!object) {
        v_ = Items(items.begin(), items.end());
        return;
    }
    Members members;
    for (const JsonValue& item : items) {
        const Items& pair = std::get<Items>(item.v_);
        // emplace leaves an existing key alone, so of two pairs with the same key the first one
        // stays.
        members.emplace(std::get<std::string>(pair[0].v_), pair[1]);
    }
    v_ = std::move(members);
}

// A value that is neither null nor an object makes std::get throw std::bad_variant_access. The
// returned reference stays good while other members are added, because std::map does not move its
// nodes.
JsonValue& JsonValue::operator[](std::string_view key) {
    if (IsNull()) v_ = Members{};
    Members& members = std::get<Members>(v_);
    auto it = members.find(key);
    if (it == members.end()) it = members.emplace(std::string(key), JsonValue()).first;
    return it->second;
}

// As with operator[], only null is converted; a value of another kind makes std::get throw.
void JsonValue::push_back(JsonValue item) {
    if (IsNull()) v_ = Items{};
    std::get<Items>(v_).push_back(std::move(item));
}

size_t JsonValue::size() const {
    if (const Items* a = std::get_if<Items>(&v_)) return a->size();
    if (const Members* o = std::get_if<Members>(&v_)) return o->size();
    return 0;
}

// ---- Writing --------------------------------------------------------------------------------
std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

namespace {
template <class T>
void AppendWhole(std::string& out, T n) {
    // The longest 64-bit numbers, signed or unsigned, take 20 characters, so to_chars has room
    // enough here. It writes no terminator, hence the append up to `end`.
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, n).ptr;
    out.append(text, end);
}
}  // namespace

void JsonValue::DumpTo(std::string& out) const {
    // The case numbers are the positions of the types in the declaration of v_, with the object as
    // the default. Reordering or adding a type there means changing them here too.
    switch (v_.index()) {
        case 0:
            out += "null";
            break;
        case 1:
            out += std::get<bool>(v_) ? "true" : "false";
            break;
        case 2:
            AppendWhole(out, std::get<int64_t>(v_));
            break;
        case 3:
            AppendWhole(out, std::get<uint64_t>(v_));
            break;
        case 4:
            AppendJsonNumber(out, std::get<double>(v_));
            break;
        case 5:
            AppendJsonString(out, std::get<std::string>(v_));
            break;
        case 6: {
            out += '[';
            // Empty before the first item and a comma from then on, so there is no trailing comma
            // to take back and an empty array comes out as [].
            const char* comma = "";
            for (const JsonValue& item : std::get<Items>(v_)) {
                out += comma;
                item.DumpTo(out);
                comma = ",";
            }
            out += ']';
            break;
        }
        default: {
            out += '{';
            const char* comma = "";
            for (const auto& [key, value] : std::get<Members>(v_)) {
                out += comma;
                AppendJsonString(out, key);
                out += ':';
                value.DumpTo(out);
                comma = ",";
            }
            out += '}';
            break;
        }
    }
}

void AppendJsonNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    if (d == 0) {
        out += std::signbit(d) ? "-0.0" : "0.0";
        return;
    }
    // The shortest correctly rounded digits that read back as d. A double that a decimal
    // of 15 digits or fewer names comes back from %.14e as exactly those digits (and
    // zeros), so a normal double needs at most three tries; a subnormal one, with fewer
    // bits, is searched from one digit up.
    char sci[40];
    for (int digits = std::fabs(d) < std::numeric_limits<double>::min() ? 1 : 15; digits <= 17; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, d);
        // 17 significant digits are enough to identify a double, so the last try needs no test.
        // The sum 0.1 + 0.2 goes that far: 15 and 16 digits both read back as 0.3, and 17 give
        // 0.30000000000000004.
        if (digits == 17 || std::strtod(sci, nullptr) == d) break;
    }
    // sci is "[-]D.DDDDe[+-]XX": its digits without trailing zeros, and the power of ten of
    // the first one.
    const char* p = sci;
    if (*p == '-') out += *p++;
    std::string digits;
    for (; *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    // The value is 0.DIGITS times ten to the power `point`. 1500 has digits "15" and point 4, so
    // two zeros and ".0" follow: 1500.0. 12.5 has "125" and point 2, so the point falls inside the
    // digits. 0.00015 has "15" and point -3, so three zeros go in front. 1e15 has point 16 and
    // 1.5e-05 has point -4, and both take the exponent form.
    const int k = int(digits.size());
    const int point = exponent + 1;  // digits before the decimal point
    if (k <= point && point <= 15) {
        out += digits;
        out.append(size_t(point - k), '0');
        out += ".0";
    } else if (0 < point && point <= 15) {
        out.append(digits, 0, size_t(point));
        out += '.';
        out.append(digits, size_t(point));
    } else if (-4 < point && point <= 0) {
        out += "0.";
        out.append(size_t(-point), '0');
        out += digits;
    } else {
        out += digits[0];
        if (k > 1) {
            out += '.';
            out.append(digits, 1);
        }
        // A double's exponent has at most three digits, so the longest text is like "e-324" and
        // fits with its terminator. At least two digits are written, as in 1e+21 and 1.5e-05.
        char e[8];
        std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += e;
    }
}

namespace {
// The length of the well-formed UTF-8 sequence at the start of `s`, or 0.
size_t Utf8Length(std::string_view s) {
    // Reads past the end give 0, which lies outside every range tested below, so a sequence cut
    // off by the end of the text is refused without a separate length check.
    const auto at = [&](size_t i) { return i < s.size() ? static_cast<unsigned char>(s[i]) : 0u; };
    const unsigned lead = at(0);
    if (lead < 0x80) return 1;
    size_t n;
    unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF)
        n = 2;
    else if (lead >= 0xE0 && lead <= 0xEF) {
        n = 3;
        if (lead == 0xE0) lo = 0xA0;  // no overlong forms
        if (lead == 0xED) hi = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        n = 4;
        if (lead == 0xF0) lo = 0x90;
        if (lead == 0xF4) hi = 0x8F;  // nothing past U+10FFFF
    } else {
        // Stray continuation bytes (0x80 to 0xBF), the overlong leads 0xC0 and 0xC1, and
        // everything from 0xF5 up land here.
        return 0;
    }
    if (at(1) < lo || at(1) > hi) return 0;
    for (size_t i = 2; i < n; ++i)
        if (at(i) < 0x80 || at(i) > 0xBF) return 0;
    return n;
}
}  // namespace

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t n = Utf8Length(s.substr(i));
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                // Just the one bad byte is skipped, so a good character right after it survives:
                // the bytes E2 41 come out as U+FFFD and then "A".
                ++i;
            } else {
                out.append(s, i, n);
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char u[8];
                    std::snprintf(u, sizeof u, "\\u%04x", c);
                    out += u;
                } else {
                    out += char(c);
                }
        }
        ++i;
    }
    out += '"';
}

// ---- Reading back ---------------------------------------------------------------------------
namespace {

// Deeper than this is not a text of ours: refused rather than followed down the stack.
constexpr int kMaxDepth = 256;

size_t SkipSpace(std::string_view t, size_t i) {
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\n' || t[i] == '\r')) ++i;
    return i;
}

bool IsDigit(std::string_view t, size_t i) {
    return i < t.size() && t[i] >= '0' && t[i] <= '9';
}

// Declared ahead because ListEnd and ValueEnd call each other.
size_t ValueEnd(std::string_view t, size_t i, int depth);

size_t StringEnd(std::string_view t, size_t i) {
    // t[i] is the opening quote.
    for (++i; i < t.size(); ++i) {
        // Where char is signed, a byte from 0x80 up would be negative and fail the control
        // character test below; the cast lets UTF-8 text through.
        const unsigned char c = static_cast<unsigned char>(t[i]);
        if (c == '"') return i + 1;
        if (c < 0x20) return std::string_view::npos;
        if (c != '\\') continue;
        // Steps onto the escaped character, so that an escaped quote is not taken for the closing
        // one.
        if (++i >= t.size()) return std::string_view::npos;
        if (t[i] == 'u') {
            for (int h = 0; h < 4; ++h) {
                // Past the end x is 0, which is no hex digit, so an escape cut short is refused.
                const char x = ++i < t.size() ? t[i] : 0;
                if (!((x >= '0' && x <= '9') || (x >= 'a' && x <= 'f') || (x >= 'A' && x <= 'F')))
                    return std::string_view::npos;
            }
        } else if (std::string_view("\"\\/bfnrt").find(t[i]) == std::string_view::npos) {
            return std::string_view::npos;
        }
    }
    return std::string_view::npos;
}

size_t NumberEnd(std::string_view t, size_t i) {
    if (i < t.size() && t[i] == '-') ++i;
    if (!IsDigit(t, i)) return std::string_view::npos;
    // A leading zero stands alone. In "012" the number ends after the 0, and it is the list
    // scanner that refuses the 1, being neither a comma nor the closing bracket.
    if (t[i] == '0')
        ++i;
    else
        while (IsDigit(t, i)) ++i;
    if (i < t.size() && t[i] == '.') {
        if (!IsDigit(t, ++i)) return std::string_view::npos;
        while (IsDigit(t, i)) ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!IsDigit(t, i)) return std::string_view::npos;
        while (IsDigit(t, i)) ++i;
    }
    return i;
}

// Items of an array or members of an object, from just inside the opening bracket.
size_t ListEnd(std::string_view t, size_t i, int depth, bool members) {
    const char close = members ? '}' : ']';
    i = SkipSpace(t, i);
    // An empty list is accepted only here. After a comma the loop demands another entry, so "[1,]"
    // and {"a":1,} are refused.
    if (i < t.size() && t[i] == close) return i + 1;
    for (;;) {
        if (members) {
            i = SkipSpace(t, i);
            if (i >= t.size() || t[i] != '"' || (i = StringEnd(t, i)) == std::string_view::npos)
                return std::string_view::npos;
            i = SkipSpace(t, i);
            if (i >= t.size() || t[i] != ':') return std::string_view::npos;
            ++i;
        }
        if ((i = ValueEnd(t, i, depth + 1)) == std::string_view::npos) return i;
        i = SkipSpace(t, i);
        if (i >= t.size()) return std::string_view::npos;
        if (t[i] == close) return i + 1;
        if (t[i] != ',') return std::string_view::npos;
        ++i;
    }
}

size_t ValueEnd(std::string_view t, size_t i, int depth) {
    i = SkipSpace(t, i);
    // The outermost value has depth 0 and each list adds one, so depths up to 256 pass.
    if (i >= t.size() || depth > kMaxDepth) return std::string_view::npos;
    switch (t[i]) {
        case '{':
            return ListEnd(t, i + 1, depth, true);
        case '[':
            return ListEnd(t, i + 1, depth, false);
        case '"':
            return StringEnd(t, i);
        default:
            break;
    }
    // Matches a prefix and does not look at what follows: "truex" ends after "true", and the
    // caller must judge the rest.
    for (std::string_view word : {"true", "false", "null"})
        if (t.substr(i, word.size()) == word) return i + word.size();
    return NumberEnd(t, i);
}

}  // namespace

size_t JsonValueEnd(std::string_view text, size_t at) {
    return ValueEnd(text, at, 0);
}

// The items are the raw texts, without the white space around them: [1, {"a": 2}] gives 1 and
// {"a": 2}, and strings keep their quotes and escapes. When the result is false, `items` may hold
// those read before the error.
bool SplitJsonArray(std::string_view text, std::vector<std::string>& items) {
    items.clear();
    size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '[') return false;
    i = SkipSpace(text, i + 1);
    if (i < text.size() && text[i] == ']') return SkipSpace(text, i + 1) == text.size();
    for (;;) {
        const size_t start = SkipSpace(text, i);
        const size_t end = JsonValueEnd(text, start);
        if (end == std::string_view::npos) return false;
        items.emplace_back(text.substr(start, end - start));
        i = SkipSpace(text, end);
        if (i >= text.size()) return false;
        // Only white space may follow the closing bracket; a second value after it makes the
        // result false.
        if (text[i] == ']') return SkipSpace(text, i + 1) == text.size();
        if (text[i] != ',') return false;
        ++i;
    }
}

}  // namespace app
