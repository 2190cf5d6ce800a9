/*
 * Simulates an ad network in memory: initialize(), load() and show() only set state or queue work,
 * and update() turns that into events on the subjects of the ad's format. A load waits in a
 * pending list until its time comes, and a successful one marks its ad unit ready. show() uses up
 * that mark and fills the single screen slot, which update() announces, times and empties. A show
 * that cannot start queues a failure for the next update instead.
 */
#include "engine/sdk/ad_network.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <utility>

namespace engine::sdk {

std::string_view adFormatName(AdFormat format) {
    return format == AdFormat::Rewarded ? "rewarded" : "interstitial";
}

std::string_view adLoadOutcomeName(AdLoadOutcome outcome) {
    switch (outcome) {
    case AdLoadOutcome::Success:
        return "success";
    case AdLoadOutcome::Error:
        return "error";
    case AdLoadOutcome::NoFill:
        return "no_fill";
    case AdLoadOutcome::Slow:
        return "slow";
    }
    return "success";
}

std::string_view adShowOutcomeName(AdShowOutcome outcome) {
    switch (outcome) {
    case AdShowOutcome::Success:
        return "success";
    case AdShowOutcome::Interrupted:
        return "interrupted";
    case AdShowOutcome::Error:
        return "error";
    case AdShowOutcome::NotLoaded:
        return "not_loaded";
    }
    return "success";
}

// Matches the exact names that adLoadOutcomeName() gives, so "no_fill" yields NoFill while
// "NoFill" yields nullopt. A new outcome must join this list as well as the switch, or its name
// will not parse.
std::optional<AdLoadOutcome> parseAdLoadOutcome(std::string_view name) {
    for (AdLoadOutcome o : {AdLoadOutcome::Success, AdLoadOutcome::Error, AdLoadOutcome::NoFill, AdLoadOutcome::Slow})
        if (adLoadOutcomeName(o) == name)
            return o;
    return std::nullopt;
}

std::optional<AdShowOutcome> parseAdShowOutcome(std::string_view name) {
    for (AdShowOutcome o :
         {AdShowOutcome::Success, AdShowOutcome::Interrupted, AdShowOutcome::Error, AdShowOutcome::NotLoaded})
        if (adShowOutcomeName(o) == name)
            return o;
    return std::nullopt;
}

// A null clock is replaced by a system clock, so now() can use clock_ without a check.
AdNetwork::AdNetwork(AdNetworkBehaviour behaviour, std::shared_ptr<const core::Clock> clock,
                     std::shared_ptr<JsonLinesLog> log)
    : behaviour_(behaviour), clock_(clock ? std::move(clock) : std::make_shared<core::SystemClock>()),
      log_(std::move(log)) {}

void AdNetwork::record(std::string_view type, AdFormat format, const std::string& adUnit, Json extra) {
    if (!log_)
        return;
    Json line = Json::object();
    line["type"] = type;
    line["format"] = adFormatName(format);
    line["ad_unit"] = adUnit;
    for (auto it = extra.begin(); it != extra.end(); ++it)
        line[it.key()] = it.value();
    log_->append(line);
}

void AdNetwork::initialize() {
    // Covers both the wait for update() and the time after it, so repeated calls cannot make the
    // initialized event fire twice.
    if (initialized_ || initializing_)
        return;
    if (sdkKey_.empty())
        spdlog::warn("Ad network: no SDK key is set");
    initializing_ = true;
}

void AdNetwork::load(AdFormat format, const std::string& adUnit) {
    ++(format == AdFormat::Rewarded ? rewardedLoads_ : interstitialLoads_);
    // The outcome is fixed at request time, so a later setBehaviour() does not change loads
    // already waiting.
    PendingLoad p{format, adUnit, now(), behaviour_.load};
    // With the clock at 10 and a slow load of 3 seconds the answer is due at 13; a negative delay
    // counts as 0.
    if (p.outcome == AdLoadOutcome::Slow)
        p.answerAt += std::max(0.0, behaviour_.slowLoadSeconds);
    pending_.push_back(std::move(p));
    record("load", format, adUnit, Json{{"outcome", adLoadOutcomeName(behaviour_.load)}});
}

bool AdNetwork::isReady(AdFormat format, const std::string& adUnit) const {
    const auto& map = format == AdFormat::Rewarded ? rewardedReady_ : interstitialReady_;
    const auto it = map.find(adUnit);
    return it != map.end() && it->second;
}

void AdNetwork::failDisplay(AdFormat format, const std::string& adUnit, AdError error) {
    record("display_failed", format, adUnit, Json{{"code", error.code}, {"message", error.message}});
    later([this, format, failure = AdFailure{adUnit, std::move(error)}] {
        events(format).displayFailed.onNext(failure);
    });
}

void AdNetwork::show(AdFormat format, const std::string& adUnit, const std::string& placement) {
    record("show", format, adUnit, Json{{"placement", placement}});
    // Checked before the ready flag, so a show refused here leaves the loaded ad for another try.
    if (screen_) {
        failDisplay(format, adUnit, {AdError::kDisplay, "another ad is on screen"});
        return;
    }
    // Looking up an unknown unit adds it as false, which isReady() treats the same as absent.
    bool& isLoaded = ready(format)[adUnit];
    if (!isLoaded) {
        failDisplay(format, adUnit, {AdError::kNotReady, "no ad is loaded"});
        return;
    }
    isLoaded = false; // an ad is shown once
    // The flag is already cleared, so after this failure the unit needs a new load.
    if (behaviour_.show == AdShowOutcome::NotLoaded) {
        failDisplay(format, adUnit, {AdError::kNotReady, "not loaded: the ad expired"});
        return;
    }
    screen_ = Screen{format, adUnit, placement, now(), std::max(0.0, behaviour_.durationSeconds), behaviour_.show};
}

std::optional<AdNetwork::Showing> AdNetwork::showing() const {
    if (!screen_)
        return std::nullopt;
    // The clock can pass the end before update() closes the ad, so the elapsed time stops at the
    // duration: 6.2 seconds into a 5 second ad reads 5.
    const double elapsed = std::clamp(now() - screen_->startedAt, 0.0, screen_->duration);
    return Showing{screen_->format, screen_->adUnit, screen_->placement, elapsed, screen_->duration};
}

void AdNetwork::closeShowing() {
    if (screen_)
        screen_->closeRequested = true;
}

void AdNetwork::answerLoads(double time) {
    // Answers in request order; a subscriber may ask for another load meanwhile (it joins the next update).
    std::vector<PendingLoad> due;
    // Due loads leave pending_ before any event is sent, since a subscriber calling load() appends
    // to pending_ and could invalidate the iterator.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->answerAt <= time) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& p : due) {
        AdEvents& ev = events(p.format);
        switch (p.outcome) {
        case AdLoadOutcome::Success:
        case AdLoadOutcome::Slow:
            // Set before the event so a subscriber can call show() at once. It is a flag, not a
            // count: two successful loads of one unit still give one show.
            ready(p.format)[p.adUnit] = true;
            record("loaded", p.format, p.adUnit);
            ev.loaded.onNext(p.adUnit);
            break;
        case AdLoadOutcome::Error:
            record("load_failed", p.format, p.adUnit, Json{{"code", AdError::kNetwork}});
            ev.loadFailed.onNext(AdFailure{p.adUnit, {AdError::kNetwork, "the network did not answer"}});
            break;
        case AdLoadOutcome::NoFill:
            record("load_failed", p.format, p.adUnit, Json{{"code", AdError::kNoFill}});
            ev.loadFailed.onNext(AdFailure{p.adUnit, {AdError::kNoFill, "no fill"}});
            break;
        }
    }
}

