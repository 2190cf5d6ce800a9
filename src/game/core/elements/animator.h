#pragma once
// Named animation parameters of a character: booleans and triggers, as the pet systems set them. The view reads
// them back to decide which clip shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Parameter store of one animated character. A parameter exists once it has been set; setting a known one
/// allocates nothing. Every trigger remembers when it was last set, so the newest trigger can be found.
class Animator {
public:
    /// Sets the boolean `name`.
    void SetBool(std::string_view name, bool value);
    /// The boolean `name`; false when it was never set.
    [[nodiscard]] bool GetBool(std::string_view name) const;
    /// Fires the trigger `name`.
    void SetTrigger(std::string_view name);
    /// Clears the trigger `name` (it no longer counts as fired).
    void ResetTrigger(std::string_view name);
    /// Whether the trigger `name` has fired and was not cleared.
    [[nodiscard]] bool IsTriggerSet(std::string_view name) const;
    /// When `name` last fired (a running count over all triggers, from 1); 0 when it is not set.
    [[nodiscard]] std::uint64_t TriggerStamp(std::string_view name) const;
    /// Forgets every parameter.
    void Clear();

private:
    struct Parameter {
        std::string name;
        bool value = false;
        std::uint64_t stamp = 0; // triggers: when last fired, 0 when cleared
    };
    Parameter& at(std::string_view name);
    [[nodiscard]] const Parameter* find(std::string_view name) const;

    std::vector<Parameter> m_parameters;
    std::uint64_t m_triggerCount = 0;
};

} // namespace game
