/*
 * Owns the popups' canvas, their managers and the tween manager that the project shares, and
 * routes pointer and back-key input among them. These last as long as the layer, while the pause
 * button and its controller exist only between sceneStarted and sceneUnloaded; a null
 * m_pauseButton tells the other methods that there is no button to place or press. Pointer events
 * that the canvas leaves unhandled go to the fallback given to attach.
 */
#include "game/host/popup_layer.h"

#include "game/audio/i_sound_service.h"
#include "game/core/game/game_pause_controller.h"
#include "game/core/game/game_popup_service.h"
#include "game/core/game/game_stat_service.h"
#include "game/core/game/desktop_rate_us_platform_handler.h"
#include "game/core/game/internet_connection_service.h"
#include "game/core/game/pause_service.h"
#include "game/core/game/rate_us_service.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/i_game_ui_controller.h"
#include "game/core/ui/popups/in_level_popup_templates.h"
#include "game/core/ui/popups/popup_layout.h"
#include "game/core/ui/tweens/ui_tween_configuration.h"
#include "game/core/ui_manager/base_popup.h"
#include "game/core/ui_manager/camera_provider.h"
#include "game/core/ui_manager/gui_manager.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/core/util/lazy_resolve.h"

#include "engine/ui/widgets.h"

namespace game {

namespace {
constexpr const char* kPackageIdentifier = "com.boatrescue.game";
}

PopupLayer::PopupLayer(engine::tasks::Scheduler& scheduler)
    : m_scheduler(scheduler), m_canvas({1080.0f, 1920.0f}, 0.5f), // the popups are laid out for 1080 x 1920
      m_tweens(std::make_shared<engine::tween::TweenManager>()) {
    auto& root = m_canvas.root().emplaceChild<engine::ui::UiNode>("Popups");
    root.setLayout(engine::ui::Layout::stretch());
    // This node stretches over the whole canvas, so if it blocked the pointer, touches beside the
    // popups would never get past it.
    root.setBlocksPointer(false);
    // Every popup lies above the pause button: its backdrop takes the pointer, so nothing below it fires.
    root.setZOrder(kPopupsZOrder);
    m_popupsRoot = &root;
    m_popups = std::make_shared<PopupsController>(m_scheduler, root);
    m_popups->Construct(MakeInLevelPopupContainer());
    m_gui = std::make_shared<GuiManager>(std::make_shared<CameraProvider>(), m_popups);
}

// Input is cut off first, and the pause controller goes while the canvas that owns its button is
// still alive.
PopupLayer::~PopupLayer() {
    m_routing.dispose();
    m_pauseController.reset();
}

void PopupLayer::installProjectBindings(engine::di::Container& project, PopupKit kit) {
    kit.tweens = m_tweens;
    // A configuration already set in the kit wins; otherwise the project's one is used, which must
    // be bound before this call to be found.
    if (!kit.uiTweens)
        kit.uiTweens = project.tryResolve<UiTweenConfiguration>();
    // The empty deleter makes this a non-owning pointer: the scheduler belongs to the caller and
    // must outlive every user of the kit.
    kit.scheduler = std::shared_ptr<engine::tasks::Scheduler>(&m_scheduler, [](auto*) {});
    project.bind<engine::tween::TweenManager>().fromInstance(m_tweens);
    project.bind<PopupKit>().fromInstance(std::make_shared<PopupKit>(std::move(kit)));
    project.bind<PopupsController>().to<IPopupsController>().fromInstance(m_popups);
    project.bind<GuiManager>().to<IGuiManager>().fromInstance(m_gui);
    // The popup service is bound per scene, by installSceneBindings, so project-wide services such
    // as RateUsService get a lazy handle instead of the service itself.
    project.bind<LazyResolve<IGamePopupService>>().fromNew().asSingle();
    project.bind<DesktopRateUsPlatformHandler>()
        .to<IRateUsPlatformHandler>()
        .fromFactory([](engine::di::Container&) { return std::make_shared<DesktopRateUsPlatformHandler>(kPackageIdentifier); })
        .asSingle();
    project.bind<RateUsService>()
        .fromFactory([](engine::di::Container& scope) {
            return std::make_shared<RateUsService>(scope.resolve<GameStatService>(),
                                                   scope.resolve<LazyResolve<IGamePopupService>>(),
                                                   scope.resolve<InternetConnectionService>(),
                                                   scope.resolve<IRateUsPlatformHandler>());
        })
        .asSingle();
}

void PopupLayer::installSceneBindings(engine::di::Container& scene) { GamePopupService::InstallSceneBinding(scene); }

void PopupLayer::sceneStarted(engine::di::Container& scene) {
    auto& button = m_canvas.root().emplaceChild<Button>("PauseButton", m_tweens);
    placePauseButton({-GameUIController::kCornerButtonMargin, GameUIController::kCornerButtonMargin});
    auto& face = button.emplaceChild<engine::ui::Image>("Face", engine::Color{255, 255, 255, 200});
    face.setLayout(engine::ui::Layout::stretch());
    face.setCornerRadius(24.0f);
    // The bars' offsets are -18 and 18, and each is 20 wide, which leaves a gap of 16 between
    // them.
    for (float x : {-9.0f, 9.0f}) {
        auto& bar = face.emplaceChild<engine::ui::Image>("Bar", engine::Color{40, 60, 90, 255});
        bar.setLayout(engine::ui::Layout::at(engine::ui::Anchor::Center, {x * 2.0f, 0.0f}, {20.0f, 60.0f}));
    }
    button.SetScaleOnClick(true, &face);
    button.SetSoundService(scene.tryResolve<ISoundService>());
    m_pauseButton = &button;
    m_pauseController = std::make_unique<GamePauseController>(button);
    m_pauseController->Construct(scene.resolve<GamePopupService>(), scene.tryResolve<IGameUIController>(),
                                 scene.resolve<PauseService>());
}

// Takes the offset from the top right corner in interface units and doubles it, so {-10, 10}
// becomes {-20, 20} on this canvas.
void PopupLayer::placePauseButton(engine::Vector2 offset) {
    if (!m_pauseButton) return;
    // The in-level interface's canvas units are half the popups' ones.
    constexpr float kToPopupUnits = 2.0f;
    const float size = GameUIController::kCornerButtonSize * kToPopupUnits;
    const engine::ui::Layout layout =
        engine::ui::Layout::at(engine::ui::Anchor::TopRight, offset * kToPopupUnits, {size, size});
    // The presenter calls this on each draw while the interface exists, so an unchanged offset
    // leaves the layout alone.
    if (layout.offset != m_pauseButton->layout().offset) m_pauseButton->setLayout(layout);
}

void PopupLayer::sceneUnloaded() {
    // The controller was built on the button, so it is released before the button is destroyed.
    m_pauseController.reset();
    if (m_pauseButton) m_canvas.root().removeChild(*m_pauseButton);
    m_pauseButton = nullptr;
}

void PopupLayer::attach(const engine::input::PointerInput& input,
                        std::function<bool(const engine::input::PointerEvent&)> fallback) {
    m_canvas.attach(input);
    m_routing.add(m_canvas.onUnhandledPointer().subscribe(
        [fallback = std::move(fallback)](const engine::input::PointerEvent& e) { fallback(e); }));
}

// A simulated click does not pass through a popup's backdrop as a touch would, so an active popup
// has to be checked for here.
bool PopupLayer::pressPause() {
    if (!m_pauseButton || m_popups->IsAnyPopupActive()) return false;
    return m_pauseButton->SimulateClick();
}

// While a popup is shown the key is its alone: if it declines, the result is false and the pause
// button is not pressed instead.
bool PopupLayer::pressBack() {
    const auto& shown = m_popups->ShowedPopups();
    if (shown.empty()) return pressPause();
    // The popup drawn on top is the last one created (the popup manager stacks them in that order).
    auto* top = dynamic_cast<BasePopup*>(shown.back());
    return top && top->OnBackPressed();
}

void PopupLayer::step(double scaledDelta, double unscaledDelta) {
    // Tweens advance first, so the managers' updates work with this frame's values.
    m_tweens->tick(scaledDelta, unscaledDelta);
    m_gui->Update();
    m_gui->LateUpdate();
}

void PopupLayer::setScreenSize(int width, int height) { m_canvas.setScreenSize(width, height); }

// Cards are fitted on each draw, so a resize or a newly opened popup is handled before it is
// painted. Dividing by the scale factor turns pixels into canvas units: at a factor of 0.5, a 540
// x 960 screen offers 1080 x 1920.
void PopupLayer::draw(engine::render::Renderer& renderer) {
    // A card taller or wider than the window shrinks to fit it.
    popup_layout::FitCards(*m_popupsRoot, m_canvas.screenSize() / m_canvas.scaleFactor());
    m_canvas.draw(renderer);
}

} // namespace game
