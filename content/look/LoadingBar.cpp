#include "content/look/LoadingBar.h"

#include <algorithm>
#include <string>

#include "content/sounds/sound_library.h"
#include "engine/core/time.h"
#include "game/economy/GameData.h"
#include "game/ui/Panel.h"

namespace content {
namespace {
float gHeadStart = 0.15f;  // a little filled at once: the game is already doing something
}  // namespace

void LoadingBar::SetHeadStart(float share) { gHeadStart = std::clamp(share, 0.0f, 0.95f); }

float LoadingBar::SoundsMadeShare() {
    int made = 0, all = 0;
    // What a first session plays; the rest is made while it is played.
    for (const std::string& key : FirstTouchSoundKeys())
        for (const auto& job : SoundPackJobs(key)) {
            ++all;
            made += job->Done() ? 1 : 0;
        }
    return all ? float(made) / float(all) : 1.0f;
}

void LoadingBar::OnFrame() {
    if (!fill) return;
    const GameData* data = GameData::Default();
    const float loadTime = data && data->loadTime > 0 ? data->loadTime : 1.0f;
    const float timeShare = std::clamp(float(time().unscaledTime) / loadTime, 0.0f, 1.0f);
    const float want = gHeadStart + (1 - gHeadStart) * std::max(timeShare, 0.5f * (timeShare + SoundsMadeShare()));
    fill->fillAmount = std::max(fill->fillAmount, std::min(want, 1.0f));
}

void LoadingBar::OnCreate() {
    if (auto* panel = Get<TW::UI::Main::Panel>()) onHide_ = panel->onPanelHide.Subscribe([this] { Fill(); });
}

void LoadingBar::Fill() {
    if (fill) fill->fillAmount = 1;
}

}  // namespace content
