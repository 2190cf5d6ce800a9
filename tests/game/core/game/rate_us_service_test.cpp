// When the game asks to be rated, and what each answer records.
#include "game/core/game/desktop_rate_us_platform_handler.h"
#include "game/core/game/i_game_popup_service.h"
#include "game/core/game/internet_connection_service.h"
#include "game/core/game/rate_us_popup_payload.h"
#include "game/core/game/rate_us_service.h"

#include "core/game/temp_game_stats.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>

#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

/// Keeps the rate-us payloads it is asked to show; the other popups are not expected here.
class RateUsPopups final : public IGamePopupService {
public:
    // Payloads are kept so a test can run their accept or decline action later, in the place of
    // the player's answer.
    std::vector<std::shared_ptr<RateUsPopupPayload>> shown;
    // ADD_FAILURE marks the test as failed but lets it run on, so later expectations are still
    // reported.
    void ShowWinPopup(std::shared_ptr<WinPopupPayload>) override { ADD_FAILURE() << "unexpected win popup"; }
    void ShowLosePopup(std::shared_ptr<LosePopupPayload>) override { ADD_FAILURE() << "unexpected lose popup"; }
    void ShowPiratePopup(std::shared_ptr<PiratePopupPayload>) override { ADD_FAILURE() << "unexpected pirate popup"; }
    void ShowNoInternetPopup(std::shared_ptr<NoInternetConnectionPayload>) override {
        ADD_FAILURE() << "unexpected no-internet popup";
    }
    void ShowRateUs(std::shared_ptr<RateUsPopupPayload> payload) override { shown.push_back(std::move(payload)); }
};

class CountingStorePage final : public IRateUsPlatformHandler {
public:
    int opened = 0;
    void OpenStorePage() override { ++opened; }
};

class RateUsServiceTest : public ::testing::Test {
protected:
    /// Saved state at application start, then the service as the project container starts it.
    void start(int completedLevel, int declines, bool accepted = false) {
        // The saved state has to be in place before the service starts, because wins in this run
        // are counted from the level saved then.
        saved.stats->SetCompletedLevel(completedLevel);
        saved.stats->SetDeclineRateUs(declines);
        saved.stats->SetRateUsShowed(accepted);
        popupHandle->WithInstance(popups);
        // A new service forgets what belongs to one run, such as a decline that silenced the
        // prompts, while `saved.stats` carries on. Calling start again therefore acts as the next
        // launch of the game.
        service = std::make_unique<RateUsService>(saved.stats, popupHandle, connection, storePage);
        service->initialize();
    }
    /// Wins `count` more levels and asks after each; answers whether the last ask opened the prompt.
    bool winAndAsk(int count) {
        bool opened = false;
        for (int i = 0; i < count; ++i) {
            // A win is nothing more than the saved level going up by one; the service is not told
            // of it in any other way.
            saved.stats->SetCompletedLevel(saved.stats->CompletedLevel() + 1);
            // The payload may keep this action long after winAndAsk has returned, so it counts in
            // a fixture member and not in a local variable.
            opened = service->TryShowRateUsPopup([this] { ++closed; });
            // True is returned only when the very last ask opened the prompt. With a count of 5,
            // an opening at the third win gives false.
            if (opened && i + 1 < count) return false; // opened too early
        }
        return opened;
    }

    testing::TempGameStats saved;
    std::shared_ptr<RateUsPopups> popups = std::make_shared<RateUsPopups>();
    std::shared_ptr<LazyResolve<IGamePopupService>> popupHandle = std::make_shared<LazyResolve<IGamePopupService>>();
    std::shared_ptr<InternetConnectionService> connection = std::make_shared<InternetConnectionService>(true);
    std::shared_ptr<CountingStorePage> storePage = std::make_shared<CountingStorePage>();
    std::unique_ptr<RateUsService> service;
    int closed = 0;
};

// In these rows the prompt opens at the larger of two counts: the wins still missing to level 15,
// and five wins for each decline plus five more. From level 14 without declines that is max(1, 5)
// = 5, from level 6 it is max(9, 5) = 9, and from level 0 with one decline max(15, 10) = 15.
struct PromptCase {
    const char* name;
    int completedAtStart;
    int declinesBefore;
    int winsTooFew; // the prompt stays closed after this many wins ...
    int winsNeeded; // ... and opens at this one
};

