#pragma once
// Scripted players for unattended runs (end-to-end tests, soak runs, benchmarks): they steer the boat through the
// host's scripted finger, so every touch takes the same path as a player's, and tap the popups' buttons on screen.
#include "game/components/enums.h"
#include "game/host/game_host.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <utility>
#include <vector>

namespace game {

/// picks(type, wantedByActiveRule) decides which elements the boat goes for.
using TargetPicker = std::function<bool(ElementType, bool wantedByActiveRule)>;

/// Whether a start screen's or a hint's hand waits for the player to touch the screen anew.
[[nodiscard]] bool handWaitsForATouch(GameHost& host);
/// Full stick toward the nearest element on the water that `picks` accepts; nothing when there is none. While a
/// hand waits for a new touch, a finger still held is lifted first, then the screen is touched.
[[nodiscard]] std::optional<engine::Vector2> steerToNearest(GameHost& host, const TargetPicker& picks);
/// The player who follows the rules: the nearest element an active rule asks for.
[[nodiscard]] std::optional<engine::Vector2> steerToNearestTarget(GameHost& host);
/// The careful player: toward the nearest element the rule still needs (what its slots do not hold yet), bending
/// around the others that lie ahead within `avoidRadius`, so that fewer wrong animals are pulled in on the way.
[[nodiscard]] std::optional<engine::Vector2> steerToTargetAvoidingOthers(GameHost& host, float avoidRadius);

/// The player of the pinned run and the step benchmark: sails the water in lanes from wall to wall, one lane after
/// the other and back, and turns aside for an element the rule still needs once one is within `reach`, so that the
/// boat goes through the crowd, bumps into it and fills its seats wherever the elements are. Like a player it
/// looks again a few times a second, not every frame; it holds the stick from the first touch on (lifting it only
/// for a hand that waits for a new touch) and leaves popups alone.
class SweepingPlayer {
public:
    explicit SweepingPlayer(GameHost& host, float reach = 4.0f, float laneGap = 3.0f);
    SweepingPlayer(const SweepingPlayer&) = delete;
    SweepingPlayer& operator=(const SweepingPlayer&) = delete;

    /// Becomes the host's input script (the player must outlive the host's steps).
    void attach();
    /// The stick for one frame (nothing: finger up).
    std::optional<engine::Vector2> play(long long frame);

private:
    /// The current end of a lane, from the walls' places; nothing before the level has its walls.
    std::optional<engine::Vector2> waypoint() const;

    /// Where to steer now, looked at afresh.
    std::optional<engine::Vector2> decide(long long frame);

    GameHost& m_host;
    float m_reach;
    float m_laneGap;
    long long m_waypoint = 0;        // how many lane ends were reached (or given up) so far
    long long m_waypointUntil = -1;  // the frame at which the current lane end is given up
    std::optional<engine::Vector2> m_stick;
    long long m_lookAgain = 0;       // the frame of the next look
};

/// What a ScriptedPlayer has seen and done so far.
struct ScriptedPlayerTally {
    int wins = 0;        ///< levels won (with or without the win popup)
    int losses = 0;      ///< broken boats, and pirate boardings answered with a restart
    int boardings = 0;   ///< pirate popups that opened
    int taps = 0;        ///< taps on popup buttons
    int appPauses = 0;   ///< times it sent the application to the background and back
    [[nodiscard]] int levelsEnded() const { return wins + losses; }
};

/// A player for long runs: mostly plays by the rules, now and then steers at random, goes for the wrong animals or
/// lets go for a while (only while the boat has health to spare), sometimes sends the application to the
/// background, and answers every popup by tapping one of its buttons (mostly the one that goes on or the offer
/// that helps most; now and then another). Playing by the rules, it reads what the rule still needs, sails for the
/// nearest of those animals where it will be when the boat gets there, and keeps every other animal, black cat and
/// pirate outside the boat's pull; once no seat has been taken or freed for a while, it takes the risk of pulling
/// them in rather than wait for ever. The same seed gives the same choices, so the same seed and saved progress give
/// the same run.
class ScriptedPlayer {
public:
    ScriptedPlayer(GameHost& host, std::uint32_t seed);
    ScriptedPlayer(const ScriptedPlayer&) = delete;
    ScriptedPlayer& operator=(const ScriptedPlayer&) = delete;

