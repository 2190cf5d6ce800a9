/*
 * A source, its tokens and its registrations work on one state, held strongly by sources and
 * tokens and weakly by registrations and by the links between sources. Cancelling sets a one-way
 * flag, then runs the callbacks synchronously in id order. A linked source registers callbacks on
 * its parents and keeps the registrations, so that it can withdraw them when it is cancelled,
 * replaced or destroyed.
 */
#include "engine/tasks/cancellation.h"

#include <algorithm>
#include <utility>

namespace engine::tasks {
namespace detail {

struct CancellationState {
    struct Callback {
        std::uint64_t id;
        std::function<void()> fn;
    };

    bool canceled = false;
    std::uint64_t nextId = 1;
    std::vector<Callback> callbacks;               // sorted by id
    std::vector<CancellationRegistration> parents; // links of a linked source

    // Both lists are moved out before use, so code run from here that registers or unregisters
    // cannot disturb the loops. The flag goes up first: a nested cancel() returns at once, and a
    // callback registered meanwhile runs immediately.
    void cancel() {
        if (canceled)
            return;
        canceled = true;
        auto parentLinks = std::exchange(parents, {});
        for (auto& link : parentLinks)
            link.unregister();
        auto pending = std::exchange(callbacks, {});
        for (auto& cb : pending) {
            if (cb.fn)
                cb.fn();
        }
    }
};

} // namespace detail

void CancellationRegistration::unregister() {
    auto state = std::exchange(state_, {}).lock();
    if (!state)
        return;
    auto& cbs = state->callbacks;
    auto it =
        std::lower_bound(cbs.begin(), cbs.end(), id_, [](const auto& cb, std::uint64_t id) { return cb.id < id; });
    if (it != cbs.end() && it->id == id_)
        cbs.erase(it);
}

bool CancellationToken::isCancellationRequested() const noexcept {
    return state_ && state_->canceled;
}

void CancellationToken::throwIfCancellationRequested() const {
    if (isCancellationRequested())
        throw OperationCanceledException();
}

CancellationRegistration CancellationToken::registerCallback(std::function<void()> callback) const {
    if (!state_ || !callback)
        return {};
    if (state_->canceled) {
        callback();
        return {};
    }
    // Ids only grow and go to the back, which keeps the list sorted for the binary search in
    // unregister().
    const auto id = state_->nextId++;
    state_->callbacks.push_back({id, std::move(callback)});
    return CancellationRegistration(state_, id);
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource CancellationTokenSource::createLinked(const std::vector<CancellationToken>& parents) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source.state_;
    for (const auto& parent : parents) {
        auto link = parent.registerCallback([weak] {
            if (auto s = weak.lock())
                s->cancel();
        });
        // The callback ran inside registerCallback(), and its cancel() already dropped the earlier
        // links; this link is empty.
        if (source.state_->canceled)
            break; // a parent was already cancelled
        source.state_->parents.push_back(std::move(link));
    }
    return source;
}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        unlinkParents();
        state_ = std::move(other.state_);
    }
    return *this;
}

CancellationTokenSource::~CancellationTokenSource() {
    unlinkParents();
}

void CancellationTokenSource::cancel() {
    if (state_) {
        // A callback may destroy this source, so a local copy keeps the state alive until cancel()
        // returns.
        auto keep = state_;
        keep->cancel();
    }
}

bool CancellationTokenSource::isCancellationRequested() const noexcept {
    return state_ && state_->canceled;
}

void CancellationTokenSource::unlinkParents() {
    if (!state_)
        return;
    auto links = std::exchange(state_->parents, {});
    for (auto& link : links)
        link.unregister();
}

} // namespace engine::tasks
