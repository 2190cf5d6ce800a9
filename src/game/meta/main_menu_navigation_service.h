#pragma once
// Maps the application's menu states to the main menu's current screen, which the panels and the bar follow.
#include "engine/di/container.h"
#include "engine/di/lifecycle.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/application_management/application_state_machine.h"
#include "game/application_management/menu_type.h"

#include <memory>

namespace game {

class MainMenuNavigationService final : public engine::di::IInitializable, public engine::di::IDisposable {
public:
    /// `container` is the menu scene's container (the payload of the menu states); it must outlive the service.
    MainMenuNavigationService(std::shared_ptr<ApplicationStateMachine> applicationStateMachine,
                              engine::di::Container& container);

    /// The current menu at once, then every menu a menu state publishes (also a repeated one).
    [[nodiscard]] engine::rx::Observable<MenuType> OnMenuChanged() const { return _menuTypeReactive.asObservable(); }
    [[nodiscard]] MenuType CurrentMenu() const { return _menuTypeReactive.value(); }
    /// Enters the menu state of `menuType`; an unknown value does nothing.
    void ChangeMenu(MenuType menuType);

    /// Follows the state machine's current state.
    void initialize() override;
    void dispose() override;

private:
    std::shared_ptr<ApplicationStateMachine> _applicationStateMachine;
    engine::di::Container& _container;
    engine::rx::ReactiveProperty<MenuType> _menuTypeReactive{MenuType::MainMenu};
    engine::rx::ScopedDisposable _disposable;
};

} // namespace game
