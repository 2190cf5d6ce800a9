/*
 * Supplies the world in which the result systems run: real contexts and services are wired in a
 * container, and what would reach the player or the network ends in recorders that tests read
 * directly. Systems are built on the shared lazy handler and then passed to construct, after
 * bindOptional when the test wants the optional services. startLevel creates the entities and sets
 * the public pointers to them. Clearing the contexts removes entities only, so recorders and
 * services keep their state between the cases of one test.
 */
#pragma once
// A private level for the result systems: contexts and container with the real level, stat, reward, pause and
// element-factory services, recorders for popups, interface, sound, analytics and advertisements, a level entity
// with its boat and statistic entities, and frames driven by hand.
#include "engine/di/container.h"
#include "engine/tasks/scheduler.h"
#include "game/analytics/i_analytics_manager.h"
#include "game/ads_manager/i_monetization_controller.h"
#include "recording_sound_service.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/configuration/level_configuration.h"
#include "game/core/configuration/level_service.h"
#include "game/core/configuration/pirate_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/ecs/feature.h"
#include "game/core/ecs/systems/result/lose_popup_payload.h"
#include "game/core/ecs/systems/result/pirate_popup_payload.h"
#include "game/core/ecs/systems/result/win_popup_payload.h"
#include "game/core/elements/element_holder.h"
#include "game/core/elements/game_element_factory.h"
#include "game/core/elements/pool_service.h"
#include "game/core/elements/view_template_library.h"
#include "game/core/game/game_analytic_service.h"
#include "game/core/game/game_reward_service.h"
#include "game/core/game/i_game_popup_service.h"
#include "game/core/game/pause_service.h"
#include "game/core/ui/i_game_ui_controller.h"
#include "game/core/util/game_random.h"
#include "game/core/util/lazy_resolve.h"
#include "game/generated/contexts.h"

#include "core/game/temp_game_stats.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace game::resulttest {

/// Keeps every payload the systems ask to show.
class RecordingPopups final : public IGamePopupService {
public:
    // The payloads are kept by shared pointer, so a test can run their stored actions long after
    // the frame that opened the popup.
    std::vector<std::shared_ptr<WinPopupPayload>> wins;
    std::vector<std::shared_ptr<LosePopupPayload>> loses;
    std::vector<std::shared_ptr<PiratePopupPayload>> pirates;
    void ShowWinPopup(std::shared_ptr<WinPopupPayload> p) override { wins.push_back(std::move(p)); }
    void ShowLosePopup(std::shared_ptr<LosePopupPayload> p) override { loses.push_back(std::move(p)); }
    void ShowPiratePopup(std::shared_ptr<PiratePopupPayload> p) override { pirates.push_back(std::move(p)); }
    void ShowRateUs(std::shared_ptr<RateUsPopupPayload>) override {}
    void ShowNoInternetPopup(std::shared_ptr<NoInternetConnectionPayload>) override {}
};

/// Records the win effects and whether the in-level interface is shown.
class RecordingUI final : public IGameUIController {
public:
    int winEffects = 0;
    // Starts as shown, so a false value proves that a system has hidden the interface.
    bool active = true;
    void ShowDamage(engine::Vector3, int) override {}
    void ShowCoin(engine::Vector3, int) override {}
    void ShowStartedScreen() override {}
    void ShowRuleTutorial(const std::string&) override {}
    void ShowWinEffect() override { ++winEffects; }
    void SetActive(bool value) override { active = value; }
};

// An event as it was handed over, with its own copy of the name and the properties.
struct SentEvent {
    std::string name;
    AnalyticsProperties properties;

    /// The property `key` as T; fails the test when it is missing or of another type.
    template <class T> T get(const std::string& key) const {
        // The type must match exactly: a number stored as a float is not found when asked for as
        // an integer, even under the right key.
        for (const auto& [k, v] : properties)
            if (k == key && std::holds_alternative<T>(v)) return std::get<T>(v);
        // Records the failure without stopping the test; the default value returned below lets the
        // remaining expectations run.
        ADD_FAILURE() << "no property " << key << " in " << name;
        return T{};
    }
};

class RecordingAnalytics final : public IAnalyticsManager {
public:
    std::vector<SentEvent> events;
    void SendEvent(AnalyticsNetwork, std::string_view eventName, const AnalyticsProperties& properties) override {
        // The name arrives as a view, which may not outlive the call, so it is copied into a
        // string.
        events.push_back({std::string(eventName), properties});
    }
    void SetProperties(const AnalyticsProperties&) override {}
    void SendProperty(AnalyticsNetwork, std::string_view, const AnalyticsValue&) override {}
    bool AddBroadcaster(AnalyticsNetwork, std::shared_ptr<IAnalyticsBroadcaster>) override { return false; }
    /// The "level_analytic" events only.
    [[nodiscard]] std::vector<SentEvent> levelEvents() const {
        // Builds a new list on each call, so a result taken earlier does not grow with later
        // events.
        std::vector<SentEvent> out;
        for (const SentEvent& e : events)
            if (e.name == GameAnalyticService::EVENT_LEVEL_ANALYTIC) out.push_back(e);
        return out;
    }
};

