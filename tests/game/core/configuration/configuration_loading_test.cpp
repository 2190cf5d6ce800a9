/*
 * Loads whole configuration folders through loadGameConfiguration and checks what comes out:
 * either a ConfigError that names the file, the JSON pointer and the problem, or records with
 * defaults filled in and references resolved. The tests share ConfigDirFixture, which gives each
 * one a private copy of the shipped files; a test overwrites or removes single files in that copy
 * and then loads the folder. The files it leaves alone stay in play, so a replaced file is also
 * checked against the shipped ones, and a change to the shipped configuration can shift a result
 * here. Level texts are mostly put together from oneLevel and kCatsAndDogs.
 */
#include "config_fixture.h"

#include "game/core/configuration/game_configuration.h"

#include <gtest/gtest.h>

#include <string>

using namespace game;

namespace {

// The suite's name becomes part of the temp folder's name, config_ConfigLoading_ followed by the
// test's name, so tests of this suite do not write into each other's copies.
class ConfigLoading : public game::testing::ConfigDirFixture {};

/// A levels.json holding one level around `inner` (the level's own keys, without braces).
std::string oneLevel(const std::string& inner) { return R"({"levels": [{)" + inner + "}]}"; }

// Has no braces and no rules, so a case appends its own keys with a leading comma and oneLevel
// closes the object. The amounts matter: two Cats and one Dog are what the rule cases count
// against, so changing them changes expected messages.
const std::string kCatsAndDogs = R"("level": 1, "levelName": "t", "goal": "clear",
    "levelElements": [{"element": "Cat", "amount": 2, "startedImplulse": 1.0},
                      {"element": "Dog", "amount": 1, "startedImplulse": 1.0}])";

// One file text with a fault and the error it must produce. Only text is a std::string, as many
// cases build it from pieces; the others point at literals.
struct BrokenCase {
    const char* what;
    // The file to overwrite, which is also the file the error must blame.
    const char* file;
    std::string text;
    // JSON pointer from the file's root, with list positions counted from 0.
    const char* pointer;
    // A part of the message is enough. The map scale of 1e-30 uses that: it expects the range but
    // not how the tiny number is printed.
    const char* message;
};

