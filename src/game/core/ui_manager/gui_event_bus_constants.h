#pragma once
// Names of the popup events on the interface's event bus.
#include <string_view>

namespace game::GuiEventBusConstants::Popups {

inline constexpr std::string_view Key = "popups";
inline constexpr std::string_view Hidden = "popup.hidden";
inline constexpr std::string_view Showing = "popup.showing";
inline constexpr std::string_view Showed = "popup.showed";
inline constexpr std::string_view Hiding = "popup.hiding";

} // namespace game::GuiEventBusConstants::Popups
