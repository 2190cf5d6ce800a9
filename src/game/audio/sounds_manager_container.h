#pragma once
// The sound table: pool sizes, output group and default properties per category, properties per sound key, and
// the properties of everything else. Built once from the sound configuration and never changed.
#include "game/audio/sound_properties.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game {

/// Pool and defaults of one category.
struct CategorySettings {
    std::string category;
    int initialPoolSize = 1;
    /// -1 or 0: no maximum.
    int maxPoolSize = -1;
    /// Properties of the category's sounds without their own; none: the table's defaults.
    std::shared_ptr<const SoundPropertyProvider> defaultProvider;

    [[nodiscard]] const std::string& Category() const { return category; }
    [[nodiscard]] int InitialPoolSize() const { return initialPoolSize; }
    [[nodiscard]] int MaxPoolSize() const { return maxPoolSize; }
    [[nodiscard]] const std::shared_ptr<const SoundPropertyProvider>& DefaultProvider() const {
        return defaultProvider;
    }
};

/// Properties of one sound key.
struct SoundPropertyContainer {
    std::string sound;
    std::shared_ptr<const SoundPropertyProvider> provider;
};

/// How a sound key is routed: its path segments (after turning backslashes into slashes) and the category,
/// "Default" for a bare name. Keys of three or more segments have no category.
struct SoundKeyRoute {
    int segments = 0;
    std::string_view category;
    [[nodiscard]] bool routable() const { return segments == 1 || segments == 2; }
};
[[nodiscard]] SoundKeyRoute RouteSoundKey(std::string_view key);

class SoundsManagerContainer {
public:
    /// Lookups by key and by category are built here; where a list holds a key twice, the later entry wins.
    SoundsManagerContainer(std::vector<CategorySettings> categorySettings,
                           std::vector<SoundPropertyContainer> customSoundSettings,
                           std::shared_ptr<const SoundPropertyProvider> defaultSoundProperties);

    /// The key's own properties, else its category's defaults (keys with a category segment), else the table's
    /// defaults; nothing when the provider that applies is silent. Always a fresh copy.
    [[nodiscard]] std::optional<SoundProperties> PropertiesForSound(std::string_view key) const;
    /// The category's default provider when it has one, else the table's defaults; nothing when silent.
    [[nodiscard]] std::optional<SoundProperties> PropertiesForCategory(std::string_view category) const;

    [[nodiscard]] const std::vector<CategorySettings>& CategorySettingsList() const { return _categorySettings; }
    [[nodiscard]] const std::vector<SoundPropertyContainer>& CustomSoundSettings() const {
        return _customSoundSettings;
    }
    /// The settings of `category`, or null.
    [[nodiscard]] const CategorySettings* FindCategorySettings(std::string_view category) const;

private:
    [[nodiscard]] std::optional<SoundProperties> Defaults() const;

    std::vector<CategorySettings> _categorySettings;
    std::vector<SoundPropertyContainer> _customSoundSettings;
    std::shared_ptr<const SoundPropertyProvider> _defaultSoundProperties;
    std::unordered_map<std::string, std::shared_ptr<const SoundPropertyProvider>> _customSoundSettingsCache;
    std::unordered_map<std::string, std::size_t> _categorySettingsCache;
};

} // namespace game