// A wrong value is blamed on its own pointer, and an unknown key on the key. A missing key is
// blamed on the object that lacks it, so a level without "goal" gives /levels/0. Of two entries
// that clash the later one is blamed and the message names the first. A gap in the level numbers
// belongs to no single entry and points at /levels. For broken syntax the pointer tells how far
// the parser got.
TEST_F(ConfigLoading, BrokenFilesNameFileAndPointer) {
    // Some texts hold more than one fault and so fix the order of the checks. The speck-sized Cat
    // lacks its flags too, yet its size is reported, so the physics values come before the flags.
    // The unknown goal "win" comes with an empty rules list, and the goal is reported first. In
    // the rule Cat, Dog, Cat, Cat the Cats at 0 and 2 use up the two placed, so the one at index 3
    // is blamed. A boat of size 0.4 lies within [0.3, 3] and fails against the animals of the
    // shipped levels.
    const BrokenCase cases[] = {
        {"unknown element in a rule", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "rules": [{"elements": ["Cat", "Kat"]}])"), "/levels/0/rules/0/elements/1",
         "unknown element \"Kat\""},
        {"missing key", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "levelElements": [], "rules": [])"),
         "/levels/0", "missing key \"goal\""},
        {"wrong type", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amount": "2", "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElements/0/amount", "expected an integer, found string"},
        {"fraction where a count belongs", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amount": 2.5, "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElements/0/amount", "expected an integer, found number"},
        {"amount out of range", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amount": 0, "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElements/0/amount", "value 0 is out of range [1, 1000]"},
        {"animal that rests on its spawn point", "levels.json", oneLevel(R"("level": 1, "levelName": "t",
                     "goal": "clear", "levelElements": [{"element": "Cat", "amount": 2, "startedImplulse": 0}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElements/0/startedImplulse", "value 0 is out of range [0.25, 100]"},
        {"misspelt key", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amout": 2, "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElements/0/amout", "unknown key \"amout\""},
        {"unknown goal", "levels.json",
         oneLevel(R"("level": 1, "levelName": "t", "goal": "win", "levelElements": [], "rules": [])"), "/levels/0/goal",
         "unknown goal \"win\""},
        {"unknown spawner", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "spawners": [{"spawner": "nowhere"}], "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/spawners/0/spawner", "unknown spawner \"nowhere\""},
        {"override out of range", "levels.json",
         oneLevel(kCatsAndDogs +
                  R"(, "spawners": [{"spawner": "top_left", "overrideSpawnReloadTicks": 0}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/spawners/0/overrideSpawnReloadTicks", "value 0 is out of range [1, 36000]"},
        {"position with two coordinates", "levels.json",
         oneLevel(kCatsAndDogs +
                  R"(, "spawners": [{"spawner": "top_left", "overrideSpawnPosition": [1, 2]}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/spawners/0/overrideSpawnPosition", "expected [x, y, z]"},
        {"zero map scale", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "mapScale": 0, "rules": [{"elements": ["Cat"]}])"), "/levels/0/mapScale",
         "value 0 is out of range [0.8, 4]"},
        {"map scale too small to hold a number", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "mapScale": 1e-30, "rules": [{"elements": ["Cat"]}])"), "/levels/0/mapScale",
         "is out of range [0.8, 4]"},
        {"map scale that leaves every animal out of reach", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "mapScale": 0.01, "rules": [{"elements": ["Cat"]}])"), "/levels/0/mapScale",
         "value 0.01 is out of range [0.8, 4]"},
        {"spawn point outside the walls", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "mapScale": 0.8, "spawners": [{"spawner": "top_middle"}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/spawners/0/spawner", "spawn point (0, 6.8) lies outside the walls of this level"},
        {"overridden spawn point outside the walls", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "spawners": [{"spawner": "top_middle", "overrideSpawnPosition": [-6, 0, 0]}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/spawners/0/overrideSpawnPosition", "spawn point (-6, 0) lies outside the walls"},
        {"element as wide as the water", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "levelElementSize": 4, "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElementSize", "value 4 is out of range"},
        {"level without rules", "levels.json", oneLevel(kCatsAndDogs + R"(, "rules": [])"), "/levels/0/rules",
         "expected at least 1 entries, found 0"},
        {"rule for an element the level lacks", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "rules": [{"elements": ["Hamster"]}])"), "/levels/0/rules/0/elements/0",
         "the level does not place element \"Hamster\""},
        {"rule asks for more than the level places", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "rules": [{"elements": ["Cat", "Dog", "Cat", "Cat"]}])"),
         "/levels/0/rules/0/elements/3", "the rule asks for 3 \"Cat\" but the level places only 2"},
        {"rule longer than the boat", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amount": 9, "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat", "Cat", "Cat", "Cat", "Cat", "Cat"]}])"),
         "/levels/0/rules/0/elements", "a rule asks for at most 5 elements, found 6"},
        {"rule asks for the pirate", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat_PIRATE", "amount": 2, "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat_PIRATE"]}])"),
         "/levels/0/rules/0/elements/0", "a rule cannot ask for the pirate \"Cat_PIRATE\""},
        {"element placed twice", "levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amount": 2, "startedImplulse": 1},
                                       {"element": "Cat", "amount": 1, "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElements/1/element", "is placed twice (first at /levels/0/levelElements/0/element)"},
        {"level number twice", "levels.json",
         R"({"levels": [{)" + kCatsAndDogs + R"(, "rules": [{"elements": ["Cat"]}]}, {)" + kCatsAndDogs +
             R"(, "rules": [{"elements": ["Dog"]}]}]})",
         "/levels/1/level", "level 1 is defined twice (first at /levels/0)"},
        {"gap in the numbering", "levels.json", oneLevel(R"("level": 2, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amount": 2, "startedImplulse": 1}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels", "level 1 is missing (levels are numbered 1 to 2)"},
        {"not JSON", "levels.json", R"({"levels": [)", "/levels/0", "not valid JSON"},
        {"syntax error inside a list", "spawners.json", R"({"spawners": [{"name": "a"}, {"name": ]})",
         "/spawners/1/name", "not valid JSON"},
        {"number beyond double range", "boat.json", R"({"velocity": 1e309})", "/velocity", "number out of range"},
        {"number beyond double range in a list", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "spawners": [{"spawner": "top_left", "overrideSpawnPosition": [1, -1e400, 0]}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/spawners/0/overrideSpawnPosition/1", "number out of range"},
        {"unknown element type", "elements.json",
         R"({"elements": [{"elementType": "Kat", "elementPhysicsConfiguration": {}}]})", "/elements/0/elementType",
         "unknown element type \"Kat\""},
        {"friction out of range", "elements.json",
         R"({"elements": [{"elementType": "Cat", "isPullable": true, "isCollectable": true, "isColiisiable": true,
              "isMoveable": true, "score": 1, "attack": 0, "restoreHealth": 0, "baseDifficulty": 1,
              "collisionAccelerator": false,
              "elementPhysicsConfiguration": {"mass": 1, "friction": 61, "size": 1,
                                              "additionalMinimalSpeedMultiplier": 0}}]})",
         "/elements/0/elementPhysicsConfiguration/friction", "value 61 is out of range [0, 60]"},
        {"unknown behaviour", "elements.json",
         R"({"elements": [{"elementType": "Cat", "isPullable": true, "isCollectable": true, "isColiisiable": true,
              "isMoveable": true, "score": 1, "attack": 0, "restoreHealth": 0, "baseDifficulty": 1,
              "collisionAccelerator": false, "specialBehaviour": "ninja",
              "elementPhysicsConfiguration": {"mass": 1, "friction": 1, "size": 1,
                                              "additionalMinimalSpeedMultiplier": 0}}]})",
         "/elements/0/specialBehaviour", "unknown behaviour \"ninja\""},
        {"missing flag", "elements.json",
         R"({"elements": [{"elementType": "Cat", "elementPhysicsConfiguration": {"mass": 1, "friction": 1,
              "size": 1, "additionalMinimalSpeedMultiplier": 0}}]})",
         "/elements/0", "missing key \"isPullable\""},
        {"top speed below base speed", "game.json",
         R"({"exploseForce": 1, "exploseDeltaSpeedIncrease": 0, "baseMaxSpeed": 2.5, "maxSpeed": 1,
             "boatSpawnerBlocker": 1, "elementSpawnerBlocker": 1, "baseScoreMultiplier": 1,
             "maxScoreMultiplier": 3, "deltaScoreMultiplier": 1})",
         "/maxSpeed", "value 1 is out of range [2.5, 10]"},
        {"top speed that goes through walls", "game.json",
         R"({"exploseForce": 8, "exploseDeltaSpeedIncrease": 0, "baseMaxSpeed": 2.5, "maxSpeed": 100,
             "boatSpawnerBlocker": 1, "elementSpawnerBlocker": 1, "baseScoreMultiplier": 1,
             "maxScoreMultiplier": 3, "deltaScoreMultiplier": 1})",
         "/maxSpeed", "value 100 is out of range [2.5, 10]"},
        {"explosion that throws animals through walls", "game.json",
         R"({"exploseForce": 1000, "exploseDeltaSpeedIncrease": 0, "baseMaxSpeed": 2.5, "maxSpeed": 5,
             "boatSpawnerBlocker": 1, "elementSpawnerBlocker": 1, "baseScoreMultiplier": 1,
             "maxScoreMultiplier": 3, "deltaScoreMultiplier": 1})",
         "/exploseForce", "value 1000 is out of range [0, 100]"},
        {"boat faster than the walls hold", "boat.json", R"({"velocity": 100})", "/velocity", "out of range"},
        {"boat without health", "boat.json", R"({"maxHealth": 0})", "/maxHealth",
         "value 0 is out of range [1, 100000]"},
        {"boat the stick hardly moves", "boat.json", R"({"velocity": 0.4})", "/velocity",
         "value 0.4 is out of range [0.5, 15]"},
        {"boat too small to seat any animal", "boat.json", R"({"size": 0.25})", "/size",
         "value 0.25 is out of range [0.3, 3]"},
        {"boat too small for the big animals of the later levels", "boat.json", R"({"size": 0.4})", "/size",
         "a boat of size 0.4 cannot seat the"},
        {"a level so difficult its animals outrun the walls", "levels.json",
         oneLevel(R"("level": 1, "levelName": "t", "goal": "clear",
                     "levelElements": [{"element": "Cat", "amount": 50, "startedImplulse": 100}],
                     "rules": [{"elements": ["Cat"]}])"),
         "/levels/0", "drives its animals up to"},
        {"animals too small to see", "levels.json",
         oneLevel(kCatsAndDogs + R"(, "levelElementSize": 0.05, "rules": [{"elements": ["Cat"]}])"),
         "/levels/0/levelElementSize", "value 0.05 is out of range [0.1, 1.5]"},
        {"an animal the size of a speck", "elements.json",
         R"({"elements": [{"elementType": "Cat", "elementPhysicsConfiguration": {"mass": 1, "friction": 1,
              "size": 0.05, "additionalMinimalSpeedMultiplier": 0}}]})",
         "/elements/0/elementPhysicsConfiguration/size", "value 0.05 is out of range [0.1, 3]"},
        {"spawn point beyond the walls of any water", "spawners.json",
         R"({"spawners": [{"name": "a", "basicSpawnPosition": [0, 0, 1e30], "spawnReloadTicks": 10,
              "startedTicks": 0, "readyOnStart": true, "ySpawnerType": "TOP", "xSpawnerType": "LEFT"}]})",
         "/spawners/0/basicSpawnPosition/2", "outside the walls of every level"},
        {"boat speed as bool", "boat.json", R"({"velocity": true})", "/velocity", "expected a number, found boolean"},
        {"unknown behaviour kind", "behaviours.json", R"({"behaviours": [{"name": "x", "kind": "shark"}]})",
         "/behaviours/0/kind", "unknown behaviour kind \"shark\""},
        {"parrot without timer", "behaviours.json",
         R"({"behaviours": [{"name": "parrot", "kind": "parrot",
              "parrotConfiguration": {"spaceToLanding": 1, "spaceToFlying": 1}}]})",
         "/behaviours/0/parrotConfiguration", "missing key \"minimumFlyingTimer\""},
        {"parrot startled from across the water", "behaviours.json",
         R"({"behaviours": [{"name": "parrot", "kind": "parrot",
              "parrotConfiguration": {"spaceToLanding": 1, "spaceToFlying": 5, "minimumFlyingTimer": 120}}]})",
         "/behaviours/0/parrotConfiguration/spaceToFlying", "value 5 is out of range [-3.40282e+38, 4]"},
        {"parrot that flies for ten minutes", "behaviours.json",
         R"({"behaviours": [{"name": "parrot", "kind": "parrot",
              "parrotConfiguration": {"spaceToLanding": 1, "spaceToFlying": 1, "minimumFlyingTimer": 36000}}]})",
         "/behaviours/0/parrotConfiguration/minimumFlyingTimer", "value 36000 is out of range [0, 1800]"},
        {"unknown goal type", "goals.json", R"({"goals": [{"name": "clear", "levelGoalType": "WIN"}]})",
         "/goals/0/levelGoalType", "unknown goal type \"WIN\""},
        {"unknown spawner side", "spawners.json",
         R"({"spawners": [{"name": "a", "basicSpawnPosition": [0, 0, 0], "spawnReloadTicks": 10, "startedTicks": 0,
              "readyOnStart": true, "ySpawnerType": "UP", "xSpawnerType": "LEFT"}]})",
         "/spawners/0/ySpawnerType", "unknown Y spawner type \"UP\""},
        {"spawner name twice", "spawners.json",
         R"({"spawners": [
              {"name": "a", "basicSpawnPosition": [0, 0, 0], "spawnReloadTicks": 10, "startedTicks": 0,
               "readyOnStart": true, "ySpawnerType": "TOP", "xSpawnerType": "LEFT"},
              {"name": "a", "basicSpawnPosition": [0, 0, 0], "spawnReloadTicks": 10, "startedTicks": 0,
               "readyOnStart": true, "ySpawnerType": "TOP", "xSpawnerType": "LEFT"}]})",
         "/spawners/1/name", "spawner \"a\" is defined twice (first at /spawners/0/name)"},
    };
    for (const BrokenCase& c : cases) {
        // Adds the case's title to failures below, since the checks share the same lines for all
        // cases.
        SCOPED_TRACE(c.what);
        // The fixture calls SetUp once per test, so the loop calls it itself. Without this the
        // broken file of one case would stay in the folder when the next breaks another file, and
        // the load could stop at the old fault.
        SetUp(); // a fresh copy of the shipped files for every case
        // Must come after SetUp, which empties the folder and would undo the replacement.
        write(c.file, c.text);
        try {
            (void)loadGameConfiguration(dir);
            // Notes the failure and goes on, so one accepted file does not hide the results of
            // later cases.
            ADD_FAILURE() << "loaded although " << c.what;
        } catch (const ConfigError& error) {
            const std::string shown = std::string(*c.pointer ? c.pointer : "(root)");
            const std::string prefix = std::string(c.file) + ": " + shown + ": ";
            const std::string text = error.what();
            // rfind with start 0 can match at the very beginning alone, so this tests that the
            // message starts with the prefix without searching the rest.
            EXPECT_EQ(text.rfind(prefix, 0), 0u) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
            // The error also carries file and pointer as values of their own, and both must agree
            // with the text.
            EXPECT_EQ(error.file(), c.file);
            EXPECT_EQ(error.pointer(), c.pointer);
        }
    }
}