/// Every advertisement ends at once, rewarded ones with success; the placements are recorded.
class InstantAds final : public IMonetizationController {
public:
    std::vector<std::string> interstitials, rewarded;
    void ShowInterstitial(DoneCallback onDone, std::string reason, std::optional<AnalyticsProperties>) override {
        interstitials.push_back(std::move(reason));
        // The callback runs before this call returns, so whatever follows an advertisement can be
        // checked straight away without ticking the scheduler. An empty callback is skipped.
        if (onDone) onDone(true);
    }
    void ShowRewardedVideo(DoneCallback onDone, std::string reason, std::optional<AnalyticsProperties>) override {
        rewarded.push_back(std::move(reason));
        if (onDone) onDone(true);
    }
};

// Owns the contexts, the services and the recorders of one test. Members are initialised in the
// order written, and later ones are built from earlier ones, so their order must be kept.
struct ResultWorld {
    static constexpr int kLevelCount = 3;
    static constexpr int kMaxHealth = 50;

    // Declared first and therefore destroyed last, after the services that were given its stats.
    testing::TempGameStats saved;
    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    // Has no instance until the constructor body sets one; systems and services all share this one
    // resolver.
    std::shared_ptr<LazyResolve<IEcsContextHandler>> lazy = std::make_shared<LazyResolve<IEcsContextHandler>>();
    std::shared_ptr<engine::tasks::Scheduler> scheduler = std::make_shared<engine::tasks::Scheduler>();
    engine::di::Container container;

    std::shared_ptr<RecordingPopups> popups = std::make_shared<RecordingPopups>();
    std::shared_ptr<RecordingUI> ui = std::make_shared<RecordingUI>();
    std::shared_ptr<testing::RecordingSoundService> sound = std::make_shared<testing::RecordingSoundService>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<InstantAds> ads = std::make_shared<InstantAds>();
    std::shared_ptr<PauseService> pause;
    std::shared_ptr<const BoatConfiguration> boatConfiguration;
    std::vector<std::shared_ptr<const LevelConfiguration>> levels;

    // Entities belong to the contexts. These pointers are null before startLevel, are overwritten
    // by each further call, and must not be taken for live entities after destroy or ClearContext.
    GameEntity* level = nullptr;
    ElementEntity* boat = nullptr;
    StatisticEntity* session = nullptr;
    StatisticEntity* levelStatistic = nullptr;

    ResultWorld() {
        // Comes first so that the handler can be resolved by the time the services below are
        // created.
        lazy->WithInstance(handler);
        auto boatConfig = std::make_shared<BoatConfiguration>();
        boatConfig->maxHealth = kMaxHealth;
        // The configuration is filled through a mutable pointer and then kept as a constant, since
        // the factory and each boat entity are given the same object.
        boatConfiguration = boatConfig;
        for (int n = 1; n <= kLevelCount; ++n) levels.push_back(makeLevelConfiguration(n));
        pause = std::make_shared<PauseService>(lazy);

        container.bind<LazyResolve<IEcsContextHandler>>().fromInstance(lazy);
        container.bind<engine::tasks::Scheduler>().fromInstance(scheduler);
        container.bind<LevelService>().fromInstance(std::make_shared<LevelService>(levels));
        container.bind<GameStatService>().fromInstance(saved.stats);
        container.bind<PauseService>().fromInstance(pause);
        container.bind<GameRandom>().fromInstance(std::make_shared<GameRandom>(7));
        // Receives the instant advertisements, so a reward offer that shows one is completed
        // within the call of its action.
        container.bind<GameRewardService>().fromInstance(std::make_shared<GameRewardService>(lazy, saved.stats, ads));
        // The factory gets an empty spawner list and a holder without an instance; the tests
        // create their elements through the handler instead.
        container.bind<GameElementFactory>().fromInstance(std::make_shared<GameElementFactory>(
            container, lazy, std::make_shared<LazyResolve<ElementHolder>>(),
            std::make_shared<ViewTemplateLibrary>(*scheduler), "Boat",
            std::vector<std::shared_ptr<const SpawnerConfigurationSO>>{}, boatConfiguration,
            std::make_shared<PoolService>()));
    }

