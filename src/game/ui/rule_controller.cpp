/*
 * Draws a strip of icons that mirrors the level's current rules and ticks them off as elements are
 * collected. Update polls for the level entity, subscribes to its rule list and turns the changes
 * of a frame into one call of ActivateNewRules, which replaces the icons or starts a delay before
 * clearing them. The icons live under a separate node that this class steps and draws itself, and
 * m_icons, m_iconSprites and the process-wide UIElements must stay in step with it. Construct has
 * to run first, since without it Update finds no level.
 */
#include "game/ui/rule_controller.h"

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"
#include "engine/rx/reactive_collection.h"
#include "engine/ui/canvas.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/elements/element_visual.h"
#include "game/core/elements/rule_ui_element_view.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace game {

namespace {

constexpr engine::Color kCaptionColor{255, 255, 255, 255};
constexpr engine::Color kIconFallback{255, 255, 255, 200};
constexpr engine::Color kDoneFallback{90, 200, 90, 255};
constexpr float kCaptionSize = 28.0f;
constexpr float kCaptionY = -46.0f; // caption centre, from the strip's centre
constexpr float kIconsY = 20.0f;    // icon row centre, from the strip's centre
constexpr float kScreenMargin = 8.0f; // the strip keeps this far from the screen's sides

} // namespace

// The parameter is moved into m_resources first, so what follows reads the member; this needs
// m_resources declared ahead of m_completedSprite.
RuleController::RuleController(UiResources resources)
    : UiNode("RuleController"), m_resources(std::move(resources)),
      _content(std::make_unique<engine::core::Node>("RuleContent")),
      m_completedSprite(m_resources.Sprite("rule_done")) {
    setLayout(engine::ui::Layout::at(engine::ui::Anchor::Top, {0.0f, 118.0f}, kSize));
    m_captionText = &emplaceChild<engine::ui::Text>("Caption", m_resources.font, kDefaultCaption);
    m_captionText->setColor(kCaptionColor);
    placeCaption();
    setVisible(false);
}

void RuleController::SetupCustomText(std::string text) {
    m_captionText->setText(std::move(text));
}

const std::string& RuleController::CaptionText() const {
    return m_captionText->text();
}

float RuleController::drawScale() const {
    return DrawScaleFor(m_stripScale);
}

float RuleController::DrawScaleFor(float stripScale) const {
    const float k = stripScale * m_fitScale;
    if (!canvas())
        return k;
    // Never wider than the screen nor above its top: the enlarged strip of the start screen shrinks to the room
    // there is (the top once the strip has been laid out).
    const float unit = std::max(canvas()->scaleFactor(), 1e-6f);
    // Dividing pixels by the canvas scale gives canvas units. A screen 516 units wide leaves 500
    // after both margins, so the width limit is 1.
    const float screenUnits = canvas()->screenSize().x / unit;
    const float wide = std::max(screenUnits - 2.0f * kScreenMargin, 1.0f) / kSize.x;
    // The strip grows about its centre, so half its height must fit above that point: with the
    // centre 83 units below the top, (83 - 8) / 75 gives 1. Before layout the width limit is used
    // instead.
    const float high =
        rect().h > 0.0f ? std::max(rect().center().y / unit - kScreenMargin, 1.0f) / (kSize.y * 0.5f) : wide;
    return std::min({k, wide, high});
}

void RuleController::placeCaption() {
    const float k = drawScale();
    // m_captionScale starts as NaN, which equals nothing, so the first call goes through; later
    // calls with an unchanged scale skip the text and layout work.
    if (k == m_captionScale)
        return;
    m_captionScale = k;
    m_captionText->setFontSize(kCaptionSize * k);
    m_captionText->setLayout(
        engine::ui::Layout::at(engine::ui::Anchor::Center, {0.0f, kCaptionY * k}, {kSize.x * k, kCaptionSize * 1.5f * k}));
}

