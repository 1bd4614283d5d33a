/*
 * Decodes image files on worker threads and hands the surfaces over by sprite name. request()
 * enters a name in both images_ and queue_; a worker takes it off the queue, decodes it with the
 * lock released and marks the entry Done; take() then removes the entry and gives the surface
 * away. One mutex guards the queue, the map and stop_. Surfaces nobody takes are freed by drop(),
 * which the destructor runs last.
 */
#include "engine/render/ImagePrefetch.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/render/ArtInfo.hpp"

namespace tt {

bool isOpaque(SDL_Surface* s) {
    const Uint32 amask = s->format->Amask;
    if (!amask) return true;
    if (s->format->BytesPerPixel == 4 && SDL_MUSTLOCK(s) == 0) {
        // Decoded PNGs are 32-bit already: read the alpha bits in place.
        for (int y = 0; y < s->h; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x)
                if ((row[x] & amask) != amask) return false;
        }
        return true;
    }
    // Other layouts go through a copy in which alpha is byte 3 of each pixel on any machine. If
    // the copy fails the answer is false, so the image is merely not treated as opaque.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) return false;
    bool opaque = true;
    for (int y = 0; y < c->h && opaque; ++y) {
        const auto* row = static_cast<const uint8_t*>(c->pixels) + y * c->pitch;
        for (int x = 0; x < c->w; ++x)
            if (row[x * 4 + 3] != 255) {
                opaque = false;
                break;
            }
    }
    SDL_FreeSurface(c);
    return opaque;
}

ImagePrefetch::ImagePrefetch(const ArtInfo& art, int threads) : art_(art) {
    // The PNG loader is set up once here: its own lazy set-up is not
    // safe to race.
    IMG_Init(IMG_INIT_PNG);
    // hardware_concurrency() may report 0, which the clamp turns into 1; 16 cores give 4.
    if (threads <= 0) threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

ImagePrefetch::~ImagePrefetch() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    // A worker in the middle of a file finishes it before it sees stop_. After the joins no entry
    // is Decoding, so drop() leaves none behind.
    for (auto& t : workers_) t.join();
    drop();
}

void ImagePrefetch::request(const std::vector<std::string>& sprites) {
    {
        std::lock_guard lock(mutex_);
        for (const std::string& s : sprites) {
            if (s.empty() || images_.count(s)) continue;
            // Entry and queue item are added together, so a Queued entry has its name in queue_
            // exactly once; take() relies on finding it there.
            images_.emplace(s, Entry{});
            queue_.push_back(s);
        }
    }
    wake_.notify_all();
}

std::optional<DecodedImage> ImagePrefetch::take(std::string_view sprite) {
    std::unique_lock lock(mutex_);
    auto it = images_.find(sprite);
    if (it == images_.end()) return std::nullopt;
    if (it->second.state == State::Queued) {
        // Decoded here rather than waited for behind the others.
        queue_.erase(std::find(queue_.begin(), queue_.end(), sprite));
        // Gone from both places, the name cannot be picked up by a worker, so the lock can be let
        // go during the slow load.
        images_.erase(it);
        lock.unlock();
        DecodedImage d;
        d.surface = IMG_Load(art_.file(sprite).string().c_str());
        d.opaque = d.surface && isOpaque(d.surface);
        return d;
    }
    done_.wait(lock, [&] { return it->second.state == State::Done; });
    DecodedImage d = it->second.image;
    images_.erase(it);
    return d;
}

std::vector<std::string> ImagePrefetch::ready() {
    std::vector<std::string> out;
    std::lock_guard lock(mutex_);
    for (auto& [name, e] : images_)
        if (e.state == State::Done) out.push_back(name);
    return out;
}

bool ImagePrefetch::idle() {
    std::lock_guard lock(mutex_);
    return images_.empty();
}

void ImagePrefetch::drop() {
    std::lock_guard lock(mutex_);
    // Emptied along with the entries: work() looks a queued name up with at(), which throws if it
    // is missing.
    queue_.clear();
    // Images being decoded right now are left to finish; the rest go.
    for (auto it = images_.begin(); it != images_.end();) {
        if (it->second.state == State::Decoding) {
            ++it;
            continue;
        }
        if (it->second.image.surface) SDL_FreeSurface(it->second.image.surface);
        it = images_.erase(it);
    }
}

void ImagePrefetch::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) {
            SDL_TLSCleanup();  // the error text of a failed load, kept per thread
            return;
        }
        std::string name = std::move(queue_.front());
        queue_.pop_front();
        // Marked before unlocking, so drop() keeps the entry and the at() after the load finds it.
        images_.at(name).state = State::Decoding;
        const std::string file = art_.file(name).string();
        lock.unlock();
        DecodedImage d;
        d.surface = IMG_Load(file.c_str());
        d.opaque = d.surface && isOpaque(d.surface);
        lock.lock();
        Entry& e = images_.at(name);
        e.image = d;
        e.state = State::Done;
        done_.notify_all();
    }
}

}  // namespace tt
