#pragma once
// TweenUIComponent: the base of the interface tweens. Each animates one property of one interface node and picks,
// per state, one of its strategies.
#include "game/core/ui/tweens/i_ui_showable.h"

namespace game {

class TweenUIComponent : public IUIShowable {
public:
    /// Nothing in the base.
    void ApplyState(const std::string& /*state*/) override {}
    void AffectImmediately(bool isImmediately) override { this->isImmediately = isImmediately; }

protected:
    [[nodiscard]] bool IsImmediately() const { return isImmediately; }

private:
    bool isImmediately = false;
};

} // namespace game
