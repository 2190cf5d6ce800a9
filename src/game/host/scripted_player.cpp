#include "game/host/scripted_player.h"

#include "game/core/configuration/element_configuration.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/pause_popup.h"
#include "game/core/ui/popups/pirate_popup.h"
#include "game/core/ui/popups/rate_us_popup.h"
#include "game/core/ui/popups/tap_to_continue_button.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui_manager/popup_type.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/popup_layer.h"

#include <algorithm>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>

namespace game {

bool handWaitsForATouch(GameHost& host) { return host.gameUI() && host.gameUI()->Hand().ActiveInHierarchy(); }

namespace {

// The players look at the water several times a second: their matchers are built once, not on every look.
const engine::ecs::Matcher& onTheWater() {
    static const engine::ecs::Matcher matcher =
        ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::Position(), ElementMatcher::InWater()});
    return matcher;
}
const engine::ecs::Matcher& seatsInUse() {
    static const engine::ecs::Matcher matcher =
        ElementMatcher::AllOf({ElementMatcher::SlotInProcessing(), ElementMatcher::ControlledElementIndex()});
    return matcher;
}
const engine::ecs::Matcher& wallsPlaced() {
    static const engine::ecs::Matcher matcher =
        ElementMatcher::AllOf({ElementMatcher::Wall(), ElementMatcher::Position()});
    return matcher;
}

/// From the boat to the nearest element on the water that `picks(type, wantedByActiveRule)` accepts, on the water
/// plane.
template <typename Picks>
std::optional<engine::Vector2> towardNearest(GameHost& host, const Picks& picks) {
    Contexts& contexts = host.contexts();
    GameEntity* level = host.levelEntity();
    ElementEntity* boat = contexts.element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    if (!level || !boat || !boat->hasPosition()) return std::nullopt;
    // The types the active rules ask for, gathered once per look rather than once per element.
    std::vector<ElementType> asked;
    if (level->hasActiveRules())
        for (const auto& rule : level->activeRules().Value)
            if (rule) asked.push_back(rule->elementType);
    auto isAsked = [&](ElementType type) { return std::find(asked.begin(), asked.end(), type) != asked.end(); };
    const engine::Vector3 from = boat->position().Value;
    float best = std::numeric_limits<float>::max();
    std::optional<engine::Vector2> nearest;
    for (ElementEntity* e : contexts.element->getGroup(onTheWater())) {
        const ElementType type = e->elementType().Value;
        if (!picks(type, isAsked(type))) continue;
        const engine::Vector2 delta = (e->position().Value - from).xz();
        const float d = delta.sqrMagnitude();
        if (d < best && d > 1e-6f) {
            best = d;
            nearest = delta;
        }
    }
    return nearest;
}

} // namespace

std::optional<engine::Vector2> steerToNearest(GameHost& host, const TargetPicker& picks) {
    GameEntity* level = host.levelEntity();
    ElementEntity* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    if (!level || !boat || !boat->hasPosition()) return std::nullopt;
    std::optional<engine::Vector2> direction;
    if (const auto nearest = towardNearest(host, picks)) direction = nearest->normalized();
    // The hand of a start screen or a hint waits for a new touch: the player lifts a finger still held from before,
    // and touches, without steering when there is nothing to sail to yet.
    if (handWaitsForATouch(host)) {
        if (host.scriptedPointers().isDown(engine::input::kMousePointer)) return std::nullopt;
        if (!direction) return engine::Vector2{};
    }
    return direction;
}

std::optional<engine::Vector2> steerToNearestTarget(GameHost& host) {
    return steerToNearest(host, [](ElementType, bool wanted) { return wanted; });
}

namespace {

/// What the boat still needs for the current rule: the rule's entries less the animals already in its slots.
std::vector<ElementType> stillWanted(GameHost& host, GameEntity& level) {
    std::vector<ElementType> wanted;
    if (!level.hasActiveRules()) return wanted;
    for (const auto& rule : level.activeRules().Value)
        if (rule) wanted.push_back(rule->elementType);
    ElementContext& elements = *host.contexts().element;
    for (ElementEntity* slot : elements.getGroup(seatsInUse())) {
        const ElementEntity* held = GetEntityWithIndex(elements, slot->controlledElementIndex().Value);
        if (!held || !held->hasElementType()) continue;
        const auto it = std::find(wanted.begin(), wanted.end(), held->elementType().Value);
        if (it != wanted.end()) wanted.erase(it);
    }
    return wanted;
}

} // namespace

