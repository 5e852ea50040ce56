/*
 * Checks keys, converts values to and from text, and keeps the in-memory map between a backend's
 * load and its save. The constructor fills the map from the backend, reads go through one lookup,
 * and both setters go through one function that checks the key before anything changes. Each write
 * or deletion takes a new change number from a counter shared by the whole process. The backend is
 * reached again only at a save, which hands it the complete map.
 */
#include <atomic>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "engine/prefs/prefs.h"

namespace engine {

// ---- Keys ----------------------------------------------------------------------------

bool IsValidPrefKey(std::string_view key) {
    // A strict UTF-8 check: no overlong forms, no surrogates, nothing past U+10FFFF.
    size_t i = 0, n = key.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(key[i]);
        if (c == 0) return false;
        if (c < 0x80) { ++i; continue; }
        int len;
        uint32_t cp;
        if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
        else return false;
        // Refuses a sequence cut short by the end of the key before its later bytes are read.
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            auto cc = static_cast<unsigned char>(key[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 3 and becomes (3 << 6) | 0x29
            // = 0xE9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The smallest code point that needs each length, indexed by `len`. C0 80 decodes to 0,
        // below 0x80, so a NUL cannot slip in as two bytes.
        static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

// ---- Text form -----------------------------------------------------------------------

std::string EncodePrefValue(const PrefValue& value) {
    // The longest text, "i:-2147483648", takes 14 bytes with its terminator.
    char buf[16];
    if (value.IsInt()) {
        std::snprintf(buf, sizeof buf, "i:%d", int(value.AsInt()));
    } else {
        // The bits are written, not the number, so the value returns exactly: 1.0f becomes
        // "f:3f800000".
        std::snprintf(buf, sizeof buf, "f:%08x", unsigned(value.bits()));
    }
    return buf;
}

std::optional<PrefValue> DecodePrefValue(std::string_view text) {
    // Three characters at least, so body[0] exists below.
    if (text.size() < 3 || text[1] != ':') return std::nullopt;
    std::string_view body = text.substr(2);
    const char* first = body.data();
    const char* last = body.data() + body.size();
    if (text[0] == 'i') {
        // Only what the encoder writes: an optional '-' and decimal digits.
        if (body[0] == '+') return std::nullopt;
        int32_t v;
        auto [end, ec] = std::from_chars(first, last, v);
        // Refuses a number outside int32 and trailing text such as "12x".
        if (ec != std::errc() || end != last) return std::nullopt;
        return PrefValue::Int(v);
    }
    if (text[0] == 'f') {
        if (body.size() != 8) return std::nullopt;
        for (char ch : body)
            if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return std::nullopt;
        uint32_t bits;
        auto [end, ec] = std::from_chars(first, last, bits, 16);
        if (ec != std::errc() || end != last) return std::nullopt;
        return PrefValue::FromBits(PrefValue::Type::Float, bits);
    }
    return std::nullopt;
}

// ---- The store -----------------------------------------------------------------------

PrefStore::PrefStore(std::shared_ptr<PrefBackend> backend) : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("PrefStore needs a backend");
    values_ = backend_->Load();
}

const PrefValue* PrefStore::Find(std::string_view key) const {
    // The map's transparent comparison finds a string_view without building a std::string.
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t PrefStore::GetInt(std::string_view key, int32_t def) const {
    const PrefValue* v = Find(key);
    return v && v->IsInt() ? v->AsInt() : def;
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    const PrefValue* v = Find(key);
    return v && v->IsFloat() ? v->AsFloat() : def;
}

bool PrefStore::HasKey(std::string_view key) const { return Find(key) != nullptr; }

uint64_t PrefStore::NextChange() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

void PrefStore::Set(std::string_view key, PrefValue value) {
    if (!IsValidPrefKey(key))
        throw std::invalid_argument("preference key is not valid UTF-8 text without NUL characters");
    // Taken after the key check, so a rejected key leaves the number as it was.
    changes_ = NextChange();
    auto it = values_.find(key);
    if (it == values_.end()) values_.emplace(std::string(key), value);
    else it->second = value;
}

void PrefStore::SetInt(std::string_view key, int32_t value) { Set(key, PrefValue::Int(value)); }
void PrefStore::SetFloat(std::string_view key, float value) { Set(key, PrefValue::Float(value)); }

void PrefStore::DeleteKey(std::string_view key) {
    // The number moves even when the key turns out to be absent.
    changes_ = NextChange();
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
}

void PrefStore::DeleteAll() {
    changes_ = NextChange();
    values_.clear();
}

bool PrefStore::Save() { return backend_->Store(values_); }

}  // namespace engine
