/*
 * Looks up popup templates by a linear scan. The returned pointer refers into the vector, so a
 * later Add may invalidate it.
 */
#include "game/core/ui_manager/popup_container.h"

namespace game {

bool PopupContainer::TryFindByType(PopupType queueItemPopupType, const PopupTemplate*& o) const {
    o = nullptr;
    for (const auto& t : _popupTemplates) {
        if (t.popupType == queueItemPopupType) {
            o = &t;
            break;
        }
    }
    return o != nullptr;
}

} // namespace game
