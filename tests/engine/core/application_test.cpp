/*
 * Checks that Application reports changes only: each test subscribes its recorders first, drives
 * the app, then compares what arrived with the calls made. A new app counts as running, focused
 * and not asked to quit, so setting a state it already has delivers nothing.
 */
#include "engine/core/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace engine::core {
namespace {

using ::testing::ElementsAre;

TEST(ApplicationTest, PauseAndFocusFireOnChangeOnly) {
    Application app;
    std::vector<bool> pauses;
    std::vector<bool> focuses;
    auto p = app.onPause().subscribe([&](const bool& v) { pauses.push_back(v); });
    auto f = app.onFocus().subscribe([&](const bool& v) { focuses.push_back(v); });

    app.pause(false); // already running
    app.pause(true);
    app.pause(true);
    app.pause(false);
    app.focus(true); // already focused
    app.focus(false);
    app.focus(true);

    // Four pause calls leave two events, because the first false and the second true change
    // nothing.
    EXPECT_THAT(pauses, ElementsAre(true, false));
    EXPECT_THAT(focuses, ElementsAre(false, true));
    EXPECT_FALSE(app.isPaused());
    EXPECT_TRUE(app.isFocused());
}

TEST(ApplicationTest, QuitFiresOnce) {
    Application app;
    int quits = 0;
    auto q = app.onQuit().subscribe([&](const rx::Unit&) { ++quits; });
    EXPECT_FALSE(app.quitRequested());
    app.quit();
    app.quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(app.quitRequested());
}

} // namespace
} // namespace engine::core
