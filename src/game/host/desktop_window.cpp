/*
 * Turns a screen area, a window frame and an optional saved placement into a window position and
 * size, and carries that through to SDL. Show and later move or size events both end in place(),
 * which measures the frame and display, picks the restored or the fitted placement, applies it and
 * hands it to the placement follower. Fullscreen switching relies on m_windowed, which holds the
 * placement to go back to, so it must be recorded before m_fullscreen is set. Window events also
 * feed the pause tracker, which passes focus and pause on to the application.
 */
#include "game/host/desktop_window.h"

#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/prefs_keys.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {

WindowPlacement FitPortraitWindow(const SDL_Rect& usable, const WindowFrame& frame) {
    // At least one pixel is kept, so a frame larger than the usable area cannot give a zero or
    // negative room.
    const int roomWidth = std::max(1, usable.w - frame.left - frame.right);
    const int roomHeight = std::max(1, usable.h - frame.top - frame.bottom);
    WindowPlacement placement;
    placement.height = roomHeight;
    // Height decides first, rounding down: a usable area of 1920 by 1040 with a 30 pixel title bar
    // leaves 1010, so the width is 1010 * 540 / 960 = 568.
    placement.width = roomHeight * DesktopWindow::kAspectWidth / DesktopWindow::kAspectHeight;
    // A narrow room lets the width decide instead: in 400 by 1000 the first try is 562 wide, so
    // the window becomes 400 by 711.
    if (placement.width > roomWidth) {
        placement.width = roomWidth;
        placement.height = roomWidth * DesktopWindow::kAspectHeight / DesktopWindow::kAspectWidth;
    }
    placement.x = usable.x + frame.left + (roomWidth - placement.width) / 2;
    placement.y = usable.y + frame.top + (roomHeight - placement.height) / 2;
    return placement;
}

std::optional<WindowPlacement> RestoreSavedWindow(const WindowPlacement& saved, const SDL_Rect& usable,
                                                  const WindowFrame& frame) {
    const int roomWidth = usable.w - frame.left - frame.right;
    const int roomHeight = usable.h - frame.top - frame.bottom;
    // Besides refusing unusable sizes, this keeps the upper bounds of the clamps below from
    // falling under their lower ones, which std::clamp requires.
    if (saved.width < DesktopWindow::kMinimumWidth || saved.height < DesktopWindow::kMinimumHeight ||
        saved.width > roomWidth || saved.height > roomHeight)
        return std::nullopt;
    WindowPlacement placement = saved;
    placement.fullscreen = false;
    // With no frame and a usable width of 1920 from 0, a 540 wide window saved at x = 1700 comes
    // back at 1380.
    placement.x = std::clamp(saved.x, usable.x + frame.left, usable.x + frame.left + roomWidth - saved.width);
    placement.y = std::clamp(saved.y, usable.y + frame.top, usable.y + frame.top + roomHeight - saved.height);
    return placement;
}

SDL_Point MinimumWindowSize(const WindowPlacement& fitted) {
    // Each side is capped separately, so the minimum cannot exceed the fitted size and force the
    // window off a small screen.
    return {std::min(DesktopWindow::kMinimumWidth, fitted.width),
            std::min(DesktopWindow::kMinimumHeight, fitted.height)};
}

void PlacementFollower::Placed(const WindowPlacement& placement, const WindowFrame& frame) {
    m_placement = placement;
    m_placement.fullscreen = false;
    m_frame = frame;
    m_following = true;
}

bool PlacementFollower::PlaceAgain(const WindowPlacement& current, const WindowFrame& frame) {
    if (!m_following)
        return false;
    // The frame is compared before the position, because a new frame may itself have shifted the
    // window. Following stays on here; the caller is expected to place the window again, and
    // Placed then records the new frame.
    if (!(frame == m_frame))
        return true;
    WindowPlacement windowed = current;
    windowed.fullscreen = false;
    // Once this turns false, later frame changes are ignored until Placed is called again.
    m_following = windowed == m_placement; // elsewhere with the same frame: the player moved or resized it
    return false;
}

void WindowPauseTracker::HandleWindowEvent(const SDL_WindowEvent& event, engine::core::Application& application) {
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m_focused = false;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m_focused = true;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        m_minimized = true;
        break;
    case SDL_WINDOWEVENT_RESTORED:
    // Only the minimised flag is cleared; a hidden window still counts as not shown until its own
    // shown event.
    case SDL_WINDOWEVENT_MAXIMIZED:
        m_minimized = false;
        break;
    case SDL_WINDOWEVENT_HIDDEN:
        m_hidden = true;
        break;
    case SDL_WINDOWEVENT_SHOWN:
        m_hidden = false;
        break;
    default:
        // Other events, such as moves, change none of the three flags, so the application is not
        // told anything.
        return;
    }
    application.focus(m_focused);
    application.pause(!m_focused || !Shown());
}

DesktopWindow::DesktopWindow() {
    // The size is provisional: place() replaces it once the borders can be measured.
    m_window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kAspectWidth / 2,
                                kAspectHeight / 2, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (!m_window)
        throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
}

DesktopWindow::~DesktopWindow() {
    if (m_window)
        SDL_DestroyWindow(m_window);
}

WindowFrame DesktopWindow::frame() const {
    WindowFrame f;
    // Borders that cannot be read count as no frame, which ToggleFullscreen takes to mean there is
    // no window manager.
    if (SDL_GetWindowBordersSize(m_window, &f.top, &f.left, &f.bottom, &f.right) != 0)
        return {};
    return f;
}

