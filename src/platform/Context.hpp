// The services a component reaches through its object; no globals.
#pragma once

namespace tt {

class Time;
class Store;
class Input;
class OnScreenControls;
class Audio;
class Log;
class Random;
class WallClock;
class Scenes;
class World;
class Ads;
class PlayerSettings;

class Context {
public:
    virtual ~Context() = default;
    virtual Time& time() = 0;
    virtual Store& store() = 0;
    virtual Input& input() = 0;
    virtual OnScreenControls& controls() = 0;
    virtual Audio& audio() = 0;
    virtual Log& log() = 0;
    virtual Random& random() = 0;
    virtual WallClock& clock() = 0;
    virtual Scenes& scenes() = 0;
    virtual World& world() = 0;
    virtual Ads& ads() = 0;
    // The player's settings; nullptr where a host has none.
    virtual PlayerSettings* settings() { return nullptr; }
};

}  // namespace tt
