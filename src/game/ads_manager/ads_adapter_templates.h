#pragma once
// The ad adapter templates the ads manager can load by name ("ReleaseAdsAdapter", "DebugAdsAdapter"): each makes
// the adapter with its handlers, keys and ad units.
#include "game/ads_manager/i_ads_adapter.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace game {

class AdsAdapterTemplates {
public:
    /// Makes the template's adapter; null means the template holds no adapter.
    using Factory = std::function<std::shared_ptr<IAdsAdapter>()>;

    void Add(const std::string& name, Factory factory) { _templates[name] = std::move(factory); }
    /// The template called `name`, or null when there is none.
    [[nodiscard]] const Factory* Find(const std::string& name) const {
        const auto it = _templates.find(name);
        return it == _templates.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Factory> _templates;
};

} // namespace game
