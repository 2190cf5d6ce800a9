/*
 * Creates the gameplay systems in one fixed sequence and hands them to the ECS service, which
 * injects their services and sorts them into its groups; after the last one it starts the
 * initialize group. The sequence of put calls is the order within a group, so moving a line
 * changes what a system sees during a frame. initialize() is meant to run once per service: a
 * second call would register a second set of systems beside the first.
 */
#include "game/core/ecs/game_systems_initializer.h"

#include "game/core/ecs/systems/tick_system.h"
#include "game/core/ecs/systems/input_system.h"
#include "game/core/ecs/systems/no_internet_connection_system.h"
#include "game/core/ecs/systems/tutorial/finish_tutorial_system.h"
#include "game/core/ecs/systems/statistic/destroy_level_statistics_system.h"
#include "game/core/ecs/systems/level/level_configuration_system.h"
#include "game/core/ecs/systems/level/game_rule_configuration_system.h"
#include "game/core/ecs/systems/level/configure_level_goal_system.h"
#include "game/core/ecs/systems/spawner/boat_configuration_system.h"
#include "game/core/ecs/systems/level/activate_rules_system.h"
#include "game/core/ecs/systems/spawner/prepare_needed_element_types.h"
#include "game/core/ecs/systems/spawner/spawn_element_system.h"
#include "game/core/ecs/systems/waiting_player_movement_system.h"
#include "game/core/ecs/systems/boosters/spawn_booster_system.h"
#include "game/core/ecs/systems/tutorial/start_tutorial_system.h"
#include "game/core/ecs/systems/physics/friction_system.h"
#include "game/core/ecs/systems/physics/collision_system.h"
#include "game/core/ecs/systems/physics/wall_collision_system.h"
#include "game/core/ecs/systems/physics/angular_velocity_system.h"
#include "game/core/ecs/systems/physics/speed_calculation_system.h"
#include "game/core/ecs/systems/physics/level_progress_acceleration_system.h"
#include "game/core/ecs/systems/physics/level_time_acceleration_system.h"
#include "game/core/ecs/systems/physics/speed_corellation_system.h"
#include "game/core/ecs/systems/physics/position_correlation_system.h"
#include "game/core/ecs/systems/slots/start_collect_element_into_spot_system.h"
#include "game/core/ecs/systems/movement/flying_system.h"
#include "game/core/ecs/systems/movement/landing_system.h"
#include "game/core/ecs/systems/movement/movement_system.h"
#include "game/core/ecs/systems/slots/follow_element_view_slot_system.h"
#include "game/core/ecs/systems/movement/rotation_system.h"
#include "game/core/ecs/systems/view/view_update_system.h"
#include "game/core/ecs/systems/spawner/complete_spawn_system.h"
#include "game/core/ecs/systems/slots/pull_system.h"
#include "game/core/ecs/systems/boosters/collect_booster_system.h"
#include "game/core/ecs/systems/slots/collect_on_distance_system.h"
#include "game/core/ecs/systems/slots/collected_elements_system.h"
#include "game/core/ecs/systems/slots/positive_rule_boat_behaviour_system.h"
#include "game/core/ecs/systems/slots/negative_rule_boat_behaviour_system.h"
#include "game/core/ecs/systems/slots/check_is_boat_slots_completed.h"
#include "game/core/ecs/systems/slots/positive_complete_boat_behaviour_system.h"
#include "game/core/ecs/systems/slots/negative_complete_boat_behaviour_system.h"
#include "game/core/ecs/systems/boosters/activate_booster_system.h"
#include "game/core/ecs/systems/slots/check_progressive_elements_system.h"
#include "game/core/ecs/systems/slots/disable_boat_slot_system.h"
#include "game/core/ecs/systems/slots/enable_boat_slot_system.h"
#include "game/core/ecs/systems/behaviour/lifetime_action_system.h"
#include "game/core/ecs/systems/behaviour/impulse_collision_behaviour_system.h"
#include "game/core/ecs/systems/behaviour/explose_behaviour_system.h"
#include "game/core/ecs/systems/behaviour/parrot_landing_system.h"
#include "game/core/ecs/systems/behaviour/parrot_flying_system.h"
#include "game/core/ecs/systems/behaviour/parrot_direction_change_system.h"
#include "game/core/ecs/systems/behaviour/pirate_trigger_attack_system.h"
#include "game/core/ecs/systems/result/pirate_action_system.h"
#include "game/core/ecs/systems/behaviour/generate_damage_from_element_system.h"
#include "game/core/ecs/systems/behaviour/take_damage_system.h"
#include "game/core/ecs/systems/behaviour/check_broken_state_of_element_health.h"
#include "game/core/ecs/systems/behaviour/generate_health_restoration_from_element_system.h"
#include "game/core/ecs/systems/behaviour/take_health_restoration_system.h"
#include "game/core/ecs/systems/behaviour/add_score_behaviour_system.h"
#include "game/core/ecs/systems/behaviour/main_boat_game_health_system.h"
#include "game/core/ecs/systems/behaviour/after_negative_reload_score_system.h"
#include "game/core/ecs/systems/behaviour/change_score_system.h"
#include "game/core/ecs/systems/slots/check_collector_slots_state_in_default_system.h"
#include "game/core/ecs/systems/slots/check_collector_slots_state_in_last_rule_system.h"
#include "game/core/ecs/systems/view/pet_state_system.h"
#include "game/core/ecs/systems/view/pet_animation_system.h"
#include "game/core/ecs/systems/spawner/reload_spawners_system.h"
#include "game/core/ecs/systems/spawner/check_ready_spawner_system.h"
#include "game/core/ecs/systems/spawner/change_radius_system.h"
#include "game/core/ecs/systems/result/check_finish_clearing_level_system.h"
#include "game/core/ecs/systems/result/check_finish_goal_rule_system.h"
#include "game/core/ecs/systems/result/broken_lose_conditional_system.h"
#include "game/core/ecs/systems/result/win_prepare_system.h"
#include "game/core/ecs/systems/result/win_system.h"
#include "game/core/ecs/systems/result/lose_system.h"
#include "game/core/ecs/systems/statistic/create_statistics_system.h"
#include "game/core/ecs/systems/tutorial/tutorial_check_damage_system.h"
#include "game/core/ecs/systems/statistic/level_hp_lose_statistic_system.h"
#include "game/core/ecs/systems/statistic/total_h_p_lose_statistic_system.h"
#include "game/core/ecs/systems/statistic/level_time_statistic_system.h"
#include "game/core/ecs/systems/statistic/total_time_statistic_system.h"
#include "game/core/ecs/systems/sound/element_shock_sound_system.h"
#include "game/core/ecs/systems/view/dispose_system.h"