void AdNetwork::endShowing(bool completed) {
    // Needs a filled screen_. The slot is moved out and emptied before any event, so a subscriber
    // to the reward or hidden event can already show the next ad.
    const Screen s = std::move(*screen_);
    screen_.reset();
    AdEvents& ev = events(s.format);
    const bool rewarded = s.format == AdFormat::Rewarded && completed && s.outcome == AdShowOutcome::Success;
    record("hidden", s.format, s.adUnit, Json{{"completed", completed}, {"rewarded", rewarded}});
    if (rewarded)
        ev.receivedReward.onNext(s.adUnit);
    ev.hidden.onNext(s.adUnit);
}

void AdNetwork::update() {
    if (initializing_) {
        initializing_ = false;
        initialized_ = true;
        initializedEvent_.onNext(rx::Unit{});
    }
    // Swapped out because a delivery may call show() and queue another failure; that one waits for
    // the next update instead of growing the vector being looped over.
    std::vector<std::function<void()>> due;
    due.swap(due_);
    for (auto& delivery : due)
        delivery();
    if (pending_.empty() && !screen_)
        return; // nothing waits for the clock
    const double time = now();
    answerLoads(time);
    if (!screen_)
        return;
    if (!screen_->displayedSent) {
        screen_->displayedSent = true;
        record("displayed", screen_->format, screen_->adUnit);
        const AdFormat format = screen_->format;
        const std::string unit = screen_->adUnit;
        events(format).displayed.onNext(unit);
        // Tested again because a subscriber that calls update() itself may have ended the showing
        // meanwhile.
        if (screen_ && screen_->outcome == AdShowOutcome::Error) {
            screen_.reset();
            record("display_failed", format, unit, Json{{"code", AdError::kDisplay}});
            events(format).displayFailed.onNext(AdFailure{unit, {AdError::kDisplay, "the ad could not be displayed"}});
            return;
        }
    }
    if (!screen_)
        return;
    // For a 5 second ad started at 100, an update at 102 after a close request ends it with
    // completed false, while one at 105 or later passes true, close request or not.
    const bool over = time - screen_->startedAt >= screen_->duration;
    if (over || screen_->closeRequested)
        endShowing(over);
}

// ---- banners ----

void AdNetwork::createBanner(const std::string& adUnit, BannerPosition) {
    banners_[adUnit] = false;
    if (log_)
        log_->append(Json{{"type", "banner_created"}, {"ad_unit", adUnit}});
}

void AdNetwork::setBannerExtraParameter(const std::string&, const std::string&, const std::string&) {}

void AdNetwork::setBannerBackgroundColor(const std::string&, float, float, float, float) {}

// Unknown units are ignored, so createBanner() has to come first, and again after destroyBanner().
void AdNetwork::showBanner(const std::string& adUnit) {
    if (auto it = banners_.find(adUnit); it != banners_.end())
        it->second = true;
}

void AdNetwork::hideBanner(const std::string& adUnit) {
    if (auto it = banners_.find(adUnit); it != banners_.end())
        it->second = false;
}

void AdNetwork::destroyBanner(const std::string& adUnit) {
    banners_.erase(adUnit);
}

bool AdNetwork::bannerVisible(const std::string& adUnit) const {
    const auto it = banners_.find(adUnit);
    return it != banners_.end() && it->second;
}

} // namespace engine::sdk