SDL_Rect DesktopWindow::displayBounds(bool usable) const {
    int display = SDL_GetWindowDisplayIndex(m_window);
    if (display < 0)
        display = 0;
    // A fallback area at the origin for when the display query fails, so that placing can still go
    // on.
    SDL_Rect bounds{0, 0, kAspectWidth, kAspectHeight};
    if ((usable ? SDL_GetDisplayUsableBounds(display, &bounds) : SDL_GetDisplayBounds(display, &bounds)) != 0)
        spdlog::warn("[Window] The display's size is unknown: {}", SDL_GetError());
    return bounds;
}

void DesktopWindow::applyWindowed(const WindowPlacement& placement) {
    SDL_SetWindowSize(m_window, placement.width, placement.height);
    SDL_SetWindowPosition(m_window, placement.x, placement.y);
    // This records what was asked for, not what the window manager made of it; the follower
    // compares the real placement with it.
    m_windowed = placement;
    m_windowed.fullscreen = false;
}

void DesktopWindow::Show(const std::optional<WindowPlacement>& saved) {
    SDL_ShowWindow(m_window);
    SDL_PumpEvents(); // a window manager frames the window now, so its borders are known
    // Kept beyond this call, since place() may run again when a late frame appears and should then
    // prefer the saved placement again.
    m_saved = saved;
    place();
    // Fullscreen comes after placing, so that leaving it has a windowed placement to return to.
    if (saved && saved->fullscreen)
        ToggleFullscreen();
}

void DesktopWindow::place() {
    const WindowFrame f = frame();
    const SDL_Rect usable = displayBounds(true);
    const WindowPlacement fitted = FitPortraitWindow(usable, f);
    const SDL_Point minimum = MinimumWindowSize(fitted);
    SDL_SetWindowMinimumSize(m_window, minimum.x, minimum.y);
    const std::optional<WindowPlacement> restored = m_saved ? RestoreSavedWindow(*m_saved, usable, f) : std::nullopt;
    applyWindowed(restored ? *restored : fitted);
    m_placed.Placed(m_windowed, f);
}

WindowPlacement DesktopWindow::currentWindowed() const {
    if (m_fullscreen)
        return m_windowed;
    WindowPlacement placement;
    SDL_GetWindowPosition(m_window, &placement.x, &placement.y);
    SDL_GetWindowSize(m_window, &placement.width, &placement.height);
    return placement;
}

void DesktopWindow::ToggleFullscreen() {
    if (!m_fullscreen) {
        // Must be read while m_fullscreen is still false; afterwards currentWindowed() returns
        // this stored value rather than asking SDL.
        m_windowed = currentWindowed();
        // A window manager frames its windows and also makes them fullscreen on request. Without one, asking for
        // fullscreen only changes what the game believes its size is, so the window covers the display itself.
        const WindowFrame f = frame();
        // Remembered for the way back, which has to undo the same method and cannot judge by the
        // borders of a window that already covers the display.
        m_managedFullscreen = f.top > 0 || f.left > 0 || f.bottom > 0 || f.right > 0;
        if (m_managedFullscreen) {
            SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            const SDL_Rect bounds = displayBounds(false);
            SDL_SetWindowBordered(m_window, SDL_FALSE);
            SDL_SetWindowPosition(m_window, bounds.x, bounds.y);
            SDL_SetWindowSize(m_window, bounds.w, bounds.h);
        }
        m_fullscreen = true;
        return;
    }
    m_fullscreen = false;
    if (m_managedFullscreen) {
        SDL_SetWindowFullscreen(m_window, 0);
    } else {
        SDL_SetWindowBordered(m_window, SDL_TRUE);
    }
    applyWindowed(m_windowed);
}

bool DesktopWindow::HandleEvent(const SDL_Event& event, engine::core::Application& application) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && !event.key.repeat) {
        ToggleFullscreen();
        return true;
    }
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(m_window))
        return false;
    const bool movedOrResized =
        event.window.event == SDL_WINDOWEVENT_MOVED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    // The fullscreen test comes first, so the sizes fullscreen causes do not reach the follower
    // and pass for a move by the player.
    if (movedOrResized && !m_fullscreen && m_placed.PlaceAgain(currentWindowed(), frame()))
        place();
    m_pauseTracker.HandleWindowEvent(event.window, application);
    return false;
}

WindowPlacement DesktopWindow::Placement() const {
    WindowPlacement placement = currentWindowed();
    placement.fullscreen = m_fullscreen;
    return placement;
}

std::optional<WindowPlacement> DesktopWindow::LoadPlacement(const CustomPlayerPrefs& prefs) {
    // A size is the least a placement needs; position and fullscreen state are read without
    // checking that their keys exist.
    if (!prefs.HasKey(PrefsKeys::WindowWidth) || !prefs.HasKey(PrefsKeys::WindowHeight))
        return std::nullopt;
    WindowPlacement placement;
    placement.x = prefs.GetInt(PrefsKeys::WindowX);
    placement.y = prefs.GetInt(PrefsKeys::WindowY);
    placement.width = prefs.GetInt(PrefsKeys::WindowWidth);
    placement.height = prefs.GetInt(PrefsKeys::WindowHeight);
    placement.fullscreen = prefs.GetBool(PrefsKeys::WindowFullscreen);
    return placement;
}

void DesktopWindow::SavePlacement(CustomPlayerPrefs& prefs) const {
    // While fullscreen, the numbers written are those of the windowed placement, so the next start
    // can restore both.
    const WindowPlacement placement = Placement();
    prefs.SetInt(PrefsKeys::WindowX, placement.x);
    prefs.SetInt(PrefsKeys::WindowY, placement.y);
    prefs.SetInt(PrefsKeys::WindowWidth, placement.width);
    prefs.SetInt(PrefsKeys::WindowHeight, placement.height);
    prefs.SetBool(PrefsKeys::WindowFullscreen, placement.fullscreen);
}

} // namespace game
