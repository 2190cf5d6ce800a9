/*
 * Builds matchers from component indices or from other matchers, and prints them. Each building
 * method fills the all-of, any-of or none-of mask of a fresh or copied matcher and then calls
 * rebuildIndices, so the cached index list agrees with the masks. The result is returned by value
 * and the source matchers stay unchanged.
 */
#include "engine/ecs/matcher.h"

namespace engine::ecs {

ComponentMask Matcher::maskOf(std::initializer_list<int> indices) {
    ComponentMask m;
    for (int i : indices) m.set(i);
    return m;
}

// Must run after every mask change, because indices() returns this cached list. Going through one
// merged mask lists an index once even if several masks hold it: all-of {1, 3} with none-of {3}
// gives 1, 3.
void Matcher::rebuildIndices() {
    ComponentMask all = m_all;
    all |= m_any;
    all |= m_none;
    m_indices.clear();
    all.forEach([this](int i) { m_indices.push_back(i); });
}

Matcher Matcher::AllOf(std::initializer_list<int> indices) {
    Matcher m;
    m.m_all = maskOf(indices);
    m.rebuildIndices();
    return m;
}

Matcher Matcher::AllOf(std::initializer_list<Matcher> matchers) {
    Matcher m;
    for (const Matcher& o : matchers) {
        m.m_all |= o.m_all;
        // An any-of set turns into a requirement here: AllOf({AnyOf({1, 2}), AllOf({3})}) demands
        // 1, 2 and 3 together.
        m.m_all |= o.m_any;
        // The first matcher that has a name table supplies it for the result.
        if (!m.m_names) m.m_names = o.m_names;
    }
    m.rebuildIndices();
    return m;
}

Matcher Matcher::AnyOf(std::initializer_list<int> indices) {
    Matcher m;
    m.m_any = maskOf(indices);
    m.rebuildIndices();
    return m;
}

Matcher Matcher::AnyOf(std::initializer_list<Matcher> matchers) {
    Matcher m;
    for (const Matcher& o : matchers) {
        m.m_any |= o.m_all;
        m.m_any |= o.m_any;
        if (!m.m_names) m.m_names = o.m_names;
    }
    m.rebuildIndices();
    return m;
}

Matcher Matcher::anyOf(std::initializer_list<int> indices) const {
    Matcher m = *this;
    m.m_any |= maskOf(indices);
    m.rebuildIndices();
    return m;
}

Matcher Matcher::anyOf(std::initializer_list<Matcher> matchers) const {
    Matcher m = *this;
    for (const Matcher& o : matchers) {
        m.m_any |= o.m_all;
        m.m_any |= o.m_any;
    }
    m.rebuildIndices();
    return m;
}

Matcher Matcher::noneOf(std::initializer_list<int> indices) const {
    Matcher m = *this;
    m.m_none |= maskOf(indices);
    m.rebuildIndices();
    return m;
}

Matcher Matcher::noneOf(std::initializer_list<Matcher> matchers) const {
    Matcher m = *this;
    for (const Matcher& o : matchers) {
        m.m_none |= o.m_all;
        // Every index is excluded on its own: noneOf({AllOf({1, 2})}) also rejects an entity that
        // holds only 1.
        m.m_none |= o.m_any;
    }
    m.rebuildIndices();
    return m;
}

std::string Matcher::toString() const {
    auto part = [this](const char* label, const ComponentMask& mask, std::string& out) {
        // Empty masks print nothing, so the dot stands only between printed parts, as in AllOf(1,
        // 2).NoneOf(5).
        if (mask.none()) return;
        if (!out.empty()) out += '.';
        out += label;
        out += '(';
        bool first = true;
        mask.forEach([&](int i) {
            if (!first) out += ", ";
            first = false;
            // The component index is used directly as the position in the name table, so the table
            // must reach the highest index in the masks.
            out += m_names ? std::string(m_names[i]) : std::to_string(i);
        });
        out += ')';
    };
    std::string out;
    part("AllOf", m_all, out);
    part("AnyOf", m_any, out);
    part("NoneOf", m_none, out);
    return out;
}

} // namespace engine::ecs
