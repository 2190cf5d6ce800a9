#pragma once
// Every frame: an element whose health has run out is broken.
#include "game/core/ecs/system_base.h"

namespace game {

/// Sets MakeBroken on every element with Health ≤ 0 (for the boat this leads to a lost level).
class CheckBrokenStateOfElementHealth final : public engine::ecs::IExecuteSystem {
public:
    explicit CheckBrokenStateOfElementHealth(LazyResolve<IEcsContextHandler>& contextHandler);

    void execute() override;

private:
    engine::ecs::Group<ElementEntity>& _healthy;
};

} // namespace game
