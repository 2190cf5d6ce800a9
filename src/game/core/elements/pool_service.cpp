/*
 * Keeps one queue of raw view pointers per key, while the node tree holds the views themselves. A
 * put hides the view, moves it below the pool node and queues it; a take pops the front entry and
 * moves it below the caller's node, leaving it to the caller to show it. The m_pooled flag changes
 * together with queue membership, so a view waits in one queue at most, whatever key a second put
 * names.
 */
#include "game/core/elements/pool_service.h"

#include "engine/core/node.h"
#include "game/core/elements/base_element_view.h"

#include <utility>

namespace game {
namespace {

// Moves `node` under `parent`, keeping its local transform. A node without a parent stays where it is.
void reparent(engine::core::Node& node, engine::core::Node& parent) {
    if (node.parent() == &parent || node.parent() == nullptr)
        return;
    parent.addChild(node.detach());
}

template <class E> std::string keyOf(E value) {
    const std::string_view name = toString(value);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(value)) : std::string(name);
}

} // namespace

PoolService::PoolService() : m_ownRoot(std::make_unique<engine::core::Node>("Pool")), m_poolTransform(m_ownRoot.get()) {}

PoolService::PoolService(engine::core::Node& poolTransform) : m_poolTransform(&poolTransform) {}

PoolService::~PoolService() = default;

std::string PoolService::KeyOf(ElementType type) { return keyOf(type); }
std::string PoolService::KeyOf(BoosterType type) { return keyOf(type); }

void PoolService::PutIntoPool(std::string_view key, BaseElementView* view) {
    if (!view || view->m_pooled)
        return;
    // The lookup works on the string_view itself; a std::string is built only for a key seen for
    // the first time.
    auto it = m_baseElementViews.find(key);
    if (it == m_baseElementViews.end())
        it = m_baseElementViews.emplace(std::string(key), std::deque<BaseElementView*>{}).first;
    view->Hide();
    reparent(*view, *m_poolTransform);
    view->m_pooled = true;
    it->second.push_back(view);
}

bool PoolService::TryGetFromPool(std::string_view key, engine::core::Node& valueSpawnPoint, BaseElementView*& view) {
    view = nullptr;
    const auto it = m_baseElementViews.find(key);
    // A drained queue stays in the map, so a known key can still have nothing to give.
    if (it == m_baseElementViews.end() || it->second.empty())
        return false;
    view = it->second.front();
    it->second.pop_front();
    view->m_pooled = false;
    reparent(*view, valueSpawnPoint);
    return true;
}

std::size_t PoolService::PooledCount(std::string_view key) const {
    const auto it = m_baseElementViews.find(key);
    return it == m_baseElementViews.end() ? 0 : it->second.size();
}

} // namespace game