// With the default boat (boat.json gives no size) an animal too big for its seats is the level's fault.
TEST_F(ConfigLoading, AnAnimalTooBigForTheDefaultBoatIsNamedInItsLevel) {
    // Takes the size as text so that it lands in the JSON exactly as written. The file describes
    // Cats alone, which works because the level written below places no other animal.
    const auto onlyCatsOfSize = [](const std::string& size) {
        return R"({"elements": [{"elementType": "Cat", "elementPhysicsConfiguration": {"mass": 1, "friction": 1,
            "size": )" +
               size + R"(, "additionalMinimalSpeedMultiplier": 0}, "isPullable": true, "isCollectable": true,
            "isColiisiable": true, "isMoveable": true, "score": 1, "attack": 1, "restoreHealth": 1,
            "baseDifficulty": 1, "collisionAccelerator": false}]})";
    };
    // An empty object leaves the boat at its defaults; the message below shows its size as 1.
    write("boat.json", "{}");
    // The Cat's size is multiplied by levelElementSize, so 1.5 here makes it half as large again.
    // It is the upper end of the range accepted for that key, as in the table above.
    write("levels.json", oneLevel(R"("level": 1, "levelName": "t", "goal": "clear", "levelElementSize": 1.5,
        "levelElements": [{"element": "Cat", "amount": 1, "startedImplulse": 1}], "rules": [{"elements": ["Cat"]}])"));
    // Radius 3 × 1.5 / 2 = 2.25. Both values are within their own ranges, so it takes the
    // comparison with the boat's seats to refuse them.
    write("elements.json", onlyCatsOfSize("3"));
    try {
        (void)loadGameConfiguration(dir);
        // FAIL leaves the test at once, so the second half runs only after the load has thrown.
        FAIL() << "loaded a cat the default boat cannot seat";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.file(), "levels.json");
        // The boat's size is a default, so there is no value in boat.json to point at; the error
        // names the level entry that places the Cat. With a size written there, as 0.4 in the
        // table, the error points at /size instead.
        EXPECT_EQ(error.pointer(), "/levels/0/levelElements/0/element");
        EXPECT_NE(std::string(error.what()).find("a boat of size 1 cannot seat the Cat of level 1"), std::string::npos)
            << error.what();
    }
    // The boat and level written above stay in place. Radius 2.6 × 1.5 / 2 = 1.95, so the limit
    // lies between 1.95 and 2.25.
    write("elements.json", onlyCatsOfSize("2.6"));
    EXPECT_NO_THROW((void)loadGameConfiguration(dir)) << "a cat of radius 1.95 is one the default boat can seat";
}

