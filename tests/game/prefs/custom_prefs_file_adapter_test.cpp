// The file-based settings provider behind the settings facade: every value type round-trips through its Base64
// file, files load lazily and are written on the next frame, atomically, and a bad file costs only its own type.
#include "game/prefs/custom_player_prefs.h"
#include "game/prefs/file/custom_prefs_file_adapter.h"

#include "engine/crypto/crypto.h"

#include "prefs/prefs_test_support.h"

#include <fstream>
#include <set>
#include <span>

namespace game {
namespace {

namespace fs = std::filesystem;

struct Reward {
    int gold = 0;
    std::string name;
    bool operator==(const Reward&) const = default;
};
void to_json(nlohmann::json& j, const Reward& r) {
    j = nlohmann::json{{"gold", r.gold}, {"name", r.name}};
}
void from_json(const nlohmann::json& j, Reward& r) {
    j.at("gold").get_to(r.gold);
    j.at("name").get_to(r.name);
}

// Builds file contents exactly as the provider stores them, both for comparing with written files
// and for planting good or broken ones.
std::string base64Of(std::string_view text) {
    return engine::crypto::base64Encode(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// A missing file gives an empty string rather than an error, so a comparison with real content
// still fails as it should.
std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The real file system, except that writes to the named temp files stop halfway and fail, as when the game is
/// killed in the middle of a save.
class InterruptedWrites : public engine::storage::PosixFileSystem {
public:
    // Half of the content stays on disk before the exception, so the caller has to cope with a
    // failure and with a partial file. Names are compared without their folder.
    void writeFileDurably(const fs::path& path, std::string_view content) override {
        if (interrupted.contains(path.filename().string())) {
            std::ofstream(path, std::ios::binary) << content.substr(0, content.size() / 2);
            throw std::runtime_error("write interrupted");
        }
        PosixFileSystem::writeFileDurably(path, content);
    }
    // A test keeps its own pointer to this object and can empty the set later, which makes the
    // next save succeed.
    std::set<std::string> interrupted;
};

// All adapters opened in a test share one scheduler, so a single tick carries out the pending
// writes of each of them.
class CustomPrefsFileAdapterTest : public testing::TempSettingsTest {
protected:
    // Without arguments this opens the fixture's folder and passes a null file system, with which
    // the tests still read and write real files.
    [[nodiscard]] std::unique_ptr<CustomPrefsFileAdapter>
    open(fs::path folder = {}, std::shared_ptr<engine::storage::IFileSystem> files = {}) {
        return std::make_unique<CustomPrefsFileAdapter>(folder.empty() ? dir : folder, scheduler, std::move(files),
                                                        logger);
    }
    // Save only queues the writing. Files appear or change during this tick, so a test has to call
    // it before looking at the disk.
    void nextFrame() { scheduler.tick(1.0 / 60, 1.0 / 60); }
    void write(const std::string& file, const std::string& content) {
        // An ofstream does not create missing folders, so the folder has to exist before the file
        // is opened.
        fs::create_directories(dir);
        std::ofstream(dir / file, std::ios::binary) << content;
    }

    // As a member it outlives the adapters that tests create locally, which a write still queued
    // after its adapter is gone needs.
    engine::tasks::Scheduler scheduler;
};

TEST_F(CustomPrefsFileAdapterTest, EveryFacadeTypeRoundTripsThroughTheFiles) {
    const DateTime time{638'000'000'000'000'000, DateTimeKind::Utc};
    {
        // The same adapter is passed for both of the facade's providers.
        auto adapter = std::shared_ptr<CustomPrefsFileAdapter>(open());
        CustomPlayerPrefs prefs(adapter, adapter);
        prefs.SetInt("GoldAmount", -12);
        prefs.SetBool("RateUsShowed", true);
        prefs.SetFloat("TotalTime", 12.25f);
        prefs.SetDouble("Precise", 0.1);
        prefs.SetLong("Big", -9'000'000'000'123LL);
        prefs.SetDateTime("LastHpUpdateTime", time);
        prefs.SetString("Name", "Kapitän 🐱");
        prefs.SetObject("Reward", Reward{5, "coins"}, true); // saves at once
        // Even the immediate save above needs this tick, as it starts the save but does not write
        // the files itself.
        nextFrame();
    }
    // A new adapter has nothing in memory, so every value checked below must come from the files.
    auto adapter = std::shared_ptr<CustomPrefsFileAdapter>(open());
    const CustomPlayerPrefs prefs(adapter, adapter);
    EXPECT_EQ(prefs.GetInt("GoldAmount"), -12);
    EXPECT_TRUE(prefs.GetBool("RateUsShowed"));
    EXPECT_EQ(prefs.GetInt("RateUsShowed"), 1) << "bools go through the int file";
    EXPECT_EQ(prefs.GetFloat("TotalTime"), 12.25f);
    EXPECT_EQ(prefs.GetDouble("Precise"), 0.1);
    EXPECT_EQ(prefs.GetLong("Big"), -9'000'000'000'123LL);
    EXPECT_EQ(prefs.GetDateTime("LastHpUpdateTime"), time);
    EXPECT_EQ(prefs.GetString("Name"), "Kapitän 🐱");
    EXPECT_EQ(prefs.GetObject("Reward", Reward{}), (Reward{5, "coins"}));
    EXPECT_EQ(prefs.GetInt("missing", 7), 7);
    EXPECT_TRUE(fs::exists(dir / "int.bin"));
    EXPECT_TRUE(fs::exists(dir / "float.bin"));
    EXPECT_TRUE(fs::exists(dir / "string.bin"));
    EXPECT_FALSE(fs::exists(dir / "bool.bin")) << "the facade never stores provider bools";
    // The facade turns doubles into text, so they land in string.bin, and double.bin is written
    // only when the provider is used directly.
    EXPECT_FALSE(fs::exists(dir / "double.bin"));
}

TEST_F(CustomPrefsFileAdapterTest, EachTypeHasItsFileOfBase64Json) {
    auto adapter = open();
    adapter->SetBool("a", true);
    adapter->SetDouble("d", 0.1);
    adapter->SetInt("i", 2147483647);
    // JSON has no way to write NaN, so the value is refused with a log message while the other
    // types are saved as usual.
    adapter->SetFloat("nan", std::nanf(""));
    EXPECT_TRUE(adapter->Save());
    nextFrame();

    EXPECT_EQ(readText(dir / "bool.bin"), base64Of(R"({"a":true})"));
    EXPECT_EQ(readText(dir / "int.bin"), base64Of(R"({"i":2147483647})"));
    EXPECT_FALSE(fs::exists(dir / "float.bin")) << "a NaN is not kept, so the float map stays empty";
    EXPECT_NE(logText.str().find("cannot be saved"), std::string::npos);
    auto fresh = open();
    EXPECT_TRUE(fresh->GetBool("a", false));
    EXPECT_EQ(fresh->GetDouble("d", 0.0), 0.1);
    EXPECT_EQ(fresh->GetInt("i", 0), 2147483647);
    EXPECT_EQ(fresh->GetFloat("nan", 1.5f), 1.5f);
}

TEST_F(CustomPrefsFileAdapterTest, FilesAreReadOnFirstUseAndWrittenOnTheNextFrame) {
    // Both are opened on an empty folder, before any file is there. That the reader later sees 1
    // shows that opening an adapter reads nothing yet.
    auto reader = open();
    auto writer = open();
    writer->SetInt("score", 1);
    writer->Save();
    // Save takes a copy of the values at the moment of the call. Memory now holds 2, yet the tick
    // writes 1, and it takes a second Save to bring 2 to the disk.
    writer->SetInt("score", 2); // after the save started: not part of it
    EXPECT_FALSE(fs::exists(dir / "int.bin")) << "nothing is written before the next frame";
    nextFrame();
    EXPECT_EQ(open()->GetInt("score", 0), 1);

    EXPECT_EQ(reader->GetInt("score", 0), 1) << "the reader loads the file when ints are first used";
    writer->Save();
    nextFrame();
    EXPECT_EQ(open()->GetInt("score", 0), 2);
    EXPECT_EQ(reader->GetInt("score", 0), 1) << "a loaded type is not read again";
}

// The adapter is destroyed between Save and the tick. The queued write therefore has to own its
// data and must not reach back into the provider.
TEST_F(CustomPrefsFileAdapterTest, AWriteStillHappensWhenTheProviderIsGone) {
    {
        auto adapter = open();
        adapter->SetString("k", "v");
        adapter->Save();
    }
    nextFrame();
    EXPECT_EQ(open()->GetString("k", ""), "v");
}

TEST_F(CustomPrefsFileAdapterTest, KeysAreLookedUpAndRemovedAcrossTypes) {
    auto adapter = open();
    EXPECT_FALSE(adapter->HasKey("k"));
    // Each type has its own map, so one key can exist in several of them at once. HasKey searches
    // them all, and RemoveKey has to clear every one, or the key would still be found.
    adapter->SetFloat("k", 1.0f);
    adapter->SetString("k", "text");
    EXPECT_TRUE(adapter->HasKey("k"));
    adapter->RemoveKey("k");
    EXPECT_FALSE(adapter->HasKey("k"));
    EXPECT_EQ(adapter->GetString("k", "none"), "none");
}

struct BadFile {
    const char* name;
    const char* file;
    // This is a std::string because base64Of builds the content at run time; a plain pointer into
    // its temporary result would dangle.
    std::string content;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base next to the one from the fixture.
class BadFiles : public CustomPrefsFileAdapterTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadFiles, CostOnlyTheirOwnType) {
    const BadFile& c = GetParam();
    write("int.bin", base64Of(R"({"gold":30})"));
    write("float.bin", base64Of(R"({"time":2.5})"));
    write("string.bin", base64Of(R"({"name":"Rex"})"));
    // One of the three good files is overwritten, and the other two stay as a control.
    write(c.file, c.content);

    auto adapter = open();
    // Types are otherwise loaded on first use. Loading them all now puts the message in the log
    // and moves the bad file aside before either is checked.
    adapter->LoadAll();
    const std::string log = logText.str();
    EXPECT_NE(log.find(std::string("[PrefsFile] ") + c.file), std::string::npos) << log;
    EXPECT_EQ(readText(dir / (std::string(c.file) + ".corrupt-1")), c.content) << "the bad file is kept aside";
    // Only the type of the bad file falls back. With a bad float.bin, for example, gold is still
    // 30 and name still "Rex", while time gives the default of -1.
    EXPECT_EQ(adapter->GetInt("gold", -1), std::string(c.file) == "int.bin" ? -1 : 30);
    EXPECT_EQ(adapter->GetFloat("time", -1.0f), std::string(c.file) == "float.bin" ? -1.0f : 2.5f);
    EXPECT_EQ(adapter->GetString("name", "-"), std::string(c.file) == "string.bin" ? "-" : "Rex");

    // The type works again from its defaults.
    adapter->SetInt("gold", 40);
    adapter->SetFloat("time", 3.5f);
    adapter->SetString("name", "Max");
    adapter->Save();
    nextFrame();
    auto fresh = open();
    EXPECT_EQ(fresh->GetInt("gold", -1), 40);
    EXPECT_EQ(fresh->GetFloat("time", -1.0f), 3.5f);
    EXPECT_EQ(fresh->GetString("name", "-"), "Max");
}

// The contents fail at successive layers: text that is not Base64, Base64 without valid JSON, JSON
// that is not an object, and entries of the wrong type or range. 3000000000 is one of the last
// kind, as an int ends at 2147483647.
INSTANTIATE_TEST_SUITE_P(Cases, BadFiles,
                         ::testing::Values(BadFile{"NotBase64", "int.bin", "not base64!"},
                                           BadFile{"Base64OfNoJson", "float.bin", base64Of("{time: 2.5")},
                                           BadFile{"JsonArray", "string.bin", base64Of(R"(["Rex"])")},
                                           BadFile{"StringsInTheIntFile", "int.bin", base64Of(R"({"gold":"30"})")},
                                           BadFile{"IntTooBig", "int.bin", base64Of(R"({"gold":3000000000})")},
                                           BadFile{"BoolInTheFloatFile", "float.bin", base64Of(R"({"time":true})")},
                                           BadFile{"FloatBeyondADouble", "float.bin", base64Of(R"({"time":1e309})")},
                                           BadFile{"NumberInTheStringFile", "string.bin", base64Of(R"({"name":5})")}),
                         [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

TEST_F(CustomPrefsFileAdapterTest, AnInterruptedWriteLeavesThePreviousFile) {
    write("int.bin", base64Of(R"({"gold":30})"));
    auto files = std::make_shared<InterruptedWrites>();
    // New content goes to a temporary file first and replaces int.bin only when complete. Breaking
    // off that temporary write is what shows the old file is never touched halfway.
    files->interrupted = {"int.bin.tmp"};
    auto adapter = open(dir, files);
    adapter->SetInt("gold", 99);
    adapter->SetString("name", "Rex");
    adapter->Save();
    nextFrame();

    EXPECT_EQ(readText(dir / "int.bin"), base64Of(R"({"gold":30})"));
    // The half-written temporary file has to be cleaned up as well.
    EXPECT_FALSE(fs::exists(dir / "int.bin.tmp"));
    EXPECT_NE(logText.str().find("could not save int.bin"), std::string::npos) << logText.str();
    EXPECT_EQ(open()->GetString("name", ""), "Rex") << "the other types are saved";
    EXPECT_EQ(adapter->GetInt("gold", 0), 99) << "the value stays in memory for the next save";
    files->interrupted.clear();
    adapter->Save();
    nextFrame();
    EXPECT_EQ(open()->GetInt("gold", 0), 99);
}

TEST_F(CustomPrefsFileAdapterTest, AnUnwritableFolderIsLoggedPerFile) {
    // A regular file stands where a parent folder is needed, so the folder cannot be created
    // whatever rights the test runs with.
    write("blocker", "a file where the folder should be");
    auto adapter = open(dir / "blocker" / "prefs");
    adapter->SetInt("gold", 5);
    adapter->SetString("name", "Rex");
    EXPECT_EQ(adapter->GetInt("gold", 0), 5);
    adapter->Save();
    nextFrame();
    const std::string log = logText.str();
    EXPECT_NE(log.find("could not save int.bin"), std::string::npos) << log;
    EXPECT_NE(log.find("could not save string.bin"), std::string::npos) << log;
    EXPECT_EQ(log.find("float.bin"), std::string::npos) << "nothing to save for floats";
    EXPECT_EQ(adapter->GetString("name", ""), "Rex");
}

TEST_F(CustomPrefsFileAdapterTest, DeleteAllRemovesTheFilesAndDropsPendingWrites) {
    auto adapter = open();
    adapter->SetInt("gold", 5);
    adapter->SetBool("b", true);
    adapter->SetFloat("f", 1.0f);
    adapter->SetDouble("d", 2.0);
    adapter->SetString("s", "x");
    adapter->Save();
    nextFrame();
    // ASSERT ends the test if a file was never written, as its absence after DeleteAll would then
    // prove nothing.
    for (const char* file : {"int.bin", "bool.bin", "float.bin", "double.bin", "string.bin"})
        ASSERT_TRUE(fs::exists(dir / file)) << file;

    // This save is still queued when DeleteAll runs. If the queue were not dropped, the tick would
    // write int.bin again with the deleted value 6.
    adapter->SetInt("gold", 6);
    adapter->Save();
    adapter->DeleteAll();
    nextFrame();
    for (const char* file : {"int.bin", "bool.bin", "float.bin", "double.bin", "string.bin"})
        EXPECT_FALSE(fs::exists(dir / file)) << file;
    EXPECT_FALSE(adapter->HasKey("gold"));
    EXPECT_FALSE(adapter->HasKey("s"));

    adapter->SetInt("gold", 7);
    adapter->Save();
    nextFrame();
    EXPECT_EQ(open()->GetInt("gold", 0), 7) << "saving works again after DeleteAll";
}

TEST_F(CustomPrefsFileAdapterTest, RenameMovesOnlyTheFilesThereAre) {
    write("int.bin", base64Of(R"({"gold":30})"));
    // An earlier renamed file is already there, so the rename has to replace it.
    write("_int.bin", "older");
    auto adapter = open();
    // Reading the value loads the ints into memory. The 0 at the end then shows that Rename drops
    // the loaded values along with moving the file.
    EXPECT_EQ(adapter->GetInt("gold", 0), 30);
    adapter->Rename();

    std::set<std::string> files;
    // Listing the whole folder also reveals an int.bin left behind or renamed files made up for
    // types that had none.
    for (const auto& entry : fs::directory_iterator(dir))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, std::set<std::string>{"_int.bin"});
    EXPECT_EQ(readText(dir / "_int.bin"), base64Of(R"({"gold":30})"));
    EXPECT_EQ(adapter->GetInt("gold", 0), 0);
}

} // namespace
} // namespace game
