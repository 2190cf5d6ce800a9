#pragma once
// Entity indices file the entities of a group under a key taken from one of their components.
#include "engine/ecs/group.h"

#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine::ecs {

class EntityIndexBase : public IGroupObserver {
public:
    explicit EntityIndexBase(std::string name) : m_name(std::move(name)) {}
    [[nodiscard]] const std::string& name() const { return m_name; }

private:
    std::string m_name;
};

namespace detail {
template <class K> std::string keyText(const K& key) {
    if constexpr (std::is_enum_v<K>) {
        return std::to_string(static_cast<long long>(key));
    } else if constexpr (std::is_arithmetic_v<K>) {
        return std::to_string(key);
    } else if constexpr (std::is_convertible_v<K, std::string>) {
        return "'" + std::string(key) + "'";
    } else {
        return "<key>";
    }
}
} // namespace detail

/// Shared plumbing of both index kinds: watches one group and reads keys from the component it is handed, so a
/// replaced component is filed away under its old value and in under its new one.
template <class TEntity, class TKey> class EntityIndexOn : public EntityIndexBase {
public:
    using KeyFn = std::function<TKey(const TEntity&, const void* component)>;

    EntityIndexOn(std::string name, Group<TEntity>& group, KeyFn key)
        : EntityIndexBase(std::move(name)), m_group(group), m_key(std::move(key)) {}
    ~EntityIndexOn() override { m_group.removeObserver(this); }

    [[nodiscard]] unsigned eventsHeard(const GroupBase&) const override { return kHearsAdded | kHearsRemoved; }
    void onEntityAdded(GroupBase&, Entity& e, int, const void* component) override {
        auto& t = static_cast<TEntity&>(e);
        file(t, m_key(t, component));
    }
    void onEntityRemoved(GroupBase&, Entity& e, int, const void* component) override {
        auto& t = static_cast<TEntity&>(e);
        unfile(t, m_key(t, component));
    }

protected:
    /// Files the group's present members and starts watching it.
    void activate(int keyComponent) {
        for (TEntity* e : m_group) file(*e, m_key(*e, e->contextBase().componentPointer(*e, keyComponent)));
        m_group.addObserver(this);
    }
    virtual void file(TEntity& e, const TKey& key) = 0;
    virtual void unfile(TEntity& e, const TKey& key) = 0;

private:
    Group<TEntity>& m_group;
    KeyFn m_key;
};

/// At most one entity per key; a second entity under a held key is an error naming the index and the key.
template <class TEntity, class TKey> class PrimaryEntityIndex final : public EntityIndexOn<TEntity, TKey> {
public:
    PrimaryEntityIndex(std::string name, Group<TEntity>& group, int keyComponent,
                       typename EntityIndexOn<TEntity, TKey>::KeyFn key)
        : EntityIndexOn<TEntity, TKey>(std::move(name), group, std::move(key)) {
        this->activate(keyComponent);
    }

    /// The entity filed under `key`, or nullptr.
    [[nodiscard]] TEntity* getEntity(const TKey& key) const {
        auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : it->second;
    }
    [[nodiscard]] std::size_t size() const { return m_map.size(); }

protected:
    void file(TEntity& e, const TKey& key) override {
        auto [it, inserted] = m_map.emplace(key, &e);
        if (!inserted && it->second != &e)
            throw EcsError("Entity index '" + this->name() + "' already has an entity with key " +
                           detail::keyText(key));
    }
    void unfile(TEntity& e, const TKey& key) override {
        auto it = m_map.find(key);
        if (it != m_map.end() && it->second == &e) m_map.erase(it);
    }

private:
    std::unordered_map<TKey, TEntity*> m_map;
};

/// Any number of entities per key, kept in filing order.
template <class TEntity, class TKey> class EntityIndex final : public EntityIndexOn<TEntity, TKey> {
public:
    EntityIndex(std::string name, Group<TEntity>& group, int keyComponent,
                typename EntityIndexOn<TEntity, TKey>::KeyFn key)
        : EntityIndexOn<TEntity, TKey>(std::move(name), group, std::move(key)) {
        this->activate(keyComponent);
    }

    /// The entities filed under `key` (empty when none); valid until the next change of the index.
    [[nodiscard]] const std::vector<TEntity*>& getEntities(const TKey& key) const {
        static const std::vector<TEntity*> kEmpty;
        auto it = m_map.find(key);
        return it == m_map.end() ? kEmpty : it->second;
    }

protected:
    void file(TEntity& e, const TKey& key) override { m_map[key].push_back(&e); }
    void unfile(TEntity& e, const TKey& key) override {
        auto it = m_map.find(key);
        if (it == m_map.end()) return;
        auto& v = it->second;
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (v[i] == &e) {
                v.erase(v.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        if (v.empty()) m_map.erase(it);
    }

private:
    std::unordered_map<TKey, std::vector<TEntity*>> m_map;
};

} // namespace engine::ecs
