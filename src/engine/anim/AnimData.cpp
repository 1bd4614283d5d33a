/*
 * Turns the JSON description of an animated object into constant AnimData, collecting faults as it
 * goes rather than stopping at the first. loadAnimData looks in a process-wide cache, reads and
 * parses the file on a miss, and hands the document to parseAnimData, whose Reader checks it
 * section by section. Parameters and states come first, because later sections refer to them by
 * name and are stored as indexes into those lists. Data comes back only when the check added no
 * problem; otherwise the caller gets null and the messages, each with a JSON pointer to the place.
 */
#include "engine/anim/AnimData.hpp"

#include "engine/FastJson.hpp"
#include "engine/JsonText.hpp"
#include "engine/store/FileOps.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>

namespace tt::anim {
namespace {

using json = nlohmann::json;

// Writes to out only on success. A floating-point value is refused even when it is whole, so 3
// passes and 3.0 does not.
bool readInt(const json& v, int& out) {
    if (v.is_number_integer()) {
        auto n = v.get<int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(n);
        return true;
    }
    if (v.is_number_unsigned()) {
        auto n = v.get<uint64_t>();
        if (n > static_cast<uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(n);
        return true;
    }
    return false;
}

// One Reader serves one document: the section methods fill data_, and read() moves it out at the
// end. They report through problem() and mostly carry on, so one run can list faults from several
// sections.
class Reader {
public:
    explicit Reader(std::vector<Problem>& problems) : problems_(problems) {}

    std::shared_ptr<const AnimData> read(const json& doc) {
        // The caller's list may already hold problems from elsewhere, so success is judged by
        // growth: 2 entries before and 2 after means this document passed.
        size_t before = problems_.size();
        if (!doc.is_object()) {
            problem("", "expected an object with \"states\"");
            return nullptr;
        }
        // The order of these calls matters: initial() and transitions() look names up in data_,
        // and would find none before parameters() and states() have filled it.
        onlyKnownKeys(doc, "", {"parameters", "states", "initial", "transitions"});
        parameters(doc);
        states(doc);
        initial(doc);
        transitions(doc);
        if (problems_.size() != before) return nullptr;
        // Needs the finished state and transition lists, and must run before data_ is moved into
        // its const holder.
        data_.listLeaving();
        return std::make_shared<const AnimData>(std::move(data_));
    }

private:
    void problem(std::string pointer, std::string message) {
        problems_.push_back({std::move(pointer), std::move(message)});
    }

    // Reports every key of `obj` that is not `known`; true when there was none.
    bool onlyKnownKeys(const json& obj, const std::string& at, std::initializer_list<std::string_view> known) {
        bool ok = true;
        for (auto& [key, v] : obj.items())
            if (std::find(known.begin(), known.end(), key) == known.end()) {
                // A key may itself contain '/' or '~', which have a meaning in JSON pointers;
                // unescaped, the pointer would name a different place.
                problem(at + "/" + escapePointerToken(key), "unknown key " + inQuotes(key));
                ok = false;
            }
        return ok;
    }

    void parameters(const json& doc) {
        auto it = doc.find("parameters");
        if (it == doc.end()) return;
        if (!it->is_object()) {
            problem("/parameters", "expected an object of parameter names and starting values");
            return;
        }
        for (auto& [name, v] : it->items()) {
            int n = 0;
            if (name.empty()) problem("/parameters/", "a parameter needs a name");
            else if (!readInt(v, n)) problem("/parameters/" + escapePointerToken(name), "expected an integer");
            else {
                // The two lists run in parallel, so an index from parameterIndex() fits both. A
                // refused entry is therefore added to neither.
                data_.parameters.push_back(name);
                data_.defaults.push_back(n);
            }
        }
    }

    void states(const json& doc) {
        auto it = doc.find("states");
        if (it == doc.end() || !it->is_object() || it->empty()) {
            problem("/states", "expected an object with at least one state");
            return;
        }
        // A JSON object is walked in key order, not file order, so state indexes follow the names:
        // "run" written before "idle" still gives idle 0 and run 1.
        for (auto& [name, v] : it->items()) {
            std::string at = "/states/" + escapePointerToken(name);
            if (name.empty()) {
                problem(at, "a state needs a name");
                continue;
            }
            if (!v.is_object()) {
                problem(at, "expected an object with \"frames\"");
                continue;
            }
            State s;
            s.name = name;
            // In key order "events" comes before "frames", so this loop only lets it pass as a
            // known key and leaves the reading for afterwards.
            for (auto& [key, x] : v.items()) {
                std::string kp = at + "/" + escapePointerToken(key);
                if (key == "frames") frames(x, kp, s);
                else if (key == "fps") {
                    // The comparison is negated so that NaN fails too. Zero must not pass because
                    // State::duration() divides by fps: 6 frames at 12 fps last 0.5 seconds.
                    if (!x.is_number() || !(x.get<double>() > 0) || !std::isfinite(x.get<double>()))
                        problem(kp, "expected a number above 0");
                    else s.fps = x.get<double>();
                } else if (key == "loop") {
                    if (!x.is_boolean()) problem(kp, "expected true or false");
                    else s.loop = x.get<bool>();
                } else if (key != "events") {
                    problem(kp, "unknown key " + inQuotes(key));
                }
            }
            if (!v.contains("frames")) problem(at, "a state needs \"frames\"");
            // Events after frames, so their frame numbers can be checked.
            if (auto e = v.find("events"); e != v.end()) events(*e, at + "/events", s);
            // A state with faults is still added, so that later references to its name resolve and
            // do not raise a second, misleading message. read() discards the whole result in that
            // case.
            data_.states.push_back(std::move(s));
        }
    }

    void frames(const json& v, const std::string& at, State& s) {
        if (!v.is_array() || v.empty()) {
            problem(at, "expected a list of at least one sprite name");
            return;
        }
        // A bad entry is reported and left out while the loop goes on, so the bad names of a state
        // are listed together.
        for (size_t i = 0; i < v.size(); ++i) {
            const json& f = v[i];
            if (!f.is_string() || !validSpriteName(f.get_ref<const std::string&>()))
                problem(at + "/" + std::to_string(i), "expected a sprite name such as \"player/idle_0\"");
            else s.frames.push_back(SpriteAsset{f.get<std::string>()});
        }
    }

    // Accepts relative names with forward slashes, such as "player/idle_0". Empty, "." and ".."
    // segments are refused, so "a//b" and "../a" both fail.
    static bool validSpriteName(const std::string& name) {
        if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
        std::stringstream ss(name);
        std::string seg;
        while (std::getline(ss, seg, '/'))
            if (seg.empty() || seg == "." || seg == "..") return false;
        // getline yields no empty last segment for a trailing slash: "player/" gives just
        // "player", which the loop passes, so the ending needs its own test.
        return name.back() != '/';
    }

    void events(const json& v, const std::string& at, State& s) {
        if (!v.is_array()) {
            problem(at, "expected a list of events");
            return;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            std::string ep = at + "/" + std::to_string(i);
            const json& e = v[i];
            if (!e.is_object()) {
                problem(ep, "expected an object with \"frame\" and \"call\" or \"sound\"");
                continue;
            }
            Event ev;
            bool ok = onlyKnownKeys(e, ep, {"frame", "call", "sound"});
            // Frames count from 0: with 4 frames, 3 is the last number accepted and 4 is reported.
            // The range test is skipped when no frame was accepted, since that fault has already
            // been reported.
            auto f = e.find("frame");
            if (f == e.end() || !readInt(*f, ev.frame)) {
                problem(ep + "/frame", "expected a frame number");
                ok = false;
            } else if (!s.frames.empty() && (ev.frame < 0 || ev.frame >= static_cast<int>(s.frames.size()))) {
                problem(ep + "/frame", "frame " + std::to_string(ev.frame) + " is outside the state's " +
                                           std::to_string(s.frames.size()) + " frames");
                ok = false;
            }
            // An event calls an operation, plays a sound, or both.
            auto name = [&](const char* key, const char* what, std::string& out) {
                // An absent key is fine here; the test after both calls catches an event that has
                // neither. A key that is present must hold a non-empty string, so an empty
                // Event::call or Event::sound means that it was not given.
                auto c = e.find(key);
                if (c == e.end()) return;
                if (!c->is_string() || c->get_ref<const std::string&>().empty()) {
                    problem(ep + "/" + key, std::string("expected the name of ") + what);
                    ok = false;
                } else {
                    out = c->get<std::string>();
                }
            };
            name("call", "an operation", ev.call);
            name("sound", "a sound", ev.sound);
            if (!e.contains("call") && !e.contains("sound")) {
                problem(ep + "/call", "expected the name of an operation (or a \"sound\" to play)");
                ok = false;
            }
            if (ok) s.events.push_back(std::move(ev));
        }
    }

    // "initial" may be left out when there is a single state, which index 0 then names; with two
    // or more it is reported. With no states at all nothing is added here, as states() has already
    // complained.
    void initial(const json& doc) {
        auto it = doc.find("initial");
        if (it == doc.end()) {
            if (data_.states.size() > 1) problem("/initial", "name the state to start in");
            return;
        }
        if (!it->is_string()) {
            problem("/initial", "expected a state name");
            return;
        }
        int i = data_.stateIndex(it->get_ref<const std::string&>());
        if (i < 0) unknownState("/initial", it->get_ref<const std::string&>());
        else data_.initial = static_cast<size_t>(i);
    }

    void unknownState(const std::string& at, const std::string& name) { problem(at, "no state " + inQuotes(name)); }

    void transitions(const json& doc) {
        auto it = doc.find("transitions");
        if (it == doc.end()) return;
        if (!it->is_array()) {
            problem("/transitions", "expected a list of transitions");
            return;
        }
        for (size_t i = 0; i < it->size(); ++i) {
            std::string at = "/transitions/" + std::to_string(i);
            const json& t = (*it)[i];
            if (!t.is_object()) {
                problem(at, "expected an object with \"from\", \"to\" and \"when\" or \"atEnd\"");
                continue;
            }
            Transition tr;
            bool ok = onlyKnownKeys(t, at, {"from", "to", "when", "atEnd"});
            // &= does not short-circuit, so from() runs and reports its own faults even after an
            // unknown key. Written as ok && from(...), those would go unreported.
            ok &= from(t, at, tr);
            auto to = t.find("to");
            if (to == t.end() || !to->is_string()) {
                problem(at + "/to", "expected a state name");
                ok = false;
            } else if (int s = data_.stateIndex(to->get_ref<const std::string&>()); s >= 0) {
                tr.to = static_cast<size_t>(s);
            } else {
                unknownState(at + "/to", to->get<std::string>());
                ok = false;
            }
            if (auto w = t.find("when"); w != t.end()) {
                if (!w->is_object()) {
                    problem(at + "/when", "expected an object of parameter names and values");
                    ok = false;
                } else {
                    for (auto& [name, x] : w->items()) {
                        Condition c;
                        // The lookup relies on parameters() having run. A parameter refused there,
                        // for instance for a value that is not an integer, counts as undeclared
                        // here and is reported again.
                        int p = data_.parameterIndex(name);
                        if (p < 0) {
                            problem(at + "/when/" + escapePointerToken(name),
                                    "no parameter " + inQuotes(name) + " (declare it under \"parameters\")");
                            ok = false;
                        } else if (!readInt(x, c.value)) {
                            problem(at + "/when/" + escapePointerToken(name), "expected an integer");
                            ok = false;
                        } else {
                            c.parameter = static_cast<size_t>(p);
                            tr.when.push_back(c);
                        }
                    }
                }
            }
            if (auto e = t.find("atEnd"); e != t.end()) {
                if (!e->is_boolean()) {
                    problem(at + "/atEnd", "expected true or false");
                    ok = false;
                } else {
                    tr.atEnd = e->get<bool>();
                }
            }
            // An empty "when" object counts as no condition and "atEnd": false as not given, since
            // nothing would then limit the transition. Testing ok first avoids this extra message
            // when conditions were refused above.
            if (ok && tr.when.empty() && !tr.atEnd) {
                problem(at, "a transition needs \"when\" conditions or \"atEnd\": true");
                ok = false;
            }
            if (ok) data_.transitions.push_back(std::move(tr));
        }
    }

    // Fills tr.fromAny or tr.from. The plain string "any" is taken before names are looked up, so
    // a state called "any" can be named only inside a list: ["any"] is searched for as a state.
    bool from(const json& t, const std::string& at, Transition& tr) {
        auto f = t.find("from");
        if (f == t.end()) {
            problem(at + "/from", "expected \"any\", a state name or a list of state names");
            return false;
        }
        if (f->is_string() && f->get_ref<const std::string&>() == "any") {
            tr.fromAny = true;
            return true;
        }
        // Each name travels with its own pointer, so a plain string is reported at .../from and
        // the second entry of a list at .../from/1.
        std::vector<std::pair<std::string, std::string>> names;  // pointer, name
        if (f->is_string()) names.push_back({at + "/from", f->get<std::string>()});
        else if (f->is_array() && !f->empty()) {
            for (size_t k = 0; k < f->size(); ++k) {
                if (!(*f)[k].is_string()) {
                    problem(at + "/from/" + std::to_string(k), "expected a state name");
                    return false;
                }
                names.push_back({at + "/from/" + std::to_string(k), (*f)[k].get<std::string>()});
            }
        } else {
            problem(at + "/from", "expected \"any\", a state name or a list of state names");
            return false;
        }
        // Unknown names are all reported before the method returns, whereas a list entry that is
        // not a string ends it at once.
        bool ok = true;
        for (auto& [p, name] : names) {
            int s = data_.stateIndex(name);
            if (s < 0) {
                unknownState(p, name);
                ok = false;
            } else {
                tr.from.push_back(static_cast<size_t>(s));
            }
        }
        return ok;
    }

    std::vector<Problem>& problems_;
    AnimData data_;
};

}  // namespace

// Inverts the transitions into one list per state. With states idle and run, transition 0 from any
// and transition 1 from idle, leaving becomes {0, 1} for idle and {0} for run. The outer loop goes
// over the transitions, so each list is ascending and keeps their priority. Call it again after
// changing states or transitions; assign() drops the old lists first.
void AnimData::listLeaving() {
    leaving.assign(states.size(), {});
    for (size_t t = 0; t < transitions.size(); ++t)
        for (size_t s = 0; s < states.size(); ++s) {
            const Transition& tr = transitions[t];
            // The search asks only whether the state is present, so a state named twice in "from"
            // still gets a single entry.
            if (tr.fromAny || std::find(tr.from.begin(), tr.from.end(), s) != tr.from.end()) leaving[s].push_back(t);
        }
}

// Searches from the front and returns the first match, or -1 for an unknown name. Test the sign
// before casting to size_t, where -1 would become a huge index.
int AnimData::stateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimData::parameterIndex(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i] == name) return static_cast<int>(i);
    return -1;
}

