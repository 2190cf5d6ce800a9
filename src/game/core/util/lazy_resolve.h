#pragma once
// A project-wide handle to a service that lives in a scene: each scene's installer points it at its container,
// and every read resolves the service anew from that container (nothing is cached).
#include "engine/di/container.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace game {

template <class T> class LazyResolve {
public:
    /// Points the handle at `container`; replaces what an earlier call stored. The container must outlive its use.
    void With(engine::di::Container& container) {
        m_resolve = [&container, alive = container.lifetime()] {
            if (alive.expired())
                throw std::logic_error(std::string("LazyResolve<") + typeid(T).name() + ">: its scene is gone");
            return container.resolve<T>();
        };
    }
    /// Points the handle at a fixed instance (tests and tools without a container).
    void WithInstance(std::shared_ptr<T> instance) {
        m_resolve = [instance] { return instance; };
    }
    /// Resolves the service from the container given last; error when the handle was never pointed anywhere.
    [[nodiscard]] std::shared_ptr<T> Value() const {
        if (!m_resolve)
            throw std::logic_error(std::string("LazyResolve<") + typeid(T).name() + "> read before With()");
        return m_resolve();
    }
    [[nodiscard]] bool isBound() const { return static_cast<bool>(m_resolve); }

private:
    std::function<std::shared_ptr<T>()> m_resolve;
};

} // namespace game
