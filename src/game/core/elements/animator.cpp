/*
 * Keeps booleans and triggers in one list searched linearly by name. Setters go through at, which
 * adds a missing entry, while readers go through find, which adds nothing.
 */
#include "game/core/elements/animator.h"

namespace game {

Animator::Parameter& Animator::at(std::string_view name) {
    for (auto& p : m_parameters)
        if (p.name == name)
            return p;
    // Growing the vector may move its entries, so the returned reference is good only until the
    // next new name is added.
    auto& p = m_parameters.emplace_back();
    p.name = std::string(name);
    return p;
}

const Animator::Parameter* Animator::find(std::string_view name) const {
    for (const auto& p : m_parameters)
        if (p.name == name)
            return &p;
    return nullptr;
}

void Animator::SetBool(std::string_view name, bool value) { at(name).value = value; }

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = find(name);
    return p && p->value;
}

void Animator::SetTrigger(std::string_view name) {
    Parameter& p = at(name);
    p.value = true;
    // Counting before storing makes the first stamp 1, which leaves 0 to mean not set. Firing
    // "shock" and then "reset" on a new animator stamps them 1 and 2.
    p.stamp = ++m_triggerCount;
}

void Animator::ResetTrigger(std::string_view name) {
    for (auto& p : m_parameters) {
        if (p.name == name) {
            p.value = false;
            p.stamp = 0;
        }
    }
}

bool Animator::IsTriggerSet(std::string_view name) const { return TriggerStamp(name) != 0; }

std::uint64_t Animator::TriggerStamp(std::string_view name) const {
    const Parameter* p = find(name);
    return p ? p->stamp : 0;
}

void Animator::Clear() {
    m_parameters.clear();
    m_triggerCount = 0;
}

} // namespace game
