#include "engine/store/FileStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace tt {

namespace fs = std::filesystem;

namespace {

constexpr const char* kMainName = "store.dat";
constexpr const char* kBackupName = "store.bak";
constexpr const char* kLockName = "store.lock";
// Temporary files carry the process id and a counter after these prefixes, so
// no two writes ever share a name; leftovers are removed by the lock holder.
constexpr std::string_view kTempPrefix = "store.tmp";
constexpr std::string_view kBackupTempPrefix = "store.bak.tmp";
// A damaged file is renamed to its name with this and a number after it.
constexpr std::string_view kSetAsideMark = ".corrupt-";
// Creates the file, which must not exist yet: an existing file or a planted
// symbolic link at the name is never written through. Returns 0 or an errno.
int writeNewFileSynced(FileOps& ops, const fs::path& path, std::string_view data) {
    int fd = ops.open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ops.write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int err = errno;
            ops.close(fd);
            return err;
        }
        done += static_cast<size_t>(n);
    }
    if (ops.fsync(fd) != 0) {
        int err = errno;
        ops.close(fd);
        return err;
    }
    return ops.close(fd) == 0 ? 0 : errno;
}

// Makes the renames themselves durable.
int syncDirectory(FileOps& ops, const fs::path& dir) {
    int fd = ops.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) return errno;
    int err = ops.fsync(fd) == 0 ? 0 : errno;
    ops.close(fd);
    return err == EINVAL ? 0 : err;  // some file systems cannot sync directories
}

