#pragma once
// A private world for the slot and rule systems: a level entity, the player's boat, its slots and floating
// animals, built the way the level set-up leaves them.
#include "engine/rx/reactive_collection.h"
#include "game/core/configuration/element_configuration.h"
#include "game/core/ecs/ecs_context_handler.h"
#include "game/core/util/lazy_resolve.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace game::testing {

struct SlotsWorld {
    using Rules = engine::rx::ReactiveCollection<std::shared_ptr<const ElementConfiguration>>;

    Contexts contexts;
    std::shared_ptr<EcsContextHandler> handler = std::make_shared<EcsContextHandler>(contexts);
    LazyResolve<IEcsContextHandler> lazy;
    GameEntity* level = nullptr;
    ElementEntity* boat = nullptr;
    std::shared_ptr<Rules> reactiveRules = std::make_shared<Rules>();
    std::map<ElementType, std::shared_ptr<const ElementConfiguration>> configurations;

    SlotsWorld() {
        lazy.WithInstance(handler);
        level = handler->CreateGameEntity();
        level->AddTick(0);
        level->AddScoreAmount(0);
        level->AddReactiveRules(reactiveRules);
        level->AddCollectRules({});
        boat = handler->CreateElementEntity();
        boat->AddPlayerMarker("Player");
        boat->AddPosition({0.0f, 0.0f, 0.0f});
        boat->isCollector(true);
    }

    std::shared_ptr<const ElementConfiguration> configuration(ElementType type) {
        auto& c = configurations[type];
        if (!c) {
            auto made = std::make_shared<ElementConfiguration>();
            made->elementType = type;
            c = made;
        }
        return c;
    }

    /// Publishes `types` as the current rule, both as ActiveRules and in the rule strip's list.
    void setRule(std::initializer_list<ElementType> types) {
        std::vector<std::shared_ptr<const ElementConfiguration>> list;
        for (ElementType t : types) list.push_back(configuration(t));
        reactiveRules->clear();
        for (const auto& c : list) reactiveRules->add(c);
        level->ReplaceActiveRules(std::move(list));
    }

    /// A free, enabled slot.
    ElementEntity* slot() {
        ElementEntity* s = handler->CreateElementEntity();
        s->isBoatSlot(true);
        s->isWaitingSlot(true);
        return s;
    }

    /// A floating animal as the spawn leaves it.
    ElementEntity* animal(ElementType type, engine::Vector3 position = {}) {
        ElementEntity* e = handler->CreateElementEntity();
        e->AddElementType(type);
        e->AddPosition(position);
        e->isInWater(true);
        e->isCollectable(true);
        e->isPullable(true);
        e->isMovable(true);
        e->isCollisiable(true);
        return e;
    }

    static void link(ElementEntity& slot, ElementEntity& element) {
        slot.ReplaceControlledElementIndex(element.index().Value);
        element.ReplaceControlledElementIndex(slot.index().Value);
    }

    /// A slot that already carries an animal of `type` (seated and processing).
    ElementEntity* seated(ElementType type) {
        ElementEntity* s = slot();
        ElementEntity* e = animal(type);
        e->isInWater(false);
        e->isMovable(false);
        e->isCollisiable(false);
        link(*s, *e);
        s->isWaitingSlot(false);
        s->isSlotInProcessing(true);
        return s;
    }

    /// The element a slot carries.
    ElementEntity* carried(ElementEntity& slot) {
        return GetEntityWithIndex(*contexts.element, slot.controlledElementIndex().Value);
    }
};

struct SlotsFixture : ::testing::Test, SlotsWorld {};

} // namespace game::testing
