#include "engine/store/FileStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

namespace tt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainName = "store.dat";
constexpr const char* kBackupName = "store.bak";
constexpr const char* kTempName = "store.tmp";
constexpr const char* kBackupTempName = "store.bak.tmp";
// A settings file is a few kilobytes; anything this big is not one of ours.
constexpr off_t kMaxFileBytes = off_t{64} << 20;

std::string osError(int err) { return std::generic_category().message(err); }

struct FileRead {
    enum Status { Read, Missing, Unreadable } status;
    std::string bytes;
    std::string problem;
};

FileRead readFile(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {FileRead::Missing, {}, {}};
        return {FileRead::Unreadable, {}, osError(errno)};
    }
    FileRead result{FileRead::Read, {}, {}};
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        result = {FileRead::Unreadable, {}, osError(errno)};
    } else if (!S_ISREG(st.st_mode)) {
        result = {FileRead::Unreadable, {}, "not a regular file"};
    } else if (st.st_size > kMaxFileBytes) {
        result = {FileRead::Unreadable, {}, "larger than 64 MiB"};
    } else {
        result.bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        while (got < result.bytes.size()) {
            ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = {FileRead::Unreadable, {}, osError(errno)};
                break;
            }
            if (n == 0) break;  // shrank while reading: parse what is there
            got += static_cast<size_t>(n);
        }
        if (result.status == FileRead::Read) result.bytes.resize(got);
    }
    ::close(fd);
    return result;
}

// Returns 0 or an errno value.
int writeFileSynced(const fs::path& path, std::string_view data) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ::close(fd);
            return err;
        }
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0) {
        int err = errno;
        ::close(fd);
        return err;
    }
    return ::close(fd) == 0 ? 0 : errno;
}

// Makes the renames themselves durable.
int syncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err == EINVAL ? 0 : err;  // some file systems cannot sync directories
}

// Moves a damaged file aside under the first free name `<file>.corrupt-N`,
// so earlier set-aside files are never overwritten.
std::optional<fs::path> setAside(const fs::path& file, std::string& problem) {
    for (int n = 1; n < 1000000; ++n) {
        fs::path dest = file;
        dest += ".corrupt-" + std::to_string(n);
        struct stat st {};
        if (::lstat(dest.c_str(), &st) == 0) continue;
        if (::rename(file.c_str(), dest.c_str()) != 0) {
            problem = osError(errno);
            return std::nullopt;
        }
        return dest;
    }
    problem = "no free name";
    return std::nullopt;
}

std::string describe(const StoreValue& value) {
    std::string d = storeTypeName(value.type());
    d += ' ';
    d += printableValue(value);
    return d;
}

bool sameValue(int32_t a, int32_t b) { return a == b; }
bool sameValue(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool sameValue(const std::string& a, std::string_view b) { return a == b; }

}  // namespace

struct FileStore::Writer {
    using Snapshot = std::vector<std::pair<std::string, StoreValue>>;

    Writer(fs::path dir, bool mainGood, std::string mainBytes, bool failureReported)
        : dir_(std::move(dir)),
          mainGood_(mainGood),
          mainBytes_(std::move(mainBytes)),
          failureReported_(failureReported),
          thread_([this] { run(); }) {}

