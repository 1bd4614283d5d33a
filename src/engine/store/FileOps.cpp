#include "engine/store/FileOps.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstring>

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

}  // namespace tt
