// What is known about the game's images without decoding them: pixel sizes
// (from the PNG header) and the art manifest's pivots and nine-slice borders.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.hpp"

namespace tt {

class ArtInfo {
public:
    // `artDir` is the game's art folder; its manifest.json is optional and
    // read on the first question about pivots or borders, which only
    // drawing asks: a headless run never opens it. `report` hears each
    // problem of the manifest once, when it is read.
    explicit ArtInfo(std::filesystem::path artDir, std::function<void(const std::string&)> report = {});
    // One line for each thing in the manifest that could not be used; reads
    // the manifest if nothing has yet.
    const std::vector<std::string>& problems() const {
        manifest();
        return problems_;
    }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path file(std::string_view sprite) const;
    // Size of an image's file in bytes, 0 when it cannot be read; asked of
    // the file system once per image.
    std::uintmax_t fileBytes(std::string_view sprite) const;
    // Pixel size of an image; nullopt when it cannot be read.
    std::optional<Vec2> size(std::string_view sprite);
    // Pixel from the image's top-left that sits on the object's position;
    // nullopt for the centre.
    std::optional<Vec2> pivot(std::string_view sprite) const;
    // Border in pixels kept unscaled when the image is stretched; 0 for none.
    int border(std::string_view sprite) const;
    // True the first time an image is reported unusable: every renderer
    // shares one log line per image.
    bool firstFailure(std::string_view sprite) { return failed_.emplace(sprite).second; }

private:
    struct Entry {
        std::optional<Vec2> pivot;
        int border = 0;
    };
    using Manifest = std::map<std::string, Entry, std::less<>>;
    const Manifest& manifest() const;
    void readManifest() const;

    std::filesystem::path dir_;
    mutable std::optional<Manifest> manifest_;
    mutable std::map<std::string, std::uintmax_t, std::less<>> bytes_;
    std::map<std::string, std::optional<Vec2>, std::less<>> sizes_;
    std::set<std::string, std::less<>> failed_;
    std::function<void(const std::string&)> report_;
    mutable std::vector<std::string> problems_;
};

// Width and height from a PNG file's header; nullopt if it is not a PNG.
std::optional<Vec2> pngSize(const std::filesystem::path& file);

}  // namespace tt
