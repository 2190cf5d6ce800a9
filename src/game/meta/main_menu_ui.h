#pragma once
// The main-menu scene's interface: one canvas (portrait reference 1080 x 1920) with the water and the boat behind,
// the gold and health readouts, the start button, the store and leaderboard panels and the navigation bar.
#include "engine/ui/canvas.h"
#include "game/core/ui/popups/popup_kit.h"

#include <memory>

namespace engine::di {
class Container;
}
namespace engine::input {
struct PointerEvent;
}
namespace engine::render {
class Renderer;
}

namespace game {

class BoosterContainer;
class GameStatService;
class MainMenuGoldController;
class MainMenuHealthController;
class MainMenuLeaderboardController;
class MainMenuStoreController;
class NavigationBarController;
class StartButtonController;

class MainMenuUI {
public:
    static constexpr engine::Vector2 kReferenceResolution{1080.0f, 1920.0f};

    /// Builds the tree; the store lists `boosters`, the leaderboard the records of `gameStatService`.
    MainMenuUI(const PopupKit& kit, const BoosterContainer& boosters, const GameStatService& gameStatService);
    ~MainMenuUI();
    MainMenuUI(const MainMenuUI&) = delete;
    MainMenuUI& operator=(const MainMenuUI&) = delete;

    /// Injection from the menu scene's container (before it starts): every panel follows the navigation, the
    /// readouts the saved progress and the regeneration, the start button the next level.
    void Construct(engine::di::Container& scene);

    void SetScreenSize(int width, int height) { m_canvas.setScreenSize(width, height); }
    /// Routes one pointer event; true when the menu took it.
    bool HandlePointer(const engine::input::PointerEvent& event) { return m_canvas.handlePointer(event); }
    void Draw(engine::render::Renderer& renderer) { m_canvas.draw(renderer); }

    [[nodiscard]] engine::ui::Canvas& Canvas() { return m_canvas; }
    [[nodiscard]] MainMenuGoldController& Gold() const { return *m_gold; }
    [[nodiscard]] MainMenuHealthController& Health() const { return *m_health; }
    [[nodiscard]] StartButtonController& StartButton() const { return *m_start; }
    [[nodiscard]] MainMenuStoreController& Store() const { return *m_store; }
    [[nodiscard]] MainMenuLeaderboardController& Leaderboard() const { return *m_leaderboard; }
    [[nodiscard]] NavigationBarController& NavigationBar() const { return *m_bar; }

private:
    engine::ui::Canvas m_canvas;
    MainMenuGoldController* m_gold;
    MainMenuHealthController* m_health;
    StartButtonController* m_start;
    MainMenuStoreController* m_store;
    MainMenuLeaderboardController* m_leaderboard;
    NavigationBarController* m_bar;
};

} // namespace game
