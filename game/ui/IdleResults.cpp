/*
 * Opens and closes the popup with paired scale and backdrop tweens, with _isOpen holding the
 * latest request rather than what is on screen. Closing tweens check that flag when they end, so
 * an outdated close cannot switch off a reopened popup.
 */
#include "game/ui/IdleResults.h"

#include "engine/core/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_text.h"
#include "game/economy/MoneyService.h"

void IdleResults::Open(uint64_t moneyAmount) {
    // Written before the open check so that a second call, say 500 raised to 800, still updates
    // the text.
    if (MoneyText) MoneyText->text = "+$" + MoneyService::AmountToString(moneyAmount);
    if (_isOpen) return;
    _isOpen = true;

    object().SetActive(true);
    if (BackgroundImage) BackgroundImage->object().SetActive(true);
    // Starts from nothing even when a closing tween had only shrunk the popup halfway.
    node().SetLocalScale({0, 0, 0});
    if (BackgroundImage) BackgroundImage->color = engine::Color(0, 0, 0, 0);

    // Closing tweens still under way run on alongside these until they end; their
    // callbacks then find the popup open and leave it on.
    engine::Tweens::Scale(node(), 1.0f, kDuration).SetEase(engine::Ease::OutCubic);
    if (BackgroundImage)
        engine::Tweens::ColorTo(*BackgroundImage, engine::Color(0, 0, 0, 0.5f), kDuration)
            .SetEase(engine::Ease::OutCubic);
}

void IdleResults::Close() {
    if (!_isOpen) return;
    _isOpen = false;

    engine::Ref<IdleResults> self(this);
    engine::Tweens::Scale(node(), 0.0f, kDuration).SetEase(engine::Ease::InCubic).OnComplete([self] {
        // The objects go off only here, after 0.5 s, because switching them off in Close would
        // hide the shrink.
        if (self && !self->_isOpen) self->object().SetActive(false);
    });
    if (BackgroundImage) {
        engine::Ref<engine::Image> backdrop = BackgroundImage;
        engine::Tweens::ColorTo(*BackgroundImage, engine::Color(0, 0, 0, 0), kDuration)
            .SetEase(engine::Ease::InCubic)
            .OnComplete([self, backdrop] {
                if (self && backdrop && !self->_isOpen) backdrop->object().SetActive(false);
            });
    }
}
