// The file system calls the store makes, behind one interface, so tests can
// fail any of them on purpose or drop what was never synced. Each call
// behaves like its POSIX namesake: -1 (or a negative count) and errno on
// failure. Also the one reader of small whole files (settings, art manifest,
// animation data), so each says the same why a file cannot be read.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tt {

class FileOps {
public:
    virtual ~FileOps() = default;
    virtual int open(const char* path, int flags, mode_t mode) = 0;
    virtual ssize_t read(int fd, void* buf, size_t len) = 0;
    virtual ssize_t write(int fd, const void* buf, size_t len) = 0;
    virtual int fstat(int fd, struct stat* st) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int rename(const char* from, const char* to) = 0;
    virtual int link(const char* from, const char* to) = 0;
    virtual int unlink(const char* path) = 0;
    virtual int lstat(const char* path, struct stat* st) = 0;
    virtual int mkdir(const char* path, mode_t mode) = 0;
    // Non-blocking exclusive advisory lock on an open file.
    virtual int lockExclusive(int fd) = 0;
    // Names in a directory (no "." or ".."); empty when it cannot be read.
    virtual std::vector<std::string> list(const char* dir) = 0;

    // The real file system.
    static FileOps& system();
};

// The system's text for an errno value.
std::string osError(int err);

// A whole small file, read through `ops`. Missing only when nothing is at the
// path; whatever else stops the read (not a regular file, over 64 MiB, an
// error) is Unreadable, with the reason in `problem`.
struct FileRead {
    enum Status { Read, Missing, Unreadable } status;
    std::string bytes;
    std::string problem;
};
FileRead readFile(FileOps& ops, const std::filesystem::path& path);

}  // namespace tt