    ~Writer() {
        {
            std::lock_guard lock(m_);
            stop_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    void post(Snapshot snapshot) {
        {
            std::lock_guard lock(m_);
            pending_ = std::move(snapshot);  // a newer snapshot replaces one not yet written
            ++posted_;
        }
        wake_.notify_one();
    }

    void waitIdle() {
        std::unique_lock lock(m_);
        done_.wait(lock, [this] { return finished_ == posted_; });
    }

    // Error lines to log and whether the last save failed; cheap to poll.
    bool hasNews() const { return news_.load(std::memory_order_acquire); }
    std::vector<std::string> takeNews(bool& retry) {
        std::lock_guard lock(m_);
        news_.store(false, std::memory_order_relaxed);
        retry = retry_;
        retry_ = false;
        return std::exchange(errors_, {});
    }

private:
    void run() {
        std::unique_lock lock(m_);
        for (;;) {
            wake_.wait(lock, [this] { return stop_ || pending_; });
            if (!pending_) return;  // stop only once nothing is left to write
            Snapshot snapshot = std::move(*pending_);
            pending_.reset();
            uint64_t seq = posted_;
            lock.unlock();
            std::string error = save(snapshot);
            lock.lock();
            if (!error.empty()) {
                retry_ = true;
                if (!failureReported_) errors_.push_back(std::move(error));
                failureReported_ = true;
                news_.store(true, std::memory_order_release);
            } else {
                failureReported_ = false;  // a later failure is news again
            }
            finished_ = seq;
            done_.notify_all();
        }
    }

    std::string cannotSave(int err) const {
        return "error: cannot save stored settings in " + dir_.string() + " (" + osError(err) +
               "); settings are kept in memory only";
    }

    std::string save(Snapshot& snapshot) {
        StoreData data;
        for (auto& [key, value] : snapshot) data.emplace(std::move(key), std::move(value));
        std::string bytes = serializeStore(data);

        const fs::path mainPath = dir_ / kMainName;
        const fs::path tempPath = dir_ / kTempName;
        std::error_code ec;
        fs::create_directories(dir_, ec);
        if (ec) return cannotSave(ec.value());
        if (int err = writeFileSynced(tempPath, bytes)) {
            ::unlink(tempPath.c_str());
            return cannotSave(err);
        }
        if (mainGood_) keepBackup(mainPath);
        if (::rename(tempPath.c_str(), mainPath.c_str()) != 0) {
            int err = errno;
            ::unlink(tempPath.c_str());
            return cannotSave(err);
        }
        mainGood_ = true;
        mainBytes_ = std::move(bytes);
        if (int err = syncDirectory(dir_)) return cannotSave(err);
        return {};
    }

    // The current main file becomes the backup: a hard link costs no copy;
    // where links are not supported the known bytes are written instead. A
    // failure here is not fatal, since the new main file is complete anyway.
    void keepBackup(const fs::path& mainPath) {
        const fs::path tempPath = dir_ / kBackupTempName;
        ::unlink(tempPath.c_str());
        if (::link(mainPath.c_str(), tempPath.c_str()) != 0 &&
            writeFileSynced(tempPath, mainBytes_) != 0) {
            ::unlink(tempPath.c_str());
            return;
        }
        if (::rename(tempPath.c_str(), (dir_ / kBackupName).c_str()) != 0) ::unlink(tempPath.c_str());
    }

    const fs::path dir_;
    // Writer thread only: whether store.dat holds a good file, and its bytes.
    bool mainGood_;
    std::string mainBytes_;
    bool failureReported_;

    mutable std::mutex m_;
    std::condition_variable wake_, done_;
    std::optional<Snapshot> pending_;
    uint64_t posted_ = 0, finished_ = 0;
    bool stop_ = false;
    bool retry_ = false;
    std::vector<std::string> errors_;
    std::atomic<bool> news_{false};
    std::thread thread_;  // last: starts once everything above exists
};

FileStore::FileStore(fs::path dataDir, Log& log) : dataDir_(std::move(dataDir)), log_(log) {}

FileStore::~FileStore() {
    flush();
    writer_.reset();
}

fs::path FileStore::mainFile() const { return dataDir_ / kMainName; }
fs::path FileStore::backupFile() const { return dataDir_ / kBackupName; }

void FileStore::load() {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    dirty_ = false;

    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) {
        log_.error("error: stored settings directory " + dataDir_.string() + " cannot be created (" +
                   ec.message() + "); settings are kept in memory only");
        // The writer keeps trying quietly in case the directory appears.
        writer_ = std::make_unique<Writer>(dataDir_, false, std::string{}, true);
        return;
    }
    // A temporary file is never the newest good copy: the main file is only
    // replaced once a temporary one is complete.
    ::unlink((dataDir_ / kTempName).c_str());
    ::unlink((dataDir_ / kBackupTempName).c_str());

    const fs::path mainPath = mainFile();
    const fs::path backupPath = backupFile();
    bool saving = true;
    std::string message;  // at most one error line, however much went wrong

    // Returns the parsed file, or nullopt after setting a damaged one aside.
    auto tryFile = [&](const fs::path& path, const char* what, FileRead& read) -> std::optional<StoreData> {
        read = readFile(path);
        if (read.status == FileRead::Missing) return std::nullopt;
        std::string problem = read.problem;
        std::optional<StoreData> data;
        if (read.status == FileRead::Read) data = parseStoreFile(read.bytes, &problem);
        if (data) return data;
        message += message.empty() ? "error: stored settings " : "; the ";
        message += what;
        message += ' ' + path.string() + (read.status == FileRead::Read ? " is corrupt (" : " cannot be read (") +
                   problem + ")";
        std::string renameProblem;
        if (auto aside = setAside(path, renameProblem)) {
            message += "; set aside as " + aside->string();
        } else {
            // Saving would replace the file, which may still hold the only copy.
            message += " and cannot be set aside (" + renameProblem + "), so settings will not be saved";
            saving = false;
        }
        return std::nullopt;
    };

    FileRead mainRead, backupRead;
    std::optional<StoreData> data = tryFile(mainPath, "file", mainRead);
    const bool mainGood = data.has_value();
    if (!data) {
        data = tryFile(backupPath, "backup", backupRead);
        if (data && message.empty()) {
            log_.info("stored settings file " + mainPath.string() + " is missing; using the last good copy " +
                      backupPath.string());
        } else if (data) {
            message += ", using the last good copy " + backupPath.string();
        } else if (!message.empty()) {
            message += "; no good copy left, starting with default values";
        }
    }
    if (!message.empty()) log_.error(message);

    if (data) {
        values_.reserve(data->size());
        for (auto& node : *data) values_.emplace(node.first, std::move(node.second));
    }
    if (saving)
        writer_ = std::make_unique<Writer>(dataDir_, mainGood, mainGood ? std::move(mainRead.bytes) : std::string{},
                                           false);
}

void FileStore::tick(double realSeconds) {
    sinceSave_ += realSeconds;
    if (!writer_) return;
    if (writer_->hasNews()) [[unlikely]]
        collectWriterNews();
    if (dirty_ && sinceSave_ >= kSaveInterval) handToWriter();
}

void FileStore::flush() {
    if (!writer_) return;
    if (dirty_) handToWriter();
    writer_->waitIdle();
    collectWriterNews();
}

void FileStore::handToWriter() {
    Writer::Snapshot snapshot;
    snapshot.reserve(values_.size());
    for (const auto& [key, value] : values_) snapshot.emplace_back(key, value);
    writer_->post(std::move(snapshot));
    dirty_ = false;
    sinceSave_ = 0.0;
    ++saveRequests_;
}

void FileStore::collectWriterNews() {
    bool retry = false;
    for (const std::string& line : writer_->takeNews(retry)) log_.error(line);
    if (retry) dirty_ = true;
}

const StoreValue* FileStore::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

int32_t FileStore::getInt(std::string_view key) const {
    const StoreValue* v = find(key);
    const int32_t* i = v ? std::get_if<int32_t>(&v->v) : nullptr;
    return i ? *i : 0;
}

float FileStore::getFloat(std::string_view key) const {
    const StoreValue* v = find(key);
    const float* f = v ? std::get_if<float>(&v->v) : nullptr;
    return f ? *f : 0.0f;
}

std::string FileStore::getString(std::string_view key) const {
    const StoreValue* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(&v->v) : nullptr;
    return s ? *s : std::string{};
}

bool FileStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

template <class T, class Arg>
void FileStore::assign(std::string_view key, Arg&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        it = values_.emplace(std::string(key), StoreValue{T(std::forward<Arg>(value))}).first;
    } else if (T* current = std::get_if<T>(&it->second.v)) {
        if (sameValue(*current, value)) return;
        *current = std::forward<Arg>(value);  // reuses a text's buffer
    } else {
        it->second.v.template emplace<T>(std::forward<Arg>(value));
    }
    dirty_ = true;
    if (listener_) [[unlikely]]
        notify(it->first, &it->second);
}

