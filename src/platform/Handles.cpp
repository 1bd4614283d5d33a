// The slot table behind Handled and Ref<T>.
//
// Each slot keeps a generation that grows when its owner is destroyed, so a
// handle taken before that no longer matches. Single-threaded like the rest
// of the game loop.
#include <vector>

#include "platform/Ref.hpp"

namespace tt {

struct HandleTable {
    using Slot = Handled::Slot;
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<uint32_t> free;

    void publish() const {
        Handled::slots_ = slots.data();
        Handled::slotCount_ = static_cast<uint32_t>(slots.size());
    }
};

namespace {

HandleTable& table() {
    static HandleTable t;
    return t;
}

}  // namespace

Handled::Handled() {
    HandleTable& t = table();
    if (!t.free.empty()) {
        index_ = t.free.back();
        t.free.pop_back();
    } else {
        index_ = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
        t.publish();
    }
    t.slots[index_].target = this;
    generation_ = t.slots[index_].generation;
}

Handled::~Handled() {
    HandleTable& t = table();
    Slot& s = t.slots[index_];
    s.target = nullptr;
    if (++s.generation == 0) s.generation = 1;  // 0 means "unset" in a Ref
    t.free.push_back(index_);
}

}  // namespace tt