// Guards the lower limits against being drawn too tight: velocity 0.5 is the lowest value its
// range allows, and size 0.5 must still seat the animals of the shipped levels, which 0.4 does
// not.
TEST_F(ConfigLoading, SmallBoatsAndSlowBoatsADesignerCouldMeanLoad) {
    for (const char* boat : {R"({"size": 0.5})", R"({"velocity": 0.5})"}) {
        SCOPED_TRACE(boat);
        // Each round overwrites boat.json, so the slow boat is loaded with the default size and
        // not with 0.5.
        write("boat.json", boat);
        EXPECT_NO_THROW((void)loadGameConfiguration(dir));
    }
}

// The table above checks the start of a message and a fragment of it; here the whole text has to
// match, so extra words before or after the problem would show.
TEST_F(ConfigLoading, MessageReadsAsFileThenPointerThenProblem) {
    write("levels.json", oneLevel(kCatsAndDogs + R"(, "rules": [{"elements": ["Cat", "Kat"]}])"));
    try {
        (void)loadGameConfiguration(dir);
        FAIL() << "loaded a rule with an unknown element";
    } catch (const ConfigError& error) {
        EXPECT_STREQ(error.what(), "levels.json: /levels/0/rules/0/elements/1: unknown element \"Kat\"");
    }
}

