#include "game/ui/IdleCollect.h"

#include "engine/ui/rect_node.h"
#include "game/board/OfflineEarnings.h"
#include "game/ui/IdleResults.h"
#include "game/ui/MoneyAnimation.h"

namespace {
engine::Vec3 ScreenCentre(const engine::SceneObject* o) {
    engine::UiRect r;
    if (!o || !engine::UiScreenRect(*o, r)) return {};
    const engine::Vec2 c = r.Center();
    return {c.x, c.y, 0};
}
}  // namespace

void IdleCollect::OnFrame() {
    if (!Popup) return;
    const uint64_t owed = OfflineEarnings::Owed();
    if (owed == 0) return;
    // A second absence before collecting the first adds to it: the open popup follows.
    if (Popup->IsOpen() && owed == shown) return;
    shown = owed;
    Popup->Open(owed);
}

void IdleCollect::Collect() {
    const uint64_t paid = OfflineEarnings::Collect();
    if (Popup) Popup->Close();
    shown = 0;
    if (paid == 0 || !Coins) return;

    const engine::Vec3 from = ScreenCentre(Popup ? &Popup->object() : nullptr);
    const engine::Vec3 to = ScreenCentre(CoinsTo.get());
    const int count = paid < uint64_t(kCoins) ? 1 : kCoins;
    const uint64_t share = paid / uint64_t(count);
    engine::Ref<MoneyAnimation> coins = Coins;
    // The first coin leaves at the press and carries what the even shares leave over.
    Coins->PlayMoneyUpAnim(paid - share * uint64_t(count - 1), from, to, 1.0f);
    for (int i = 1; i < count; ++i)
        Invoke(
            [coins, share, from, to] {
                if (coins) coins->PlayMoneyUpAnim(share, from, to, 1.0f);
            },
            kCoinGap * float(i));
}
