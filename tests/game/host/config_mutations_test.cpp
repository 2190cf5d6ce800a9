// Mutation runs over the shipped configuration: each changed number is refused with its file and pointer, or the
// game built on it plays its level to the end and on. A deterministic sample runs here (one number of each file for
// each kind of change, and the changes that once stalled play); boat_rescue_config_mutations runs them all.
#include "game/host/config_mutations.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace game {
// Test names and failure messages show the change by its name.
void PrintTo(const ConfigMutation& mutation, std::ostream* out) { *out << mutation.name() << " on level " << mutation.level; }
} // namespace game

namespace {

using namespace game;

const std::filesystem::path kAssets = GAME_TEST_ASSETS_DIR;
// As long as the soak runner waits for a level before it calls it stuck: ten minutes of game time.
constexpr long long kFrameLimit = 60LL * 60 * 10;

std::filesystem::path workDir() { return std::filesystem::path(::testing::TempDir()) / "config_mutations"; }

/// One number of each file for each kind of change, spread over the file's numbers so that different kinds change
/// different values; and the changes that once stalled play.
std::vector<ConfigMutation> sample() {
    const std::vector<ConfigMutation> all = listConfigMutations(kAssets / "config");
    std::map<std::pair<std::string, MutationKind>, std::vector<ConfigMutation>> byFileAndKind;
    for (const ConfigMutation& m : all)
        byFileAndKind[{m.file, m.kind}].push_back(m);
    std::vector<ConfigMutation> picked;
    std::size_t turn = 0;
    for (const auto& [key, mutations] : byFileAndKind)
        picked.push_back(mutations[(turn++ * 7) % mutations.size()]);
    const std::set<std::string> once = {"ui_tweens.json/settings/popupPanelIn/scale=0",
                                        "ui_tweens.json/settings/popupFadeIn/value=0", "boat.json/size=1e-6",
                                        "levels.json/levels/10/levelElementSize=1e-6",
                                        "spawners.json/spawners/0/basicSpawnPosition/0=huge",
                                        "levels.json/levels/4/levelElements/2/amount=1"};
    for (const ConfigMutation& m : all)
        if (once.contains(m.name()) && std::none_of(picked.begin(), picked.end(), [&](const ConfigMutation& p) {
                return p.name() == m.name();
            }))
            picked.push_back(m);
    return picked;
}

class ShippedConfigMutation : public ::testing::TestWithParam<ConfigMutation> {};

TEST_P(ShippedConfigMutation, IsRefusedWithItsFileAndPointerOrPlaysItsLevelToTheEnd) {
    const ConfigMutation& mutation = GetParam();
    const MutationResult result = runConfigMutation(kAssets, mutation, workDir(), kFrameLimit);
    switch (result.outcome) {
    case MutationOutcome::Refused:
        EXPECT_EQ(result.detail.rfind(mutation.file + ": /", 0), 0u) << result.detail;
        break;
    case MutationOutcome::SetAside:
        EXPECT_NE(result.detail.find(mutation.file + ": " + mutation.pointer.substr(0, mutation.pointer.rfind('/'))),
                  std::string::npos)
            << result.detail;
        EXPECT_GT(result.frames, 0);
        break;
    case MutationOutcome::Played:
        EXPECT_GT(result.frames, 0);
        break;
    default:
        ADD_FAILURE() << mutationOutcomeName(result.outcome) << " on level " << mutation.level << ": "
                      << result.detail;
    }
}

std::string readableName(const ::testing::TestParamInfo<ConfigMutation>& info) {
    std::string name = info.param.name();
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Sample, ShippedConfigMutation, ::testing::ValuesIn(sample()), readableName);

// A small configuration folder, written by the test, to see what the list and the changed text hold.
class ConfigMutationList : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        write("levels.json", R"({"levels": [
            {"level": 4, "levelElements": [{"element": "Dog", "amount": 2, "startedImplulse": 0.5}],
             "spawners": [{"spawner": "left"}]},
            {"level": 2, "levelElements": [{"element": "Parrot", "amount": 1, "startedImplulse": 1}]}]})");
        write("elements.json", R"({"elements": [{"elementType": "Cat", "score": 10},
            {"elementType": "Parrot", "score": 22, "specialBehaviour": "flyer"}, {"elementType": "Dog", "score": 12}]})");
        write("spawners.json", R"({"spawners": [{"name": "right", "ticks": 240}, {"name": "left", "ticks": 300}]})");
        write("behaviours.json", R"({"behaviours": [{"name": "flyer", "timer": 120}]})");
        write("boat.json", R"({"_comment": "the boat", "size": 1.0, "offset": [0, -1.5], "flag": true})");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
    [[nodiscard]] std::map<std::string, int> levelsOf(const std::vector<ConfigMutation>& mutations,
                                                      MutationKind kind) const {
        std::map<std::string, int> levels;
        for (const ConfigMutation& m : mutations)
            if (m.kind == kind)
                levels[m.file + m.pointer] = m.level;
        return levels;
    }

    // One folder per test: ctest runs the tests of this fixture side by side.
    std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) /
        (std::string("config_mutation_list_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(ConfigMutationList, EveryNumberIsChangedAndPlayedOnTheLevelThatUsesIt) {
    const auto mutations = listConfigMutations(dir);
    const std::map<std::string, int> expected = {
        {"behaviours.json/behaviours/0/timer", 2},      // the parrot's behaviour: the parrot's level
        {"boat.json/offset/0", 1},                      // the boat plays everywhere: level 1
        {"boat.json/offset/1", 1},
        {"boat.json/size", 1},
        {"elements.json/elements/0/score", 1},          // a cat no level places
        {"elements.json/elements/1/score", 2},
        {"elements.json/elements/2/score", 4},
        {"levels.json/levels/0/level", 4},              // a level's own entry: that level
        {"levels.json/levels/0/levelElements/0/amount", 4},
        {"levels.json/levels/0/levelElements/0/startedImplulse", 4},
        {"levels.json/levels/1/level", 2},
        {"levels.json/levels/1/levelElements/0/amount", 2},
        {"levels.json/levels/1/levelElements/0/startedImplulse", 2},
        {"spawners.json/spawners/0/ticks", 1},          // a spawner no level names
        {"spawners.json/spawners/1/ticks", 4},
    };
    EXPECT_EQ(levelsOf(mutations, MutationKind::Zero), expected);
    EXPECT_EQ(levelsOf(mutations, MutationKind::Tiny), expected);
    // 1 is a change for whole numbers only.
    const auto ones = levelsOf(mutations, MutationKind::One);
    EXPECT_TRUE(ones.contains("boat.json/offset/0"));
    EXPECT_FALSE(ones.contains("boat.json/offset/1"));
    EXPECT_FALSE(ones.contains("boat.json/size"));
}

TEST_F(ConfigMutationList, TheChangedTextHoldsTheNewValueAndNothingElseChanges) {
    using Json = nlohmann::json;
    std::ifstream in(dir / "boat.json");
    const std::string original((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto changedTo = [&](const std::string& pointer, const Json& value) {
        Json expected = Json::parse(original);
        expected[Json::json_pointer(pointer)] = value;
        return expected;
    };
    struct Case {
        MutationKind kind;
        std::string pointer;
        Json value;
    };
    const Case cases[] = {
        {MutationKind::Zero, "/size", 0},
        {MutationKind::MinusOne, "/size", -1},
        {MutationKind::Huge, "/size", 1e30},
        {MutationKind::Huge, "/offset/0", 2147483647},
        {MutationKind::Tiny, "/offset/0", 1e-6},
        {MutationKind::One, "/offset/0", 1},
        {MutationKind::WrongType, "/offset/1", "1"},
    };
    for (const Case& c : cases) {
        const ConfigMutation mutation{"boat.json", c.pointer, c.kind, 1};
        EXPECT_EQ(Json::parse(mutatedText(original, mutation)), changedTo(c.pointer, c.value)) << mutation.name();
    }
    // No double holds 1e309, so it stands in the text as written, where a reader must meet it.
    const std::string overflow = mutatedText(original, {"boat.json", "/size", MutationKind::Overflow, 1});
    EXPECT_THROW(static_cast<void>(Json::parse(overflow).size()), Json::out_of_range);
    std::string zeroed = overflow;
    zeroed.replace(zeroed.find("1e309"), 5, "0");
    EXPECT_EQ(Json::parse(zeroed), changedTo("/size", 0));
}

// The frame limit is what makes a run stuck: the shipped game does not win level 1 in ten frames.
TEST(ConfigMutationRun, ALevelThatDoesNotEndWithinTheLimitIsStuck) {
    const ConfigMutation unchanged{"boat.json", "/maxHealth", MutationKind::Huge, 1};
    const MutationResult refused = runConfigMutation(kAssets, unchanged, workDir(), 10);
    EXPECT_EQ(refused.outcome, MutationOutcome::Refused) << "a health of 2147483647 is refused before play";
    const ConfigMutation healthy{"boat.json", "/maxHealth", MutationKind::One, 1};
    const MutationResult stuck = runConfigMutation(kAssets, healthy, workDir(), 10);
    EXPECT_EQ(stuck.outcome, MutationOutcome::Stuck) << stuck.detail;
    EXPECT_NE(stuck.detail.find("level 1 has not ended after 10 frames"), std::string::npos) << stuck.detail;
}

} // namespace
