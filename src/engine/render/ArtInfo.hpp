// What is known about the game's images without decoding them: pixel sizes
// (from the PNG header) and the art manifest's pivots and nine-slice borders.
#pragma once

#include <filesystem>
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
    // `artDir` is the game's art folder; its manifest.json is optional.
    explicit ArtInfo(std::filesystem::path artDir);
    // One line for each thing in the manifest that could not be used.
    const std::vector<std::string>& problems() const { return problems_; }

    const std::filesystem::path& dir() const { return dir_; }
    std::filesystem::path file(std::string_view sprite) const;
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
    std::filesystem::path dir_;
    std::map<std::string, Entry, std::less<>> manifest_;
    std::map<std::string, std::optional<Vec2>, std::less<>> sizes_;
    std::set<std::string, std::less<>> failed_;
    std::vector<std::string> problems_;
};

// Width and height from a PNG file's header; nullopt if it is not a PNG.
std::optional<Vec2> pngSize(const std::filesystem::path& file);

}  // namespace tt
