#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/prefs/prefs.h"

namespace engine {

std::string DefaultDataDir() {
    namespace fs = std::filesystem;
    fs::path base;
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !home[0]) {
            const passwd* pw = getpwuid(getuid());
            home = pw ? pw->pw_dir : nullptr;
        }
        if (!home || !home[0])
            throw std::runtime_error("no data directory: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
        base = fs::path(home) / ".local" / "share";
    }
    fs::path dir = base / "voltmerge";
    std::error_code ec;
    fs::create_directories(dir, ec);  // a failure shows when the store opens there
    return dir.string();
}

}  // namespace engine
