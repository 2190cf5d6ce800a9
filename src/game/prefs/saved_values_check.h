#pragma once
// The game's own look at its saved values as the settings file is loaded: a value no game path writes (a negative
// count, a volume above full, a regeneration time that is no time) is repaired to the nearest value the game can
// use, and the settings store logs it with its key and keeps the file as it was aside.
#include "engine/storage/settings_store.h"

namespace game {

/// The check the game's settings store runs over every loaded value.
[[nodiscard]] engine::storage::SettingsStore::LoadCheck SavedValuesCheck();

} // namespace game
