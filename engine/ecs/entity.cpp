/*
 * Carries a component change from the entity to everyone who hears it: the context comes first,
 * then the entity's own listeners. The mask bit is switched before the announcement, while a
 * removed value stays in its store until the announcement is over. Replacements are stored by the
 * header's templates, which then call one or more of the tell methods here. Destroying strips the
 * components and hands the entity to its context, and the last release hands it over a second
 * time.
 */
#include "engine/ecs/entity.h"

#include "engine/ecs/context_base.h"
#include "engine/ecs/group.h"

#include <algorithm>
#include <string>

namespace engine::ecs {

namespace {
// Flags have no store, so one static object gives their events a non-null component address.
struct FlagInstance {};
const FlagInstance kFlag{};
} // namespace

// The text in what also picks the message. A destroyed entity is reported first, whatever was
// tried; then "add twice" and "read missing" have their own wording, and everything else ends at
// the removal message. Without shared state, the index is printed as a number and the context as
// "?".
void Entity::fail(const char* what, int index) const {
    const ContextBase* context = m_shared ? m_shared->context : nullptr;
    const std::string component = context ? context->componentName(index) : std::to_string(index);
    const std::string where = " entity " + std::to_string(m_creationIndex) + " of context '" +
                              (context ? context->name() : std::string("?")) + "'";
    const std::string w = what;
    if (!isEnabled())
        throw EcsError("Cannot " + w + " component '" + component + "' on" + where + ": the entity was destroyed");
    if (w == "add twice")
        throw EcsError("Cannot add component '" + component + "' to" + where + ": it already has it");
    if (w == "read missing")
        throw EcsError("Cannot read component '" + component + "' of" + where + ": it does not have it");
    throw EcsError("Cannot remove component '" + component + "' from" + where + ": it does not have it");
}

void Entity::setFlag(int index, bool value) {
    requireEnabled(value ? "add" : "remove", index);
    // Setting a flag to the state it already has announces nothing, and it keeps remove() from
    // throwing on an absent flag.
    if (m_mask.test(index) == value) return;
    if (value) {
        m_mask.set(index);
        announceAdded(index, &kFlag);
    } else {
        remove(index);
    }
}

void Entity::remove(int index) {
    requireEnabled("remove", index);
    if (!m_mask.test(index)) fail("remove", index);
    // Groups match against the mask, so the bit must be clear before the announcement for them to
    // see the entity leave.
    m_mask.reset(index);
    ComponentStoreBase* s = m_shared->stores[static_cast<std::size_t>(index)];
    announceRemoved(index, s ? s->ptr(m_slot) : &kFlag);
    // A listener may have added the component again; only drop the value when it is really gone.
    if (s && !m_mask.test(index)) s->clear(m_slot);
}

void Entity::removeAllComponents() {
    // Walks a copy because remove() edits m_mask. The test skips components that a listener has
    // removed in the meantime, for which remove() would throw.
    const ComponentMask mask = m_mask;
    mask.forEach([this](int index) {
        if (m_mask.test(index)) remove(index);
    });
}

void Entity::destroy() {
    if (!isEnabled()) throw EcsError("Cannot destroy entity " + std::to_string(m_creationIndex) + " of context '" +
                                     m_shared->context->name() + "': it was already destroyed");
    // Must run while the entity is still enabled, since remove() throws on a destroyed one, and
    // before the listeners are dropped, so that they hear the removals.
    removeAllComponents();
    m_listeners.reset();
    m_shared->context->entityDestroyed(*this);
}

// release() handles counts above 1 inline, so it comes here with 1 or less: 1 drops to 0 and the
// context takes the entity back, while 0 throws and leaves the count as it was.
void Entity::releaseLast(const void*) {
    if (m_retainCount <= 0)
        throw EcsError("Entity " + std::to_string(m_creationIndex) + " released more often than retained");
    if (--m_retainCount == 0) m_shared->context->entityReleased(*this);
}

void Entity::addListener(IEntityListener* listener) {
    if (!m_listeners) m_listeners = std::make_unique<std::vector<IEntityListener*>>();
    std::erase(*m_listeners, nullptr);
    m_listeners->push_back(listener);
}

void Entity::removeListener(IEntityListener* listener) {
    if (!m_listeners) return;
    auto it = std::find(m_listeners->begin(), m_listeners->end(), listener);
    if (it != m_listeners->end()) *it = nullptr; // compacted later; safe while listeners are being called
}

void Entity::announceAdded(int index, const void* component) {
    m_shared->context->componentAdded(*this, index, component);
    if (!m_listeners) return;
    // Walks by index and reads the size each round, because a listener may add another and
    // reallocate the vector.
    for (std::size_t i = 0; i < m_listeners->size(); ++i)
        if (IEntityListener* l = (*m_listeners)[i]) l->onComponentAdded(*this, index, component);
}

void Entity::announceRemoved(int index, const void* component) {
    m_shared->context->componentRemoved(*this, index, component);
    if (!m_listeners) return;
    for (std::size_t i = 0; i < m_listeners->size(); ++i)
        if (IEntityListener* l = (*m_listeners)[i]) l->onComponentRemoved(*this, index, component);
}

// The header's replace() passes its local copy as previous, so that pointer is good only during
// this call.
void Entity::tellGroupsReplaced(int index, const void* previous, const void* current) {
    m_shared->context->componentReplaced(*this, index, previous, current);
}

void Entity::tellCollectorsReplaced(int index) {
    const EntityShared& shared = *m_shared;
    const ReplacementCollector* hearers = shared.replacementCollectors.data();
    const auto i = static_cast<std::size_t>(index);
    // A group's collectors stand together: one membership test serves them all (dozens may watch one group).
    const GroupBase* group = nullptr;
    bool member = false;
    // With collectorsAt[i] = 4 and collectorsAt[i + 1] = 7, pairs 4, 5 and 6 are visited; equal
    // bounds mean no collector. If their groups are G, G, H, membership is tested twice, not three
    // times.
    for (std::uint32_t k = shared.collectorsAt[i], end = shared.collectorsAt[i + 1]; k < end; ++k) {
        if (hearers[k].group != group) {
            group = hearers[k].group;
            member = group->contains(*this);
        }
        if (member) hearers[k].collector->collect(*this);
    }
}

// Needs m_listeners to be set; replace() checks that before calling.
void Entity::tellListenersReplaced(int index, const void* previous, const void* current) {
    for (std::size_t i = 0; i < m_listeners->size(); ++i)
        if (IEntityListener* l = (*m_listeners)[i]) l->onComponentReplaced(*this, index, previous, current);
}

} // namespace engine::ecs
