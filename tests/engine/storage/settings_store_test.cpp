// The settings store against a real temp folder: typed round trips, atomic saves, recovery from bad files.
#include "engine/storage/settings_store.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace engine::storage {
namespace {

namespace fs = std::filesystem;

// Binary mode hands back the exact bytes, so results can be compared with what a test wrote. A
// file that does not exist reads as an empty string, the same as an empty file, so check
// fs::exists first where that difference matters.
std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream is flushed and closed when it goes out of scope, so
// a store opened after the call sees the whole text.
void writeAll(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The real file system with one failure point that a test can arm.
class FailingFileSystem : public PosixFileSystem {
public:
    // HalfwayThroughWrite and AfterTempWrite break a save at two successive stages: while the temp
    // file is being written, and when it is complete but not yet renamed. Read breaks loading
    // instead. The value stays armed until a test sets it back to Nothing.
    enum class Fail { Nothing, HalfwayThroughWrite, AfterTempWrite, Read };
    Fail fail = Fail::Nothing;

    // The throw comes before the disk is touched, so the file stays as it was and a test can still
    // read its bytes directly with readAll.
    std::optional<std::string> readFile(const fs::path& path) override {
        if (fail == Fail::Read)
            throw std::runtime_error("simulated read error");
        return PosixFileSystem::readFile(path);
    }
    // The armed failure leaves real damage behind: for 40 bytes of content, 20 are written to the
    // path before the throw. A save that wrote straight to the settings file would therefore be
    // caught with a truncated file.
    void writeFileDurably(const fs::path& path, std::string_view content) override {
        if (fail == Fail::HalfwayThroughWrite) {
            PosixFileSystem::writeFileDurably(path, content.substr(0, content.size() / 2));
            throw std::runtime_error("simulated power loss");
        }
        PosixFileSystem::writeFileDurably(path, content);
    }
    // The failure applies to sources ending in .tmp, which is the last step of a save. Renames
    // from other names still work while it is armed.
    void renameFile(const fs::path& from, const fs::path& to) override {
        if (fail == Fail::AfterTempWrite && from.extension() == ".tmp")
            throw std::runtime_error("simulated crash before rename");
        PosixFileSystem::renameFile(from, to);
    }
};

// Gives each test an empty folder of its own, a file system whose failures can be armed, and a
// logger that writes into a string. Stores made by open() share all three, so arming a failure or
// clearing the log also affects a store that is already open.
class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id, suite and test name together keep tests that run at the same time in
        // separate folders. The id can come round again, so SetUp still clears what an earlier run
        // may have left there.
        dir = fs::temp_directory_path() /
              ("settings-store-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        root = dir;
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The sink keeps a reference to logText, so logText has to outlive the logger. Declaring
        // it before the logger ensures that, because members are destroyed in reverse order.
        logger = std::make_shared<spdlog::logger>("test", std::make_shared<spdlog::sinks::ostream_sink_st>(logText));
    }
    void TearDown() override { fs::remove_all(root); }

    // The constructor loads the file, so each call acts like a new start of the program on
    // whatever the folder holds at that moment.
    std::unique_ptr<SettingsStore> open() { return std::make_unique<SettingsStore>(dir, fileSystem, logger); }
    fs::path file() const { return dir / "settings.json"; }
    fs::path corrupt(int n) const { return dir / ("settings.json.corrupt-" + std::to_string(n)); }

    // Stays at the top folder while a test may point dir at a subfolder. TearDown removes root, so
    // such a test leaves no parent folders behind.
    fs::path root;
    fs::path dir;
    std::ostringstream logText;
    std::shared_ptr<spdlog::logger> logger;
    std::shared_ptr<FailingFileSystem> fileSystem = std::make_shared<FailingFileSystem>();
};

TEST_F(SettingsStoreTest, EveryTypeRoundTripsThroughTheFile) {
    const std::int32_t ints[] = {0, 1, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    // These values expose lost precision or range: 0.1f has no exact binary form, denorm_min is
    // the smallest positive float, and 16777217 is 2^24 + 1, which a float already rounds to
    // 16777216. The comparison below is exact, without a tolerance.
    const float floats[] = {0.0f,
                            0.1f,
                            0.5f,
                            -2.0f,
                            1e-30f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(),
                            16777217.0f};
    // The strings cover JSON escapes, multi-byte UTF-8, the empty string, and a run of digits that
    // has to come back as text and not as a number.
    const std::string strings[] = {"", "plain", "quote \" and \\ and\nnewline", "\xc3\xbcnicode \xe2\x9b\xb5",
                                   "637000000000000000"};
    {
        auto store = open();
        for (std::size_t i = 0; i < std::size(ints); ++i)
            store->setInt("i" + std::to_string(i), ints[i]);
        for (std::size_t i = 0; i < std::size(floats); ++i)
            store->setFloat("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(strings); ++i)
            store->setString("s" + std::to_string(i), strings[i]);
        EXPECT_TRUE(store->save());
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
    // The first store is gone by now, so these values come from the file. The defaults 42, 42.0f
    // and "default" do not occur in the lists, so a lost key cannot pass for a stored one.
    auto store = open();
    for (std::size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(store->getInt("i" + std::to_string(i), 42), ints[i]);
    for (std::size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(store->getFloat("f" + std::to_string(i), 42.0f), floats[i]) << i;
    for (std::size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store->getString("s" + std::to_string(i), "default"), strings[i]);
    // An ordinary save and load write nothing to the log, not even for a first start without a
    // file.
    EXPECT_EQ(logText.str(), "");
}

TEST_F(SettingsStoreTest, TypesStayApartAndMissingKeysGiveDefaults) {
    auto store = open();
    store->setInt("hp", 3);
    store->setFloat("music", 1.0f); // a whole float must not come back as an int
    store->setString("time", "12");
    ASSERT_TRUE(store->save());
    // open() runs before the old store is destroyed, so the explicit save above is needed for the
    // new store to find the values. The old store then has nothing pending that its destructor
    // could write.
    store = open();
    // A read with the wrong type gives the caller's default and converts nothing: the float 1.0 is
    // not read as 1, the int 3 is not read as 3.0, and the text "12" is not parsed.
    EXPECT_EQ(store->getInt("music", -7), -7);
    EXPECT_EQ(store->getFloat("music", 0.5f), 1.0f);
    EXPECT_EQ(store->getFloat("hp", 0.5f), 0.5f);
    EXPECT_EQ(store->getString("hp", "d"), "d");
    EXPECT_EQ(store->getInt("time", -1), -1);
    EXPECT_EQ(store->getInt("missing", 9), 9);
    EXPECT_EQ(store->getString("missing"), "");
    store->setString("hp", "now text"); // a key may change type
    EXPECT_EQ(store->getString("hp"), "now text");
    EXPECT_EQ(store->getInt("hp", 0), 0);
}

TEST_F(SettingsStoreTest, DeletionsPersistAndNonFiniteFloatsAreRefused) {
    auto store = open();
    store->setInt("a", 1);
    store->setInt("b", 2);
    store->setFloat("c", 3.0f);
    store->deleteKey("a");
    // Deleting a key that does not exist is allowed and does not stop the save below from
    // succeeding.
    store->deleteKey("never-there");
    EXPECT_FALSE(store->hasKey("a"));
    ASSERT_TRUE(store->save());
    store = open();
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_TRUE(store->hasKey("b"));
    // JSON has no way to write NaN or infinity, so setFloat refuses them. A refused value leaves
    // the key as it was: "c" keeps 3.0 and "d" is never created.
    store->setFloat("c", std::nanf(""));
    store->setFloat("d", std::numeric_limits<float>::infinity());
    EXPECT_EQ(store->getFloat("c"), 3.0f);
    EXPECT_FALSE(store->hasKey("d"));
    EXPECT_NE(logText.str().find("[Storage] ignored a non-finite float"), std::string::npos);
    store->deleteAll();
    EXPECT_EQ(store->size(), 0u);
    ASSERT_TRUE(store->save());
    // Finding no keys shows that the empty state was really written, replacing the earlier file
    // that still held "b" and "c".
    EXPECT_EQ(open()->size(), 0u);
}

TEST_F(SettingsStoreTest, FirstRunStartsEmptyAndDestructionSavesPendingChanges) {
    {
        auto store = open();
        EXPECT_EQ(store->size(), 0u);
        // Opening a store does not create a file; the first one appears with the first save.
        EXPECT_FALSE(fs::exists(file()));
        store->setInt("CompletedLevel", 4);
    }
    // Nobody called save(), so the 4 can only have been written by the destructor at the end of
    // the block above.
    EXPECT_EQ(open()->getInt("CompletedLevel"), 4);
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_EQ(logText.str(), "");
}

TEST_F(SettingsStoreTest, SavingIntoAMissingFolderCreatesIt) {
    // SetUp created only the top folder, so neither "nested" nor "data" exists when the store is
    // opened. A save has to create both levels.
    dir /= "nested/data";
    auto store = open();
    store->setInt("x", 1);
    EXPECT_TRUE(store->save());
    EXPECT_EQ(open()->getInt("x"), 1);
}

TEST_F(SettingsStoreTest, InterruptedSaveLeavesTheOldFileIntact) {
    for (auto failure : {FailingFileSystem::Fail::HalfwayThroughWrite, FailingFileSystem::Fail::AfterTempWrite}) {
        SCOPED_TRACE(static_cast<int>(failure));
        // The second round must not inherit files from the first, and the failure has to be off so
        // that the baseline save succeeds.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fileSystem->fail = FailingFileSystem::Fail::Nothing;
        auto store = open();
        store->setInt("GoldAmount", 100);
        store->setString("Name", "old");
        ASSERT_TRUE(store->save());
        const std::string before = readAll(file());

        store->setInt("GoldAmount", 999);
        // The long name makes even half of the new content, over 2000 bytes, differ clearly from
        // the short old file, so a partial write to the real file could not go unnoticed in the
        // comparison below.
        store->setString("Name", std::string(4096, 'n'));
        fileSystem->fail = failure;
        EXPECT_FALSE(store->save());
        // A failed save keeps its changes marked as unsaved, which is what lets the later save
        // write 999 without the value being set again.
        EXPECT_TRUE(store->hasUnsavedChanges());
        EXPECT_EQ(readAll(file()), before);
        EXPECT_FALSE(fs::exists(store->tempFilePath()));
        EXPECT_NE(logText.str().find("[Storage] could not save settings"), std::string::npos);
        {
            // This store has a file system of its own, so the armed failure does not reach it. It
            // sees the disk as a restarted program would, with the old values, and having no
            // changes it writes nothing when it goes away.
            SettingsStore reopened(dir, std::make_shared<PosixFileSystem>(), logger);
            EXPECT_EQ(reopened.getInt("GoldAmount"), 100);
            EXPECT_EQ(reopened.getString("Name"), "old");
        }
        // Once the disk behaves again the pending values are saved.
        fileSystem->fail = FailingFileSystem::Fail::Nothing;
        EXPECT_TRUE(store->save());
        store.reset();
        EXPECT_EQ(open()->getInt("GoldAmount"), 999);
    }
}

TEST_F(SettingsStoreTest, LeftoverTempFileFromACrashIsRemovedAtStart) {
    writeAll(file(), R"({"GoldAmount": 5})");
    // The temp file is cut off in the middle of a key, as an interrupted write would leave it. The
    // store has to take its values from settings.json and discard this one.
    writeAll(dir / "settings.json.tmp", R"({"GoldAm)");
    auto store = open();
    EXPECT_EQ(store->getInt("GoldAmount"), 5);
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp")) << "removed at start, before any save";
    store->setInt("GoldAmount", 6);
    ASSERT_TRUE(store->save());
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_EQ(open()->getInt("GoldAmount"), 6);
}

TEST_F(SettingsStoreTest, CorruptFileIsKeptAsideLoggedAndReplacedByDefaults) {
    const std::string_view bad[] = {
        "{\"GoldAmount\": 12",          // cut short
        "",                             // empty
        "[1, 2, 3]",                    // not an object
        "{\"a\": \"\xff\xfe\"}",        // not UTF-8
    };
    int n = 0;
    for (std::string_view content : bad) {
        SCOPED_TRACE(std::string(content));
        // Copies from earlier rounds stay in the folder, so the number in the name rises with each
        // bad file: the first becomes corrupt-1, the fourth corrupt-4. No copy may overwrite an
        // older one.
        ++n;
        writeAll(file(), content);
        // Clearing the log ties the messages checked below to this round's file.
        logText.str("");
        auto store = open();
        EXPECT_EQ(store->size(), 0u);
        EXPECT_EQ(store->getInt("GoldAmount", 7), 7);
        EXPECT_FALSE(fs::exists(file()));
        ASSERT_TRUE(fs::exists(corrupt(n)));
        EXPECT_EQ(readAll(corrupt(n)), content);
        const std::string log = logText.str();
        EXPECT_NE(log.find("[Storage] settings file"), std::string::npos) << log;
        EXPECT_NE(log.find("corrupt-" + std::to_string(n)), std::string::npos) << log;
        // Starting from defaults does not count as a change, so the destructor writes no file at
        // the end of the round.
        EXPECT_FALSE(store->hasUnsavedChanges());
    }
    auto store = open();
    store->setInt("GoldAmount", 1);
    ASSERT_TRUE(store->save());
    EXPECT_EQ(open()->getInt("GoldAmount"), 1);
}

TEST_F(SettingsStoreTest, ValuesThatCannotBeUsedFallBackAloneAndTheFileIsKeptAsACopy) {
    // Three of these ten values are usable. 5000000000 is above the int32 limit of 2147483647,
    // 1e300 is above the float limit of about 3.4e38, and 1e309 and -1e999 do not even fit a
    // double. Booleans, null and lists have no matching setting type.
    const std::string content = R"({"CompletedLevel": 5, "GoldAmount": true, "TotalHPLose": 5000000000,
        "Music": 1e300, "Name": "boat", "Tutorial": null, "List": [1], "TotalTime": 12.5, "Sound": 1e309,
        "BlackCatCount": -1e999})";
    writeAll(file(), content);
    auto store = open();
    EXPECT_EQ(store->getInt("CompletedLevel"), 5) << "one bad value does not reset the progress";
    EXPECT_EQ(store->getString("Name"), "boat");
    EXPECT_EQ(store->getFloat("TotalTime"), 12.5f);
    EXPECT_EQ(store->getInt("GoldAmount", -1), -1);
    EXPECT_EQ(store->size(), 3u);
    EXPECT_EQ(readAll(corrupt(1)), content) << "the original is kept as it was";
    EXPECT_FALSE(store->hasUnsavedChanges()) << "the cleaned file is saved at once";
    EXPECT_EQ(open()->getInt("CompletedLevel"), 5);
    // The reopening above read the cleaned file. Had a bad value been written back, that load
    // would have made corrupt-2.
    EXPECT_FALSE(fs::exists(corrupt(2))) << "the cleaned file needs no second copy";
    const std::string log = logText.str();
    EXPECT_NE(log.find("corrupt-1"), std::string::npos) << log;
    // Each of the seven rejected keys is logged by name with a reason in brackets, so the search
    // includes the opening bracket. A key that was accepted must not appear in this form.
    for (const char* key : {"GoldAmount", "TotalHPLose", "Music", "Tutorial", "List", "Sound", "BlackCatCount"})
        EXPECT_NE(log.find(std::string("\"") + key + "\" (") , std::string::npos) << key << "\n" << log;
    EXPECT_EQ(log.find("\"CompletedLevel\" ("), std::string::npos) << log;
}

TEST_F(SettingsStoreTest, TheLoadCheckRepairsOrDropsValuesAndTheFileIsKeptAsACopy) {
    const std::string content = R"({"Level": -1, "Volume": 1.5, "When": "soon", "Name": "boat"})";
    writeAll(file(), content);
    std::vector<std::string> seen;
    // The check answers in three ways: nullopt accepts the value, a Repair with a value replaces
    // it, and a Repair holding nullopt drops the key, so that readers get their default.
    const SettingsStore::LoadCheck check =
        [&](std::string_view key, const SettingsStore::Value& value) -> std::optional<SettingsStore::Repair> {
        seen.emplace_back(key);
        // The key is compared first because std::get throws when the value holds another type. The
        // explicit int32 in the Repair keeps "Level" an int, so getInt still finds it.
        if (key == "Level" && std::get<std::int32_t>(value) < 0)
            return SettingsStore::Repair{std::int32_t{0}, "below 0"};
        if (key == "Volume" && std::get<float>(value) > 1.0f)
            return SettingsStore::Repair{1.0f, "above 1"};
        if (key == "When")
            return SettingsStore::Repair{std::nullopt, "not a time"};
        return std::nullopt;
    };
    {
        SettingsStore store(dir, fileSystem, logger, SettingsStore::DefaultFileName, check);
        EXPECT_EQ(store.getInt("Level", 7), 0);
        EXPECT_EQ(store.getFloat("Volume"), 1.0f);
        EXPECT_FALSE(store.hasKey("When"));
        EXPECT_EQ(store.getString("Name"), "boat");
        EXPECT_FALSE(store.hasUnsavedChanges()) << "the repaired file is saved at once";
    }
    // The check ran once for each key, in alphabetical order and not in the order of the file,
    // where "Name" comes last.
    EXPECT_EQ(seen, (std::vector<std::string>{"Level", "Name", "Volume", "When"}));
    EXPECT_EQ(readAll(corrupt(1)), content);
    const std::string log = logText.str();
    EXPECT_NE(log.find(R"([Storage] "Level" (below 0) is repaired to 0)"), std::string::npos) << log;
    EXPECT_NE(log.find(R"([Storage] "Volume" (above 1) is repaired to 1)"), std::string::npos) << log;
    EXPECT_NE(log.find(R"([Storage] "When" (not a time) falls back to its default)"), std::string::npos) << log;
    EXPECT_EQ(log.find("\"Name\""), std::string::npos) << log;

    logText.str("");
    // The same check now runs on its own repairs: 0 is not below 0 and 1.0 is not above 1. A
    // repair that failed its own check would be repaired and logged again at the next start.
    SettingsStore again(dir, fileSystem, logger, SettingsStore::DefaultFileName, check);
    EXPECT_EQ(again.getInt("Level", 7), 0);
    EXPECT_EQ(logText.str(), "") << "a repaired file loads quietly";
    EXPECT_FALSE(fs::exists(corrupt(2)));
}

TEST_F(SettingsStoreTest, ReadingAKeyOfAnotherTypeLogsThatKeyOnce) {
    writeAll(file(), R"({"CompletedLevel": "5", "GoldAmount": 3})");
    auto store = open();
    EXPECT_EQ(store->getInt("CompletedLevel", 0), 0);
    EXPECT_EQ(store->getInt("CompletedLevel", 0), 0);
    EXPECT_EQ(store->getString("GoldAmount", "x"), "x");
    EXPECT_EQ(store->getInt("GoldAmount"), 3);
    const std::string log = logText.str();
    // The second search starts just after the first hit, so it finds any repeat caused by the
    // second getInt call.
    const auto first = log.find("\"CompletedLevel\" is not an int");
    ASSERT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find("\"CompletedLevel\"", first + 1), std::string::npos) << "logged once: " << log;
    EXPECT_NE(log.find("\"GoldAmount\" is not a string"), std::string::npos) << log;
    // A value of an unexpected type is still valid in the file. The mismatch shows only when a
    // caller asks for the key, so nothing is set aside at load.
    EXPECT_TRUE(fs::exists(file())) << "the file itself is fine";
}

TEST_F(SettingsStoreTest, AFailingSaveIsLoggedOnceUntilItFailsDifferentlyOrSucceeds) {
    auto store = open();
    store->setInt("GoldAmount", 9);
    ASSERT_TRUE(store->save());
    // Counts over the whole log, which this test never clears, so the expected numbers add up from
    // step to step.
    auto failures = [&] {
        const std::string log = logText.str();
        int n = 0;
        for (auto at = log.find("could not save"); at != std::string::npos; at = log.find("could not save", at + 1))
            ++n;
        return n;
    };
    fileSystem->fail = FailingFileSystem::Fail::AfterTempWrite;
    store->setInt("GoldAmount", 10);
    EXPECT_FALSE(store->save());
    EXPECT_FALSE(store->saveIfChanged()) << "the same state is not tried again";
    EXPECT_EQ(failures(), 1);
    // Nine new values give nine real attempts. They all fail for the same reason as the first, so
    // the count stays at 1.
    for (int gold = 11; gold < 20; ++gold) {
        store->setInt("GoldAmount", gold);
        EXPECT_FALSE(store->saveIfChanged()) << "a change is worth another try";
    }
    EXPECT_EQ(failures(), 1) << "a disk that keeps failing the same way is logged once:\n" << logText.str();
    fileSystem->fail = FailingFileSystem::Fail::HalfwayThroughWrite;
    store->setInt("GoldAmount", 20);
    EXPECT_FALSE(store->saveIfChanged());
    EXPECT_EQ(failures(), 2) << "a different failure is news";
    EXPECT_NE(logText.str().find("simulated power loss"), std::string::npos);
    store->setInt("GoldAmount", 21);
    EXPECT_FALSE(store->saveIfChanged());
    store.reset(); // the destructor does not retry the state that just failed
    EXPECT_EQ(failures(), 2);

    fileSystem->fail = FailingFileSystem::Fail::AfterTempWrite;
    // The last value to reach the disk was 9, as every later save failed. The new store reports
    // its first failure even though the same kind was logged earlier in the test.
    store = open();
    store->setInt("GoldAmount", 22);
    EXPECT_FALSE(store->saveIfChanged());
    EXPECT_EQ(failures(), 3);
    fileSystem->fail = FailingFileSystem::Fail::Nothing;
    store->setInt("GoldAmount", 23);
    EXPECT_TRUE(store->saveIfChanged());
    // The first success after a failure is logged too, so the log shows when the trouble ended.
    EXPECT_NE(logText.str().find("[Storage] saved settings to " + file().string() + " again"), std::string::npos)
        << logText.str();
    fileSystem->fail = FailingFileSystem::Fail::AfterTempWrite;
    store->setInt("GoldAmount", 24);
    EXPECT_FALSE(store->saveIfChanged());
    EXPECT_EQ(failures(), 4) << "after a success a failure is news again";
    fileSystem->fail = FailingFileSystem::Fail::Nothing;
    // Nothing has changed since 24 failed, so saveIfChanged would not try again. save() does not
    // skip, and that makes it the way to retry an unchanged state.
    EXPECT_TRUE(store->save()) << "an explicit save tries the state that failed";
    EXPECT_TRUE(store->saveIfChanged()) << "nothing left to save";
    EXPECT_EQ(open()->getInt("GoldAmount"), 24);
}

TEST_F(SettingsStoreTest, AFailedSaveSaysWhetherAnEarlierFileIsKept) {
    auto store = open();
    store->setInt("GoldAmount", 1);
    fileSystem->fail = FailingFileSystem::Fail::AfterTempWrite;
    EXPECT_FALSE(store->save());
    // The message depends on what is on the disk: before the first successful save there is no
    // older file to fall back on, and the log must not claim that there is.
    EXPECT_NE(logText.str().find("there is no earlier settings file, so none are on the disk"), std::string::npos)
        << logText.str();
    EXPECT_EQ(logText.str().find("previous file"), std::string::npos) << logText.str();

    fileSystem->fail = FailingFileSystem::Fail::Nothing;
    ASSERT_TRUE(store->save());
    logText.str("");
    fileSystem->fail = FailingFileSystem::Fail::AfterTempWrite;
    store->setInt("GoldAmount", 2);
    EXPECT_FALSE(store->save());
    EXPECT_NE(logText.str().find("the previous file is kept"), std::string::npos) << logText.str();
}

TEST_F(SettingsStoreTest, AFileFarLargerThanAnySettingsIsKeptAsideUnread) {
    // The JSON text is 17 characters long, so padding it with MaxFileBytes - 17 spaces hits the
    // limit exactly. Trailing spaces are valid JSON, so size is the one thing being tested.
    const std::string atTheLimit = R"({"GoldAmount": 5})" + std::string(SettingsStore::MaxFileBytes - 17, ' ');
    ASSERT_EQ(atTheLimit.size(), SettingsStore::MaxFileBytes);
    writeAll(file(), atTheLimit);
    EXPECT_EQ(open()->getInt("GoldAmount"), 5) << "a file at the limit is read";

    // This is well-formed JSON, 26 bytes over the limit: 24 before the filler and 2 after it. It
    // can be turned down only for its size, not for its syntax.
    const std::string tooLarge = R"({"GoldAmount": 5, "x": ")" + std::string(SettingsStore::MaxFileBytes, 'x') + "\"}";
    writeAll(file(), tooLarge);
    logText.str("");
    auto store = open();
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(fs::file_size(corrupt(1)), tooLarge.size()) << "kept aside as it was";
    EXPECT_NE(logText.str().find(std::to_string(tooLarge.size()) + " bytes, more than the"), std::string::npos)
        << logText.str();
    store->setInt("GoldAmount", 6);
    ASSERT_TRUE(store->save());
    EXPECT_LT(fs::file_size(file()), 100u) << "the huge value is not written back";
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideToo) {
    writeAll(file(), R"({"GoldAmount": 5})");
    fileSystem->fail = FailingFileSystem::Fail::Read;
    auto store = open();
    EXPECT_EQ(store->getInt("GoldAmount", -1), -1);
    // The content itself is valid; only reading it failed. Keeping the bytes means that a passing
    // read error does not cost the player the saved values.
    EXPECT_EQ(readAll(corrupt(1)), R"({"GoldAmount": 5})");
    EXPECT_NE(logText.str().find("unreadable: simulated read error"), std::string::npos) << logText.str();
}

} // namespace
} // namespace engine::storage
