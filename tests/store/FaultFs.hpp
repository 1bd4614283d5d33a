// File system layers for the store's fault tests: the real one to build on,
// one that fails a chosen call, and an in-memory one that forgets everything not yet synced when the
// power goes.
#pragma once

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/store/FileOps.hpp"

namespace tt::test {

// The real file system, for a layer that changes only a call or two: it
// overrides those and leaves the rest here.
class SystemOps : public FileOps {
public:
    int open(const char* p, int f, mode_t m) override { return base().open(p, f, m); }
    ssize_t read(int fd, void* b, size_t n) override { return base().read(fd, b, n); }
    ssize_t write(int fd, const void* b, size_t n) override { return base().write(fd, b, n); }
    int fstat(int fd, struct stat* st) override { return base().fstat(fd, st); }
    int fsync(int fd) override { return base().fsync(fd); }
    int close(int fd) override { return base().close(fd); }
    int rename(const char* a, const char* b) override { return base().rename(a, b); }
    int link(const char* a, const char* b) override { return base().link(a, b); }
    int unlink(const char* p) override { return base().unlink(p); }
    int lstat(const char* p, struct stat* st) override { return base().lstat(p, st); }
    int mkdir(const char* p, mode_t m) override { return base().mkdir(p, m); }
    int lockExclusive(int fd) override { return base().lockExclusive(fd); }
    std::vector<std::string> list(const char* d) override { return base().list(d); }

protected:
    static FileOps& base() { return FileOps::system(); }
};

// Passes every call to `base`; the call numbered `failAt` (1-based, counted
// from arm()) fails with `err` and does nothing. Calls are counted by kind so
// a sweep can report what it hit.
class FailingOps final : public FileOps {
public:
    explicit FailingOps(FileOps& base) : base_(base) {}

    // Restarts the count, so one object can serve a whole sweep. With failAt 0 nothing fails,
    // because the count is already 1 at the first comparison; such a run only measures how many
    // calls there are to fail.
    void arm(long failAt, int err) {
        std::lock_guard lock(m_);
        calls_ = 0;
        failAt_ = failAt;
        err_ = err;
        failedCall_.clear();
    }
    long calls() const {
        std::lock_guard lock(m_);
        return calls_;
    }
    // The kind of call that was failed, or "" when none was.
    std::string failedCall() const {
        std::lock_guard lock(m_);
        return failedCall_;
    }

    int open(const char* p, int f, mode_t m) override { return fail("open") ? -1 : base_.open(p, f, m); }
    ssize_t read(int fd, void* b, size_t n) override { return fail("read") ? -1 : base_.read(fd, b, n); }
    ssize_t write(int fd, const void* b, size_t n) override { return fail("write") ? -1 : base_.write(fd, b, n); }
    int fstat(int fd, struct stat* st) override { return fail("fstat") ? -1 : base_.fstat(fd, st); }
    int fsync(int fd) override { return fail("fsync") ? -1 : base_.fsync(fd); }
    // Unlike the other overrides, this reaches the base even on the chosen call; otherwise each
    // injected close failure would leak a real descriptor.
    int close(int fd) override {
        // The descriptor is released even when close reports an error.
        bool f = fail("close");
        int r = base_.close(fd);
        return f ? -1 : r;
    }
    int rename(const char* a, const char* b) override { return fail("rename") ? -1 : base_.rename(a, b); }
    int link(const char* a, const char* b) override { return fail("link") ? -1 : base_.link(a, b); }
    int unlink(const char* p) override { return fail("unlink") ? -1 : base_.unlink(p); }
    int lstat(const char* p, struct stat* st) override { return fail("lstat") ? -1 : base_.lstat(p, st); }
    int mkdir(const char* p, mode_t m) override { return fail("mkdir") ? -1 : base_.mkdir(p, m); }
    int lockExclusive(int fd) override { return fail("lock") ? -1 : base_.lockExclusive(fd); }
    // A failed listing looks the same as an empty directory; only errno and failedCall() tell them
    // apart.
    std::vector<std::string> list(const char* d) override { return fail("list") ? std::vector<std::string>{} : base_.list(d); }

private:
    // Counts the call and decides its fate. The test is for equality, so exactly one call fails:
    // after arm(3, ENOSPC) calls 1 and 2 pass, the third sets errno to ENOSPC, and the fourth
    // passes again, which lets the caller's recovery code run. The lock is released before the
    // base is called.
    bool fail(const char* what) {
        std::lock_guard lock(m_);
        if (++calls_ != failAt_) return false;
        failedCall_ = what;
        errno = err_;
        return true;
    }

    // Held by reference, so the base must outlive this layer.
    FileOps& base_;
    mutable std::mutex m_;
    long calls_ = 0, failAt_ = 0;
    int err_ = EIO;
    std::string failedCall_;
};

// A file system in memory with a disk's durability rules: file contents last
// only once fsynced, and names (creations, renames, links, removals) only once
// their directory is fsynced. powerLoss() throws away everything else.
// cutPowerAt(N) makes the Nth call from then on, and every later one, fail
// with EIO without effect, as if the machine had stopped there.
class PowerLossFs final : public FileOps {
public:
    PowerLossFs() { mkdirAll("/"); }

