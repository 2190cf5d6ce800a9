#pragma once
// The level's gold readout: a coin and the number.
#include "engine/math/vector.h"
#include "engine/rx/disposable.h"
#include "engine/ui/ui_node.h"
#include "game/core/ui/ui_resources.h"
#include "game/core/util/lazy_resolve.h"
#include "game/ui/level_entity_watch.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace engine::ui {
class Image;
class Text;
} // namespace engine::ui

namespace game {

class IEcsContextHandler;

/// Hidden until the level entity with ReactiveScore exists; from then on it shows that value, and the gold the
/// player holds whenever the interface knows it: a purchase lowers the gold without telling the level's value.
class ScoreController final : public engine::ui::UiNode {
public:
    static constexpr engine::Vector2 kSize{190.0f, 64.0f};
    /// Distance of its right edge from the screen's right edge, canvas units, where the pause button stands
    /// beside it (the interface moves it to the corner on narrow screens).
    static constexpr float kRightOffset = 82.0f;

    explicit ScoreController(const UiResources& resources = {});

    /// Injection: the scene's context handle.
    void Construct(std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler);
    /// Once per frame: looks for the level entity until it exists (and again if it is replaced), then shows
    /// `sessionGold` (the session's gold now) when it is given.
    void Update(std::optional<std::int32_t> sessionGold = std::nullopt);

    [[nodiscard]] engine::ui::Text& ScoreText() const { return *_scoreText; }
    /// Screen centre of the coin icon, where flying coins land (after the canvas's latest layout pass).
    [[nodiscard]] engine::Vector2 CoinTarget() const;

private:
    /// Writes `gold` unless it is what the text shows already.
    void showGold(std::int32_t gold);

    engine::ui::Text* _scoreText;
    engine::ui::Image* m_coin;
    std::optional<LevelEntityWatch> m_watch;
    engine::rx::ScopedDisposable m_valueSubscription;
    std::optional<std::int32_t> m_shownGold;
    bool m_failed = false;
};

} // namespace game
