// Fuzzes the settings file loader: any file content must load without a crash, keep what it can, and whatever it
// kept must survive a save and a reload unchanged.
#include "fuzz_support.h"

#include "engine/storage/settings_store.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace {

/// Files in memory; the store's only view of the disk.
class MemoryFileSystem final : public engine::storage::IFileSystem {
public:
    // Paths are compared as the text they were given, without normalising, so a file is found only
    // under the spelling it was written with. A missing file gives nullopt, while an existing
    // empty one gives an empty string.
    std::optional<std::string> readFile(const std::filesystem::path& path) override {
        const auto it = files.find(path.string());
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    void writeFileDurably(const std::filesystem::path& path, std::string_view content) override {
        files[path.string()] = std::string(content);
    }
    // Taking the node out of the map moves the content to the new name without copying it.
    // insert_or_assign then replaces a file already at the target, where a plain insert would keep
    // the old content.
    void renameFile(const std::filesystem::path& from, const std::filesystem::path& to) override {
        auto node = files.extract(from.string());
        if (node.empty()) throw std::runtime_error("no such file");
        node.key() = to.string();
        files.insert_or_assign(node.key(), std::move(node.mapped()));
    }
    bool exists(const std::filesystem::path& path) override { return files.count(path.string()) != 0; }
    std::optional<std::uintmax_t> fileSize(const std::filesystem::path& path) override {
        const auto it = files.find(path.string());
        if (it == files.end())
            return std::nullopt;
        return it->second.size();
    }
    void removeFile(const std::filesystem::path& path) noexcept override { files.erase(path.string()); }
    void createDirectories(const std::filesystem::path&) override {}

    std::map<std::string, std::string> files;
};

// These names are compared one by one after the reload; values under other names count only
// through size() and the saved text.
const char* const kKeys[] = {"CurrentHp",     "CompletedLevel",   "TotalTime",   "TotalHPLose", "GoldAmount",
                             "LoseRewardShowed", "WinRewardShowed", "BlackCatCount", "DeclineRateUs",
                             "RateUsShowed", "IsUserInitialized", "LastHpUpdateTime", "Music", "Sound", ""};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto files = std::make_shared<MemoryFileSystem>();
    files->files["data/settings.json"] = std::string(reinterpret_cast<const char*>(data), size);
    engine::storage::SettingsStore first("data", files, fuzz::quietLogger());
    // Each key is read as all three types, whatever the input stored there; the results are
    // dropped because only a crash matters here.
    for (const char* key : kKeys) {
        (void)first.getInt(key);
        (void)first.getFloat(key);
        (void)first.getString(key);
    }
    // Set before the save, so that both sizes compared below include it.
    first.setInt("Probe", 1);
    if (!first.save()) fuzz::broken("saving what was loaded failed");
    const std::string saved = files->files.at("data/settings.json");

    // Shares only the file system with the first store, so what it knows comes from the saved
    // text.
    engine::storage::SettingsStore second("data", files, fuzz::quietLogger());
    if (second.size() != first.size()) fuzz::broken("a reload lost or gained values");
    for (const char* key : kKeys) {
        // Both sides use the same fallback: a key absent from both compares -7 with -7, while a 5
        // lost in the save compares -7 with 5.
        if (second.getInt(key, -7) != first.getInt(key, -7)) fuzz::broken("an int changed through a save");
        if (second.getString(key, "?") != first.getString(key, "?")) fuzz::broken("a string changed through a save");
        const float a = first.getFloat(key, -7.0f), b = second.getFloat(key, -7.0f);
        if (a != b) fuzz::broken("a float changed through a save");
    }
    if (!second.save() || files->files.at("data/settings.json") != saved) fuzz::broken("saving is not stable");
    return 0;
}