std::optional<engine::Vector2> steerToTargetAvoidingOthers(GameHost& host, float avoidRadius) {
    GameEntity* level = host.levelEntity();
    ElementEntity* boat = host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    if (!level || !boat || !boat->hasPosition()) return std::nullopt;
    const std::vector<ElementType> wanted = stillWanted(host, *level);
    auto isWanted = [&](ElementType type) { return std::find(wanted.begin(), wanted.end(), type) != wanted.end(); };
    const std::optional<engine::Vector2> target =
        steerToNearest(host, [&](ElementType type, bool) { return isWanted(type); });
    if (!target) return std::nullopt;
    const engine::Vector3 from = boat->position().Value;
    engine::Vector2 steer = *target;
    for (ElementEntity* e : host.contexts().element->getGroup(onTheWater())) {
        if (isWanted(e->elementType().Value)) continue;
        const engine::Vector2 away = (from - e->position().Value).xz();
        const float d = away.magnitude();
        if (d < 1e-4f || d > avoidRadius) continue;
        if (away.x * target->x + away.y * target->y > 0.0f) continue; // only what lies ahead is in the way
        steer = steer + away.normalized() * (2.0f * (avoidRadius - d) / avoidRadius);
    }
    if (steer.sqrMagnitude() < 1e-6f) return target;
    return steer.normalized();
}

SweepingPlayer::SweepingPlayer(GameHost& host, float reach, float laneGap)
    : m_host(host), m_reach(reach), m_laneGap(laneGap) {}

void SweepingPlayer::attach() {
    m_host.setInputScript([this](long long frame) { return play(frame); });
}

namespace {

// Lanes keep this far from the walls; a lane end counts as reached this close.
constexpr float kSweepWallMargin = 1.5f;
constexpr float kSweepArrival = 1.0f;
// A lane end not reached in this many frames per unit of its distance (twice the boat's time) is given up.
constexpr long long kSweepFramesPerUnit = 30;
// Frames between two looks at the water.
constexpr long long kSweepLookFrames = 6;

} // namespace

std::optional<engine::Vector2> SweepingPlayer::waypoint() const {
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    for (ElementEntity* wall : m_host.contexts().element->getGroup(wallsPlaced())) {
        const engine::Vector3 p = wall->position().Value;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.z);
        top = std::max(top, p.z);
    }
    left += kSweepWallMargin;
    right -= kSweepWallMargin;
    bottom += kSweepWallMargin;
    top -= kSweepWallMargin;
    if (!(left < right) || !(bottom < top)) return std::nullopt;
    // Lanes from the top down and back up; each lane is sailed from one end to the other, the next one back.
    const long long lanes = 1 + static_cast<long long>((top - bottom) / m_laneGap);
    const long long lane = m_waypoint / 2;
    const long long period = lanes > 1 ? 2 * (lanes - 1) : 1;
    const long long at = lane % period;
    const long long row = at < lanes ? at : period - at;
    const bool rightEnd = ((m_waypoint + 1) / 2) % 2 == 1;
    return engine::Vector2{rightEnd ? right : left, top - static_cast<float>(row) * m_laneGap};
}

std::optional<engine::Vector2> SweepingPlayer::play(long long frame) {
    if (handWaitsForATouch(m_host) && m_host.scriptedPointers().isDown(engine::input::kMousePointer)) {
        m_stick.reset(); // lift the finger, so that the next touch starts the level or answers the hint
        return m_stick;
    }
    if (m_stick && frame < m_lookAgain) return m_stick;
    m_stick = decide(frame);
    m_lookAgain = frame + kSweepLookFrames;
    return m_stick;
}

std::optional<engine::Vector2> SweepingPlayer::decide(long long frame) {
    GameEntity* level = m_host.levelEntity();
    ElementEntity* boat = m_host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    if (!level || !boat || !boat->hasPosition()) return std::nullopt;
    const std::vector<ElementType> wanted = stillWanted(m_host, *level);
    const auto needed = towardNearest(m_host, [&](ElementType type, bool) {
        return std::find(wanted.begin(), wanted.end(), type) != wanted.end();
    });
    if (needed && needed->magnitude() < m_reach) return needed->normalized();
    const engine::Vector2 at = boat->position().Value.xz();
    for (int tries = 0; tries < 2; ++tries) {
        const std::optional<engine::Vector2> end = waypoint();
        if (!end) return engine::Vector2{};
        const engine::Vector2 ahead = *end - at;
        const float distance = ahead.magnitude();
        if (m_waypointUntil < 0)
            m_waypointUntil = frame + kSweepFramesPerUnit * (1 + static_cast<long long>(distance));
        if (distance > kSweepArrival && frame < m_waypointUntil) return ahead.normalized();
        ++m_waypoint; // reached, or stuck behind something: on to the next lane end
        m_waypointUntil = -1;
    }
    return engine::Vector2{};
}

