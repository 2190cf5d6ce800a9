/*
 * Builds the sound and music key tables on first call and picks from them with the caller's
 * generator. The tables are function-local statics, so the returned references stay valid until
 * the program exits. Both random picks draw their position through randomIndex.
 */
#include "game/core/util/consts.h"

namespace game {

std::size_t randomIndex(std::mt19937& rng, std::size_t count) {
    // With a count of 0, count - 1 would wrap to the largest size_t. The generator is not advanced
    // here, and the 0 returned is no valid index into an empty list.
    if (count == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, count - 1)(rng);
}

const std::vector<std::string>& Consts::Music::ArenaMusic() {
    static const std::vector<std::string> tracks{"Music/background_arena2", "Music/background_arena4"};
    return tracks;
}

const std::string& Consts::Music::RandomArenaMusic(std::mt19937& rng) {
    const auto& tracks = ArenaMusic();
    return tracks[randomIndex(rng, tracks.size())];
}

const std::map<ElementType, std::vector<std::string>>& Consts::Sound::ShockedSounds() {
    static const std::map<ElementType, std::vector<std::string>> sounds{
        {ElementType::Cat, {"Ingame/miss1cat", "Ingame/catFight"}},
        {ElementType::Dog, {"Ingame/risq2dog"}},
    };
    return sounds;
}

const std::map<ElementType, std::vector<std::string>>& Consts::Sound::PositiveSounds() {
    static const std::map<ElementType, std::vector<std::string>> sounds{
        {ElementType::Cat, {"Ingame/catPossitive", "Ingame/risq1cat"}},
        {ElementType::Dog, {"Ingame/risq2dog"}},
    };
    return sounds;
}

bool Consts::Sound::GetRandomPositiveSound(ElementType elementType, std::string& sound, std::mt19937& rng) {
    const auto& table = PositiveSounds();
    auto it = table.find(elementType);
    // Tested before the draw, because randomIndex answers 0 for an empty list too.
    if (it == table.end() || it->second.empty()) {
        sound.clear();
        return false;
    }
    sound = it->second[randomIndex(rng, it->second.size())];
    return !sound.empty();
}

} // namespace game