// Makes the directory and any missing parents, owner-only: the settings are
// the player's own. Returns 0 or an errno value.
int makeDirectories(FileOps& ops, const fs::path& dir) {
    struct stat st {};
    if (ops.lstat(dir.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode)) return 0;
        if (!S_ISLNK(st.st_mode)) return ENOTDIR;
        // A link the player made to keep settings elsewhere is fine if it
        // leads to a directory.
        int fd = ops.open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
        if (fd < 0) return errno;
        ops.close(fd);
        return 0;
    }
    if (errno != ENOENT) return errno;
    if (dir.has_parent_path() && dir.parent_path() != dir)
        if (int err = makeDirectories(ops, dir.parent_path())) return err;
    if (ops.mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

// Takes the directory's writer lock. Returns 0, EWOULDBLOCK when another
// process holds it, or another errno value.
int takeLock(FileOps& ops, const fs::path& dir, int& fd) {
    fd = ops.open((dir / kLockName).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    if (ops.lockExclusive(fd) != 0) {
        int err = errno == EAGAIN ? EWOULDBLOCK : errno;
        ops.close(fd);
        fd = -1;
        return err;
    }
    return 0;
}

std::string inUseLine(const fs::path& dir) {
    return "stored settings in " + dir.string() +
           " are in use by another running game; this one plays on without saving";
}

// Moves a damaged file aside under the first free name `<file>.corrupt-N`,
// so earlier set-aside files are never overwritten.
std::optional<fs::path> setAside(FileOps& ops, const fs::path& file, std::string& problem) {
    for (int n = 1; n < 1000000; ++n) {
        fs::path dest = file;
        dest += std::string(kSetAsideMark) + std::to_string(n);
        struct stat st {};
        if (ops.lstat(dest.c_str(), &st) == 0) continue;
        if (ops.rename(file.c_str(), dest.c_str()) != 0) {
            problem = osError(errno);
            return std::nullopt;
        }
        return dest;
    }
    problem = "no free name";
    return std::nullopt;
}

// The version a file says it has, when its header can be read at all.
int headerVersion(std::string_view bytes) {
    constexpr std::string_view magic = "ttstore ";
    if (!bytes.starts_with(magic)) return 0;
    int version = 0;
    size_t i = magic.size();
    for (; i < bytes.size() && i < magic.size() + 9 && bytes[i] >= '0' && bytes[i] <= '9'; ++i)
        version = version * 10 + (bytes[i] - '0');
    return i < bytes.size() && bytes[i] == '\n' ? version : 0;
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

    // `lockFd` is the held directory lock, or -1 when the directory could not
    // be made yet: the lock is then taken by the first save that gets there.
    // `unread`: load() could not look into the directory, so a settings file
    // found there later is not ours to replace.
    Writer(FileOps& ops, fs::path dir, int lockFd, bool mainGood, std::string mainBytes, bool failureReported,
           bool unread = false)
        : ops_(ops),
          dir_(std::move(dir)),
          lockFd_(lockFd),
          unread_(unread),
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
        if (lockFd_ >= 0) ops_.close(lockFd_);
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
    std::vector<std::string> takeNews(bool& retry, bool& stopped) {
        std::lock_guard lock(m_);
        news_.store(false, std::memory_order_relaxed);
        retry = retry_;
        retry_ = false;
        stopped = stopped_;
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
            bool stopped = false;
            std::string error = stopped_ ? std::string{} : save(snapshot, stopped);
            lock.lock();
            if (stopped) {
                stopped_ = true;
                errors_.push_back(std::move(error));
                news_.store(true, std::memory_order_release);
            } else if (!error.empty()) {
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
        return "cannot save stored settings in " + dir_.string() + " (" + osError(err) +
               "); settings are kept in memory only";
    }

    std::string save(Snapshot& snapshot, bool& stopped) {
        StoreData data;
        for (auto& [key, value] : snapshot) data.emplace(std::move(key), std::move(value));
        std::string bytes = serializeStore(data);

        if (int err = makeDirectories(ops_, dir_)) return cannotSave(err);
        if (lockFd_ < 0) {
            if (int err = takeLock(ops_, dir_, lockFd_)) {
                if (err != EWOULDBLOCK) return cannotSave(err);
                stopped = true;
                return inUseLine(dir_);
            }
        }
        const fs::path mainPath = dir_ / kMainName;
        if (unread_) {
            struct stat st {};
            const bool found = ops_.lstat(mainPath.c_str(), &st) == 0;
            if (!found && errno != ENOENT) return cannotSave(errno);
            if (found) {
                stopped = true;
                return "stored settings " + mainPath.string() +
                       " appeared after the game started; they are left as they are and this game will not save";
            }
            unread_ = false;
        }
        const fs::path tempPath = freshName(kTempPrefix);
        if (int err = writeNewFileSynced(ops_, tempPath, bytes)) {
            ops_.unlink(tempPath.c_str());
            return cannotSave(err);
        }
        if (mainGood_) keepBackup(mainPath);
        if (ops_.rename(tempPath.c_str(), mainPath.c_str()) != 0) {
            int err = errno;
            ops_.unlink(tempPath.c_str());
            return cannotSave(err);
        }
        mainGood_ = true;
        mainBytes_ = std::move(bytes);
        if (int err = syncDirectory(ops_, dir_)) return cannotSave(err);
        return {};
    }

    fs::path freshName(std::string_view prefix) {
        std::string name(prefix);
        name += '-' + std::to_string(::getpid()) + '-' + std::to_string(++tempCounter_);
        return dir_ / name;
    }

    // The current main file becomes the backup: a hard link costs no copy;
    // where links are not supported the known bytes are written instead. A
    // failure here is not fatal, since the new main file is complete anyway.
    void keepBackup(const fs::path& mainPath) {
        const fs::path tempPath = freshName(kBackupTempPrefix);
        if (ops_.link(mainPath.c_str(), tempPath.c_str()) != 0) {
            if (writeNewFileSynced(ops_, tempPath, mainBytes_) != 0) {
                ops_.unlink(tempPath.c_str());
                return;
            }
        }
        if (ops_.rename(tempPath.c_str(), (dir_ / kBackupName).c_str()) != 0) ops_.unlink(tempPath.c_str());
    }

    FileOps& ops_;
    const fs::path dir_;
    // Writer thread only: the lock, whether store.dat holds a good file, and its bytes.
    int lockFd_;
    bool unread_;
    bool mainGood_;
    std::string mainBytes_;
    bool failureReported_;
    uint64_t tempCounter_ = 0;

    mutable std::mutex m_;
    std::condition_variable wake_, done_;
    std::optional<Snapshot> pending_;
    uint64_t posted_ = 0, finished_ = 0;
    bool stop_ = false;
    bool retry_ = false;
    bool stopped_ = false;  // the directory is not ours to write (another game, a file we never read)
    std::vector<std::string> errors_;
    std::atomic<bool> news_{false};
    std::thread thread_;  // last: starts once everything above exists
};

FileStore::FileStore(fs::path dataDir, Log& log, FileOps& ops, SteadyClock clock)
    : dataDir_(std::move(dataDir)), log_(log), ops_(ops), clock_(std::move(clock)) {}

FileStore::~FileStore() {
    flush();
    writer_.reset();
}

fs::path FileStore::mainFile() const { return dataDir_ / kMainName; }
fs::path FileStore::backupFile() const { return dataDir_ / kBackupName; }

void FileStore::load(Access access) {
    if (loaded_) return;
    loaded_ = true;
    values_.clear();
    forgetRecent();
    dirty_ = false;
    lastSave_ = clock_();

    const bool readOnly = access == Access::ReadOnly;
    int lockFd = -1;
    // Only the lock holder may tidy up or set files aside: another game may
    // be in the middle of a save.
    bool maintain = false;
    bool saving = !readOnly;
    if (!readOnly) {
        if (int err = makeDirectories(ops_, dataDir_)) {
            log_.error("stored settings directory " + dataDir_.string() + " cannot be created (" + osError(err) +
                       "); settings are kept in memory only");
            // The writer keeps trying quietly in case the directory appears.
            writer_ = std::make_unique<Writer>(ops_, dataDir_, -1, false, std::string{}, true, true);
            return;
        }
        int err = takeLock(ops_, dataDir_, lockFd);
        maintain = err == 0;
        if (err == EWOULDBLOCK) {
            log_.error(inUseLine(dataDir_));
            saving = false;
        }
        // Another failure (a read-only directory, say) is left to the first
        // save to report, which will fail the same way.
    }
    bool setAsideBefore = false;
    if (maintain) {
        // A temporary file is never the newest good copy: the main file is
        // only replaced once a temporary one is complete.
        for (const std::string& name : ops_.list(dataDir_.c_str())) {
            if (name.starts_with(kTempPrefix) || name.starts_with(kBackupTempPrefix))
                ops_.unlink((dataDir_ / name).c_str());
            else if (name.find(kSetAsideMark) != std::string::npos)
                setAsideBefore = true;
        }
    }

    const fs::path mainPath = mainFile();
    const fs::path backupPath = backupFile();
    std::string message;  // at most one error line, however much went wrong

    // Returns the parsed file, or nullopt. Only a file that was read and does
    // not parse is damaged and set aside; one that cannot be read, or comes
    // from a newer game, is left alone and must not be replaced this run.
    auto tryFile = [&](const fs::path& path, const char* what, FileRead& read) -> std::optional<StoreData> {
        read = readFile(ops_, path);
        if (read.status == FileRead::Missing) return std::nullopt;
        std::string problem = read.problem;
        std::optional<StoreData> data;
        if (read.status == FileRead::Read) data = parseStoreFile(read.bytes, &problem);
        if (data) return data;
        message += message.empty() ? "stored settings " : "; the ";
        message += what;
        message += ' ' + path.string();
        const int version = read.status == FileRead::Read ? headerVersion(read.bytes) : 0;
        if (read.status != FileRead::Read || version > kStoreFormatVersion) {
            message += version > kStoreFormatVersion
                           ? " is from a newer version of the game (format " + std::to_string(version) + ")"
                           : " cannot be read (" + problem + ")";
            message += " and is left as it is";
            if (saving) message += ", so settings will not be saved this run";
            saving = false;
            return std::nullopt;
        }
        message += " is corrupt (" + problem + ")";
        if (!maintain) {
            message += " and is left as it is";
            if (saving) message += ", so settings will not be saved this run";
            saving = false;
            return std::nullopt;
        }
        std::string renameProblem;
        if (auto aside = setAside(ops_, path, renameProblem)) {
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
    brandNew_ = saving && maintain && !setAsideBefore && mainRead.status == FileRead::Missing &&
                backupRead.status == FileRead::Missing;

    if (data) {
        values_.reserve(data->size());
        for (auto& node : *data) values_.emplace(node.first, std::move(node.second));
        forgetRecent();
    }
    if (saving) {
        writer_ = std::make_unique<Writer>(ops_, dataDir_, lockFd, mainGood,
                                           mainGood ? std::move(mainRead.bytes) : std::string{}, false);
    } else if (lockFd >= 0) {
        ops_.close(lockFd);
    }
}

double FileStore::steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FileStore::tick() {
    if (!writer_) return;
    if (writer_->hasNews()) [[unlikely]]
        collectWriterNews();
    // The clock is read only when there is something to save.
    if (dirty_ && writer_ && clock_() - lastSave_ >= kSaveInterval) handToWriter();
}

void FileStore::flush() {
    if (!writer_) return;
    save();
    writer_->waitIdle();
    collectWriterNews();
}

void FileStore::save() {
    if (writer_ && dirty_) handToWriter();
}

void FileStore::handToWriter() {
    Writer::Snapshot snapshot;
    snapshot.reserve(values_.size());
    for (const auto& [key, value] : values_) snapshot.emplace_back(key, value);
    writer_->post(std::move(snapshot));
    dirty_ = false;
    lastSave_ = clock_();
    ++saveRequests_;
}

void FileStore::collectWriterNews() {
    bool retry = false, stopped = false;
    for (const std::string& line : writer_->takeNews(retry, stopped)) log_.error(line);
    if (stopped) {
        writer_.reset();
        dirty_ = false;
    } else if (retry) {
        dirty_ = true;
    }
}

const StoreValue* FileStore::find(std::string_view key) const {
    for (const Recent& r : recent_)
        if (r.used && r.key == key) return r.value;
    auto it = values_.find(key);
    const StoreValue* found = it == values_.end() ? nullptr : &it->second;
    if (key.size() <= kRecentKeyLength) {
        Recent& r = recent_[nextRecent_];
        r.key.assign(key);
        r.value = found;
        r.used = true;
        nextRecent_ = (nextRecent_ + 1) % recent_.size();
    }
    return found;
}

void FileStore::forgetRecent() const {
    for (Recent& r : recent_) r.used = false;
}

int32_t FileStore::getInt(std::string_view key) const {
    const StoreValue* v = find(key);
    if (!v) return 0;
    if (const int32_t* i = std::get_if<int32_t>(&v->v)) return *i;
    wrongType(key, *v, StoreType::Int);
    return 0;
}

float FileStore::getFloat(std::string_view key) const {
    const StoreValue* v = find(key);
    if (!v) return 0.0f;
    if (const float* f = std::get_if<float>(&v->v)) return *f;
    wrongType(key, *v, StoreType::Float);
    return 0.0f;
}

std::string FileStore::getString(std::string_view key) const {
    const StoreValue* v = find(key);
    if (!v) return {};
    if (const std::string* s = std::get_if<std::string>(&v->v)) return *s;
    wrongType(key, *v, StoreType::String);
    return {};
}

// Once per key and expected type: a component may read the key every frame.
void FileStore::wrongType(std::string_view key, const StoreValue& stored, StoreType expected) const {
    auto [it, fresh] = typeReported_.try_emplace(std::string(key), expected);
    if (!fresh) {
        if (it->second == expected) return;
        it->second = expected;
    }
    log_.error("stored setting " + quoted(key.substr(0, 80)) + " is stored as " + storeTypeName(stored.type()) +
               ", expected " + storeTypeName(expected) + "; reading the default and keeping the stored value");
}

bool FileStore::hasKey(std::string_view key) const { return find(key) != nullptr; }

template <class T, class Arg>
void FileStore::assign(std::string_view key, Arg&& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        forgetRecent();  // a key remembered as absent is absent no more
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
    forgetRecent();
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
    FileOps& ops = FileOps::system();
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (int err = makeDirectories(ops, dir)) return osError(err);
    // A fresh name each time, created exclusively: a link planted at a
    // predictable temporary name is never written through.
    static std::atomic<uint64_t> counter{0};
    fs::path temp = file;
    temp += ".new-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    if (int err = writeNewFileSynced(ops, temp, bytes)) {
        ops.unlink(temp.c_str());
        return osError(err);
    }
    if (ops.rename(temp.c_str(), file.c_str()) != 0) {
        int err = errno;
        ops.unlink(temp.c_str());
        return osError(err);
    }
    if (int err = syncDirectory(ops, dir)) return osError(err);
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
