#pragma once
// Ordered list of subscriber nodes shared by Subject and FrameStreams. It may be changed while it is walked:
// nodes added during a walk are not visited by it, removed nodes are skipped at once and freed after the
// outermost walk ends. Walking and removing allocate nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine::rx::detail {

template <class Node> class SubscriberList {
public:
    using Id = std::uint64_t;

    /// One subscriber; heap-allocated so it stays put while the vector grows during a walk.
    struct Entry {
        Id id;
        bool alive;
        Node node;
    };

    SubscriberList() = default;
    SubscriberList(const SubscriberList&) = delete;
    SubscriberList& operator=(const SubscriberList&) = delete;

    /// Appends `node` and returns its id (ids only grow, so the vector stays sorted by id).
    Id add(Node node) {
        const Id id = nextId_++;
        entries_.push_back(std::make_unique<Entry>(Entry{id, true, std::move(node)}));
        ++alive_;
        return id;
    }

    /// Removes the node `id`; false if it was already gone.
    bool remove(Id id) {
        auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                                   [](const std::unique_ptr<Entry>& e, Id key) { return e->id < key; });
        if (it == entries_.end() || (*it)->id != id || !(*it)->alive)
            return false;
        (*it)->alive = false;
        --alive_;
        if (walking_ > 0) {
            dirty_ = true;
        } else {
            // Unlink before destroying: the node's destructor may call back into this list.
            auto dead = std::move(*it);
            entries_.erase(it);
        }
        return true;
    }

    /// Removes every node.
    void clear() {
        alive_ = 0;
        if (walking_ > 0) {
            for (auto& e : entries_)
                e->alive = false;
            dirty_ = true;
        } else {
            auto dead = std::exchange(entries_, {});
        }
    }

    /// Calls `f(entry)` for each live node that existed when the walk began, in subscription order.
    template <class F> void forEach(F&& f) {
        ++walking_;
        WalkGuard guard{*this};
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = *entries_[i];
            if (e.alive)
                f(e);
        }
    }

    /// Number of live nodes.
    [[nodiscard]] std::size_t size() const noexcept { return alive_; }

private:
    struct WalkGuard {
        SubscriberList& list;
        ~WalkGuard() {
            if (--list.walking_ == 0 && list.dirty_)
                list.compact();
        }
    };

    void compact() {
        dirty_ = false;
        // Move the dead to the graveyard (its capacity is reused), then free them one by one once the live
        // list is consistent again.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < entries_.size(); ++i) {
            if (!entries_[i]->alive) {
                graveyard_.push_back(std::move(entries_[i]));
            } else if (i != kept) {
                entries_[kept++] = std::move(entries_[i]);
            } else {
                ++kept;
            }
        }
        entries_.resize(kept);
        while (!graveyard_.empty()) {
            auto dead = std::move(graveyard_.back());
            graveyard_.pop_back();
        }
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<std::unique_ptr<Entry>> graveyard_;
    Id nextId_ = 1;
    std::size_t alive_ = 0;
    int walking_ = 0;
    bool dirty_ = false;
};

} // namespace engine::rx::detail
