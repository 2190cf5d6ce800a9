/*
 * Answers which properties a sound key plays with, trying the key's own entry, then its category's
 * provider, then the table's defaults. An empty optional means that the sound is silenced, which
 * differs from having no settings: missing settings fall through to the next level. RouteSoundKey
 * is the shared rule for splitting keys, used both here and by the manager when it picks a pool.
 */
#include "game/audio/sounds_manager_container.h"

#include "game/audio/sound_categories.h"

#include <utility>

namespace game {

// For "Ingame/blackcat" the separator at index 6 gives two segments and the category "Ingame".
// Three segments still yield the first one as category, so callers that need a valid route ask
// routable(). The category can be a view into the key, which must then outlive the route.
SoundKeyRoute RouteSoundKey(std::string_view key) {
    SoundKeyRoute route;
    route.segments = 1;
    std::size_t first = std::string_view::npos;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != '/' && key[i] != '\\')
            continue;
        ++route.segments;
        if (first == std::string_view::npos)
            first = i;
    }
    route.category = route.segments == 1 ? std::string_view(SoundCategories::Default) : key.substr(0, first);
    return route;
}

SoundsManagerContainer::SoundsManagerContainer(std::vector<CategorySettings> categorySettings,
                                               std::vector<SoundPropertyContainer> customSoundSettings,
                                               std::shared_ptr<const SoundPropertyProvider> defaultSoundProperties)
    : _categorySettings(std::move(categorySettings)), _customSoundSettings(std::move(customSoundSettings)),
      _defaultSoundProperties(std::move(defaultSoundProperties)) {
    // The parameters have been moved from by now, so both loops read the members.
    for (const auto& entry : _customSoundSettings)
        _customSoundSettingsCache[entry.sound] = entry.provider;
    for (std::size_t i = 0; i < _categorySettings.size(); ++i)
        _categorySettingsCache[_categorySettings[i].category] = i;
}

const CategorySettings* SoundsManagerContainer::FindCategorySettings(std::string_view category) const {
    const auto it = _categorySettingsCache.find(std::string(category));
    return it == _categorySettingsCache.end() ? nullptr : &_categorySettings[it->second];
}

std::optional<SoundProperties> SoundsManagerContainer::Defaults() const {
    if (!_defaultSoundProperties)
        return SoundProperties{};
    if (_defaultSoundProperties->silent)
        return std::nullopt;
    return _defaultSoundProperties->Properties();
}

std::optional<SoundProperties> SoundsManagerContainer::PropertiesForCategory(std::string_view category) const {
    const CategorySettings* settings = FindCategorySettings(category);
    if (!settings || !settings->defaultProvider)
        return Defaults();
    if (settings->defaultProvider->silent)
        return std::nullopt;
    return settings->defaultProvider->Properties();
}

std::optional<SoundProperties> SoundsManagerContainer::PropertiesForSound(std::string_view key) const {
    if (const auto it = _customSoundSettingsCache.find(std::string(key)); it != _customSoundSettingsCache.end()) {
        // An entry without a provider silences its key, whereas a category without one falls back
        // to the defaults.
        if (!it->second || it->second->silent)
            return std::nullopt;
        return it->second->Properties();
    }
    const SoundKeyRoute route = RouteSoundKey(key);
    // A bare name skips the category step, so settings made for the "Default" category do not
    // affect its properties.
    if (route.segments >= 2)
        return PropertiesForCategory(route.category);
    return Defaults();
}

} // namespace game
