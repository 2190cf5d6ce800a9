#pragma once
// Builds application patterns through the project container; every call makes a new, initialised pattern.
#include "engine/di/container.h"

#include <memory>

namespace game {

class ApplicationPatternFactory {
public:
    /// `container` is the project container; it must outlive the factory.
    explicit ApplicationPatternFactory(engine::di::Container& container) : _container(container) {}

    /// A new TPattern with its constructor arguments (TPattern::Inject) resolved from the project container,
    /// after its initialize(). The container does not keep it.
    template <class TPattern> std::shared_ptr<TPattern> CreatePattern() {
        auto pattern = _container.instantiate<TPattern>();
        pattern->initialize();
        return pattern;
    }

private:
    engine::di::Container& _container;
};

} // namespace game