engine::render::Rect RuleController::PanelRect() const {
    const float unit = canvas() ? canvas()->scaleFactor() : 1.0f;
    return engine::render::Rect::centered(rect().center(), kSize * (drawScale() * unit));
}

RuleController::~RuleController() {
    // The subscriptions capture this, so they end before the icons their handlers walk are
    // destroyed.
    m_staticSubscriptions.dispose();
    m_rulesSubscriptions.dispose();
    DestroyPreviousRules();
}

void RuleController::Construct(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler,
                               engine::tasks::Scheduler* scheduler, std::shared_ptr<spdlog::logger> logger) {
    m_watch.emplace(std::move(contextHandler), GameComponentsLookup::ReactiveScore);
    m_scheduler = scheduler;
    m_logger = logger ? std::move(logger) : spdlog::default_logger();
    // Dropping earlier subscriptions keeps a second Construct from handling one event twice.
    m_staticSubscriptions.clear();
    m_staticSubscriptions.add(OnElementInBoat.subscribe([this](const ElementType& type) { onElementInBoat(type); }));
    m_staticSubscriptions.add(OnRefresh.subscribe([this](const bool&) {
        for (RuleUiElementView* icon : m_icons)
            icon->Refresh();
    }));
}

void RuleController::onElementInBoat(ElementType type) {
    // Completed icons are passed over, so of two icons of one type the second is reached once the
    // first reports completed. An event without an open icon of its type is ignored.
    const auto it = std::find_if(m_icons.begin(), m_icons.end(), [type](const RuleUiElementView* icon) {
        return !icon->IsCompleted() && icon->ElementType() == type;
    });
    if (it != m_icons.end())
        (*it)->Complete();
}

void RuleController::ActivateNewRules(const RuleList* rules) {
    if (rules && rules->empty()) {
        // The old icons stay until Update has counted this down. Another empty list restarts the
        // delay, while null or a non-empty list cancels it.
        m_clearDelay = kEmptyRulesDelay;
        return;
    }
    m_clearDelay.reset();
    DestroyPreviousRules();
    if (rules)
        rebuild(*rules);
}

void RuleController::DestroyPreviousRules() {
    for (RuleUiElementView* icon : m_icons) {
        // UIElements is shared by the whole process, so just this strip's own pointers are taken
        // out, and that before the icons are destroyed.
        std::erase(UIElements, icon);
        _content->removeChild(*icon); // the returned owner destroys the icon, which stops its animations
    }
    m_icons.clear();
    m_iconSprites.clear();
}

void RuleController::rebuild(const RuleList& rules) {
    // One rule gives 1.3, four give 1.0: the more icons, the smaller they are.
    const float iconScale = static_cast<float>(rules.size()) * -0.1f + 1.4f;
    for (const auto& configuration : rules) {
        const ElementType type = configuration ? configuration->elementType : ElementType::None;
        const std::string sprite = configuration ? configuration->uiElementViewTemplate : std::string{};
        auto& icon = _content->emplaceChild<RuleUiElementView>(std::string(toString(type)), m_scheduler, type, sprite);
        // Must grow in step with m_icons, since onDraw reads both with one index.
        m_iconSprites.push_back(m_resources.Sprite(sprite));
        icon.Init(iconScale);
        m_icons.push_back(&icon);
        UIElements.push_back(&icon);
    }
}

void RuleController::bindRules() {
    m_rulesSubscriptions.clear();
    auto& rules = *m_watch->Entity()->reactiveRules().Value;
    // A fresh level has no rule yet: that first look only clears what an earlier level left.
    if (rules.empty())
        ActivateNewRules(nullptr);
    else
        ActivateNewRules(&rules.items());
    // Systems refill the list entry by entry within one frame; the strip is rebuilt once, after them.
    auto changed = [this](const auto&) { m_rulesChanged = true; };
    m_rulesSubscriptions.add(rules.observeReset().subscribe(changed));
    m_rulesSubscriptions.add(rules.observeAdd().subscribe(changed));
    m_rulesSubscriptions.add(rules.observeRemove().subscribe(changed));
    m_rulesSubscriptions.add(rules.observeReplace().subscribe(changed));
    // The list as it stands has just been applied, so a change flag left from an earlier level
    // must not trigger a second rebuild.
    m_rulesChanged = false;
}

