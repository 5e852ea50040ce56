/*
 * Turns a kind of user folder into a path by trying an absolute XDG variable, then HOME, then the
 * home in the user database, and creates the folder on the way out.
 */
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/prefs/prefs.h"

namespace engine {

std::string DefaultUserDir(UserDir kind) {
    namespace fs = std::filesystem;
    struct Convention {
        const char* variable;
        const char* underHome;
    };
    // Indexed by the numeric value of UserDir, so the rows must keep the enum's order: Data,
    // Cache, State.
    static constexpr Convention kConventions[] = {
        {"XDG_DATA_HOME", ".local/share"}, {"XDG_CACHE_HOME", ".cache"}, {"XDG_STATE_HOME", ".local/state"}};
    const Convention& c = kConventions[static_cast<int>(kind)];
    fs::path base;
    // The XDG rules say a relative XDG_*_HOME is to be ignored.
    if (const char* xdg = std::getenv(c.variable); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !home[0])
            throw std::runtime_error(std::string("no data directory: neither ") + c.variable +
                                     " nor HOME is set (use --data-dir)");
        base = fs::path(home) / c.underHome;
    }
    // With HOME=/home/u and no XDG variable, Cache gives /home/u/.cache/voltmerge.
    fs::path dir = base / "voltmerge";
    std::error_code ec;
    // The error_code overload reports a failure without throwing.
    fs::create_directories(dir, ec);  // a failure shows when the file opens there
    return dir.string();
}

std::string DefaultDataDir() { return DefaultUserDir(UserDir::Data); }

}  // namespace engine