    // N counts from 1, and 0 means no cut. Running once uncut and reading calls() gives the upper
    // bound for a sweep over N.
    void cutPowerAt(long n) {
        std::lock_guard lock(m_);
        calls_ = 0;
        cutAt_ = n;
    }
    long calls() const {
        std::lock_guard lock(m_);
        return calls_;
    }
    // Restarts the machine: the live names and contents are replaced by the durable ones, open
    // descriptors are gone, and calls work again because the cut is cleared. A file whose
    // directory was synced but whose contents were not comes back empty; one synced without its
    // directory has no name to come back under.
    void powerLoss() {
        std::lock_guard lock(m_);
        names_ = durableNames_;
        for (auto& [id, node] : nodes_) node->data = node->synced;
        fds_.clear();
        cutAt_ = 0;
    }
    // Creates each missing directory along the path, durable at once. For "/tmp/a" the loop stops
    // at index 4 for "/tmp" and at the end, index 6, for "/tmp/a". An empty path stands for the
    // root. It does not go through dead(), so test setup is not counted and works even after a
    // cut.
    void mkdirAll(const std::string& path) {
        std::lock_guard lock(m_);
        std::string at;
        for (size_t i = 0; i <= path.size(); ++i) {
            if (i == path.size() || (path[i] == '/' && i > 0)) {
                at = path.substr(0, i);
                if (at.empty()) at = "/";
                if (!names_.count(at)) {
                    int id = newNode(true);
                    names_[at] = durableNames_[at] = id;
                }
            }
        }
        if (!names_.count("/")) names_["/"] = durableNames_["/"] = newNode(true);
    }
    // The durable contents of a file ("" when it would not exist after a power loss).
    std::string durable(const std::string& path) const {
        std::lock_guard lock(m_);
        auto it = durableNames_.find(path);
        return it == durableNames_.end() ? std::string{} : nodes_.at(it->second)->synced;
    }

    int open(const char* path, int flags, mode_t) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = names_.find(path);
        if (it == names_.end()) {
            if (!(flags & O_CREAT)) return err(ENOENT);
            if (!names_.count(parent(path))) return err(ENOENT);
            // The new name goes into the live map only; it survives a power loss only after an
            // fsync of the parent directory.
            int id = newNode(false);
            it = names_.emplace(path, id).first;
        } else {
            if ((flags & O_CREAT) && (flags & O_EXCL)) return err(EEXIST);
            if ((flags & O_DIRECTORY) && !nodes_[it->second]->dir) return err(ENOTDIR);
            // Truncation touches the live contents only, so the old synced contents still return
            // after a power loss until the file is fsynced.
            if (flags & O_TRUNC) nodes_[it->second]->data.clear();
        }
        int fd = nextFd_++;
        fds_[fd] = {it->second, 0};
        return fd;
    }
    ssize_t read(int fd, void* buf, size_t len) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = fds_.find(fd);
        if (it == fds_.end()) return err(EBADF);
        const std::string& data = nodes_[it->second.node]->data;
        // At the end of the data n is 0, which callers see as end of file.
        size_t n = it->second.pos < data.size() ? std::min(len, data.size() - it->second.pos) : 0;
        std::memcpy(buf, data.data() + it->second.pos, n);
        it->second.pos += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t write(int fd, const void* buf, size_t len) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = fds_.find(fd);
        if (it == fds_.end()) return err(EBADF);
        std::string& data = nodes_[it->second.node]->data;
        // Overwrites in place and grows only when needed: 3 bytes at position 4 of a 4-byte file
        // make it 7 long. The whole length is accepted in one call, so short writes do not occur
        // here.
        if (data.size() < it->second.pos + len) data.resize(it->second.pos + len);
        std::memcpy(data.data() + it->second.pos, buf, len);
        it->second.pos += len;
        return static_cast<ssize_t>(len);
    }
    int fstat(int fd, struct stat* st) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = fds_.find(fd);
        if (it == fds_.end()) return err(EBADF);
        fill(*nodes_[it->second.node], st);
        return 0;
    }
    int fsync(int fd) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = fds_.find(fd);
        if (it == fds_.end()) return err(EBADF);
        Node& node = *nodes_[it->second.node];
        // For a file this is all that happens: its contents become durable, its name does not.
        node.synced = node.data;
        if (node.dir) {
            std::string dir;
            // A descriptor knows only its node, so the directory's path is looked up among the
            // live names.
            for (const auto& [path, id] : names_)
                if (id == it->second.node) dir = path;
            // Brings the durable names directly inside this directory in line with the live ones.
            // After "/d/a.tmp" is renamed to "/d/a", this loop drops the durable "/d/a.tmp" and
            // the next points "/d/a" at the new node. Deeper entries are untouched. The root
            // counts as its own parent, hence the check that leaves out the directory itself.
            for (auto d = durableNames_.begin(); d != durableNames_.end();)
                d = parent(d->first) == dir && d->first != dir && !names_.count(d->first) ? durableNames_.erase(d)
                                                                                            : std::next(d);
            for (const auto& [path, id] : names_)
                if (parent(path) == dir && path != dir) durableNames_[path] = id;
        }
        return 0;
    }
    int close(int fd) override {
        std::lock_guard lock(m_);
        // Erased before the power check, so the descriptor is released even when close reports
        // failure.
        fds_.erase(fd);
        return dead() ? -1 : 0;
    }
    int rename(const char* from, const char* to) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = names_.find(from);
        if (it == names_.end()) return err(ENOENT);
        int id = it->second;
        names_.erase(it);
        // Replaces whatever the target named. The durable map still holds both old entries until
        // the directory is fsynced, so a power loss before that undoes the rename.
        names_[to] = id;
        return 0;
    }
    int link(const char* from, const char* to) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = names_.find(from);
        if (it == names_.end()) return err(ENOENT);
        if (names_.count(to)) return err(EEXIST);
        // Both names now share one node, so a write or fsync through either applies to both. An
        // existing target is refused, where rename would replace it.
        names_[to] = it->second;
        return 0;
    }
    int unlink(const char* path) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        // Removes the name, not the node: open descriptors and other links keep working, and an
        // unsynced removal is undone by a power loss.
        return names_.erase(path) ? 0 : err(ENOENT);
    }
    int lstat(const char* path, struct stat* st) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        auto it = names_.find(path);
        if (it == names_.end()) return err(ENOENT);
        fill(*nodes_[it->second], st);
        return 0;
    }
    int mkdir(const char* path, mode_t) override {
        std::lock_guard lock(m_);
        if (dead()) return -1;
        if (names_.count(path)) return err(EEXIST);
        // Durable immediately, unlike a new file's name, so no fsync of the parent is needed for a
        // directory to survive.
        names_[path] = durableNames_[path] = newNode(true);
        return 0;
    }
    // Keeps no record of who holds a lock, so it succeeds for every caller while the power is on.
    int lockExclusive(int) override {
        std::lock_guard lock(m_);
        return dead() ? -1 : 0;
    }
    std::vector<std::string> list(const char* dir) override {
        std::lock_guard lock(m_);
        std::vector<std::string> out;
        if (dead()) return out;
        // The map is ordered, so names come out sorted. Only direct children are listed, by their
        // last component: "/d/a" in "/d" gives "a".
        for (const auto& [path, id] : names_)
            if (parent(path) == dir && path != dir) out.push_back(path.substr(path.rfind('/') + 1));
        return out;
    }

