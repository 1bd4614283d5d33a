// Designer references to assets by name: images, sound clips, object templates.
#pragma once

#include <string>

namespace tt {

// An image under game/art, named by its path without extension ("tiles/box").
struct SpriteAsset {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SpriteAsset&, const SpriteAsset&) = default;
};

// A sound under game/audio, named by its file name without extension ("jump").
struct AudioClip {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const AudioClip&, const AudioClip&) = default;
};

// An object template under game/templates, copied at run time ("bomb").
struct Template {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const Template&, const Template&) = default;
};

}  // namespace tt
