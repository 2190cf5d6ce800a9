#pragma once
// Lifecycle hooks a bound class can implement; the container calls them in bind order.

namespace engine::di {

/// Called once by Container::start() after every non-lazy and initializable binding has been created.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void initialize() = 0;
};

/// Called by Container::tick() on every created single instance, once per call.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void tick() = 0;
};

/// Called once by Container::dispose() (or the container's destructor) before instances are dropped.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void dispose() = 0;
};

} // namespace engine::di
