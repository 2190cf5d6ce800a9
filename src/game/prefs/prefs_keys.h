#pragma once
// Every key of the saved settings. These names are the saved format: never rename one.
#include <string_view>

namespace game {

/// Keys of the stored settings and their defaults where the key itself implies one.
struct PrefsKeys {
    static constexpr std::string_view CurrentHp = "CurrentHp";
    static constexpr std::string_view CompletedLevel = "CompletedLevel";
    static constexpr std::string_view TotalTime = "TotalTime";
    static constexpr std::string_view TotalHPLose = "TotalHPLose";
    static constexpr std::string_view GoldAmount = "GoldAmount";
    static constexpr std::string_view LoseRewardShowed = "LoseRewardShowed";
    static constexpr std::string_view WinRewardShowed = "WinRewardShowed";
    static constexpr std::string_view BlackCatCount = "BlackCatCount";
    static constexpr std::string_view DeclineRateUs = "DeclineRateUs";
    static constexpr std::string_view RateUsShowed = "RateUsShowed";
    static constexpr std::string_view IsUserInitialized = "IsUserInitialized";
    /// The shipped tutorial's completion flag is stored under the tutorial's name.
    static constexpr std::string_view InitialTutorial = "Initial_Tutorial";
    /// Decimal text of the UTC ticks (100 ns since 0001-01-01) when the running health regeneration began.
    static constexpr std::string_view LastHpUpdateTime = "LastHpUpdateTime";
    /// Music and sound volumes (floats), kept by the sound service.
    static constexpr std::string_view Music = "Music";
    static constexpr std::string_view Sound = "Sound";
    /// The desktop window's client area (desktop pixels) and fullscreen flag when the game last closed.
    static constexpr std::string_view WindowX = "WindowX";
    static constexpr std::string_view WindowY = "WindowY";
    static constexpr std::string_view WindowWidth = "WindowWidth";
    static constexpr std::string_view WindowHeight = "WindowHeight";
    static constexpr std::string_view WindowFullscreen = "WindowFullscreen";
    static constexpr float MusicDefault = 0.5f;
    static constexpr float SoundDefault = 0.1f;
};

} // namespace game
