/*
 * Passes the three contact hooks through say, which writes one info line for each contact.
 */
#include "levels/zones/ZoneLogger.hpp"

#include "platform/Log.hpp"

namespace tt {

// With label "door" and an entering object "MC" the line reads: door: trigger enter 'MC'.
void ZoneLogger::say(const char* what, Object& other) {
    const std::string& who = label.empty() ? object().name() : label;
    ctx().log().info(who + ": " + what + " '" + other.name() + "'");
}

void ZoneLogger::onTriggerEnter(Object& other) { say("trigger enter", other); }
void ZoneLogger::onTriggerExit(Object& other) { say("trigger exit", other); }
void ZoneLogger::onCollisionEnter(Object& other) { say("collision with", other); }

TT_REGISTER_COMPONENT(ZoneLogger);

}  // namespace tt
