/*
 * Gates clicks on the button's own flag, its live state and its UI groups before any listener
 * runs.
 */
#include "engine/ui/button.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_group.h"

namespace engine {

bool Button::IsInteractable() const { return interactable && IsLive() && UiGroup::Interactable(object()); }

bool Button::Click() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
