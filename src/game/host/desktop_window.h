#pragma once
// The game's window on a desktop: placed to fit the screen at the game's portrait shape (or where the player
// left it last time), fullscreen on F11 and back with or without a window manager, and the window's focus and
// minimising reported as the application's pause.
#include "engine/core/application.h"

#include <SDL.h>

#include <optional>

namespace game {

class CustomPlayerPrefs;

/// A window's client area on the desktop (desktop pixels) and whether it covers its display.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowPlacement&) const = default;
};

/// What a window manager adds around the client area (all 0 without one).
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;

    bool operator==(const WindowFrame&) const = default;
};

/// The largest client area of the game's portrait shape whose frame fits in `usable`, centred in it.
WindowPlacement FitPortraitWindow(const SDL_Rect& usable, const WindowFrame& frame);
/// The saved windowed placement again when its size still fits `usable` (frame included) and is no smaller than
/// the window may be made, moved as little as needed to lie wholly inside `usable`; nothing otherwise.
std::optional<WindowPlacement> RestoreSavedWindow(const WindowPlacement& saved, const SDL_Rect& usable,
                                                  const WindowFrame& frame);
/// The smallest client area the window may be resized to: the smallest the interface is laid out legibly at, or
/// `fitted` (the window fitted to the screen) where the screen cannot hold that much.
SDL_Point MinimumWindowSize(const WindowPlacement& fitted);

/// Whether the window still stands where the game placed it, and with which frame. A window manager can put its
/// frame around the window only after it was placed (one that starts after the game, or a slow one): the window
/// is then placed again with it, until the player moves or resizes the window.
class PlacementFollower {
public:
    /// The game placed the window at `placement`, counting `frame` around it.
    void Placed(const WindowPlacement& placement, const WindowFrame& frame);
    /// After a move or resize of the window, now at `current` with `frame` around it: true when it should be
    /// placed again (its frame changed while it stood where the game placed it).
    bool PlaceAgain(const WindowPlacement& current, const WindowFrame& frame);

private:
    WindowPlacement m_placement;
    WindowFrame m_frame;
    bool m_following = false;
};

/// Follows the window's focus and whether it shows: the application is paused while the window has no focus or
/// is minimised or hidden, and resumes when it is back.
class WindowPauseTracker {
public:
    void HandleWindowEvent(const SDL_WindowEvent& event, engine::core::Application& application);
    /// Neither minimised nor hidden.
    [[nodiscard]] bool Shown() const { return !m_minimized && !m_hidden; }

private:
    bool m_focused = true;
    bool m_minimized = false;
    bool m_hidden = false;
};

class DesktopWindow {
public:
    static constexpr const char* kTitle = "Boat Rescue";
    /// The game's portrait shape.
    static constexpr int kAspectWidth = 540;
    static constexpr int kAspectHeight = 960;
    /// The smallest window: the interface is laid out legibly down to this size (a portrait window on a 320 by 480
    /// screen). A saved window below it is not used again.
    static constexpr int kMinimumWidth = 255;
    static constexpr int kMinimumHeight = 455;

    /// Opens the window hidden (a renderer may be made for it at once); Show places and shows it.
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    [[nodiscard]] SDL_Window* sdl() const { return m_window; }

    /// Shows the window as `saved` says when its size still fits the display (moved inside the display where it
    /// stood partly outside), else fitted to the display's usable area at the portrait shape, its window
    /// manager's frame included; then fullscreen again when it was. It cannot be made smaller than
    /// MinimumWindowSize.
    void Show(const std::optional<WindowPlacement>& saved);
    /// F11 toggles fullscreen; focus and minimising pause the application.
    /// Returns true when the event was a fullscreen toggle.
    bool HandleEvent(const SDL_Event& event, engine::core::Application& application);
    /// Covers the display, or goes back to the windowed placement it had.
    void ToggleFullscreen();

    [[nodiscard]] bool IsFullscreen() const { return m_fullscreen; }
    /// Whether anything of the window can be seen: neither minimised nor hidden (by the window's events).
    [[nodiscard]] bool IsShown() const { return m_pauseTracker.Shown(); }
    /// The windowed placement (the one it goes back to, while fullscreen) with the fullscreen state: what the
    /// next start restores.
    [[nodiscard]] WindowPlacement Placement() const;

    /// The placement kept in the settings, if any.
    static std::optional<WindowPlacement> LoadPlacement(const CustomPlayerPrefs& prefs);
    /// Writes the placement into the settings (saved with them).
    void SavePlacement(CustomPlayerPrefs& prefs) const;

private:
    [[nodiscard]] WindowFrame frame() const;
    [[nodiscard]] SDL_Rect displayBounds(bool usable) const;
    /// Places the windowed window as Show describes, for the display and frame it has now.
    void place();
    void applyWindowed(const WindowPlacement& placement);
    /// Where the window is while windowed; the placement it will go back to while fullscreen.
    [[nodiscard]] WindowPlacement currentWindowed() const;

    SDL_Window* m_window = nullptr;
    WindowPlacement m_windowed;
    std::optional<WindowPlacement> m_saved;
    PlacementFollower m_placed;
    bool m_fullscreen = false;
    /// Fullscreen through the window manager; without one the window is made borderless and covers the display.
    bool m_managedFullscreen = false;
    WindowPauseTracker m_pauseTracker;
};

} // namespace game
