#pragma once
// BufferedExecuteSystem: the base of an execute system that keeps a scratch list of entities between its steps
// and empties it when the systems are torn down.
#include "engine/ecs/systems.h"

#include <vector>

namespace game {

template <class TEntity>
class BufferedExecuteSystem : public engine::ecs::IExecuteSystem, public engine::ecs::ITearDownSystem {
public:
    /// Every frame: the derived system's Execute().
    void execute() final { Execute(); }
    /// Empties Buffer.
    void tearDown() override { Buffer.clear(); }

protected:
    BufferedExecuteSystem() = default;
    /// `bufferedCapacity` is not used: the list starts empty and grows as it needs.
    explicit BufferedExecuteSystem(int /*bufferedCapacity*/) {}

    virtual void Execute() = 0;

    std::vector<TEntity*> Buffer;
};

} // namespace game