private:
    struct Node {
        bool dir;
        // The live contents and those of the last fsync; a power loss copies the second over the
        // first.
        std::string data, synced;
    };
    struct Fd {
        // A node id instead of a path, so a descriptor still reaches its file after a rename or
        // unlink.
        int node;
        size_t pos;
    };

    // Counts the call and tells whether the power is off. With cutAt_ 3, calls 1 and 2 work and
    // the third and later ones fail. The first condition already counts when a cut is set, so the
    // second counts only when none is. Each operation must ask exactly once, or the numbering
    // shifts.
    bool dead() {
        if (cutAt_ > 0 && ++calls_ >= cutAt_) {
            errno = EIO;
            return true;
        }
        if (cutAt_ == 0) ++calls_;
        return false;
    }
    static int err(int e) {
        errno = e;
        return -1;
    }
    // "/a/b" gives "/a", "/a" gives "/", and a path without a slash gives an empty string.
    static std::string parent(const std::string& path) {
        size_t slash = path.rfind('/');
        return slash == 0 ? "/" : slash == std::string::npos ? "" : path.substr(0, slash);
    }
    // Ids are not reused and nodes are not erased, so an id held by a descriptor or a durable name
    // stays valid.
    int newNode(bool dir) {
        int id = nextNode_++;
        nodes_[id] = std::make_unique<Node>(Node{dir, {}, {}});
        return id;
    }
    static void fill(const Node& node, struct stat* st) {
        std::memset(st, 0, sizeof *st);
        st->st_mode = node.dir ? S_IFDIR | 0700 : S_IFREG | 0600;
        st->st_size = static_cast<off_t>(node.data.size());
    }

    // Not recursive: public methods take it and the private helpers expect it held, so a public
    // method must not call another.
    mutable std::mutex m_;
    std::map<std::string, int> names_, durableNames_;
    std::map<int, std::unique_ptr<Node>> nodes_;
    std::map<int, Fd> fds_;
    // Descriptor numbers keep rising across a power loss, so one kept from before it gets EBADF
    // and cannot reach a file opened later.
    int nextNode_ = 1, nextFd_ = 3;
    long calls_ = 0, cutAt_ = 0;
};

}  // namespace tt::test
