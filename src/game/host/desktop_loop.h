#pragma once
// The desktop program's windowed run: SDL's events go to the window, the pointers and the game; real time goes to
// the game's fixed-step loop; frames are drawn and paced at the rate and with the vertical sync the game asks for
// (half the rate while the level holds), and the screensaver is held off while a level plays if the game asks to
// keep the screen awake. While the window is minimised or hidden nothing is drawn and the run sleeps until the
// next event.
#include "engine/core/frame_pacer.h"
#include "engine/input/pointer_input.h"
#include "engine/render/renderer.h"
#include "game/host/desktop_window.h"
#include "game/host/game_host.h"
#include "game/host/game_presenter.h"

#include <SDL.h>

#include <cstdint>

namespace game {

class DesktopLoop {
public:
    /// The longest sleep of a run with nothing to show before it looks at its stop request again.
    static constexpr int kHiddenWaitMs = 100;

    /// Every argument must outlive the loop. The screensaver may come on until the game asks otherwise.
    DesktopLoop(DesktopWindow& window, engine::render::Renderer& renderer, GamePresenter& presenter, GameHost& host,
                engine::input::PointerInput& pointers);

    /// One event as SDL delivers it: closing the window ends the run; the window's own events (fullscreen,
    /// focus, minimising, size), then pointers and keys.
    void HandleEvent(const SDL_Event& event);
    /// Every pending event; while the window shows nothing, first waits up to kHiddenWaitMs for one.
    void PumpEvents();
    /// The game's frame settings, then, while the window shows, the steps real time allows and one frame drawn,
    /// presented and paced. While it shows nothing the game waits, and its clock starts again on the way back.
    void Frame();

    /// False once the window was closed or the game asked to quit.
    [[nodiscard]] bool Running() const { return m_running && !m_host.loop().quitRequested(); }
    /// Frames drawn and shown so far.
    [[nodiscard]] std::uint64_t PresentedFrames() const { return m_presented; }
    /// The pacing in use: the display's rate, no faster than the game's frame rate; half that while the level
    /// holds.
    [[nodiscard]] const engine::core::FramePacer& Pacer() const { return m_pacer; }
    /// Whether the screensaver is held off now.
    [[nodiscard]] bool KeepsScreenAwake() const { return m_keepingAwake; }

private:
    void ApplySettings();
    void SyncWindowSize();
    [[nodiscard]] double Now() const;

    DesktopWindow& m_window;
    engine::render::Renderer& m_renderer;
    GamePresenter& m_presenter;
    GameHost& m_host;
    engine::input::PointerInput& m_pointers;
    int m_displayRate = 0;
    int m_frameRate = 0;
    bool m_held = false;
    bool m_vSync = false;
    engine::core::FramePacer m_pacer;
    bool m_keepingAwake = false;
    bool m_running = true;
    double m_frequency = 1.0;
    double m_last = 0.0;
    std::uint64_t m_presented = 0;
};

} // namespace game
