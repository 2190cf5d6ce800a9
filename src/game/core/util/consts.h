#pragma once
// Keys of the game's sounds and music: resource paths of the audio manager (folder and file name).
#include "game/components/enums.h"

#include <map>
#include <random>
#include <string>
#include <vector>

namespace game {

class Consts {
public:
    struct Music {
        static constexpr const char* MainMenu = "Music/background_menu";
        static const std::vector<std::string>& ArenaMusic();
        /// One of the arena tracks, uniformly at random.
        static const std::string& RandomArenaMusic(std::mt19937& rng);
    };
    struct Sound {
        static const std::map<ElementType, std::vector<std::string>>& ShockedSounds();
        static const std::map<ElementType, std::vector<std::string>>& PositiveSounds();
        /// A random positive sound of the type; false (and an empty key) when the type has none.
        static bool GetRandomPositiveSound(ElementType elementType, std::string& sound, std::mt19937& rng);
        static constexpr const char* PiratePopup = "Ingame/blackcat";
        static constexpr const char* ParrotFly = "Ingame/parrotFly";
        static constexpr const char* WaterLanding = "Ingame/booltyh1";
    };
    struct UI {
        static constexpr const char* ButtonClick = "UI/button_click";
        static constexpr const char* AddCoins = "UI/add_coins";
    };
};

/// Uniform index in [0, count), the way every random pick of the game draws it.
std::size_t randomIndex(std::mt19937& rng, std::size_t count);

} // namespace game