    /// Becomes the host's input script (the player must outlive the host's steps).
    void attach();
    /// One frame's decision: taps a popup button when one is due, and returns the stick (nothing: finger up).
    std::optional<engine::Vector2> play(long long frame);

    [[nodiscard]] const ScriptedPlayerTally& tally() const { return m_tally; }
    /// The number of the level whose attempt ended last (0 before the first end): the level that was played, also
    /// when a win has already moved on to the next one.
    [[nodiscard]] int lastEndedLevel() const { return m_lastEndedLevel; }

private:
    enum class Mode { FollowRules, Wander, WrongAnimals, LetGo };

    /// Something on the water the careful player sails for or keeps away from, as it was at the last look.
    struct Seen {
        engine::Vector2 at;
        engine::Vector2 velocity;
        float weight; // how much a hazard hurts; how much further a target counts for the spare ones of its kind
    };
    /// A rectangle of the water inside the walls.
    struct Area {
        float left, right, bottom, top;
        [[nodiscard]] engine::Vector2 clamp(engine::Vector2 p) const;
        /// Mirrors a point that has passed a side back inside, turning its velocity away from that side.
        void bounce(engine::Vector2& p, engine::Vector2& velocity) const;
    };

    void noteOutcomes(long long frame);
    void endAttempt(bool won);
    bool answerPopups(long long frame);
    bool tap(class Button& button);
    void chooseMode(long long frame);
    /// The careful player's stick, looked at afresh every few frames.
    std::optional<engine::Vector2> steerCarefully(long long frame);
    std::optional<engine::Vector2> decideCarefully(long long frame);
    /// Sorts what is on the water into the animals the rule still needs and everything else; as of `frame`, the
    /// player has lost patience when no seat was taken or freed for a while.
    bool lookAround(ElementEntity& boat, GameEntity& level, long long frame);
    /// What sailing on `heading` for the next moments, and stopping after `arrival` units, risks: hazards coming
    /// close, and walls away from `aim`.
    [[nodiscard]] float pathCost(engine::Vector2 heading, engine::Vector2 aim, float arrival) const;
    [[nodiscard]] int boatHealth() const;
    [[nodiscard]] int boatMaxHealth() const;
    bool chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(m_random) < p; }

    GameHost& m_host;
    std::mt19937 m_random;
    ScriptedPlayerTally m_tally;
    Mode m_mode = Mode::FollowRules;
    long long m_modeUntil = 0;
    engine::Vector2 m_wanderDirection{0.0f, 1.0f};
    long long m_nextTapFrame = 0;
    bool m_won = false;
    bool m_lost = false;
    bool m_pirateOpen = false;
    bool m_popupOpen = false;
    bool m_inBackground = false;
    long long m_backgroundUntil = 0;
    int m_playingLevel = 0;
    int m_lastEndedLevel = 0;

    // The careful player's last look: kept between looks, and its lists reused so that a look allocates nothing.
    std::optional<engine::Vector2> m_stick;
    long long m_lookAgain = 0;
    engine::Vector2 m_boatAt;
    float m_boatSpeed = 0.0f;
    float m_pullRadius = 0.0f;
    float m_pullStrength = 0.0f;
    float m_collectRadius = 0.0f;
    std::vector<engine::Vector2> m_seats;
    Area m_area{};  // where the boat's middle can go
    Area m_water{}; // where a swimmer's middle can go
    std::vector<Seen> m_targets;
    std::vector<Seen> m_hazards;
    std::vector<std::pair<ElementType, int>> m_wanted;
    std::vector<std::pair<float, ElementEntity*>> m_candidates;
    std::vector<std::pair<float, ElementEntity*>> m_flyers;
    std::optional<engine::Vector2> m_shadow; // the needed flyer the boat keeps near
    // Patience: what the seats held at the last change, and when that was.
    std::uint64_t m_seated = 0;
    long long m_lastChange = 0;
    bool m_bold = false;
};

} // namespace game
