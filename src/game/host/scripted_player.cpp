#include "game/host/scripted_player.h"

#include "game/core/configuration/element_configuration.h"
#include "game/core/elements/base_element_view.h"
#include "game/core/ui/buttons/button.h"
#include "game/core/ui/game_ui_controller.h"
#include "game/core/ui/popups/lose_popup.h"
#include "game/core/ui/popups/pause_popup.h"
#include "game/core/ui/popups/pirate_popup.h"
#include "game/core/ui/popups/rate_us_popup.h"
#include "game/core/ui/popups/tap_to_continue_button.h"
#include "game/core/ui/popups/win_popup.h"
#include "game/core/ui/tutorial_hand.h"
#include "game/core/ui_manager/popup_type.h"
#include "game/core/ui_manager/popups_controller.h"
#include "game/host/popup_layer.h"
#include "game/ui/dynamic_joystick.h"

#include <algorithm>
#include <array>
#include <cmath>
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
const engine::ecs::Matcher& freeSeats() {
    static const engine::ecs::Matcher matcher =
        ElementMatcher::AllOf({ElementMatcher::BoatSlot(), ElementMatcher::WaitingSlot()})
            .noneOf({ElementMatcher::DisabledSlot()});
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
constexpr double kModeChangeChance = 1.0 / 1800.0;
constexpr double kBackgroundChance = 1.0 / 20000.0;
constexpr double kPauseButtonChance = 1.0 / 15000.0;
// The share of the boat's full health it must have before the player risks anything out of the ordinary.
constexpr float kHealthToSpare = 0.6f;

// The careful player drags the joystick a little past its rim, for the boat's full speed.
constexpr float kFullStick = 1.1f * DynamicJoystick::kDefaultBaseSize.x * 0.5f / GameHost::kScriptedStickRange;
// It looks at the water every other frame and holds the stick in between.
constexpr long long kCarefulLookFrames = 2;
// The directions it weighs at each look (besides straight at its aim, and standing still), and the moments ahead
// at which it pictures the boat and everything on the water, each moving on as it moves now: the late levels'
// animals outrun the boat, so it does not look far.
constexpr int kHeadings = 16;
constexpr float kLookAhead[] = {0.048f, 0.096f, 0.144f, 0.192f, 0.252f, 0.324f, 0.42f};
constexpr std::size_t kLastLook = std::size(kLookAhead) - 1;
// Hazards count from this far outside the boat's pull, more and more the closer they come, and far more once they
// come this near a free seat, where they would be seated.
constexpr float kHazardMargin = 1.3f;
constexpr float kSeatMargin = 0.8f;
constexpr float kSeatCost = 30.0f;
// How much one unit of distance left to the aim weighs against the danger; how much further a target counts per
// hazard near it, and per spare one of its kind in play; and how close a hazard may be to a target the boat sails
// for.
constexpr float kDistanceCost = 0.9f;
constexpr float kCrowdedTarget = 2.5f;
constexpr float kPlentyCost = 1.5f;
constexpr float kTargetClearance = 2.0f;
// How far from a needed parrot in the air the boat waits: outside the room it needs to land, inside the pull.
constexpr float kShadowDistance = 2.2f;
// A small price for turning, so that the stick does not flutter between two equal choices.
constexpr float kTurnCost = 0.15f;
// How much a hazard weighs: a pirate boards and strikes hardest, and an animal that is out of play for a while yet
// (thrown back, shocked) is not pulled in; within this many ticks of its return it counts in full.
constexpr float kPirateWeight = 2.0f;
constexpr float kOutOfPlayWeight = 0.35f;
constexpr int kBackSoonTicks = 75;
// Closer than this to a wall the boat has less room to dodge, and that costs.
constexpr float kWallRoom = 1.5f;
constexpr float kWallCost = 1.0f;
// How far a swimmer's middle keeps from the walls it bounces off.
constexpr float kSwimmerRadius = 0.4f;
// The boat's speed drops by this much for every unit of mass it carries.
constexpr float kSpeedLossPerMass = 0.1f;
// After this many frames in which no seat was taken or freed, the player loses patience and takes risks: it sails
// for what the rule needs even where others lie close, and no longer waits for a scarce kind. Careful play can
// wait for ever: for an animal that cannot come while others rest on the spawn points, or by a target in a corner
// whose neighbours it will not pull in.
constexpr long long kPatienceFrames = 60 * 15;
// How much the hazards still count once it has lost patience.
constexpr float kBoldHazardWeight = 0.05f;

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
    if (handWaitsForATouch(m_host) && m_host.scriptedPointers().isDown(engine::input::kMousePointer)) {
        m_stick.reset();     // the next touch looks afresh
        return std::nullopt; // lift the finger, so that the next touch starts the level or answers the hint
    }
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
    return steerCarefully(frame);
}

