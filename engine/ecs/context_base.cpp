/*
 * Tracks which entities of a context are live, recycles released ones, and passes component
 * changes on to groups. Each component index has its own list of groups, so a change visits only
 * the groups whose matcher names that index. Replacements take a narrower path, through a cache of
 * groups that have observers, rebuilt by findWatchedGroups(). Entities and groups hold the address
 * of m_shared, so the context must stay at one address while they exist.
 */
#include "engine/ecs/context_base.h"

#include "engine/ecs/entity_index.h"

#include <algorithm>

namespace engine::ecs {

namespace {
struct FlagInstance {};
// Stands in for the data of a component index that has no store, so componentPointer() still
// returns a non-null pointer for it.
const FlagInstance kFlagObject{};
} // namespace

ContextBase::ContextBase(std::string name, int totalComponents, const char* const* componentNames,
                         int startCreationIndex)
    : m_name(std::move(name)), m_totalComponents(totalComponents), m_componentNames(componentNames),
      m_startCreationIndex(startCreationIndex), m_nextCreationIndex(startCreationIndex),
      m_ownedStores(static_cast<std::size_t>(totalComponents)),
      m_groupsForIndex(static_cast<std::size_t>(totalComponents)) {
    // ComponentMask holds two 64-bit words, so index 128 would address a third word that does not
    // exist.
    if (totalComponents > kMaxComponents)
        throw EcsError("Context '" + m_name + "' has more than " + std::to_string(kMaxComponents) + " components");
    m_shared.context = this;
}

ContextBase::~ContextBase() = default;

const char* ContextBase::componentName(int index) const {
    if (m_componentNames && index >= 0 && index < m_totalComponents) return m_componentNames[index];
    return "?";
}

const void* ContextBase::componentPointer(const Entity& e, int index) const {
    ComponentStoreBase* s = m_shared.stores[static_cast<std::size_t>(index)];
    return s ? s->ptr(e.slot()) : &kFlagObject;
}

// The position is checked against the list size before it is used, because a destroyed entity
// carries kNotLive instead of a real position.
bool ContextBase::hasEntity(const Entity& e) const {
    return e.m_shared == &m_shared && e.isEnabled() && e.m_contextPosition < m_entities.size() &&
           m_entities[e.m_contextPosition] == &e;
}

Entity* ContextBase::createEntityBase() {
    Entity* e;
    if (!m_reusable.empty()) {
        // A reused entity keeps its slot and shared pointer; only its creation index and live
        // position are assigned afresh below.
        e = m_reusable.back();
        m_reusable.pop_back();
    } else {
        e = allocateEntity(m_shared, m_nextSlot);
        e->m_shared = &m_shared;
        e->m_slot = m_nextSlot++;
    }
    e->m_creationIndex = m_nextCreationIndex++;
    e->m_contextPosition = static_cast<std::uint32_t>(m_entities.size());
    m_entities.push_back(e);
    e->retain(this);
    return e;
}

// Moves the last live entity into the gap, so removal takes constant time but does not keep order:
// destroying A in [A, B, C] leaves [C, B]. kNotLive is written after the move because e may itself
// be the last entity.
void ContextBase::entityDestroyed(Entity& e) {
    // Swap-remove from the live list.
    const std::uint32_t pos = e.m_contextPosition;
    Entity* last = m_entities.back();
    m_entities[pos] = last;
    last->m_contextPosition = pos;
    m_entities.pop_back();
    e.m_contextPosition = Entity::kNotLive;
    // Counted before the release, since entityReleased() lowers the count again once nobody
    // retains the entity.
    ++m_retained;
    e.release(this);
}

void ContextBase::entityReleased(Entity& e) {
    // Throws before touching the count or the reuse list, so a live entity is never handed out a
    // second time.
    if (e.isEnabled()) throw EcsError("Entity " + std::to_string(e.m_creationIndex) + " of context '" + m_name +
                                    "' was released by everyone while still alive");
    --m_retained;
    m_reusable.push_back(&e);
}

// Relies on destroy() shrinking the list through entityDestroyed(). Working from the back means no
// other entity has to move, and entities created meanwhile are destroyed too.
void ContextBase::destroyAllEntities() {
    while (!m_entities.empty()) m_entities.back()->destroy();
}

void ContextBase::reset() {
    destroyAllEntities();
    m_nextCreationIndex = m_startCreationIndex;
}

// Equal matchers share one group. A new group is first filled silently with the current live
// entities, then listed under its matcher's indices to receive later changes.
GroupBase& ContextBase::getGroupBase(const Matcher& matcher) {
    auto it = m_groups.find(matcher);
    if (it != m_groups.end()) return *it->second;
    std::unique_ptr<GroupBase> group = makeGroup(matcher);
    GroupBase& g = *group;
    for (Entity* e : m_entities) g.handleEntitySilently(*e);
    for (int index : matcher.indices()) m_groupsForIndex[static_cast<std::size_t>(index)].push_back(&g);
    g.setShared(&m_shared);
    m_groups.emplace(matcher, std::move(group));
    return g;
}

EntityIndexBase& ContextBase::addEntityIndex(std::unique_ptr<EntityIndexBase> index) {
    for (const auto& existing : m_indices)
        if (existing->name() == index->name())
            throw EcsError("Context '" + m_name + "' already has an entity index named '" + index->name() + "'");
    m_indices.push_back(std::move(index));
    return *m_indices.back();
}

EntityIndexBase& ContextBase::getEntityIndex(std::string_view name) const {
    for (const auto& index : m_indices)
        if (index->name() == name) return *index;
    throw EcsError("Context '" + m_name + "' has no entity index named '" + std::string(name) + "'");
}

void ContextBase::componentAdded(Entity& e, int index, const void* component) {
    auto& groups = m_groupsForIndex[static_cast<std::size_t>(index)];
    // Indexing with a fresh size() on each pass tolerates the list growing, and reallocating, if a
    // handler creates a group on the same index.
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->handleEntity(e, index, component);
}

void ContextBase::componentRemoved(Entity& e, int index, const void* component) {
    auto& groups = m_groupsForIndex[static_cast<std::size_t>(index)];
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i]->handleEntity(e, index, component);
}

