/*
 * Gives tests a GameStatService with no files behind it. InMemoryPrefs answers the IPrefsProvider
 * calls from three maps, with bools kept among the ints and doubles among the floats, and a read
 * of an absent key returns the caller's default. makeInMemoryStatService wraps a new provider in a
 * CustomPlayerPrefs and builds the service over it with a silent logger, so no two calls share
 * saved values.
 */
#pragma once
// Saved settings kept in memory for the length of a test, behind a GameStatService.
#include "game/core/configuration/boat_configuration.h"
#include "game/core/game/game_stat_service.h"
#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/i_prefs_provider.h"

#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include <map>
#include <memory>
#include <string>

namespace game::testing {

/// Ints, bools and floats in maps; saving and loading do nothing.
class InMemoryPrefs final : public IPrefsProvider {
public:
    void SetInt(std::string_view key, int value) override { ints[std::string(key)] = value; }
    void SetString(std::string_view key, std::string_view value) override { texts[std::string(key)] = value; }
    void SetFloat(std::string_view key, float value) override { floats[std::string(key)] = value; }
    // Doubles are narrowed to float on the way in, so 0.1 does not read back as exactly the same
    // double.
    void SetDouble(std::string_view key, double value) override { SetFloat(key, static_cast<float>(value)); }
    void SetBool(std::string_view key, bool value) override { SetInt(key, value ? 1 : 0); }
    int GetInt(std::string_view key, int defaultValue) override { return find(ints, key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) override {
        return find(texts, key, std::string(defaultValue));
    }
    float GetFloat(std::string_view key, float defaultValue) override { return find(floats, key, defaultValue); }
    double GetDouble(std::string_view key, double defaultValue) override {
        // The default is narrowed too, because find needs it to have the map's own value type. A
        // missing key can thus return a slightly different double than the one passed in.
        return find(floats, key, static_cast<float>(defaultValue));
    }
    // Only a stored 1 counts as true; an int 2 saved under the same key reads as false.
    bool GetBool(std::string_view key, bool defaultValue) override { return GetInt(key, defaultValue ? 1 : 0) == 1; }
    bool HasKey(std::string_view key) override {
        const std::string k(key);
        return ints.count(k) != 0 || floats.count(k) != 0 || texts.count(k) != 0;
    }
    // The same key may sit in several maps at once, for example after SetInt and SetFloat, so it
    // is erased from all three.
    void RemoveKey(std::string_view key) override {
        const std::string k(key);
        ints.erase(k);
        floats.erase(k);
        texts.erase(k);
    }
    bool Save() override { return true; }
    void LoadAll() override {}
    void Rename() override {}
    void DeleteAll() override {
        ints.clear();
        floats.clear();
        texts.clear();
    }

private:
    // Looks up without inserting, unlike operator[], so reading a missing key does not make HasKey
    // true afterwards.
    template <class T> static T find(const std::map<std::string, T>& from, std::string_view key, T defaultValue) {
        const auto it = from.find(std::string(key));
        return it == from.end() ? defaultValue : it->second;
    }

    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> texts;
};

/// A GameStatService over fresh in-memory settings, for a boat of `maxHealth`.
inline std::shared_ptr<GameStatService> makeInMemoryStatService(int maxHealth = 50) {
    auto boat = std::make_shared<BoatConfiguration>();
    boat->maxHealth = maxHealth;
    auto prefs = std::make_shared<InMemoryPrefs>();
    auto quiet = std::make_shared<spdlog::logger>("stats", std::make_shared<spdlog::sinks::null_sink_st>());
    // One provider object fills both constructor arguments, so both lead to the same maps.
    return std::make_shared<GameStatService>(boat, std::make_shared<CustomPlayerPrefs>(prefs, prefs), quiet);
}

} // namespace game::testing
