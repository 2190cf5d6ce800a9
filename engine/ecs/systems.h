#pragma once
// System kinds and system groups: initialize, execute, cleanup and tear-down steps, and reactive systems that
// run over the entities their collector gathered since their last turn.
#include "engine/ecs/collector.h"

#include <memory>
#include <vector>

namespace engine::ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};
class IInitializeSystem : public virtual ISystem {
public:
    virtual void initialize() = 0;
};
class IExecuteSystem : public virtual ISystem {
public:
    virtual void execute() = 0;
};
class ICleanupSystem : public virtual ISystem {
public:
    virtual void cleanup() = 0;
};
class ITearDownSystem : public virtual ISystem {
public:
    virtual void tearDown() = 0;
};
/// Tells without a call whether a reactive system has anything to do: `*collected` is the number of entities its
/// collector holds. A system group asks for it once, when the system is added.
struct PendingProbe {
    const std::size_t* collected = nullptr;
};

/// An execute system driven by a collector.
class IReactiveSystem : public virtual IExecuteSystem {
public:
    virtual void activate() = 0;
    virtual void deactivate() = 0;
    virtual void clear() = 0;
    /// A probe that stays valid for the system's lifetime; an empty probe means "always run".
    [[nodiscard]] virtual PendingProbe pendingProbe() const { return {}; }
};

/// Subclasses hand their collector to the constructor and implement filter and executeCollected. On its turn the
/// system keeps the collected entities that pass the filter, clears the collector and, if any are left, runs
/// executeCollected once over them; they stay retained until it returns.
template <class TEntity> class ReactiveSystem : public IReactiveSystem {
public:
    void execute() final {
        if (m_collector->count() == 0) return;
        for (TEntity* e : m_collector->collectedEntities()) {
            if (filter(*e)) {
                e->retain(this);
                m_buffer.push_back(e);
            }
        }
        m_collector->clearCollectedEntities();
        if (m_buffer.empty()) return;
        try {
            executeCollected(m_buffer);
        } catch (...) {
            releaseBuffer();
            throw;
        }
        releaseBuffer();
    }
    void activate() override { m_collector->activate(); }
    void deactivate() override { m_collector->deactivate(); }
    void clear() override { m_collector->clearCollectedEntities(); }
    [[nodiscard]] PendingProbe pendingProbe() const override { return {&m_collector->countHeld()}; }
    [[nodiscard]] const Collector<TEntity>& collector() const { return *m_collector; }

protected:
    explicit ReactiveSystem(std::unique_ptr<Collector<TEntity>> collector) : m_collector(std::move(collector)) {}
    virtual bool filter(TEntity& entity) = 0;
    virtual void executeCollected(std::vector<TEntity*>& entities) = 0;

private:
    void releaseBuffer() {
        for (TEntity* e : m_buffer) e->release(this);
        m_buffer.clear();
    }
    std::unique_ptr<Collector<TEntity>> m_collector;
    std::vector<TEntity*> m_buffer;
};

/// An ordered group of systems; a system lands in every list whose kind it implements, in the order added. On
/// execute, a reactive system whose collector is empty is passed over without being called.
class Systems : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem, public ITearDownSystem {
public:
    Systems& add(std::shared_ptr<ISystem> system);

    void initialize() override;
    void execute() override;
    void cleanup() override;
    void tearDown() override;

    void activateReactiveSystems();
    void deactivateReactiveSystems();
    void clearReactiveSystems();

    [[nodiscard]] const std::vector<IInitializeSystem*>& initializeSystems() const { return m_initialize; }
    [[nodiscard]] const std::vector<IExecuteSystem*>& executeSystems() const { return m_execute; }
    [[nodiscard]] const std::vector<ICleanupSystem*>& cleanupSystems() const { return m_cleanup; }
    [[nodiscard]] const std::vector<ITearDownSystem*>& tearDownSystems() const { return m_tearDown; }

private:
    struct ExecuteStep {
        IExecuteSystem* system;
        PendingProbe probe;
    };
    std::vector<std::shared_ptr<ISystem>> m_all;
    std::vector<ExecuteStep> m_steps; // parallel to m_execute
    std::vector<IInitializeSystem*> m_initialize;
    std::vector<IExecuteSystem*> m_execute;
    std::vector<ICleanupSystem*> m_cleanup;
    std::vector<ITearDownSystem*> m_tearDown;
};

} // namespace engine::ecs