void FileStore::setInt(std::string_view key, int32_t value) { assign<int32_t>(key, value); }
void FileStore::setFloat(std::string_view key, float value) { assign<float>(key, value); }
void FileStore::setString(std::string_view key, std::string_view value) { assign<std::string>(key, value); }

void FileStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    if (listener_) notify(key, nullptr);
    values_.erase(it);
    dirty_ = true;
}

void FileStore::notify(std::string_view key, const StoreValue* value) {
    listener_(key, value ? describe(*value) : std::string("deleted"));
}

void FileStore::setListener(Listener listener) { listener_ = std::move(listener); }

std::vector<FileStore::Entry> FileStore::entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value.type(), printableValue(value)});
    std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return out;
}

std::string writeFileAtomically(const fs::path& file, std::string_view bytes) {
    fs::path temp = file;
    temp += ".new";
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return osError(ec.value());
    if (int err = writeFileSynced(temp, bytes)) {
        ::unlink(temp.c_str());
        return osError(err);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        return osError(err);
    }
    if (int err = syncDirectory(file.has_parent_path() ? file.parent_path() : fs::path("."))) return osError(err);
    return {};
}

std::string dumpStore(const FileStore& store) {
    auto plain = [](std::string_view key) {
        return !key.empty() && std::all_of(key.begin(), key.end(), [](char ch) {
            auto c = static_cast<unsigned char>(ch);
            return c > 0x20 && c != 0x7F && c != '"' && c != '\\';
        });
    };
    std::string out;
    for (const FileStore::Entry& e : store.entries()) {
        if (plain(e.key))
            out += e.key;
        else
            appendQuoted(out, e.key);
        out += ' ';
        out += storeTypeName(e.type);
        out += ' ';
        out += e.value;
        out += '\n';
    }
    return out;
}

}  // namespace tt