TEST_F(ConfigLoading, MissingFileIsNamed) {
    std::filesystem::remove(dir / "spawners.json");
    try {
        (void)loadGameConfiguration(dir);
        FAIL() << "loaded without spawners.json";
    } catch (const ConfigError& error) {
        EXPECT_EQ(error.file(), "spawners.json");
        // The reason is checked too, so that an error about the contents of spawners.json would
        // not pass for a missing file.
        EXPECT_NE(std::string(error.what()).find("cannot open"), std::string::npos) << error.what();
    }
}

// Covers a load that succeeds: levels are sorted, absent keys get defaults, rule lists become
// counts and names become references to shared records.
TEST_F(ConfigLoading, DefaultsOrderAndRuleShapes) {
    // Level 2 is written first so that sorting shows. It leaves out the optional keys, while level
    // 1 sets them. The "_comment" key must pass although other unknown keys are refused.
    write("levels.json", R"({"levels": [
        {"level": 2, "levelName": "second", "goal": "clear", "_comment": "notes are allowed",
         "levelElements": [{"element": "Cat", "amount": 1, "startedImplulse": 1}],
         "rules": [{"elements": ["Cat"]}]},
        {"level": 1, "levelName": "first", "goal": "endless", "levelElementSize": 0.5, "mapScale": 1.5,
         "additionalSpaceBetweenLevelElements": 0.25,
         "levelElements": [{"element": "Cat", "amount": 1, "startedImplulse": 1},
                           {"element": "Dog", "amount": 1, "startedImplulse": 1}],
         "spawners": [{"spawner": "top_left", "overrideStartedTicks": 5}],
         "rules": [{"elements": ["Dog", "Cat", "Dog"]}, {"name": "just a cat", "elements": ["Cat"]}]}
    ]})");
    const GameConfiguration config = loadGameConfiguration(dir);
    ASSERT_EQ(config.levels.size(), 2u);
    // These references point into records held by config, which must live as long as they are
    // used.
    const LevelConfiguration& first = *config.levels[0];
    const LevelConfiguration& second = *config.levels[1];
    // Order follows the level number and not the place in the file, so index 0 holds level 1.
    EXPECT_EQ(first.level, 1);
    EXPECT_EQ(second.level, 2);

    // Optional values fall back to the record's defaults.
    EXPECT_FLOAT_EQ(second.levelElementSize, 0.7f);
    EXPECT_FLOAT_EQ(second.mapScale, 1.0f);
    EXPECT_FLOAT_EQ(second.additionalSpaceBetweenLevelElements, 0.0f);
    EXPECT_TRUE(second.spawners.empty());
    // Values that differ from the defaults show that the level's own keys are read.
    EXPECT_FLOAT_EQ(first.levelElementSize, 0.5f);
    EXPECT_FLOAT_EQ(first.mapScale, 1.5f);
    EXPECT_FLOAT_EQ(first.additionalSpaceBetweenLevelElements, 0.25f);

    // An endless level may ask for more than it places at once; types keep their first-named order.
    const GameRule& rule = *first.gameRules[0]->gameRule;
    // A rule lists an animal once per piece wanted, and loading folds repeats into counts: Dog,
    // Cat, Dog becomes Dog 2 and Cat 1. The level places one Dog, which a level with the goal
    // "clear" could not ask for twice.
    ASSERT_EQ(rule.scoreConditions.size(), 2u);
    EXPECT_EQ(rule.scoreConditions[0], (ScoreCondition{ElementType::Dog, 2}));
    EXPECT_EQ(rule.scoreConditions[1], (ScoreCondition{ElementType::Cat, 1}));
    // A rule without a name is named after its conditions in that same order; the second rule
    // keeps the name it was given.
    EXPECT_EQ(first.gameRules[0]->name, "Dog=2_Cat=1");
    EXPECT_EQ(first.gameRules[1]->name, "just a cat");

    // References point at the shared loaded records.
    ASSERT_EQ(first.spawners.size(), 1u);
    // The level's own overrideStartedTicks is what StartedTicks() returns, while the spawner it
    // refers to stays the shared record named top_left.
    EXPECT_EQ(first.spawners[0]->StartedTicks(), 5);
    EXPECT_EQ(first.spawners[0]->spawnerConfigurationSO->name, "top_left");
    // Compares pointers: the level refers to the same record that FindElement returns, so both see
    // one object.
    EXPECT_EQ(first.levelElements[1]->elementConfiguration, config.FindElement(ElementType::Dog));
    EXPECT_EQ(first.levelGoalSo->name, "endless");
    // The goal's name in the level leads to its record, where the endless goal has infinitySpawn
    // set.
    EXPECT_TRUE(first.Goal()->infinitySpawn);
}

} // namespace
