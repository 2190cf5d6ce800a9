#include "game/host/desktop_loop.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace game {

namespace {

/// The display's refresh rate, 0 when it does not say.
int displayRefreshRate(SDL_Window* window) {
    SDL_DisplayMode mode{};
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
    return SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

} // namespace

DesktopLoop::DesktopLoop(DesktopWindow& window, engine::render::Renderer& renderer, GamePresenter& presenter,
                         GameHost& host, engine::input::PointerInput& pointers)
    : m_window(window), m_renderer(renderer), m_presenter(presenter), m_host(host), m_pointers(pointers),
      m_displayRate(displayRefreshRate(window.sdl())), m_frameRate(host.application().targetFrameRate()),
      m_vSync(renderer.vSync()), m_pacer(m_displayRate, m_frameRate),
      m_frequency(static_cast<double>(SDL_GetPerformanceFrequency())) {
    // SDL holds the screensaver off from the start; here that is the game's choice, while a level plays.
    SDL_EnableScreenSaver();
    SyncWindowSize();
    m_last = Now();
}

double DesktopLoop::Now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / m_frequency;
}

void DesktopLoop::SyncWindowSize() {
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetRendererOutputSize(m_renderer.sdl(), &pw, &ph);
    SDL_GetWindowSize(m_window.sdl(), &w, &h);
    m_pointers.setWindowSize(pw, ph, w, h);
}

void DesktopLoop::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT)
        m_running = false;
    m_window.HandleEvent(event, m_host.application());
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        SyncWindowSize();
    m_pointers.handleEvent(event); // pointers, and keys for the host (Esc, back)
}

void DesktopLoop::PumpEvents() {
    SDL_Event event;
    if (!m_window.IsShown() && SDL_WaitEventTimeout(&event, kHiddenWaitMs) == 1)
        HandleEvent(event);
    while (SDL_PollEvent(&event))
        HandleEvent(event);
}

void DesktopLoop::ApplySettings() {
    const engine::core::Application& application = m_host.application();
    const GameEntity* level = m_host.levelEntity();
    // While the level holds (its start screen, a popup, a player away) the water stands still and only the
    // interface moves: half the frames do, and the screen costs no more than a level in play.
    const bool held = level && level->isPause();
    if (application.targetFrameRate() != m_frameRate || held != m_held) {
        if (application.targetFrameRate() != m_frameRate)
            spdlog::info("[Window] The game asks for {} frames a second", application.targetFrameRate());
        m_frameRate = application.targetFrameRate();
        m_held = held;
        const int rate = engine::core::FramePacer(m_displayRate, m_frameRate).rateHz();
        m_pacer = engine::core::FramePacer(held ? std::max(1, rate / 2) : rate);
    }
    const bool vSync = application.vSyncCount() > 0;
    if (vSync != m_vSync) {
        m_vSync = vSync;
        if (!m_renderer.setVSync(vSync))
            spdlog::warn("[Window] Vertical sync cannot be switched {}: {}", vSync ? "on" : "off", SDL_GetError());
    }
    const bool awake = application.keepScreenAwake() && !application.isPaused() && level != nullptr;
    if (awake != m_keepingAwake) {
        m_keepingAwake = awake;
        if (awake)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
}

void DesktopLoop::Frame() {
    ApplySettings();
    const double now = Now();
    if (!m_window.IsShown()) {
        m_last = now;
        return;
    }
    m_host.advance(now - m_last);
    m_last = now;
    m_presenter.draw(m_host);
    ++m_presented;
    // Presenting may not wait for the display (no vertical sync, or a display that ignores it): frames are paced
    // to the display's rate so that a still screen does not spin a core. The simulation keeps its fixed step.
    if (const double wait = m_pacer.frameDone(Now()); wait > 0.0)
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

} // namespace game