void RuleController::Update(const engine::core::Time& time) {
    if (m_watch && !m_failed) {
        try {
            const auto change = m_watch->Poll([](GameEntity& e) -> const void* {
                return e.hasReactiveRules() ? e.reactiveRules().Value.get() : nullptr;
            });
            if (change == LevelEntityWatch::Change::Appeared) {
                bindRules();
                setVisible(true);
            } else if (change == LevelEntityWatch::Change::Gone) {
                m_rulesSubscriptions.clear();
            }
            if (!m_watch->Entity())
                m_logger->info(kWaitLog);
        } catch (const std::exception& e) {
            // Nothing resets this flag, so polling stops for good after one exception; the
            // countdown and the animations further down keep running.
            m_failed = true;
            m_logger->error("[RuleController] {}", e.what());
        }
    }
    if (m_rulesChanged && m_watch && m_watch->Entity()) {
        m_rulesChanged = false;
        m_pendingRules = m_watch->Entity()->reactiveRules().Value->items();
        ActivateNewRules(&m_pendingRules);
    }
    if (m_clearDelay) {
        *m_clearDelay -= static_cast<float>(time.deltaTime);
        // The tolerance absorbs rounding: thirty steps of 1/60 s may leave a tiny rest of the 0.5
        // s, which would otherwise cost one more frame.
        if (*m_clearDelay <= 1e-4f) {
            m_clearDelay.reset();
            DestroyPreviousRules();
        }
    }
    _content->updateTree(time);
    // The scale setters just store a number and the screen may change size, so the caption is
    // brought up to date once a frame.
    placeCaption();
}

engine::Vector2 RuleController::IconCenter(std::size_t i) const {
    const engine::render::Rect& r = rect();
    const float unit = canvas() ? canvas()->scaleFactor() : 1.0f;
    const float k = drawScale();
    // Centres the row: three icons sit at -88, 0 and 88, two at -44 and 44. The count becomes a
    // float before 1 is subtracted, so an empty strip does not wrap around.
    const float offsetX = (static_cast<float>(i) - (static_cast<float>(m_icons.size()) - 1.0f) * 0.5f) * kIconSpacing;
    return r.center() + engine::Vector2{offsetX, kIconsY} * (unit * k);
}

void RuleController::onDraw(engine::render::Renderer& renderer, float alpha, float scale) {
    const float k = scale * drawScale();
    const auto a = [alpha](engine::Color c) {
        c.a = static_cast<unsigned char>(static_cast<float>(c.a) * alpha);
        return c;
    };
    for (std::size_t i = 0; i < m_icons.size(); ++i) {
        const RuleUiElementView& icon = *m_icons[i];
        const engine::Vector2 centre = IconCenter(i);
        const float size = kIconSize * icon.scale.x * k;
        if (m_iconSprites[i].valid())
            renderer.drawSprite(m_iconSprites[i], centre, {size, size}, 0.0f, a(engine::Color{}));
        else
            renderer.fillCircle(centre, size * 0.5f, a(kIconFallback));
        if (!icon.IsCompleted())
            continue;
        const float mark = size * 0.5f;
        const engine::Vector2 at = centre + engine::Vector2{size * 0.3f, size * 0.3f};
        if (m_completedSprite.valid())
            renderer.drawSprite(m_completedSprite, at, {mark, mark}, 0.0f, a(engine::Color{}));
        else
            renderer.fillCircle(at, mark * 0.5f, a(kDoneFallback));
    }
}

} // namespace game
