#pragma once
// The game's view templates by key, and the one place where views are built from them.
#include "game/core/elements/view_template.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::core {
class Node;
}
namespace engine::tasks {
class Scheduler;
}

namespace game {

class BaseElementView;

/// Templates by key. Views it builds run their delayed actions on the given scheduler (game time).
class ViewTemplateLibrary {
public:
    /// Seats of the default boat: as many as the largest rule may ask for.
    static constexpr std::size_t kDefaultBoatSlots = 5;
    /// Key of the default boat template.
    static constexpr const char* kBoatKey = "Boat";

    /// `scheduler` must outlive every view built here.
    explicit ViewTemplateLibrary(engine::tasks::Scheduler& scheduler);

    /// Templates for every element type and booster type under their member names ("Cat", "Cat_PIRATE",
    /// "HEALTH", ...), and the boat under "Boat".
    static std::shared_ptr<ViewTemplateLibrary> CreateDefault(engine::tasks::Scheduler& scheduler);

    /// Adds or replaces the template under `key`.
    void Register(std::string key, ViewTemplate viewTemplate);
    /// The template under `key`, or nullptr.
    [[nodiscard]] const ViewTemplate* Find(std::string_view key) const;

    /// Builds the view of `key` as the last child of `parent` and returns it (active). An unknown key builds a
    /// view of kind `fallback` that draws the key itself as its sprite.
    BaseElementView& Instantiate(std::string_view key, engine::core::Node& parent, ViewKind fallback) const;
    /// Builds a view from `viewTemplate` under `parent`; `name` names the node.
    BaseElementView& Instantiate(const ViewTemplate& viewTemplate, std::string name, engine::core::Node& parent) const;

    [[nodiscard]] engine::tasks::Scheduler& Scheduler() const { return *m_scheduler; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    engine::tasks::Scheduler* m_scheduler;
    std::unordered_map<std::string, ViewTemplate, KeyHash, std::equal_to<>> m_templates;
};

} // namespace game
