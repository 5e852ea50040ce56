#include "app/startup.h"

#include "content/gamedata_loader.h"
#include "engine/core/scene.h"

namespace app {

bool Startup(const Options& options, std::string& error) {
    try {
        const std::string& path = options.configFile;
        auto data = path.empty() ? content::LoadEmbeddedGameData() : content::LoadGameDataFile(path);
        // Content templates register themselves before main; the game's names can be
        // checked once the game itself is there.
        if (engine::Templates::Has("game"))
            content::ValidateGameDataTemplates(*data, path.empty() ? content::kEmbeddedGameDataName : path);
        content::UseGameData(data);
    } catch (const content::GameDataError& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace app
