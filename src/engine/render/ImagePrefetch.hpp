// Decodes the game's images on worker threads ahead of need. The first frame
// would otherwise wait for each PNG in turn; the rest of a scene's art is
// decoded while it plays, and only the cheap texture upload is left to the
// frame that first shows an image.
#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace tt {

class ArtInfo;

struct DecodedImage {
    SDL_Surface* surface = nullptr;  // nullptr: the file could not be read
    bool opaque = false;             // no transparent pixel
};

// Whether every pixel of a surface is fully opaque.
bool isOpaque(SDL_Surface* s);

class ImagePrefetch {
public:
    explicit ImagePrefetch(const ArtInfo& art, int threads = 0);
    ~ImagePrefetch();
    ImagePrefetch(const ImagePrefetch&) = delete;
    ImagePrefetch& operator=(const ImagePrefetch&) = delete;

    // Queues images by sprite name; names already queued or decoded are skipped.
    void request(const std::vector<std::string>& sprites);
    // A requested image, waiting for it if it is still being decoded; the
    // caller owns the surface. nullopt when it was never requested.
    std::optional<DecodedImage> take(std::string_view sprite);
    // Names decoded and not taken yet.
    std::vector<std::string> ready();
    // Nothing queued, being decoded or waiting to be taken.
    bool idle();
    // Drops every image not taken yet (a new scene needs other art).
    void drop();

private:
    void work();

    const ArtInfo& art_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<std::string> queue_;
    enum class State { Queued, Decoding, Done };
    struct Entry {
        State state = State::Queued;
        DecodedImage image;
    };
    std::map<std::string, Entry, std::less<>> images_;
    std::vector<std::thread> workers_;
    bool stop_ = false;
};

}  // namespace tt
