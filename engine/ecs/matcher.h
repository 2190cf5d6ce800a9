#pragma once
// Matchers select entities by the components they hold: all of, any of and none of a set of indices.
#include "engine/ecs/component_mask.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace engine::ecs {

enum class GroupEvent { Added, Removed, AddedOrRemoved };
struct TriggerOnEvent;

class Matcher {
public:
    Matcher() = default;

    /// Entities holding every one of the indices.
    static Matcher AllOf(std::initializer_list<int> indices);
    /// Entities holding every index of every given matcher (their all-of and any-of sets are merged).
    static Matcher AllOf(std::initializer_list<Matcher> matchers);
    /// Entities holding at least one of the indices.
    static Matcher AnyOf(std::initializer_list<int> indices);
    static Matcher AnyOf(std::initializer_list<Matcher> matchers);

    /// Further conditions on a copy of this matcher.
    [[nodiscard]] Matcher anyOf(std::initializer_list<int> indices) const;
    [[nodiscard]] Matcher anyOf(std::initializer_list<Matcher> matchers) const;
    [[nodiscard]] Matcher noneOf(std::initializer_list<int> indices) const;
    [[nodiscard]] Matcher noneOf(std::initializer_list<Matcher> matchers) const;

    [[nodiscard]] bool matches(const ComponentMask& mask) const {
        return mask.containsAll(m_all) && (m_any.none() || mask.intersects(m_any)) && !mask.intersects(m_none);
    }

    /// Every index the matcher looks at, ascending.
    [[nodiscard]] const std::vector<int>& indices() const { return m_indices; }
    [[nodiscard]] const ComponentMask& allOfMask() const { return m_all; }
    [[nodiscard]] const ComponentMask& anyOfMask() const { return m_any; }
    [[nodiscard]] const ComponentMask& noneOfMask() const { return m_none; }

    /// Names used only when the matcher is printed.
    void setComponentNames(const char* const* names) { m_names = names; }
    [[nodiscard]] std::string toString() const;

    /// Triggers for collectors: an entity entering (or being updated in), leaving, or doing either in the group.
    [[nodiscard]] TriggerOnEvent added() const;
    [[nodiscard]] TriggerOnEvent removed() const;
    [[nodiscard]] TriggerOnEvent addedOrRemoved() const;

    bool operator==(const Matcher& o) const { return m_all == o.m_all && m_any == o.m_any && m_none == o.m_none; }
    [[nodiscard]] std::size_t hash() const { return m_all.hash() * 31 ^ m_any.hash() * 17 ^ m_none.hash(); }

private:
    void rebuildIndices();
    static ComponentMask maskOf(std::initializer_list<int> indices);

    ComponentMask m_all, m_any, m_none;
    std::vector<int> m_indices;
    const char* const* m_names = nullptr;
};

/// A collector's trigger: the group of `matcher` and which of its events collect an entity.
struct TriggerOnEvent {
    Matcher matcher;
    GroupEvent event = GroupEvent::Added;
};

inline TriggerOnEvent Matcher::added() const { return {*this, GroupEvent::Added}; }
inline TriggerOnEvent Matcher::removed() const { return {*this, GroupEvent::Removed}; }
inline TriggerOnEvent Matcher::addedOrRemoved() const { return {*this, GroupEvent::AddedOrRemoved}; }

struct MatcherHash {
    std::size_t operator()(const Matcher& m) const { return m.hash(); }
};

} // namespace engine::ecs
