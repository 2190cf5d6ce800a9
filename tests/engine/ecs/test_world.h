/*
 * Binds typed accessors to component indices, so that tests can call AddPosition or name() while
 * the framework underneath works with an index and a value.
 */
#pragma once
// A tiny hand-written context for the framework's own tests: two value components and a flag.
#include "engine/ecs/context.h"
#include "engine/ecs/systems.h"

#include <string>

namespace ecs_test {

struct PositionComponent {
    float Value = 0;
};
struct NameComponent {
    std::string Value;
};
// Each index is also the place of its name in kNames, and Total is the length of that array, so a
// new component needs both changed together.
enum Index { Flag = 0, Name = 1, Position = 2, Total = 3 };
inline const char* const kNames[] = {"Flag", "Name", "Position"};

class TestEntity : public engine::ecs::Entity {
public:
    PositionComponent& position() { return get<PositionComponent>(Position); }
    bool hasPosition() const { return hasComponent(Position); }
    void AddPosition(float v) { add(Position, PositionComponent{v}); }
    void ReplacePosition(float v) { replace(Position, PositionComponent{v}); }
    void RemovePosition() { remove(Position); }
    NameComponent& name() { return get<NameComponent>(Name); }
    void AddName(std::string v) { add(Name, NameComponent{std::move(v)}); }
    void ReplaceName(std::string v) { replace(Name, NameComponent{std::move(v)}); }
    void RemoveName() { remove(Name); }
    bool isFlag() const { return hasComponent(Flag); }
    void isFlag(bool v) { setFlag(Flag, v); }
};

class TestContext : public engine::ecs::Context<TestEntity> {
public:
    TestContext() : Context("Test", Total, kNames, 0) {
        // Flag has no component type to register, as it carries no data: it is only set, cleared
        // and tested by index.
        registerComponent<PositionComponent>(Position);
        registerComponent<NameComponent>(Name);
    }
};

} // namespace ecs_test
