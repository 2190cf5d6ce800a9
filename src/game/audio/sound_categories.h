#pragma once
// Names of the sound categories: the first segment of a sound key ("Ingame/blackcat"); a bare key is "Default".
namespace game {

struct SoundCategories {
    static constexpr const char* Default = "Default";
    static constexpr const char* Ingame = "Ingame";
    static constexpr const char* Music = "Music";
    static constexpr const char* UI = "UI";
};

} // namespace game
