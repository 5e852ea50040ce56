#include "engine/render/program_cache_file.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace engine::gfx {
namespace {

// FNV-1a, one byte at a time, continuing from the hash passed in, so the order of the parts
// matters.
void Mix(uint64_t& h, std::string_view s) {
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xff) * 1099511628211ull;  // ends each part, so "ab"+"c" differs from "a"+"bc"
}

}  // namespace

uint64_t ProgramCacheKey(std::string_view driver, const std::vector<std::string_view>& sources) {
    uint64_t h = 14695981039346656037ull;
    Mix(h, driver);
    for (std::string_view s : sources) Mix(h, s);
    return h;
}

#ifdef __EMSCRIPTEN__
// WebGL hands out no program binaries and the page has no files: it keeps nothing.
bool ReadProgramCache(const std::string&, uint64_t, size_t, std::vector<ProgramBinary>& out) {
    out.clear();
    return false;
}
bool WriteProgramCache(const std::string&, uint64_t, const std::vector<ProgramBinary>&) {
    return false;
}
#else
namespace {

constexpr char kMagic[4] = {'V', 'M', 'P', 'C'};
constexpr uint32_t kVersion = 1;
// No program binary we know of comes near this; a larger length is a damaged file.
constexpr uint32_t kMaxProgramBytes = 64u << 20;

template <class T>
bool Take(const std::vector<uint8_t>& bytes, size_t& at, T& v) {
    // Since at never passes the end, the subtraction cannot wrap, whereas adding to at could.
    if (bytes.size() - at < sizeof v) return false;
    std::memcpy(&v, bytes.data() + at, sizeof v);
    at += sizeof v;
    return true;
}

template <class T>
void Put(std::vector<uint8_t>& bytes, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    bytes.insert(bytes.end(), p, p + sizeof v);
}

// Writes the file beside its place and renames it over; false on any failure.
bool WriteWhole(const std::string& path, uint64_t key, const std::vector<ProgramBinary>& programs);

// The whole file; false when it cannot be read (a folder in its place, an I/O error).
bool ReadAll(const std::string& path, std::vector<uint8_t>& bytes) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    uint8_t chunk[16384];
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, in)) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + n);
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

}  // namespace

bool ReadProgramCache(const std::string& path, uint64_t key, size_t count, std::vector<ProgramBinary>& out) {
    out.clear();
    std::vector<uint8_t> bytes;
    if (!ReadAll(path, bytes)) return false;
    size_t at = 0;
    char magic[4];
    uint32_t version = 0, n = 0;
    uint64_t fileKey = 0;
    if (!Take(bytes, at, magic) || std::memcmp(magic, kMagic, 4) != 0 || !Take(bytes, at, version) ||
        version != kVersion || !Take(bytes, at, fileKey) || fileKey != key || !Take(bytes, at, n) ||
        n != count)
        return false;
    std::vector<ProgramBinary> programs(n);
    for (ProgramBinary& p : programs) {
        uint32_t length = 0;
        if (!Take(bytes, at, p.format) || !Take(bytes, at, length) || length == 0 ||
            length > kMaxProgramBytes || bytes.size() - at < length)
            return false;
        p.data.assign(bytes.begin() + long(at), bytes.begin() + long(at + length));
        at += length;
    }
    if (at != bytes.size()) return false;  // something after the last program: not our file
    out = std::move(programs);
    return true;
}

bool WriteProgramCache(const std::string& path, uint64_t key, const std::vector<ProgramBinary>& programs) {
    try {
        return WriteWhole(path, key, programs);
    } catch (const std::exception&) {
        return false;  // the game runs on, compiling at the next launch
    }
}

namespace {

bool WriteWhole(const std::string& path, uint64_t key, const std::vector<ProgramBinary>& programs) {
    std::vector<uint8_t> bytes;
    bytes.insert(bytes.end(), kMagic, kMagic + 4);
    Put(bytes, kVersion);
    Put(bytes, key);
    Put(bytes, uint32_t(programs.size()));
    for (const ProgramBinary& p : programs) {
        if (p.data.empty() || p.data.size() > kMaxProgramBytes) return false;
        Put(bytes, p.format);
        Put(bytes, uint32_t(p.data.size()));
        bytes.insert(bytes.end(), p.data.begin(), p.data.end());
    }
    std::error_code ec;
    const std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    const std::string temp = path + ".new";
    std::FILE* o = std::fopen(temp.c_str(), "wb");
    if (!o) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), o) == bytes.size();
    if (std::fclose(o) != 0 || !written) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace

#endif

}  // namespace engine::gfx
