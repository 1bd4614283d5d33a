// Components that record what the engine does to them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Fields.hpp"

namespace tt::test {

// Every hook call of every Recorder, as "object:hook[:other]".
std::vector<std::string>& journal();

class Recorder final : public Component {
public:
    static constexpr const char* kTypeName = "Recorder";
    static void describe(Fields<Recorder>&) {}

    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixedUpdate"); }
    void onCollisionEnter(Object& o) override { note("collision:" + o.name()); }
    void onTriggerEnter(Object& o) override { note("enter:" + o.name()); }
    void onTriggerExit(Object& o) override { note("exit:" + o.name()); }
    void onApplicationQuit() override { note("quit"); }

private:
    void note(const std::string& what) { journal().push_back(object().name() + ":" + what); }
};

// Notes its awake and start only: it has no per-frame hooks.
class Quiet final : public Component {
public:
    static constexpr const char* kTypeName = "Quiet";
    static void describe(Fields<Quiet>&) {}

    void awake() override { journal().push_back(object().name() + ":awake"); }
    void start() override { journal().push_back(object().name() + ":start"); }
};

// Uses a reference in update; notes the steps before and after it.
class NeedsRef final : public Component {
public:
    static constexpr const char* kTypeName = "NeedsRef";
    static void describe(Fields<NeedsRef>& f) { f.field("target", &NeedsRef::target); }

    Ref<Object> target;

    void update() override {
        journal().push_back(object().name() + ":before-ref");
        journal().push_back(object().name() + ":target=" + target->name());
    }
};

// Runs the test's action on its object in update, then notes it.
class Act final : public Component {
public:
    static constexpr const char* kTypeName = "Act";
    static void describe(Fields<Act>&) {}
    static std::function<void(Object&)>& action();

    void update() override {
        if (action()) action()(object());
        journal().push_back(object().name() + ":act");
    }
};

}  // namespace tt::test
