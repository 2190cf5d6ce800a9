#pragma once
// Types that components only refer to; their definitions live with the configuration, views and services.
#include <cstdint>

namespace engine::rx {
template <class T> class ReactiveProperty;
template <class T> class ReactiveCollection;
} // namespace engine::rx

namespace game {

struct BoatConfiguration;
struct BoosterData;
struct ElementConfiguration;
struct ElementPhysicsConfiguration;
struct GameRule;
struct GameRuleSo;
struct LevelConfiguration;
struct LevelElementConfiguration;
struct LevelGoal;
struct ParrotConfiguration;
struct PirateConfiguration;
struct TutorialData;

class BaseElementView;
class GameElementFactory;
class GameUIController;
class WallController;

class ElementEntity;
class GameEntity;
class InputEntity;
class StatisticEntity;

} // namespace game
