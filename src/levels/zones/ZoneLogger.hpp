// A designer aid: logs what enters and leaves its trigger area or hits its body.
#pragma once

#include <string>

#include "platform/Fields.hpp"

namespace tt {

class ZoneLogger final : public Component {
public:
    static constexpr const char* kTypeName = "ZoneLogger";
    static void describe(Fields<ZoneLogger>& f) { f.field("label", &ZoneLogger::label); }

    std::string label;  // printed before each line; the object's name when empty

    void onTriggerEnter(Object& other) override;
    void onTriggerExit(Object& other) override;
    void onCollisionEnter(Object& other) override;

private:
    void say(const char* what, Object& other);
};

}  // namespace tt