// The Reader lives only for this call. The result is const, so several holders can share it
// without copying; null means the document was refused.
std::shared_ptr<const AnimData> parseAnimData(const json& doc, std::vector<Problem>& problems) {
    return Reader(problems).read(doc);
}

// "game" and "player" give game/anim/player.json, and "game/" gives the same, because a slash is
// added only when missing. An empty folder gives anim/player.json. loadAnimData uses this text as
// its cache key, so two spellings of one folder are cached apart.
std::string animFile(const std::filesystem::path& gameDir, std::string_view name) {
    // Asked again for every animated copy of a template: put together as
    // text, which is what joining the paths gives unless the name is absolute.
    if (!name.empty() && name.front() == '/')
        return (gameDir / "anim" / (std::string(name) + ".json")).generic_string();
    std::string file = gameDir.generic_string();
    if (!file.empty() && file.back() != '/') file += '/';
    file += "anim/";
    file += name;
    file += ".json";
    return file;
}

std::shared_ptr<const AnimData> loadAnimData(const std::filesystem::path& gameDir, std::string_view name,
                                             std::vector<Problem>& problems, bool fresh) {
    // The problems are kept beside the data so that a cached failure repeats its messages to each
    // later caller instead of returning a bare null.
    struct Entry {
        std::shared_ptr<const AnimData> data;
        std::vector<Problem> problems;
    };
    static std::mutex mutex;
    static std::map<std::string, Entry, std::less<>> cache;

    const std::string key = animFile(gameDir, name);
    {
        // The lock covers the lookup and is released before the file is read, so a slow read does
        // not hold up other callers. Two threads that miss together both read the file, and the
        // later one to finish replaces the entry.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(key); it != cache.end() && !fresh) {
            problems.insert(problems.end(), it->second.problems.begin(), it->second.problems.end());
            return it->second.data;
        }
    }
    Entry e;
    const FileRead in = readFile(FileOps::system(), key);
    if (in.status != FileRead::Read) {
        e.problems.push_back({"", in.status == FileRead::Missing ? "cannot be read (no such file)"
                                                                  : "cannot be read (" + in.problem + ")"});
    } else {
        const std::string& text = in.bytes;
        try {
            json doc;
            // When parseFast does not take the text, the library parser has the last word: it
            // accepts comments and throws parse_error, which becomes a message with the position.
            if (!parseFast(text, doc)) doc = json::parse(text, nullptr, true, /*ignore_comments=*/true);
            e.data = parseAnimData(doc, e.problems);
        } catch (const json::parse_error& err) {
            e.problems.push_back({"", "malformed JSON at " + describeSyntaxError(text, err).text()});
        }
    }
    // Must come before e is moved into the cache, which takes its problem list away.
    problems.insert(problems.end(), e.problems.begin(), e.problems.end());
    std::lock_guard lock(mutex);
    auto& slot = cache[key];
    // Replacing an entry does not disturb data handed out earlier: its holders keep the old
    // version alive through their shared_ptr. The result is copied out while the lock is still
    // held.
    slot = std::move(e);
    return slot.data;
}

}  // namespace tt::anim
