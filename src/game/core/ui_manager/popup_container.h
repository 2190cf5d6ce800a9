#pragma once
// The popup table of the project: an ordered list of popup templates.
#include "game/core/ui_manager/i_popup_container.h"

#include <vector>

namespace game {

class PopupContainer final : public IPopupContainer {
public:
    PopupContainer() = default;
    explicit PopupContainer(std::vector<PopupTemplate> popupTemplates) : _popupTemplates(std::move(popupTemplates)) {}

    /// Appends a template; the first template of a type wins.
    void Add(PopupTemplate popupTemplate) { _popupTemplates.push_back(std::move(popupTemplate)); }
    bool TryFindByType(PopupType queueItemPopupType, const PopupTemplate*& o) const override;

private:
    std::vector<PopupTemplate> _popupTemplates;
};

} // namespace game
