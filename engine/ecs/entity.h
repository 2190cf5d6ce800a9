#pragma once
// The entity base: a pooled object with a stable address whose components live in its context's stores,
// indexed by the entity's slot. Typed entity classes (generated) derive from it and add named members.
#include "engine/ecs/component_mask.h"
#include "engine/ecs/errors.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::ecs {

class ContextBase;
class CollectorBase;
class Entity;
class GroupBase;

/// Receives one entity's component events (views listen to their entity this way).
class IEntityListener {
public:
    virtual ~IEntityListener() = default;
    virtual void onComponentAdded(Entity&, int /*index*/, const void* /*component*/) {}
    virtual void onComponentRemoved(Entity&, int /*index*/, const void* /*component*/) {}
    virtual void onComponentReplaced(Entity&, int /*index*/, const void* /*previous*/, const void* /*current*/) {}
};

/// Type-erased storage of one component type, indexed by entity slot.
class ComponentStoreBase {
public:
    virtual ~ComponentStoreBase() = default;
    /// Drops what the slot holds (its value goes back to the default), after the removal was announced.
    virtual void clear(std::uint32_t slot) = 0;
    [[nodiscard]] virtual const void* ptr(std::uint32_t slot) const = 0;
    /// Where the store keeps its values' address current for entities to read (set once by the context).
    void publishDataTo(void** where) {
        m_published = where;
        publish();
    }

protected:
    virtual void publish() = 0;
    void** m_published = nullptr;
};

/// Values of component type T, one per entity slot; grows on demand and never shrinks.
template <class T> class ComponentStore final : public ComponentStoreBase {
public:
    T& at(std::uint32_t slot) { return m_data[slot]; }
    /// Raw values by slot, for tight loops over a group's slots (valid until a component of this type is added).
    T* data() { return m_data.data(); }
    const T& at(std::uint32_t slot) const { return m_data[slot]; }
    void ensure(std::uint32_t slot) {
        if (slot < m_data.size()) return;
        m_data.resize(std::max<std::size_t>(slot + 1, m_data.size() * 2));
        publish();
    }
    void clear(std::uint32_t slot) override { m_data[slot] = T{}; }
    [[nodiscard]] const void* ptr(std::uint32_t slot) const override { return &m_data[slot]; }

protected:
    void publish() override {
        if (m_published) *m_published = m_data.data();
    }

private:
    std::vector<T> m_data;
};

/// A collector that gathers an entity whose component is replaced while the entity is a member of `group`.
struct ReplacementCollector {
    const GroupBase* group;
    CollectorBase* collector;
};

/// What the entities of one context share: the context, its stores and their values' addresses by component
/// index (one load from an entity to its component), and which components someone may hear being replaced.
struct EntityShared {
    ContextBase* context = nullptr;
    /// Components whose replacement a watched group or a collector may hear. Every change of an observer list
    /// sets all bits; the context narrows the mask again on the next replacement it announces.
    ComponentMask announced;
    /// Of those, the components whose replacement only collectors hear (through the groups they watch): nobody
    /// needs the old value. Empty until the context has narrowed `announced` again.
    ComponentMask collectedOnly;
    std::uint64_t observerEpoch = 1;
    std::array<ComponentStoreBase*, kMaxComponents> stores{};
    std::array<void*, kMaxComponents> data{};
    /// For each component in collectedOnly: its (group, collector) pairs, from collectorsAt[index] up to
    /// collectorsAt[index + 1], in the order groups and their observers would hear the replacement (so the pairs
    /// of one group stand together).
    std::vector<ReplacementCollector> replacementCollectors;
    std::array<std::uint32_t, kMaxComponents + 1> collectorsAt{};

    void observersChanged() {
        ++observerEpoch;
        announced.setAll();
        collectedOnly = ComponentMask{};
    }
};

/// Entities live in chunks of kEntityChunkBytes aligned to that size, behind this header, one after the other
/// with consecutive slots. So an entity finds its slot and its context's stores from its own address: reading a
/// component does not read the entity itself.
struct EntityChunkHeader {
    EntityShared* shared;
    std::uint32_t firstSlot;
};
inline constexpr std::size_t kEntityChunkBytes = std::size_t{1} << 16;
inline constexpr std::size_t kEntityChunkHeaderBytes = 64;

