/*
 * Passes file calls straight to the operating system through one stateless object, and builds the
 * whole-file reader on top of that interface. The reader opens, checks and reads through the `ops`
 * it is given, so a substitute can make any step fail. Every failure is turned into text while
 * errno still holds the cause, before the descriptor is closed.
 */
#include "engine/store/FileOps.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tt {

namespace {

class SystemFileOps final : public FileOps {
public:
    int open(const char* path, int flags, mode_t mode) override { return ::open(path, flags, mode); }
    ssize_t read(int fd, void* buf, size_t len) override { return ::read(fd, buf, len); }
    ssize_t write(int fd, const void* buf, size_t len) override { return ::write(fd, buf, len); }
    int fstat(int fd, struct stat* st) override { return ::fstat(fd, st); }
    int fsync(int fd) override { return ::fsync(fd); }
    int close(int fd) override { return ::close(fd); }
    int rename(const char* from, const char* to) override { return ::rename(from, to); }
    int link(const char* from, const char* to) override { return ::link(from, to); }
    int unlink(const char* path) override { return ::unlink(path); }
    int lstat(const char* path, struct stat* st) override { return ::lstat(path, st); }
    int mkdir(const char* path, mode_t mode) override { return ::mkdir(path, mode); }
    // The lock belongs to the open descriptor, so the caller must keep it open for as long as it
    // needs the lock. LOCK_NB makes a held lock fail with EWOULDBLOCK instead of waiting.
    int lockExclusive(int fd) override { return ::flock(fd, LOCK_EX | LOCK_NB); }
    std::vector<std::string> list(const char* dir) override {
        std::vector<std::string> names;
        DIR* d = ::opendir(dir);
        if (!d) return names;
        while (dirent* e = ::readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.emplace_back(e->d_name);
        ::closedir(d);
        return names;
    }
};

}  // namespace

FileOps& FileOps::system() {
    static SystemFileOps ops;
    return ops;
}

// Returns its own string, so the writer thread and the game thread can both call it without
// sharing a buffer.
std::string osError(int err) { return std::generic_category().message(err); }

FileRead readFile(FileOps& ops, const std::filesystem::path& path) {
    // Ours are a few kilobytes; anything this big is not one of them.
    constexpr off_t kMaxFileBytes = off_t{64} << 20;
    int fd = ops.open(path.c_str(), O_RDONLY | O_CLOEXEC, 0);
    if (fd < 0) {
        if (errno == ENOENT) return {FileRead::Missing, {}, {}};
        return {FileRead::Unreadable, {}, osError(errno)};
    }
    FileRead result{FileRead::Read, {}, {}};
    struct stat st {};
    // Checking the descriptor rather than the path means the size and type belong to the very file
    // being read, even if the name is replaced meanwhile.
    if (ops.fstat(fd, &st) != 0) {
        result = {FileRead::Unreadable, {}, osError(errno)};
    } else if (!S_ISREG(st.st_mode)) {
        result = {FileRead::Unreadable, {}, "not a regular file"};
    } else if (st.st_size > kMaxFileBytes) {
        result = {FileRead::Unreadable, {}, "larger than 64 MiB"};
    } else {
        result.bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // An empty file skips the loop and counts as Read with no bytes; growth after the size
        // check is ignored.
        while (got < result.bytes.size()) {
            ssize_t n = ops.read(fd, result.bytes.data() + got, result.bytes.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = {FileRead::Unreadable, {}, osError(errno)};
                break;
            }
            if (n == 0) break;  // shrank while reading: parse what is there
            got += static_cast<size_t>(n);
        }
        // If 100 bytes were expected and reads gave 60 then 0, this cuts the 40 trailing zero
        // bytes.
        if (result.status == FileRead::Read) result.bytes.resize(got);
    }
    ops.close(fd);
    return result;
}

}  // namespace tt