    /// Binds the optional services: popups, interface, sound and analytics.
    void bindOptional() {
        // Each recorder is bound under the interface the systems ask for, while the tests keep the
        // concrete type with its recorded lists.
        container.bind<RecordingPopups>().to<IGamePopupService>().fromInstance(popups);
        container.bind<RecordingUI>().to<IGameUIController>().fromInstance(ui);
        container.bind<testing::RecordingSoundService>().to<ISoundService>().fromInstance(sound);
        // The analytics service is the real one and just its sender is replaced, so tests see the
        // events with their final names and properties.
        container.bind<GameAnalyticService>().fromInstance(std::make_shared<GameAnalyticService>(analytics));
    }

    /// Level n places 2 cats and 1 dog.
    static std::shared_ptr<const LevelConfiguration> makeLevelConfiguration(int n) {
        auto level = std::make_shared<LevelConfiguration>();
        level->level = n;
        level->levelName = "Level " + std::to_string(n);
        for (auto [type, amount] : {std::pair{ElementType::Cat, 2}, std::pair{ElementType::Dog, 1}}) {
            auto element = std::make_shared<ElementConfiguration>();
            element->elementType = type;
            // Rises with the level, 2 for level 1 and 4 for level 3, so a report that used the
            // wrong level's configuration would show a different difficulty.
            element->baseDifficulty = 1.0f + static_cast<float>(n);
            auto entry = std::make_shared<LevelElementConfiguration>();
            entry->elementConfiguration = element;
            entry->amount = amount;
            entry->startedImplulse = 1.0f;
            level->levelElements.push_back(entry);
        }
        return level;
    }

    /// The level entity of level `n` with its rules, the boat at `health`, the session statistic with `gold`
    /// and the level's statistic entities (all counts 0).
    void startLevel(int n, int health = kMaxHealth, int gold = 0) {
        // Adds to whatever the contexts already hold. A test that starts several levels calls
        // ClearContext first, otherwise the old level, boat and statistics would remain beside the
        // new ones.
        level = handler->CreateGameEntity();
        level->AddTick(0);
        // The rules are empty, but the presence of the component matters: without it the finish
        // and broken-boat checks find no running level.
        level->AddCollectRules({});
        // Levels count from 1, so n = 3 reads index 2; a number outside 1 to 3 throws here.
        level->AddLevelConfiguration(levels.at(n - 1));

        boat = handler->CreateElementEntity();
        boat->AddPlayerMarker(GameElementFactory::kPlayerName);
        boat->AddBoatConfiguration(boatConfiguration);
        boat->AddHealth(health);

        session = handler->CreateStatisticEntity();
        session->isSessionStatistic(true);
        session->isInformation(true);
        // Session and level figures differ on purpose of telling them apart: 30 against 7 lost
        // health, 5 against 1 black cats. A system that reads the wrong entity therefore fails its
        // expectations.
        session->AddTotalTime(100.0f);
        session->AddTotalHPLose(30);
        session->AddScoreAmount(gold);
        session->AddTotalLoseRewardShowed(2);
        session->AddTotalWinRewardShowed(4);
        session->AddBlackCatCatched(5);

        levelStatistic = handler->CreateStatisticEntity();
        levelStatistic->isLevelStatistic(true);
        levelStatistic->isInformation(true);
        // The statistic holds the same configuration object as the level entity, but as a
        // component of its own; replacing one leaves the other unchanged.
        levelStatistic->AddLevelConfiguration(levels.at(n - 1));
        levelStatistic->AddLevelTimer(12.5f);
        levelStatistic->AddLosedHP(7);
        levelStatistic->AddScoreAmount(40);
        levelStatistic->AddBlackCatCatched(1);

        // One counter for each placed type, here a cat and a dog. They carry the level-statistic
        // flag too, so that flag alone does not single out levelStatistic; it has the information
        // flag in addition.
        for (const auto& entry : levels.at(n - 1)->levelElements) {
            StatisticEntity* delivered = handler->CreateStatisticEntity();
            delivered->AddStatisticsElementType(entry->elementConfiguration->elementType);
            delivered->AddCompletedAmount(0);
            delivered->isLevelStatistic(true);
        }
    }

    /// A spawned element on the water.
    ElementEntity* element(ElementType type = ElementType::Cat) {
        // Carries nothing but its type: no view, no player marker and no seat. Tests add what they
        // need.
        ElementEntity* e = handler->CreateElementEntity();
        e->AddElementType(type);
        return e;
    }

    // Finds the counter by its type key, so it follows the current contexts and needs no pointer
    // from startLevel.
    StatisticEntity* delivered(ElementType type) {
        return GetEntityWithStatisticsElementType(*contexts.statistic, type);
    }

    /// Registers a system as the ECS service does.
    template <class TSystem> void construct(TSystem& system) {
        // A system that is not constructable is accepted and left as it is; the branch is dropped
        // at compile time, so such a class needs no Construct method.
        if constexpr (std::is_base_of_v<IConstructable, TSystem>) system.Construct(container);
    }
};

} // namespace game::resulttest
