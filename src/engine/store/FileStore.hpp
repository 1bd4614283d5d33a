// Stored settings kept in memory and saved to one file in the data directory.
//
// Reads and writes only touch a hash map. Saving runs on a background thread:
// the new file is written beside the old one, synced and renamed over it, and
// the previous file is kept as store.bak, so a crash or power cut at any
// moment leaves a complete good copy. One process at a time saves into a data
// directory: it holds an advisory lock on store.lock for its whole life, and
// another game started on the same directory plays without saving. Only the
// thread that calls load(), tick() and flush() may use the store; log lines
// are written on that thread.
#pragma once

#include <array>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/store/FileOps.hpp"
#include "engine/store/StoreFormat.hpp"
#include "platform/Log.hpp"
#include "platform/Store.hpp"

namespace tt {

class FileStore final : public Store {
public:
    struct Entry {
        std::string key;
        StoreType type;
        std::string value;  // printable, reads back exactly (see printableValue)
    };
    // Gets the key and a description like `int 3`, `string "x"` or `deleted`.
    using Listener = std::function<void(std::string_view key, std::string_view newValueDescription)>;

    static constexpr double kSaveInterval = 1.0;  // real seconds between background saves
    // Seconds on a clock that never jumps. The save interval is wall-clock
    // time: a headless run steps game time far faster than real time, and
    // must not save once per game second.
    using SteadyClock = std::function<double()>;
    static double steadySeconds();

    // ReadOnly looks without touching: no directory is made, no lock taken,
    // no damaged file set aside and nothing saved.
    enum class Access { ReadWrite, ReadOnly };

    FileStore(std::filesystem::path dataDir, Log& log, FileOps& ops = FileOps::system(),
              SteadyClock clock = &steadySeconds);
    ~FileStore() override;  // saves what is unsaved and waits for it
    FileStore(const FileStore&) = delete;
    FileStore& operator=(const FileStore&) = delete;

    // Reads the saved values, recovering from a damaged file; call once before
    // use. Nothing is ever saved before load(), so a store that was never
    // loaded cannot overwrite a good file with defaults.
    void load(Access access = Access::ReadWrite);
    // Once per frame; hands unsaved changes to the writer at most once per
    // kSaveInterval of the clock and never waits for the disk.
    void tick();
    // Saves unsaved changes now and waits until the file is on disk.
    void flush();
    // Hands unsaved changes to the writer now without waiting for the disk;
    // a later flush (or the destructor) waits for them.
    void save();

    // A value stored under another type reads as that type's default, is
    // logged once per key and stays in the file as it was.
    int32_t getInt(std::string_view key) const override;
    float getFloat(std::string_view key) const override;
    std::string getString(std::string_view key) const override;
    void setInt(std::string_view key, int32_t value) override;
    void setFloat(std::string_view key, float value) override;
    void setString(std::string_view key, std::string_view value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;

    std::vector<Entry> entries() const;  // sorted by key
    void setListener(Listener listener);

    const std::filesystem::path& dataDir() const { return dataDir_; }
    std::filesystem::path mainFile() const;
    std::filesystem::path backupFile() const;
    // Snapshots handed to the writer so far.
    uint64_t saveRequests() const { return saveRequests_; }
    // False once saving is off for this run (another game holds the
    // directory, or a file that could not be read must not be replaced).
    bool saving() const { return writer_ != nullptr; }
    // True after load() when this game holds the directory for saving and it
    // has never held settings: no file, no last good copy, nothing set aside
    // as damaged. Only then may a game give a new player starting values.
    bool brandNew() const { return brandNew_; }

    // The per-user data directory from SDL.
    static std::filesystem::path defaultDataDir();

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    using Map = std::unordered_map<std::string, StoreValue, Hash, std::equal_to<>>;
    struct Writer;

    const StoreValue* find(std::string_view key) const;
    template <class T, class Arg>
    void assign(std::string_view key, Arg&& value);
    void notify(std::string_view key, const StoreValue* value);
    void handToWriter();
    void collectWriterNews();
    void wrongType(std::string_view key, const StoreValue& stored, StoreType expected) const;
    void forgetRecent() const;

    std::filesystem::path dataDir_;
    Log& log_;
    FileOps& ops_;
    Map values_;
    // The last few short keys read and what they found (nullptr: absent).
    // Components read flags such as "pause" every frame, and most of them are
    // absent during play; comparing a short key beats hashing it. Values point
    // into values_'s nodes, which never move and are changed in place by
    // writes, so only adding, erasing or clearing keys forgets them.
    struct Recent {
        std::string key;  // short enough to stay in the string itself
        const StoreValue* value = nullptr;
        bool used = false;
    };
    static constexpr size_t kRecentKeyLength = 15;
    mutable std::array<Recent, 4> recent_{};
    mutable size_t nextRecent_ = 0;
    Listener listener_;
    std::unique_ptr<Writer> writer_;  // null until load(), or when saving is off
    bool loaded_ = false;
    bool brandNew_ = false;
    bool dirty_ = false;
    SteadyClock clock_;
    double lastSave_ = 0.0;  // clock reading at load() or the last hand-over
    uint64_t saveRequests_ = 0;
    mutable std::unordered_map<std::string, StoreType, Hash, std::equal_to<>> typeReported_;
};

// Writes `bytes` to a temporary file beside `file`, syncs it and renames it
// over `file`, so readers see the old or the new content, never a part; ""
// or the reason it failed. For small files of the player's own.
std::string writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);

// One `key type value` line per key, sorted; keys that are not plain words
// are quoted like texts.
std::string dumpStore(const FileStore& store);

}  // namespace tt