void ScriptedPlayer::chooseMode(long long frame) {
    if (frame < m_modeUntil && m_mode != Mode::FollowRules) return;
    if (m_mode != Mode::FollowRules) m_mode = Mode::FollowRules;
    if (!chance(kModeChangeChance)) return;
    // A player low on health, or with animals in the boat, plays it safe.
    if (static_cast<float>(boatHealth()) < kHealthToSpare * static_cast<float>(boatMaxHealth()))
        return;
    if (!m_host.contexts().element->getGroup(seatsInUse()).empty())
        return;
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
    if (won && !m_won)
        endAttempt(true);
    if (lost && !m_lost)
        endAttempt(false);
    m_won = won;
    m_lost = lost;
    // The level of the attempt under way: a win that goes on by itself may already have handed the level entity
    // the next level when the win is first seen here.
    if (level && !won && !lost && level->hasLevelConfiguration() && level->levelConfiguration().Value)
        m_playingLevel = level->levelConfiguration().Value->level;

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
        // Mostly the offer that gives the most health back: a plain restart leaves the boat a single point.
        if (ready(lose->ContinueButton()))
            choices.push_back({&lose->ContinueButton().InnerButton(), 0.5});
        if (ready(lose->RewardButton()))
            choices.push_back({&lose->RewardButton(), 3.0});
        if (ready(lose->GoldHpRestoreButton()))
            choices.push_back({&lose->GoldHpRestoreButton(), 12.0});
        if (ready(lose->TutorialButton()))
            choices.push_back({&lose->TutorialButton(), 12.0});
    } else if (auto* win = dynamic_cast<WinPopup*>(popups.GetShowedPopupByType(PopupType::WIN_POPUP))) {
        // Health back when the boat is worn, else mostly more gold (which buys health after a loss).
        const bool worn = static_cast<float>(boatHealth()) < kHealthToSpare * static_cast<float>(boatMaxHealth());
        if (ready(win->NextLevelButton()))
            choices.push_back({&win->NextLevelButton().InnerButton(), 2.0});
        if (ready(win->GoldButton()))
            choices.push_back({&win->GoldButton(), worn ? 1.0 : 5.0});
        if (ready(win->RewardButton()))
            choices.push_back({&win->RewardButton(), worn ? 6.0 : 1.0});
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
    if (picked->restarts)
        endAttempt(false);
    return true;
}

