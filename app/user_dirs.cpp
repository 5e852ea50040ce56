#include "app/user_dirs.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "app/analytics_journal.h"
#include "engine/core/log.h"
#ifdef VOLTMERGE_HAS_WINDOW
#include "engine/render/backends/gles3_renderer.h"
#endif

namespace app {
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path, bool& ok) {
    std::ifstream f(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(f)), {});
    ok = !f.bad() && f.is_open();
    return text;
}

// Moves `from` onto `to`: a rename, else (another file system) a copy and a removal.
bool MoveFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
    fs::rename(from, to, ec);
    if (!ec) return true;
    ec.clear();
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) return false;
    fs::remove(from, ec);
    return !ec;
}

}  // namespace

bool MergeJournal(const std::string& from, const std::string& to, std::string& error) {
    std::error_code ec;
    if (!fs::exists(to, ec)) {
        if (MoveFile(from, to, ec)) return true;
        error = ec.message();
        return false;
    }
    bool okOld = false, okNew = false;
    std::string lines = ReadAll(from, okOld);
    const std::string newer = ReadAll(to, okNew);
    if (!okOld || !okNew) {
        error = "cannot read the journals";
        return false;
    }
    if (!lines.empty() && lines.back() != '\n') lines += '\n';  // a line cut short stays a line of its own
    lines += newer;
    // Written whole beside the journal and put in its place at once, so a crash leaves one of
    // the two versions, never half of one.
    const std::string tmp = to + ".moving";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << lines;
        out.close();
        if (!out) {
            fs::remove(tmp, ec);
            error = "cannot write " + tmp;
            return false;
        }
    }
    fs::rename(tmp, to, ec);
    if (ec) {
        error = ec.message();
        fs::remove(tmp, ec);
        return false;
    }
    fs::remove(from, ec);
    return true;
}

void MoveFilesFromTheOldPlace(const Options& options) {
#ifdef __EMSCRIPTEN__
    (void)options;
#else
    if (!options.dataDir.empty()) return;
    fs::path old;
    try {
        old = options.DataDir();
    } catch (const std::runtime_error&) {
        return;  // no home at all: the store says so when it opens
    }
    std::error_code ec;
    const fs::path journal = old / kAnalyticsFileName;
    if (fs::exists(journal, ec)) {
        std::string error;
        if (!MergeJournal(journal, fs::path(options.StateDir()) / kAnalyticsFileName, error))
            engine::LogWarning("analytics journal left in " + old.string() + ": " + error);
    }
#ifdef VOLTMERGE_HAS_WINDOW
    // The cache is only a head start: when the new place already has one, the old one goes.
    const fs::path programs = old / engine::gfx::kProgramCacheFileName;
    if (fs::exists(programs, ec)) {
        const fs::path to = fs::path(options.CacheDir()) / engine::gfx::kProgramCacheFileName;
        if (fs::exists(to, ec) ? !fs::remove(programs, ec) : !MoveFile(programs, to, ec))
            engine::LogWarning("shader cache left in " + old.string() + ": " + ec.message());
    }
#endif
#endif
}

}  // namespace app
