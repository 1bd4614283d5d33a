// Handles that never dangle: a reference to an object, a component or a part
// of an object (body, collider, animator, ...) that throws MissingReference
// when it is unset or its target is gone.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tt {

// Thrown when a component uses a reference whose target is unset or removed.
// The engine catches it around every callback and logs one line.
class MissingReference : public std::runtime_error {
public:
    explicit MissingReference(std::string field)
        : std::runtime_error("missing reference '" + field + "'"), field_(std::move(field)) {}
    const std::string& field() const { return field_; }

private:
    std::string field_;
};

// Everything a Ref can point at derives from Handled. A slot table with a
// generation per slot makes a stale handle detectable without owning anything.
class Handled {
public:
    Handled();
    virtual ~Handled();
    Handled(const Handled&) = delete;
    Handled& operator=(const Handled&) = delete;

    uint32_t handleIndex() const { return index_; }
    uint32_t handleGeneration() const { return generation_; }

    // The live target of a handle, or nullptr when it is gone. Inline: hooks
    // follow their handles many times a frame.
    static Handled* lookup(uint32_t index, uint32_t generation) {
        if (index >= slotCount_) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.target : nullptr;
    }

private:
    struct Slot {
        Handled* target = nullptr;
        uint32_t generation = 1;
    };
    // A view of the slot table (owned in Handles.cpp), re-pointed whenever it
    // grows; constant-initialised, so handles made during static start-up
    // see it too.
    static constinit inline const Slot* slots_ = nullptr;
    static constinit inline uint32_t slotCount_ = 0;
    friend struct HandleTable;

    uint32_t index_;
    uint32_t generation_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }  // NOLINT: implicit on purpose, as for a pointer
    Ref(T& target) { reset(&target); }  // NOLINT
    Ref(const Ref& o) : index_(o.index_), generation_(o.generation_), label_(o.label_) {}

    // Assignment retargets the handle but keeps the label that names the
    // field it lives in, so errors still name the designer field.
    Ref& operator=(const Ref& o) {
        index_ = o.index_;
        generation_ = o.generation_;
        if (!label_) label_ = o.label_;
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

    void reset(T* target = nullptr) {
        if (target) {
            index_ = target->handleIndex();
            generation_ = target->handleGeneration();
        } else {
            index_ = 0;
            generation_ = 0;
        }
    }

    void setLabel(const char* label) { label_ = label; }
    const char* label() const { return label_ ? label_ : "(unnamed)"; }

    // The target or nullptr; never throws.
    T* get() const {
        if (generation_ == 0) return nullptr;
        return static_cast<T*>(Handled::lookup(index_, generation_));
    }
    bool valid() const { return get() != nullptr; }
    explicit operator bool() const { return valid(); }

    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }
    T& deref() const {
        T* t = get();
        if (!t) throw MissingReference(label());
        return *t;
    }

    friend bool operator==(const Ref& a, const Ref& b) {
        return a.index_ == b.index_ && a.generation_ == b.generation_;
    }

private:
    uint32_t index_ = 0;
    uint32_t generation_ = 0;  // 0 = unset; live handles start at 1
    const char* label_ = nullptr;
};

}  // namespace tt
