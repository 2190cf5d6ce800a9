#pragma once
// An interface node with an object's active state: its own switch and its parent's, and hooks that run when the
// combination turns on (enabled) or off (disabled). Hidden while not active in the hierarchy.
#include "engine/ui/ui_node.h"

#include <string>

namespace game {

class ActivatableNode : public engine::ui::UiNode {
public:
    explicit ActivatableNode(std::string name = {}, bool activeSelf = true)
        : UiNode(std::move(name)), m_activeSelf(activeSelf) {
        setVisible(activeSelf);
    }

    /// Switches the node's own object on or off; runs OnEnable / OnDisable when that changes the hierarchy state.
    void SetActive(bool active) { apply(active, m_parentActive); }
    /// Tells the node whether the object above it is active (the whole interface being shown or hidden).
    void SetParentActive(bool active) { apply(m_activeSelf, active); }
    [[nodiscard]] bool ActiveSelf() const { return m_activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return m_activeSelf && m_parentActive; }

protected:
    /// The node became active in the hierarchy.
    virtual void OnEnable() {}
    /// The node stopped being active in the hierarchy.
    virtual void OnDisable() {}

private:
    void apply(bool self, bool parent) {
        const bool was = ActiveInHierarchy();
        m_activeSelf = self;
        m_parentActive = parent;
        setVisible(self);
        const bool now = ActiveInHierarchy();
        if (now && !was)
            OnEnable();
        else if (!now && was)
            OnDisable();
    }

    bool m_activeSelf;
    bool m_parentActive = true;
};

} // namespace game
