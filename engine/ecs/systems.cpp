#include "engine/ecs/systems.h"

namespace engine::ecs {

Systems& Systems::add(std::shared_ptr<ISystem> system) {
    ISystem* s = system.get();
    if (auto* i = dynamic_cast<IInitializeSystem*>(s)) m_initialize.push_back(i);
    if (auto* e = dynamic_cast<IExecuteSystem*>(s)) {
        m_execute.push_back(e);
        const auto* reactive = dynamic_cast<const IReactiveSystem*>(s);
        m_steps.push_back({e, reactive ? reactive->pendingProbe() : PendingProbe{}});
    }
    if (auto* c = dynamic_cast<ICleanupSystem*>(s)) m_cleanup.push_back(c);
    if (auto* t = dynamic_cast<ITearDownSystem*>(s)) m_tearDown.push_back(t);
    m_all.push_back(std::move(system));
    return *this;
}

void Systems::initialize() {
    for (auto* s : m_initialize) s->initialize();
}
// Kept out of line so that nested groups don't get inlined into the loop: the loop then holds its place in
// registers, which matters with dozens of systems that mostly have nothing to do.
[[gnu::noinline]] void Systems::execute() {
    for (const ExecuteStep& step : m_steps)
        if (step.probe.collected == nullptr || *step.probe.collected != 0) step.system->execute();
}
void Systems::cleanup() {
    for (auto* s : m_cleanup) s->cleanup();
}
void Systems::tearDown() {
    for (auto* s : m_tearDown) s->tearDown();
}

namespace {
template <class Fn> void forEachReactive(const std::vector<IExecuteSystem*>& systems, Fn&& fn) {
    for (auto* s : systems) {
        if (auto* r = dynamic_cast<IReactiveSystem*>(s)) fn(*r);
        if (auto* nested = dynamic_cast<Systems*>(s)) forEachReactive(nested->executeSystems(), fn);
    }
}
} // namespace

void Systems::activateReactiveSystems() {
    forEachReactive(m_execute, [](IReactiveSystem& r) { r.activate(); });
}
void Systems::deactivateReactiveSystems() {
    forEachReactive(m_execute, [](IReactiveSystem& r) { r.deactivate(); });
}
void Systems::clearReactiveSystems() {
    forEachReactive(m_execute, [](IReactiveSystem& r) { r.clear(); });
}

} // namespace engine::ecs
