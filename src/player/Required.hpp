// A part that a rule cannot do without: when the object lacks it, the rule
// stops at that step, as it would at an unset designer reference.
#pragma once

#include "platform/Ref.hpp"

namespace tt {

template <class T>
T& required(T* part, const char* what) {
    if (!part) throw MissingReference(what);
    return *part;
}

}  // namespace tt