namespace game {

// Keeps the two pointers and nothing more; no system exists until initialize() runs.
GameSystemsInitializer::GameSystemsInitializer(std::shared_ptr<IGameEcsService> ecsService,
                                               std::shared_ptr<LazyResolve<IEcsContextHandler>> contextHandler)
    : _ecsService(std::move(ecsService)), _contextHandler(std::move(contextHandler)) {}

void GameSystemsInitializer::initialize() {
    // Dereferencing the shared pointer gives the LazyResolve wrapper, not the IEcsContextHandler
    // behind it, and the same wrapper is passed to all systems below that take an argument. The
    // pointer must not be null here.
    auto& handle = *_contextHandler;
    // The concrete type is given up here, and PutSystem finds the kinds again by dynamic_cast. It
    // also calls Construct at once, so a system's services are injected before the next system in
    // the list is even created.
    auto put = [this](std::shared_ptr<engine::ecs::ISystem> system) { _ecsService->PutSystem(std::move(system)); };
    // Execute order: each system sees exactly what the systems before it left in the same frame.
    put(std::make_shared<TickSystem>(handle));
    // Near the front of the list, so what this system writes is there for nearly all the others in
    // the same frame.
    put(std::make_shared<InputSystem>(handle));
    put(std::make_shared<NoInternetConnectionSystem>(handle));
    put(std::make_shared<FinishTutorialSystem>(handle));
    put(std::make_shared<DestroyLevelStatisticsSystem>(handle));
    // The configuration systems stand ahead of ActivateRulesSystem, PrepareNeededElementTypes and
    // SpawnElementSystem, so their results can be used within the same pass. Placed after them,
    // the results would arrive a frame late.
    put(std::make_shared<LevelConfigurationSystem>(handle));
    put(std::make_shared<GameRuleConfigurationSystem>(handle));
    put(std::make_shared<ConfigureLevelGoalSystem>(handle));
    put(std::make_shared<BoatConfigurationSystem>(handle));
    put(std::make_shared<ActivateRulesSystem>(handle));
    put(std::make_shared<PrepareNeededElementTypes>(handle));
    put(std::make_shared<SpawnElementSystem>(handle));
    put(std::make_shared<WaitingPlayerMovementSystem>(handle));
    put(std::make_shared<SpawnBoosterSystem>(handle));
    put(std::make_shared<StartTutorialSystem>(handle));
    // The physics systems from here to PositionCorrelationSystem come before FlyingSystem,
    // LandingSystem and MovementSystem, which therefore work with this frame's values. The motion
    // guard repairs after the whole execute group, so a non-finite value produced here can travel
    // through the rest of the list before it is put back.
    put(std::make_shared<FrictionSystem>(handle));
    put(std::make_shared<CollisionSystem>(handle));
    put(std::make_shared<WallCollisionSystem>(handle));
    put(std::make_shared<AngularVelocitySystem>(handle));
    put(std::make_shared<SpeedCalculationSystem>(handle));
    put(std::make_shared<LevelProgressAccelerationSystem>(handle));
    put(std::make_shared<LevelTimeAccelerationSystem>(handle));
    put(std::make_shared<SpeedCorellationSystem>(handle));
    put(std::make_shared<PositionCorrelationSystem>(handle));
    put(std::make_shared<StartCollectElementIntoSpotSystem>(handle));
    put(std::make_shared<FlyingSystem>(handle));
    put(std::make_shared<LandingSystem>(handle));
    put(std::make_shared<MovementSystem>(handle));
    put(std::make_shared<FollowElementViewSlotSystem>(handle));
    put(std::make_shared<RotationSystem>(handle));
    // Comes after movement and rotation, so it reads this frame's results; ahead of them it would
    // lag one frame behind. A position the motion guard puts back is seen here in the next frame.
    put(std::make_shared<ViewUpdateSystem>(handle));
    put(std::make_shared<CompleteSpawnSystem>(handle));
    put(std::make_shared<PullSystem>(handle));
    put(std::make_shared<CollectBoosterSystem>(handle));
    // Placed after MovementSystem, so a distance measured here uses positions already moved in
    // this frame.
    put(std::make_shared<CollectOnDistanceSystem>(handle));
    put(std::make_shared<CollectedElementsSystem>(handle));
    put(std::make_shared<PositiveRuleBoatBehaviourSystem>(handle));
    put(std::make_shared<NegativeRuleBoatBehaviourSystem>(handle));
    // The check sits between the two rule systems and the two completion systems: it sees what the
    // rules did to the slots, and its outcome can be handled in the same frame.
    put(std::make_shared<CheckIsBoatSlotsCompleted>(handle));
    put(std::make_shared<PositiveCompleteBoatBehaviourSystem>(handle));
    put(std::make_shared<NegativeCompleteBoatBehaviourSystem>(handle));
    put(std::make_shared<ActivateBoosterSystem>(handle));
    put(std::make_shared<CheckProgressiveElementsSystem>(handle));
    put(std::make_shared<DisableBoatSlotSystem>(handle));
    // Runs after DisableBoatSlotSystem, so if both touch the same slot in one frame, enabling has
    // the last word.
    put(std::make_shared<EnableBoatSlotSystem>(handle));
    put(std::make_shared<LifetimeActionSystem>(handle));
    put(std::make_shared<ImpulseCollisionBehaviourSystem>(handle));
    // The one system created without the context handle; the other 82 receive it.
    put(std::make_shared<ExploseBehaviourSystem>());
    put(std::make_shared<ParrotLandingSystem>(handle));
    put(std::make_shared<ParrotFlyingSystem>(handle));
    put(std::make_shared<ParrotDirectionChangeSystem>(handle));
    put(std::make_shared<PirateTriggerAttackSystem>(handle));
    put(std::make_shared<PirateActionSystem>(handle));
    put(std::make_shared<GenerateDamageFromElementSystem>(handle));
    put(std::make_shared<TakeDamageSystem>(handle));
    // This check stands between the damage pair and the restoration pair. Restoration from the
    // same frame therefore comes too late to influence it, and swapping the pairs would change
    // which elements count as broken.
    put(std::make_shared<CheckBrokenStateOfElementHealth>(handle));
    put(std::make_shared<GenerateHealthRestorationFromElementSystem>(handle));
    put(std::make_shared<TakeHealthRestorationSystem>(handle));
    put(std::make_shared<AddScoreBehaviourSystem>(handle));
    put(std::make_shared<MainBoatGameHealthSystem>(handle));
    put(std::make_shared<AfterNegativeReloadScoreSystem>(handle));
    // Follows the systems that may ask for a score change, so their requests can be met in the
    // frame that made them.
    put(std::make_shared<ChangeScoreSystem>(handle));
    put(std::make_shared<CheckCollectorSlotsStateInDefaultSystem>(handle));
    put(std::make_shared<CheckCollectorSlotsStateInLastRuleSystem>(handle));
    put(std::make_shared<PetStateSystem>(handle));
    // Behind PetStateSystem, so a state chosen in this frame can be animated without a frame of
    // delay.
    put(std::make_shared<PetAnimationSystem>(handle));
    put(std::make_shared<ReloadSpawnersSystem>(handle));
    put(std::make_shared<CheckReadySpawnerSystem>(handle));
    put(std::make_shared<ChangeRadiusSystem>(handle));
    put(std::make_shared<CheckFinishClearingLevelSystem>(handle));
    put(std::make_shared<CheckFinishGoalRuleSystem>(handle));
    put(std::make_shared<BrokenLoseConditionalSystem>(handle));
    // The finish and lose checks come before the three result systems, so a level's outcome can be
    // acted on in the frame that finds it. WinSystem goes before LoseSystem, which decides who
    // acts first when both have something to do.
    put(std::make_shared<WinPrepareSystem>(handle));
    put(std::make_shared<WinSystem>(handle));
    put(std::make_shared<LoseSystem>(handle));
    // Stands ahead of the statistic systems that follow, so what it creates is there for them in
    // the same frame. DestroyLevelStatisticsSystem is near the front of the list, so it meets
    // anything left here one frame later.
    put(std::make_shared<CreateStatisticsSystem>(handle));
    put(std::make_shared<TutorialCheckDamageSystem>(handle));
    put(std::make_shared<LevelHpLoseStatisticSystem>(handle));
    put(std::make_shared<TotalHPLoseStatisticSystem>(handle));
    put(std::make_shared<LevelTimeStatisticSystem>(handle));
    put(std::make_shared<TotalTImeStatisticSystem>(handle));
    put(std::make_shared<ElementShockSoundSystem>(handle));
    // Kept last so that the other systems in its group have finished with the frame's entities
    // before it runs; put a new system above it. This is the 83rd put, and kSystemCount in the
    // header is a hand-written number that has to follow when the list changes.
    put(std::make_shared<DisposeSystem>(handle));
    // Must come after the last put, because PutSystem does not initialize what it adds: a system
    // registered later would miss its initialize step. The service has been subscribed to frames
    // since its construction, so this call does not switch on the updates; it runs the initialize
    // group and nothing else.
    _ecsService->StartECSSystems();
}

} // namespace game