class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    ~Entity() = default; // typed storage owns entities by their own class; nothing deletes through a base pointer

    /// Unique for the context's lifetime (until reset); grows with every created entity.
    [[nodiscard]] int creationIndex() const { return m_creationIndex; }
    /// False once destroyed; a destroyed entity may still be retained, and is reused after its last release.
    [[nodiscard]] bool isEnabled() const { return m_contextPosition != kNotLive; }
    /// Storage slot; stays with the object through reuse.
    [[nodiscard]] std::uint32_t slot() const { return m_slot; }
    [[nodiscard]] ContextBase& contextBase() const { return *m_shared->context; }

    [[nodiscard]] bool hasComponent(int index) const { return m_mask.test(index); }
    [[nodiscard]] const ComponentMask& componentMask() const { return m_mask; }
    [[nodiscard]] int componentCount() const { return m_mask.count(); }

    /// The live component object at `index` (T must be the type registered there).
    template <class T> T& get(int index);
    template <class T> const T& get(int index) const { return const_cast<Entity*>(this)->get<T>(index); }
    /// Adds a value component; error when the entity already holds it.
    template <class T> void add(int index, T&& value);
    /// Replaces (or adds) a value component; groups see the replacement as an update.
    template <class T> void replace(int index, T&& value);
    /// Adds or removes a flag component.
    void setFlag(int index, bool value);
    /// Removes the component at `index`; error when absent.
    void remove(int index);
    void removeAllComponents();
    /// Removes every component and gives the entity back to its context; error on a destroyed entity.
    void destroy();

    void retain(const void* /*owner*/) { ++m_retainCount; }
    void release(const void* owner) {
        if (m_retainCount > 1)
            --m_retainCount;
        else
            releaseLast(owner);
    }
    [[nodiscard]] int retainCount() const { return m_retainCount; }

    void addListener(IEntityListener* listener);
    void removeListener(IEntityListener* listener);

private:
    friend class ContextBase;
    [[noreturn]] void fail(const char* what, int index) const;
    void requireEnabled(const char* what, int index) const {
        if (!isEnabled()) fail(what, index);
    }
    void releaseLast(const void* owner);
    template <class T> ComponentStore<T>& store(int index) const;
    void announceAdded(int index, const void* component);
    void announceRemoved(int index, const void* component);
    void tellGroupsReplaced(int index, const void* previous, const void* current);
    /// Hands this entity to the collectors that hear a replacement of `index` (a component in collectedOnly).
    void tellCollectorsReplaced(int index);
    void tellListenersReplaced(int index, const void* previous, const void* current);

    static constexpr std::uint32_t kNotLive = ~std::uint32_t{0};

    // What component reads need comes first.
    EntityShared* m_shared = nullptr;
    std::uint32_t m_slot = 0;
    int m_creationIndex = 0;
    ComponentMask m_mask;
    std::uint32_t m_contextPosition = kNotLive; // in the context's live list; kNotLive once destroyed
    int m_retainCount = 0;
    std::unique_ptr<std::vector<IEntityListener*>> m_listeners; // rare: only views listen
};

template <class T> ComponentStore<T>& Entity::store(int index) const {
    return *static_cast<ComponentStore<T>*>(m_shared->stores[static_cast<std::size_t>(index)]);
}

template <class T> T& Entity::get(int index) {
#if ENGINE_ECS_READ_CHECKS
    requireEnabled("read", index);
    if (!m_mask.test(index)) fail("read missing", index);
#endif
    const auto address = reinterpret_cast<std::uintptr_t>(this);
    const std::uintptr_t chunk = address & ~std::uintptr_t{kEntityChunkBytes - 1};
    const auto* header = reinterpret_cast<const EntityChunkHeader*>(chunk);
    const auto slot = header->firstSlot +
                      static_cast<std::uint32_t>((address - chunk - kEntityChunkHeaderBytes) / sizeof(Entity));
    return static_cast<T*>(header->shared->data[static_cast<std::size_t>(index)])[slot];
}

template <class T> void Entity::add(int index, T&& value) {
    requireEnabled("add", index);
    if (m_mask.test(index)) fail("add twice", index);
    auto& s = store<std::remove_cvref_t<T>>(index);
    s.ensure(m_slot);
    s.at(m_slot) = std::forward<T>(value);
    m_mask.set(index);
    announceAdded(index, &s.at(m_slot));
}

template <class T> void Entity::replace(int index, T&& value) {
    requireEnabled("replace", index);
    if (!m_mask.test(index)) {
        add(index, std::forward<T>(value));
        return;
    }
    auto& s = store<std::remove_cvref_t<T>>(index);
    if (!m_listeners) {
        if (!m_shared->announced.test(index)) { // nobody listens: no copy of the old value, no dispatch
            s.at(m_slot) = std::forward<T>(value);
            return;
        }
        if (m_shared->collectedOnly.test(index)) { // only collectors hear it: no copy of the old value either
            s.at(m_slot) = std::forward<T>(value);
            tellCollectorsReplaced(index);
            return;
        }
    }
    std::remove_cvref_t<T> previous = std::move(s.at(m_slot));
    s.at(m_slot) = std::forward<T>(value);
    const void* current = &s.at(m_slot);
    if (m_shared->announced.test(index)) tellGroupsReplaced(index, &previous, current);
    if (m_listeners) tellListenersReplaced(index, &previous, current);
}

} // namespace engine::ecs
