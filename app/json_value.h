#pragma once
// The JSON the programs write: the driver's dump, its sections, the analytics events. A
// value is null, true/false, a whole number, a double, a string, an array or an object
// whose keys come out sorted, and Dump() writes it compactly with doubles in the fewest
// digits that read back the same value. Small on purpose: the page carries it, and no
// general JSON library.
//
//   JsonValue section = {{"lines", JsonValue::Array()}, {"live", 3}};   // an object
//   section["shown"] = "$1.5K";
//   section["lines"].push_back({1.0f, 2.0f});                            // an array
//   std::string text = section.Dump();
//
// A braced list of two-element lists that each start with a string is an object; any
// other braced list is an array.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

class JsonValue {
public:
    using Items = std::vector<JsonValue>;
    using Members = std::map<std::string, JsonValue, std::less<>>;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool b) : v_(b) {}
    template <std::integral T>
    requires(!std::same_as<T, bool>) JsonValue(T n) {
        if constexpr (std::is_signed_v<T>)
            v_ = int64_t(n);
        else
            v_ = uint64_t(n);
    }
    template <std::floating_point T>
    JsonValue(T d) : v_(double(d)) {}
    JsonValue(const char* s) : v_(std::string(s)) {}
    JsonValue(std::string s) : v_(std::move(s)) {}
    JsonValue(std::string_view s) : v_(std::string(s)) {}
    template <class T>
    JsonValue(const std::vector<T>& items) : v_(Items(items.begin(), items.end())) {}
    JsonValue(std::initializer_list<JsonValue> items);

    static JsonValue Array() { return JsonValue(Items{}); }
    static JsonValue Object() {
        JsonValue o;
        o.v_ = Members{};
        return o;
    }

    // The member `key` of an object, made (null) when missing; a null value becomes an object.
    JsonValue& operator[](std::string_view key);
    // Appends to an array; a null value becomes an array.
    void push_back(JsonValue item);
    // Members of an object, items of an array, 0 for anything else.
    size_t size() const;
    bool IsNull() const { return v_.index() == 0; }

    // The compact text: no spaces, keys in byte order, NaN and infinities as null, text
    // that is not UTF-8 with each bad byte as U+FFFD.
    std::string Dump() const;
    void DumpTo(std::string& out) const;

private:
    std::variant<std::monostate, bool, int64_t, uint64_t, double, std::string, Items, Members> v_;
};

// A double in the fewest significant digits that read back as the same double (of those,
// the nearest: the digits a browser shows for it too), always with a decimal point or an
// exponent ("100.0", "0.1", "1e+21", "1.5e-05"); null when not finite.
void AppendJsonNumber(std::string& out, double d);
// `s` as a JSON string, quotes included.
void AppendJsonString(std::string& out, std::string_view s);

// Where the JSON value starting at `at` (after any white space) ends, or npos when the text
// there is not one complete value. Checks the grammar only; builds nothing.
size_t JsonValueEnd(std::string_view text, size_t at);
// The texts of the items of a JSON array, or false when `text` is not exactly one array.
bool SplitJsonArray(std::string_view text, std::vector<std::string>& items);

}  // namespace app
