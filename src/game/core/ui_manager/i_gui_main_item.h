#pragma once
// An item stacked by a GUI controller (a popup): its drawing order among the controller's items.

namespace game {

class IGuiMainItem {
public:
    virtual ~IGuiMainItem() = default;
    /// Sorting order among the items of its controller; higher draws above.
    [[nodiscard]] virtual int Order() const = 0;
    virtual void SetOrder(int order) = 0;
};

} // namespace game
