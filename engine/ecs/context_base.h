#pragma once
// The untyped core of a context: component stores, entity bookkeeping and group dispatch.
#include "engine/ecs/entity.h"
#include "engine/ecs/group.h"
#include "engine/ecs/matcher.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::ecs {

class EntityIndexBase;

class ContextBase {
public:
    /// `componentNames` must outlive the context (generated tables are static).
    ContextBase(std::string name, int totalComponents, const char* const* componentNames, int startCreationIndex);
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    [[nodiscard]] const std::string& name() const { return m_name; }
    [[nodiscard]] int totalComponents() const { return m_totalComponents; }
    [[nodiscard]] const char* const* componentNames() const { return m_componentNames; }
    [[nodiscard]] const char* componentName(int index) const;

    /// Declares the value type stored at `index`; flags need no store.
    template <class T> void registerComponent(int index) {
        const auto i = static_cast<std::size_t>(index);
        m_ownedStores[i] = std::make_unique<ComponentStore<T>>();
        m_shared.stores[i] = m_ownedStores[i].get();
        m_shared.stores[i]->publishDataTo(&m_shared.data[i]);
    }
    /// Pointer to an entity's component at `index` (a shared empty object for flags), for indices and events.
    [[nodiscard]] const void* componentPointer(const Entity& e, int index) const;

    /// Live (not destroyed) entities.
    [[nodiscard]] std::size_t count() const { return m_entities.size(); }
    [[nodiscard]] bool hasEntity(const Entity& e) const;
    /// Destroyed entities still held by someone (collectors, reactive systems).
    [[nodiscard]] std::size_t retainedCount() const { return m_retained; }
    /// Entity objects waiting for reuse.
    [[nodiscard]] std::size_t reusableCount() const { return m_reusable.size(); }
    void destroyAllEntities();
    /// Destroys every entity and starts creation indices again.
    void reset();

    /// The group of `matcher`, created on first request and then kept current.
    GroupBase& getGroupBase(const Matcher& matcher);

    /// Registers `index` and returns it; error when the context already has an index of that name.
    EntityIndexBase& addEntityIndex(std::unique_ptr<EntityIndexBase> index);
    /// The index registered under `name`; error when there is none.
    [[nodiscard]] EntityIndexBase& getEntityIndex(std::string_view name) const;

protected:
    template <class T> ComponentStore<T>& storeOf(int index) {
        return *static_cast<ComponentStore<T>*>(m_shared.stores[static_cast<std::size_t>(index)]);
    }
    Entity* createEntityBase();
    [[nodiscard]] const std::vector<Entity*>& entitiesRaw() const { return m_entities; }
    /// A new entity object for `slot` (slots come in order), with the context's shared state in its chunk.
    virtual Entity* allocateEntity(EntityShared& shared, std::uint32_t slot) = 0;
    virtual std::unique_ptr<GroupBase> makeGroup(const Matcher& matcher) = 0;

private:
    friend class Entity;
    void componentAdded(Entity& e, int index, const void* component);
    void componentRemoved(Entity& e, int index, const void* component);
    void componentReplaced(Entity& e, int index, const void* previous, const void* current);
    void entityDestroyed(Entity& e);
    void entityReleased(Entity& e);

    std::string m_name;
    int m_totalComponents;
    const char* const* m_componentNames;
    int m_startCreationIndex;
    int m_nextCreationIndex;
    std::uint32_t m_nextSlot = 0;
    EntityShared m_shared;
    std::vector<std::unique_ptr<ComponentStoreBase>> m_ownedStores;
    std::vector<Entity*> m_entities;
    std::vector<Entity*> m_reusable;
    std::size_t m_retained = 0;
    std::unordered_map<Matcher, std::unique_ptr<GroupBase>, MatcherHash> m_groups;
    std::vector<std::vector<GroupBase*>> m_groupsForIndex;
    // Replacements only concern groups somebody watches: those lists (and the mask of components they cover)
    // are cached until an observer list changes.
    std::vector<std::vector<GroupBase*>> m_watchedGroupsForIndex;
    std::uint64_t m_watchedEpoch = 0;
    int m_replacing = 0;
    const std::vector<GroupBase*>& watchedGroupsFor(int index) {
        if (m_watchedEpoch != m_shared.observerEpoch) findWatchedGroups();
        return m_watchedGroupsForIndex[static_cast<std::size_t>(index)];
    }
    void findWatchedGroups();
    std::vector<std::unique_ptr<EntityIndexBase>> m_indices;
};

} // namespace engine::ecs