namespace {

// How often, per frame of free play, the player does something out of the ordinary.
constexpr double kModeChangeChance = 1.0 / 900.0;
constexpr double kBackgroundChance = 1.0 / 20000.0;
constexpr double kPauseButtonChance = 1.0 / 15000.0;
// How close an animal the rules do not ask for may come before the careful player steers around it.
constexpr float kAvoidRadius = 3.0f;

bool ready(Button& button) { return button.visibleInHierarchy() && button.blocksPointer(); }
bool ready(TapToContinueButton& button) { return button.visibleInHierarchy() && button.Interactable(); }

/// One of the buttons a popup offers, with how much the player likes it.
struct Choice {
    Button* button;
    double weight;
    bool restarts = false; // a pirate boarding answered with the restart
};

} // namespace

ScriptedPlayer::ScriptedPlayer(GameHost& host, std::uint32_t seed) : m_host(host), m_random(seed) {}

void ScriptedPlayer::attach() {
    m_host.setInputScript([this](long long frame) { return play(frame); });
}

std::optional<engine::Vector2> ScriptedPlayer::play(long long frame) {
    noteOutcomes(frame);
    if (m_inBackground) {
        if (frame < m_backgroundUntil) return std::nullopt;
        m_host.application().pause(false);
        m_inBackground = false;
    }
    if (m_host.popupLayer().popups().IsAnyPopupActive()) {
        answerPopups(frame); // the finger is off the stick while a popup is up
        return std::nullopt;
    }
    if (chance(kBackgroundChance)) {
        m_host.application().pause(true);
        m_inBackground = true;
        m_backgroundUntil = frame + std::uniform_int_distribution<long long>(30, 120)(m_random);
        ++m_tally.appPauses;
        return std::nullopt;
    }
    if (chance(kPauseButtonChance)) {
        if (auto* pause = dynamic_cast<Button*>(m_host.popupLayer().canvas().root().find("PauseButton"));
            pause && ready(*pause)) {
            tap(*pause);
            return std::nullopt;
        }
    }
    if (handWaitsForATouch(m_host) && m_host.scriptedPointers().isDown(engine::input::kMousePointer))
        return std::nullopt; // lift the finger, so that the next touch starts the level or answers the hint
    chooseMode(frame);
    switch (m_mode) {
    case Mode::Wander:
        return m_wanderDirection;
    case Mode::WrongAnimals:
        if (auto wrong = steerToNearest(m_host, [](ElementType, bool wanted) { return !wanted; })) return wrong;
        return m_wanderDirection;
    case Mode::LetGo:
        return std::nullopt;
    case Mode::FollowRules:
        break;
    }
    if (auto target = steerToTargetAvoidingOthers(m_host, kAvoidRadius)) return target;
    return m_wanderDirection; // nothing asked for in sight: look around
}

void ScriptedPlayer::chooseMode(long long frame) {
    if (frame < m_modeUntil && m_mode != Mode::FollowRules) return;
    if (m_mode != Mode::FollowRules) m_mode = Mode::FollowRules;
    if (!chance(kModeChangeChance)) return;
    const double roll = std::uniform_real_distribution<double>(0.0, 1.0)(m_random);
    m_mode = roll < 0.5 ? Mode::Wander : roll < 0.75 ? Mode::WrongAnimals : Mode::LetGo;
    m_modeUntil = frame + std::uniform_int_distribution<long long>(30, 180)(m_random);
    const float angle = std::uniform_real_distribution<float>(0.0f, 2.0f * std::numbers::pi_v<float>)(m_random);
    m_wanderDirection = {std::sin(angle), std::cos(angle)};
}