void ScriptedPlayer::endAttempt(bool won) {
    ++(won ? m_tally.wins : m_tally.losses);
    m_lastEndedLevel = m_playingLevel;
    m_seated = std::numeric_limits<std::uint64_t>::max(); // a new attempt starts the player's patience afresh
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

int ScriptedPlayer::boatHealth() const {
    ElementEntity* boat = m_host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    return boat && boat->hasHealth() ? boat->health().Value : 0;
}

int ScriptedPlayer::boatMaxHealth() const {
    ElementEntity* boat = m_host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    return boat && boat->hasBoatConfiguration() && boat->boatConfiguration().Value
               ? boat->boatConfiguration().Value->maxHealth
               : 1;
}

engine::Vector2 ScriptedPlayer::Area::clamp(engine::Vector2 p) const {
    return {std::clamp(p.x, left, right), std::clamp(p.y, bottom, top)};
}

void ScriptedPlayer::Area::bounce(engine::Vector2& p, engine::Vector2& velocity) const {
    auto mirror = [](float& x, float& v, float low, float high) {
        if (x < low) {
            x = std::min(2.0f * low - x, high);
            v = std::fabs(v);
        } else if (x > high) {
            x = std::max(2.0f * high - x, low);
            v = -std::fabs(v);
        }
    };
    mirror(p.x, velocity.x, left, right);
    mirror(p.y, velocity.y, bottom, top);
}

std::optional<engine::Vector2> ScriptedPlayer::steerCarefully(long long frame) {
    if (m_stick && frame < m_lookAgain)
        return m_stick;
    m_stick = decideCarefully(frame);
    m_lookAgain = frame + kCarefulLookFrames;
    return m_stick;
}

namespace {

const engine::ecs::Matcher& swimming() {
    static const engine::ecs::Matcher matcher =
        ElementMatcher::AllOf({ElementMatcher::ElementType(), ElementMatcher::Position()});
    return matcher;
}

/// How an element moves on the water now. One that is held in place keeps a speed it does not move by, and so
/// does a parrot that has landed: it keeps the speed it flew at, but moves only in the air.
engine::Vector2 velocityOf(const ElementEntity& e) {
    const bool moves = e.isIsFlightable() ? e.isInFlight() : e.isMovable();
    return moves && e.hasVelocity() && e.hasMovementDirection() ? e.movementDirection().Value * e.velocity().Value
                                                                : engine::Vector2{};
}

} // namespace

bool ScriptedPlayer::lookAround(ElementEntity& boat, GameEntity& level, long long frame) {
    ElementContext& elements = *m_host.contexts().element;
    m_boatAt = boat.position().Value.xz();
    m_pullRadius = boat.hasRadiusPuller() ? boat.radiusPuller().Value : 0.0f;
    m_pullStrength = boat.hasStrengthPuller() ? boat.strengthPuller().Value : 0.0f;
    m_collectRadius = boat.hasRadiusCollector() ? boat.radiusCollector().Value : 0.0f;
    // Where the free seats are, from the boat's middle: an animal that comes close enough to one is seated.
    m_seats.clear();
    for (ElementEntity* seat : elements.getGroup(freeSeats()))
        if (seat->hasView() && seat->view().Value)
            m_seats.push_back(seat->view().Value->Position().xz() - m_boatAt);

    // What the rule still needs: its entries less what the seats already hold. A loaded boat is slower.
    m_wanted.clear();
    if (level.hasActiveRules())
        for (const auto& entry : level.activeRules().Value) {
            if (!entry)
                continue;
            auto it = std::find_if(m_wanted.begin(), m_wanted.end(),
                                   [&](const auto& w) { return w.first == entry->elementType; });
            if (it == m_wanted.end())
                m_wanted.emplace_back(entry->elementType, 1);
            else
                ++it->second;
        }
    float carried = 0.0f;
    // What the seats hold, to tell whether anything happens: a seat taken or freed, a rule fulfilled or failed.
    std::uint64_t seated = level.hasActiveRules() ? level.activeRules().Value.size() : 0;
    for (ElementEntity* slot : elements.getGroup(seatsInUse())) {
        const ElementEntity* held = GetEntityWithIndex(elements, slot->controlledElementIndex().Value);
        seated = seated * 1000003u + static_cast<std::uint64_t>(slot->controlledElementIndex().Value) + 1u;
        if (!held)
            continue;
        if (held->hasMass())
            carried += held->mass().Value;
        if (!held->hasElementType())
            continue;
        auto it = std::find_if(m_wanted.begin(), m_wanted.end(),
                               [&](const auto& w) { return w.first == held->elementType().Value; });
        if (it != m_wanted.end())
            --it->second;
    }
    if (seated != m_seated) {
        m_seated = seated;
        m_lastChange = frame;
    }
    m_bold = frame - m_lastChange > kPatienceFrames;
    m_boatSpeed = DynamicJoystick::kDefaultSensitivity *
                  std::max((boat.hasVelocity() ? boat.velocity().Value : 0.0f) - kSpeedLossPerMass * carried, 0.5f);

    // The area the boat can sail, inside the walls.
    float left = std::numeric_limits<float>::max(), right = -left, bottom = left, top = -left;
    float cx = 0.0f, cz = 0.0f;
    int walls = 0;
    for (ElementEntity* wall : elements.getGroup(wallsPlaced())) {
        cx += wall->position().Value.x;
        cz += wall->position().Value.z;
        ++walls;
    }
    if (walls == 0)
        return false;
    cx /= static_cast<float>(walls);
    cz /= static_cast<float>(walls);
    for (ElementEntity* wall : elements.getGroup(wallsPlaced())) {
        const engine::Vector3 p = wall->position().Value;
        const engine::Vector2 half = wall->hasSize() ? wall->size().Value * 0.5f : engine::Vector2{};
        if (half.x < half.y) { // a side wall
            if (p.x < cx)
                left = std::min(left, p.x + half.x);
            else
                right = std::max(right, p.x - half.x);
        } else if (p.z < cz) {
            bottom = std::min(bottom, p.z + half.y);
        } else {
            top = std::max(top, p.z - half.y);
        }
    }
    const float margin = boat.hasCollisionRadius() ? boat.collisionRadius().Value : 0.5f;
    // The walls push the boat back before it moves, so it may stand a step beyond the margin.
    m_area = {std::min(left + margin, m_boatAt.x), std::max(right - margin, m_boatAt.x),
              std::min(bottom + margin, m_boatAt.y), std::max(top - margin, m_boatAt.y)};
    if (!(m_area.left < m_area.right) || !(m_area.bottom < m_area.top))
        return false;
    m_water = {left + kSwimmerRadius, right - kSwimmerRadius, bottom + kSwimmerRadius, top - kSwimmerRadius};

    // The animals the rule still needs: of each wanted type, as many of the nearest ones in play as it asks for.
    // Everything else that can come into the boat is a hazard: any more of them would fail the rule.
    m_targets.clear();
    m_hazards.clear();
    m_candidates.clear();
    m_flyers.clear();
    m_shadow.reset();
    for (ElementEntity* e : elements.getGroup(swimming())) {
        if (e == &boat || e->isBoatSlot() || e->hasControlledElementIndex())
            continue;
        const bool inPlay = e->isCollectable() && e->isInWater();
        const bool comesBack = e->hasScoreReload() || e->isPullable();
        if (!inPlay && !comesBack)
            continue;
        const ElementType type = e->elementType().Value;
        const engine::Vector2 at = e->position().Value.xz();
        const auto wanted = std::find_if(m_wanted.begin(), m_wanted.end(),
                                         [&](const auto& w) { return w.first == type && w.second > 0; });
        if (wanted != m_wanted.end()) {
            // One of a wanted kind that is out of play for now (a parrot in the air) may come in later.
            if (inPlay)
                m_candidates.emplace_back((at - m_boatAt).sqrMagnitude(), e);
            else if (e->isInFlight())
                m_flyers.emplace_back((at - m_boatAt).sqrMagnitude(), e);
            continue;
        }
        // One thrown back comes into play again where it is once its reload ends: soon, and it counts in full.
        const bool backSoon = inPlay || !e->hasScoreReload() || e->scoreReload().Value <= kBackSoonTicks;
        const float weight =
            (type == ElementType::Cat_PIRATE ? kPirateWeight : 1.0f) * (backSoon ? 1.0f : kOutOfPlayWeight);
        m_hazards.push_back({at, velocityOf(*e), weight});
    }
    std::sort(m_candidates.begin(), m_candidates.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    auto inPlayOf = [&](ElementType type) {
        return std::count_if(m_candidates.begin(), m_candidates.end(),
                             [&](const auto& c) { return c.second->elementType().Value == type; });
    };
    // While a kind the rule needs has none in play (its parrots all in the air), the plentiful kinds wait: seating
    // one would make the rest of its kind hazards for all the time the boat waits.
    const bool waitForScarce = !m_bold && std::any_of(m_wanted.begin(), m_wanted.end(), [&](const auto& w) {
        return w.second > 0 && inPlayOf(w.first) == 0;
    });
    // A needed kind that is all in the air lands only where nothing is close, the boat included: the boat keeps
    // near the nearest one, just outside that room but inside its own pull, to take it as it comes down.
    std::sort(m_flyers.begin(), m_flyers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, e] : m_flyers)
        if (inPlayOf(e->elementType().Value) == 0) {
            m_shadow = e->position().Value.xz();
            break;
        }
    for (auto& [distance, e] : m_candidates) {
        const ElementType type = e->elementType().Value;
        auto wanted = std::find_if(m_wanted.begin(), m_wanted.end(), [&](const auto& w) { return w.first == type; });
        // Of a kind with plenty in play, one is easy to find later: the scarce kinds go first, and the last seats
        // wait for the plentiful ones, which keeps the rule's kinds targets rather than hazards for longer.
        const auto spare = std::max<std::ptrdiff_t>(inPlayOf(type) - wanted->second, 0);
        const Seen seen{e->position().Value.xz(), velocityOf(*e), kPlentyCost * static_cast<float>(spare)};
        if (wanted->second > 0) {
            --wanted->second;
            if (!waitForScarce || spare == 0)
                m_targets.push_back(seen);
        } else {
            m_hazards.push_back(seen);
        }
    }
    if (m_bold)
        for (Seen& hazard : m_hazards)
            hazard.weight *= kBoldHazardWeight;
    return true;
}

float ScriptedPlayer::pathCost(engine::Vector2 heading, engine::Vector2 aim, float arrival) const {
    // The boat's places along the heading at the moments ahead, up to where it stops; the walls stop it too.
    std::array<engine::Vector2, std::size(kLookAhead)> boat{};
    float total = 0.0f;
    for (std::size_t k = 0; k < boat.size(); ++k) {
        boat[k] = m_area.clamp(m_boatAt + heading * std::min(m_boatSpeed * kLookAhead[k], arrival));
        // Near a wall, and worse in a corner, the boat has less room to turn away. What it sails for may lie by a
        // wall or in a corner: there the boat has to go, so the wall costs less the nearer the boat is to its aim.
        const float room = std::min(
            {boat[k].x - m_area.left, m_area.right - boat[k].x, boat[k].y - m_area.bottom, m_area.top - boat[k].y});
        if (room < kWallRoom)
            total += kWallCost * (kWallRoom - room) * (kWallRoom - room) *
                     std::min((boat[k] - aim).magnitude() / kWallRoom, 1.0f);
    }
    // Each hazard drifts on as it moves, and once within the pull it comes towards the boat; it costs more the
    // deeper it comes into the pull, and far more once it nears a free seat, where it would be seated.
    const float reach = m_pullRadius + kHazardMargin;
    const float seatReach = m_collectRadius + kSeatMargin;
    for (const Seen& h : m_hazards) {
        engine::Vector2 at = h.at;
        engine::Vector2 velocity = h.velocity;
        engine::Vector2 from = m_boatAt;
        float before = 0.0f;
        for (std::size_t k = 0; k < boat.size(); ++k) {
            const float step = kLookAhead[k] - before;
            engine::Vector2 drift = velocity;
            const engine::Vector2 toBoat = from - at;
            const float pulledFrom = toBoat.magnitude();
            if (pulledFrom < m_pullRadius && pulledFrom > 1e-4f)
                drift += toBoat * (m_pullStrength * (m_pullRadius - pulledFrom) / (m_pullRadius * pulledFrom));
            at = at + drift * step;
            m_water.bounce(at, velocity); // off the walls, as swimmers bounce
            before = kLookAhead[k];
            from = boat[k];
            const float d2 = (at - boat[k]).sqrMagnitude();
            if (d2 >= reach * reach)
                continue;
            const float d = std::sqrt(d2);
            float cost = (reach - d) * (reach - d);
            for (const engine::Vector2 seat : m_seats)
                if (const float s = (at - boat[k] - seat).magnitude(); s < seatReach) {
                    cost += kSeatCost * (seatReach - s);
                    break;
                }
            total += h.weight * cost;
        }
    }
    return total;
}

std::optional<engine::Vector2> ScriptedPlayer::decideCarefully(long long frame) {
    GameEntity* level = m_host.levelEntity();
    ElementEntity* boat = m_host.contexts().element->getGroup(ElementMatcher::PlayerMarker()).getSingleEntity();
    if (!level || !boat || !boat->hasPosition() || !lookAround(*boat, *level, frame))
        return engine::Vector2{};

    // The target: the needed animal the boat reaches soonest, where it will be by then, less crowded ones first.
    std::optional<engine::Vector2> goal;
    float bestCost = std::numeric_limits<float>::max();
    const float reach = m_pullRadius + kHazardMargin;
    for (const Seen& t : m_targets) {
        engine::Vector2 meet = t.at;
        for (int i = 0; i < 2; ++i)
            meet = m_area.clamp(t.at + t.velocity * ((meet - m_boatAt).magnitude() / m_boatSpeed));
        int crowd = 0;
        float clearance = std::numeric_limits<float>::max();
        for (const Seen& h : m_hazards) {
            const float d2 = (h.at - t.at).sqrMagnitude();
            if (d2 < reach * reach)
                ++crowd;
            clearance = std::min(clearance, d2);
        }
        if (!m_bold && clearance < kTargetClearance * kTargetClearance)
            continue;
        const float cost = (meet - m_boatAt).magnitude() + kCrowdedTarget * static_cast<float>(crowd) + t.weight;
        if (cost < bestCost) {
            bestCost = cost;
            goal = meet;
        }
    }
    // Without one, the boat shadows a needed flyer, or waits in open water near the middle, out of the spawners'
    // way.
    const engine::Vector2 middle{(m_area.left + m_area.right) * 0.5f, (m_area.bottom + m_area.top) * 0.5f};
    if (!goal && m_shadow) {
        const engine::Vector2 away = m_boatAt - *m_shadow;
        const float d = away.magnitude();
        goal = m_area.clamp(*m_shadow + (d > 1e-3f ? away / d : engine::Vector2{1.0f, 0.0f}) * kShadowDistance);
    }
    const engine::Vector2 aim = goal ? *goal : middle;
    const float aimWeight = goal ? kDistanceCost : 0.1f * kDistanceCost;

    const engine::Vector2 previous = m_stick ? *m_stick / kFullStick : engine::Vector2{};
    engine::Vector2 best{};
    float bestScore = std::numeric_limits<float>::max();
    const float toAim = (aim - m_boatAt).magnitude();
    for (int k = 0; k <= kHeadings + 1; ++k) {
        // The headings round the compass, straight at the aim, and standing still.
        engine::Vector2 heading{};
        if (k < kHeadings) {
            const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(k) / kHeadings;
            heading = {std::cos(angle), std::sin(angle)};
        } else if (k == kHeadings) {
            if (toAim < 1e-3f)
                continue;
            heading = (aim - m_boatAt) / toAim;
        }
        // Straight at the aim, the boat is pictured stopping there (it looks again long before it would pass it):
        // sailing on beyond an aim by a wall would only slide it along the wall.
        const float arrival = k == kHeadings ? toAim : std::numeric_limits<float>::max();
        const engine::Vector2 at =
            m_area.clamp(m_boatAt + heading * std::min(m_boatSpeed * kLookAhead[kLastLook], arrival));
        float score = pathCost(heading, aim, arrival) + aimWeight * (aim - at).magnitude();
        score += kTurnCost * (heading - previous).magnitude();
        if (score < bestScore) {
            bestScore = score;
            best = heading;
        }
    }
    return best * kFullStick;
}

} // namespace game
