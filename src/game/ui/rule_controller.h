#pragma once
// The rule strip: one icon per animal the current rule asks for, under a caption ("SAVE RULES" by default). It
// also owns the process-wide streams through which the simulation reaches the icons.
#include "engine/rx/disposable.h"
#include "engine/rx/subject.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/widgets.h"
#include "game/components/enums.h"
#include "game/core/ui/ui_resources.h"
#include "game/core/util/lazy_resolve.h"
#include "game/ui/level_entity_watch.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine::core {
class Node;
struct Time;
} // namespace engine::core
namespace engine::tasks {
class Scheduler;
}
namespace spdlog {
class logger;
}

namespace game {

class IEcsContextHandler;
class RuleUiElementView;
struct ElementConfiguration;

/// Hidden until the level entity with ReactiveScore exists (the rules live on it). Every change of the level's
/// ReactiveRules rebuilds the strip from the rules as they stand after the frame's systems: a non-empty list at
/// once, an empty one after half a second of game time (so the icons of a just completed rule stay visible a
/// moment). A newer list replaces a rebuild that is still waiting.
class RuleController final : public engine::ui::UiNode {
public:
    using RuleList = std::vector<std::shared_ptr<const ElementConfiguration>>;

    static constexpr const char* kDefaultCaption = "SAVE RULES";
    static constexpr const char* kWaitLog = "WaitUntilLoadingState";
    /// Delay before an empty rule list clears the strip, in seconds of game time.
    static constexpr float kEmptyRulesDelay = 0.5f;
    static constexpr engine::Vector2 kSize{500.0f, 150.0f};
    /// Distance between icon centres and the icons' size at scale 1, in canvas units.
    static constexpr float kIconSpacing = 88.0f;
    static constexpr float kIconSize = 64.0f;

    /// The icons of the current rule, in creation order (process-wide; the tutorial reads it).
    static inline std::vector<RuleUiElementView*> UIElements;
    /// An element of this type is being collected into the boat: the first open icon of the type completes.
    static inline engine::rx::Subject<ElementType> OnElementInBoat;
    /// Every icon starts over (published with true after a wrong catch).
    static inline engine::rx::Subject<bool> OnRefresh;

    explicit RuleController(UiResources resources = {});
    /// Destroys its icons and takes them out of UIElements.
    ~RuleController() override;

    /// Injection: the scene's context handle, the scheduler the icons wait on (may be null: no frame waits) and
    /// the logger of the waiting line (the default logger when null). Subscribes to the two static streams.
    void Construct(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler, engine::tasks::Scheduler* scheduler,
                   std::shared_ptr<spdlog::logger> logger = {});

    /// Caption "SAVE RULES".
    void SetupDefaultRuleText() { SetupCustomText(kDefaultCaption); }
    /// Caption `text`.
    void SetupCustomText(std::string text);
    [[nodiscard]] const std::string& CaptionText() const;
    /// The caption's text node (it shrinks a long caption to fit the strip and the screen).
    [[nodiscard]] engine::ui::Text& Caption() const { return *m_captionText; }

    /// Rebuilds the strip from `rules`: null clears it at once, an empty list after kEmptyRulesDelay, a
    /// non-empty one at once with one icon per rule at scale count × -0.1 + 1.4.
    void ActivateNewRules(const RuleList* rules);
    /// Destroys every icon and empties UIElements of them.
    void DestroyPreviousRules();

    /// Once per frame, after the systems: finds the level entity, applies rule changes, runs a waiting rebuild
    /// and steps the icons' animations.
    void Update(const engine::core::Time& time);

    /// Scale of the whole strip about its centre (the start screen enlarges it).
    [[nodiscard]] float StripScale() const { return m_stripScale; }
    void SetStripScale(float scale) { m_stripScale = scale; }
    /// How much the screen's layout shrinks the strip to fit where it stands (1: full size). The strip is drawn at
    /// StripScale() × FitScale(), never wider than the screen and never above its top.
    void SetFitScale(float scale) { m_fitScale = scale; }
    [[nodiscard]] float FitScale() const { return m_fitScale; }
    /// The scale the strip is drawn at for a strip scale of `stripScale` on the current screen.
    [[nodiscard]] float DrawScaleFor(float stripScale) const;
    /// Screen rectangle the strip covers at its current scale.
    [[nodiscard]] engine::render::Rect PanelRect() const;

    /// Icons of this strip, in order.
    [[nodiscard]] const std::vector<RuleUiElementView*>& Icons() const { return m_icons; }
    /// Screen centre of icon `i` at the current strip scale.
    [[nodiscard]] engine::Vector2 IconCenter(std::size_t i) const;
    [[nodiscard]] bool IsWaitingToClear() const { return m_clearDelay.has_value(); }

protected:
    void onDraw(engine::render::Renderer& renderer, float alpha, float scale) override;

private:
    void rebuild(const RuleList& rules);
    /// The strip's drawing scale: StripScale() × FitScale(), lowered so that the strip fits the screen's width.
    [[nodiscard]] float drawScale() const;
    /// Puts the caption at the strip's current scale.
    void placeCaption();
    void onElementInBoat(ElementType type);
    void bindRules();

    UiResources m_resources;
    engine::ui::Text* m_captionText = nullptr;
    float m_captionScale = std::numeric_limits<float>::quiet_NaN(); // the strip scale the caption was placed at
    std::unique_ptr<engine::core::Node> _content;
    std::vector<RuleUiElementView*> m_icons;
    std::vector<engine::render::Sprite> m_iconSprites;
    engine::render::Sprite m_completedSprite;
    engine::tasks::Scheduler* m_scheduler = nullptr;
    std::shared_ptr<spdlog::logger> m_logger;
    std::optional<LevelEntityWatch> m_watch;
    engine::rx::CompositeDisposable m_staticSubscriptions;
    engine::rx::CompositeDisposable m_rulesSubscriptions;
    RuleList m_pendingRules;
    bool m_rulesChanged = false;
    std::optional<float> m_clearDelay;
    float m_stripScale = 1.0f;
    float m_fitScale = 1.0f;
    bool m_failed = false;
};

} // namespace game
