#include "engine/ecs/systems.h"

namespace engine::ecs {

Systems& Systems::add(std::shared_ptr<ISystem> system) {
    ISystem* s = system.get();
    if (auto* i = dynamic_cast<IInitializeSystem*>(s)) m_initialize.push_back(i);
    if (auto* e = dynamic_cast<IExecuteSystem*>(s)) m_execute.push_back(e);
    if (auto* c = dynamic_cast<ICleanupSystem*>(s)) m_cleanup.push_back(c);
    if (auto* t = dynamic_cast<ITearDownSystem*>(s)) m_tearDown.push_back(t);
    m_all.push_back(std::move(system));
    return *this;
}

void Systems::initialize() {
    for (auto* s : m_initialize) s->initialize();
}
void Systems::execute() {
    for (auto* s : m_execute) s->execute();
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
