// Helpers shared by the stored settings tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/store/FileStore.hpp"
#include "platform/Log.hpp"

namespace tt {

// Gives the store tests their tools: a log that records, a temporary directory, raw file access, a
// clock moved by hand and random data. A test usually makes a TempDir and a RecordingLog, gets a
// loaded store from openStore, puts data in with fill and reads everything back with contents.
// Those two are counterparts, so whole stores can be compared as StoreData. GoogleTest finds this
// printer through the value's namespace and uses it to show type and value when such a comparison
// fails.
inline void PrintTo(const StoreValue& v, std::ostream* os) { *os << storeTypeName(v.type()) << ' ' << printableValue(v); }

}  // namespace tt

namespace tt::test {

// Keeps every line so tests can count errors and read what they say.
class RecordingLog final : public Log {
public:
    void write(LogLevel level, std::string_view line) override { lines.emplace_back(level, std::string(line)); }

    // Builds a new list on each call, so a test sees the errors up to that moment, in the order
    // they were logged.
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& [level, line] : lines)
            if (level == LogLevel::Error) out.push_back(line);
        return out;
    }

    std::vector<std::pair<LogLevel, std::string>> lines;
};

// A fresh directory under the system temp directory, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tt-store-XXXXXX").string();
        // Replaces the X's inside the string itself with a unique ending and creates the
        // directory, so the path is taken from the string afterwards.
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        // The overload with an error code keeps a failed removal from throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would delete the directory while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Gives an empty string for a missing file, so a test that must tell missing from empty also
// checks that the file exists.
inline std::string readBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content and follows symbolic links. The parent directory has to exist
// already.
inline void writeBytes(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A steady clock that moves only when told to.
struct FakeClock {
    double now = 100.0;
    // The function refers back to this object, so the clock has to outlive each store that was
    // given it and must not be moved.
    FileStore::SteadyClock reader() {
        return [this] { return now; };
    }
};

// Loads with the default access, so opening may already set damaged files aside and log errors.
inline std::unique_ptr<FileStore> openStore(const std::filesystem::path& dir, Log& log,
                                            FileStore::SteadyClock clock = &FileStore::steadySeconds) {
    auto store = std::make_unique<FileStore>(dir, log, FileOps::system(), std::move(clock));
    store->load();
    return store;
}

// Everything the store holds, for whole-store comparisons.
inline StoreData contents(const FileStore& store) {
    // Asks for each key by its stored type, since a getter of another type would log an error and
    // return a default.
    StoreData out;
    for (const FileStore::Entry& e : store.entries()) {
        StoreValue v;
        switch (e.type) {
            case StoreType::Int: v.v = store.getInt(e.key); break;
            case StoreType::Float: v.v = store.getFloat(e.key); break;
            case StoreType::String: v.v = store.getString(e.key); break;
        }
        out.emplace(e.key, std::move(v));
    }
    return out;
}

// Adds or overwrites the given keys and leaves others in the store as they are.
inline void fill(FileStore& store, const StoreData& data) {
    for (const auto& [key, value] : data) {
        if (auto* i = std::get_if<int32_t>(&value.v)) store.setInt(key, *i);
        else if (auto* f = std::get_if<float>(&value.v)) store.setFloat(key, *f);
        else store.setString(key, std::get<std::string>(value.v));
    }
}

// Keys and texts drawn from every byte value, Hangul and the characters the
// format escapes; floats from random bit patterns (denormals, NaNs, -0.0).
inline std::string randomText(std::mt19937& rng, size_t maxLen) {
    static const std::vector<std::string> pieces = {"\"", "\\", "\n", "\r", "\t", " ", "\x7f", "\\x",
                                                    "\xea\xb2\x8c\xec\x9e\x84", "lv", "0"};
    std::string out;
    size_t len = std::uniform_int_distribution<size_t>(0, maxLen)(rng);
    // Length counts bytes, and the last piece may overshoot: at 23 of 24 bytes, a six-byte piece
    // gives 29.
    while (out.size() < len) {
        if (rng() % 2) out += pieces[rng() % pieces.size()];
        else out += static_cast<char>(rng() % 256);
    }
    return out;
}

inline StoreValue randomValue(std::mt19937& rng) {
    switch (rng() % 3) {
        // The cast spreads the values over the whole int range, negative numbers included.
        case 0: return {static_cast<int32_t>(rng())};
        case 1: return {std::bit_cast<float>(static_cast<uint32_t>(rng()))};
        default: return {randomText(rng, 40)};
    }
}

inline StoreData randomStore(std::mt19937& rng, size_t entries) {
    // Counts distinct keys: a repeated random key replaces its value and the loop goes on until
    // the size is reached.
    StoreData data;
    while (data.size() < entries) data.insert_or_assign(randomText(rng, 24), randomValue(rng));
    return data;
}

}  // namespace tt::test
