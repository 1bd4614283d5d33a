// Keeps its object at the position of another object, by default the one
// named "Volume".
#pragma once

#include "platform/Fields.hpp"

namespace tt {

class VolumeFollow final : public Component {
public:
    static constexpr const char* kTypeName = "VolumeFollow";
    static constexpr const char* kDefaultTarget = "Volume";
    static void describe(Fields<VolumeFollow>& f) { f.field("volume", &VolumeFollow::volume); }

    Ref<Object> volume;  // the object followed; "Volume" when unset

    void start() override;
    void fixedUpdate() override;
};

}  // namespace tt