TEST_F(RateUsServiceTest, PromptNeedsLevelFifteenAndFiveWinsPerDeclineInThisRun) {
    const PromptCase cases[] = {
        {"level 14, never declined: opens at 19", 14, 0, 4, 5},
        {"level 6: 11 is below 15, first chance at 15", 6, 0, 8, 9},
        {"level 40, declined twice: 15 wins this run", 40, 2, 14, 15},
        {"level 0, declined once: 15 and 10 wins", 0, 1, 14, 15},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.completedAtStart, c.declinesBefore);
        // The level at which the prompt must still be closed: 14 + 4 = 18 in the first row, one
        // win before it opens at 19.
        const int stopAt = c.completedAtStart + c.winsTooFew;
        bool openedEarly = false;
        while (saved.stats->CompletedLevel() < stopAt) openedEarly |= winAndAsk(1);
        EXPECT_FALSE(openedEarly);
        EXPECT_TRUE(popups->shown.empty());
        // The difference is 1 in each row, so this is the single win that has to open the prompt.
        EXPECT_TRUE(winAndAsk(c.winsNeeded - c.winsTooFew));
        ASSERT_EQ(popups->shown.size(), 1u);
        EXPECT_EQ(popups->shown[0]->CurrentDeclineCount(), c.declinesBefore);
        EXPECT_EQ(closed, 0) << "the close action waits for the answer";
        // The popup recorder is shared by all rows, and the next row expects it to be empty at
        // first.
        popups->shown.clear();
    }
}

TEST_F(RateUsServiceTest, OfflineOrAlreadyAcceptedNeverPrompts) {
    start(30, 0, true);
    EXPECT_FALSE(winAndAsk(10)) << "accepted once: never again";
    start(30, 0);
    connection->SetReachable(false);
    EXPECT_FALSE(winAndAsk(10)) << "offline: the caller goes on by itself";
    EXPECT_TRUE(popups->shown.empty());
    connection->SetReachable(true);
    // Wins made offline still count: the level went from 30 to 40 meanwhile, so the first ask
    // after reconnecting succeeds without another win.
    EXPECT_TRUE(service->TryShowRateUsPopup({})) << "back online with enough wins";
}

TEST_F(RateUsServiceTest, AcceptOpensTheStoreOnceAndEndsAllPrompts) {
    start(20, 0);
    ASSERT_TRUE(winAndAsk(5));
    // The first pair of parentheses fetches the action from the payload, the second runs it as the
    // player's tap would.
    popups->shown.at(0)->AcceptAction()();
    EXPECT_TRUE(saved.stats->RateUsShowed());
    EXPECT_EQ(storePage->opened, 1);
    EXPECT_EQ(closed, 1);
    // Twenty more wins are well past the five needed without declines, so only the saved
    // acceptance can keep the prompt shut.
    EXPECT_FALSE(winAndAsk(20));
}

TEST_F(RateUsServiceTest, DeclineIsCountedAndSilencesTheRestOfTheRun) {
    start(20, 0);
    ASSERT_TRUE(winAndAsk(5));
    popups->shown.at(0)->DeclineAction()();
    EXPECT_EQ(saved.stats->DeclineRateUs(), 1);
    EXPECT_EQ(storePage->opened, 0);
    EXPECT_EQ(closed, 1);
    // After one decline ten wins would be enough, and this run has 35 by now. What holds the
    // prompt back is the decline given in this same run.
    EXPECT_FALSE(winAndAsk(30)) << "no second prompt until the next run";

    start(saved.stats->CompletedLevel(), saved.stats->DeclineRateUs()); // next run
    // One saved decline asks for 5 + 5 = 10 wins, so nine fall just short and the next one opens
    // the prompt.
    EXPECT_FALSE(winAndAsk(9));
    EXPECT_TRUE(winAndAsk(1)) << "one decline so far: 10 wins in the new run";
}

TEST_F(RateUsServiceTest, ShowRateUsOpensWhateverTheRulesAndToleratesNoCloseAction) {
    // Level 0 with three declines meets neither the level rule nor the wins rule, so
    // TryShowRateUsPopup would not open here.
    start(0, 3);
    service->ShowRateUs({});
    ASSERT_EQ(popups->shown.size(), 1u);
    EXPECT_EQ(popups->shown[0]->CurrentDeclineCount(), 3);
    // The close action is empty, and declining must still count up from 3 to 4 without trying to
    // call it.
    popups->shown[0]->DeclineAction()();
    EXPECT_EQ(saved.stats->DeclineRateUs(), 4);
}

TEST(DesktopRateUsPlatformHandlerTest, HandsTheStoreLinkToTheLinkHandlerOrLogsIt) {
    std::vector<std::string> links;
    DesktopRateUsPlatformHandler withHandler("com.example.boat",
                                             [&links](const std::string& l) { links.push_back(l); });
    withHandler.OpenStorePage();
    EXPECT_EQ(links, std::vector<std::string>{"market://details?id=com.example.boat"});

    std::ostringstream log;
    auto logger = std::make_shared<spdlog::logger>("rate", std::make_shared<spdlog::sinks::ostream_sink_st>(log));
    // With an empty link handler the link goes to the logger instead.
    DesktopRateUsPlatformHandler logging("com.example.boat", {}, logger);
    logging.OpenStorePage();
    // Searched for and not compared as a whole, since the logger's pattern puts the time, name and
    // level in front of the message.
    EXPECT_NE(log.str().find("market://details?id=com.example.boat"), std::string::npos);
}

} // namespace
} // namespace game
