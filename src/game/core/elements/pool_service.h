#pragma once
// Views of removed elements and boosters wait here, hidden, until an element or booster of the same type needs a
// view again. Keys are the names of the ElementType / BoosterType members ("Cat_PIRATE", "HEALTH").
#include "game/components/enums.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine::core {
class Node;
}

namespace game {

class BaseElementView;

/// First-in-first-out queues of hidden views per key, parented under one long-lived node so that they survive
/// scene changes. The pool is never cleared. Putting and taking allocate nothing once a key's queue has grown.
class PoolService {
public:
    /// Pools under its own node (kept for the life of the service).
    PoolService();
    /// Pools under `poolTransform`, which must outlive the service.
    explicit PoolService(engine::core::Node& poolTransform);
    ~PoolService();
    PoolService(const PoolService&) = delete;
    PoolService& operator=(const PoolService&) = delete;

    /// The pool key of a type: its member name, or its decimal value when it has no member.
    static std::string KeyOf(ElementType type);
    static std::string KeyOf(BoosterType type);

    /// Hides `view`, moves it under the pool node (keeping its local transform) and appends it to the queue of
    /// `key`. A null view, or one already in the pool, is ignored. A view without a parent is queued where it is.
    void PutIntoPool(std::string_view key, BaseElementView* view);
    /// Takes the oldest view of `key`, moves it under `valueSpawnPoint` (keeping its local transform, and hidden)
    /// and returns true; false (and `view` null) when the key has no pooled view.
    bool TryGetFromPool(std::string_view key, engine::core::Node& valueSpawnPoint, BaseElementView*& view);

    /// Views waiting under `key`.
    [[nodiscard]] std::size_t PooledCount(std::string_view key) const;
    [[nodiscard]] engine::core::Node& PoolTransform() const { return *m_poolTransform; }

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    std::unique_ptr<engine::core::Node> m_ownRoot;
    engine::core::Node* m_poolTransform;
    std::unordered_map<std::string, std::deque<BaseElementView*>, KeyHash, std::equal_to<>> m_baseElementViews;
};

} // namespace game