void ScriptedPlayer::noteOutcomes(long long frame) {
    // Wins and losses as the level entity shows them (a win that goes on without its popup counts too); the saves
    // of both have happened by the end of the frame in which the flag is first seen here.
    GameEntity* level = m_host.levelEntity();
    const bool won = level && level->isWinPrepared();
    const bool lost = level && level->isLoseCondition();
    if (won && !m_won) ++m_tally.wins;
    if (lost && !m_lost) ++m_tally.losses;
    m_won = won;
    m_lost = lost;

    const PopupsController& popups = m_host.popupLayer().popups();
    const bool pirate = popups.GetShowedPopupByType(PopupType::PIRATE_POPUP) != nullptr;
    if (pirate && !m_pirateOpen) ++m_tally.boardings;
    m_pirateOpen = pirate;
    const bool anyPopup = popups.IsAnyPopupActive();
    if (anyPopup && !m_popupOpen) // a moment to read a popup before tapping it
        m_nextTapFrame = frame + std::uniform_int_distribution<long long>(20, 90)(m_random);
    m_popupOpen = anyPopup;
}

bool ScriptedPlayer::answerPopups(long long frame) {
    if (frame < m_nextTapFrame) return false;
    const PopupsController& popups = m_host.popupLayer().popups();
    std::vector<Choice> choices;
    // The popup on top first: rate-us comes over the win popup, the pause popup over the level.
    if (auto* rate = dynamic_cast<RateUsPopup*>(popups.GetShowedPopupByType(PopupType::RATE_US))) {
        if (ready(rate->NoThanksButton())) choices.push_back({&rate->NoThanksButton(), 4.0});
        if (ready(rate->RateButton())) choices.push_back({&rate->RateButton(), 1.0});
    } else if (auto* pause = dynamic_cast<PausePopup*>(popups.GetShowedPopupByType(PopupType::PAUSE_POPUP))) {
        if (ready(pause->ContinueButton())) choices.push_back({&pause->ContinueButton(), 1.0});
    } else if (auto* pirate = dynamic_cast<PiratePopup*>(popups.GetShowedPopupByType(PopupType::PIRATE_POPUP))) {
        if (ready(pirate->PayButton())) choices.push_back({&pirate->PayButton(), 3.0});
        if (ready(pirate->RewardButton())) choices.push_back({&pirate->RewardButton(), 1.0, true});
    } else if (auto* lose = dynamic_cast<LosePopup*>(popups.GetShowedPopupByType(PopupType::LOSE_POPUP))) {
        if (ready(lose->ContinueButton())) choices.push_back({&lose->ContinueButton().InnerButton(), 1.0});
        if (ready(lose->RewardButton())) choices.push_back({&lose->RewardButton(), 2.0});
        if (ready(lose->GoldHpRestoreButton())) choices.push_back({&lose->GoldHpRestoreButton(), 6.0});
        if (ready(lose->TutorialButton())) choices.push_back({&lose->TutorialButton(), 3.0});
    } else if (auto* win = dynamic_cast<WinPopup*>(popups.GetShowedPopupByType(PopupType::WIN_POPUP))) {
        if (ready(win->NextLevelButton())) choices.push_back({&win->NextLevelButton().InnerButton(), 7.0});
        if (ready(win->GoldButton())) choices.push_back({&win->GoldButton(), 1.5});
        if (ready(win->RewardButton())) choices.push_back({&win->RewardButton(), 1.0});
    }
    if (choices.empty()) return false; // still showing, or its buttons are not there yet
    double total = 0.0;
    for (const Choice& c : choices) total += c.weight;
    double roll = std::uniform_real_distribution<double>(0.0, total)(m_random);
    const Choice* picked = &choices.back();
    for (const Choice& c : choices) {
        if (roll < c.weight) {
            picked = &c;
            break;
        }
        roll -= c.weight;
    }
    // A moment before the next tap, on this popup or on what it leads to.
    m_nextTapFrame = frame + std::uniform_int_distribution<long long>(20, 90)(m_random);
    if (!tap(*picked->button)) return false;
    if (picked->restarts) ++m_tally.losses;
    return true;
}

bool ScriptedPlayer::tap(Button& button) {
    engine::ui::Canvas& canvas = m_host.popupLayer().canvas();
    canvas.updateLayout();
    const engine::Vector2 at = button.rect().center();
    // Only a tap that lands on the button counts; whatever covers it would take the tap instead.
    for (const engine::ui::UiNode* hit = canvas.hitTest(at); hit; hit = hit->parent())
        if (hit == &button) {
            m_host.tapScreen(at);
            ++m_tally.taps;
            return true;
        }
    return false;
}

} // namespace game
