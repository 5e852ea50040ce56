#include "engine/ui/button.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/ui/ui_group.h"

namespace engine {

ClickEvent::Handle ClickEvent::AddListener(Listener fn) {
    Handle h = next_++;
    listeners_.push_back({h, std::move(fn)});
    return h;
}

bool ClickEvent::RemoveListener(Handle h) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [h](const Entry& e) { return e.handle == h; });
    if (it == listeners_.end()) return false;
    listeners_.erase(it);
    return true;
}

void ClickEvent::Invoke() {
    if (listeners_.empty()) return;
    // Handles are increasing, so "added before the call" is "handle below this mark".
    Handle mark = next_;
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (listeners_[i].handle >= mark) break;
        Handle h = listeners_[i].handle;
        Listener fn = listeners_[i].fn;  // the listener may remove itself while it runs
        fn();
        // Listeners before this one may have gone; find our place again.
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [h](const Entry& e) { return e.handle > h; });
        i = size_t(it - listeners_.begin()) - 1;
    }
}

bool Button::IsInteractable() const { return interactable && IsLive() && UiGroup::Interactable(object()); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