// Collectors are stored flat: those of index i span collectorsAt[i] up to collectorsAt[i + 1].
// With two collectors on index 0, none on index 1, and one beside a plain observer on index 2, the
// offsets are 0, 2, 2, 2, because the last collector is trimmed off again.
void ContextBase::findWatchedGroups() {
    m_watchedGroupsForIndex.assign(m_groupsForIndex.size(), {});
    ComponentMask announced;
    ComponentMask collectedOnly;
    std::vector<ReplacementCollector>& collectors = m_shared.replacementCollectors;
    collectors.clear();
    for (std::size_t i = 0; i < m_groupsForIndex.size(); ++i) {
        m_shared.collectorsAt[i] = static_cast<std::uint32_t>(collectors.size());
        bool onlyCollectors = true;
        for (GroupBase* g : m_groupsForIndex[i])
            if (g->hasObservers()) {
                m_watchedGroupsForIndex[i].push_back(g);
                announced.set(static_cast<int>(i));
                onlyCollectors = onlyCollectors && g->heardOnlyByCollectors();
                g->forEachCollector([&](CollectorBase& c) { collectors.push_back({g, &c}); });
            }
        if (!announced.test(static_cast<int>(i))) continue;
        if (onlyCollectors)
            collectedOnly.set(static_cast<int>(i));
        else
            collectors.resize(m_shared.collectorsAt[i]); // heard the long way: the list is not walked
    }
    // The closing offset gives the last index an end to its span.
    m_shared.collectorsAt[m_groupsForIndex.size()] = static_cast<std::uint32_t>(collectors.size());
    m_shared.announced = announced;
    m_shared.collectedOnly = collectedOnly;
    m_watchedEpoch = m_shared.observerEpoch;
}

void ContextBase::componentReplaced(Entity& e, int index, const void* previous, const void* current) {
    // A replacement never changes membership, so only watched groups hear of it. Observers added while it is
    // being announced hear the next one, as with every group event.
    if (m_replacing > 0) { // nested: leave the cache alone, it is being walked
        for (GroupBase* g : m_groupsForIndex[static_cast<std::size_t>(index)])
            if (g->hasObservers()) g->updateEntity(e, index, previous, current);
        return;
    }
    const std::vector<GroupBase*>& groups = watchedGroupsFor(index);
    ++m_replacing;
    try {
        for (std::size_t i = 0, n = groups.size(); i < n; ++i) groups[i]->updateEntity(e, index, previous, current);
    } catch (...) {
        // Without this, a throwing observer would leave the depth above zero and every later
        // replacement would take the nested path.
        --m_replacing;
        throw;
    }
    --m_replacing;
}

} // namespace engine::ecs
