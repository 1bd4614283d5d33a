#include "engine/render/ArtInfo.hpp"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

namespace tt {

std::optional<Vec2> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSignature[i]) return std::nullopt;
    auto be = [&](int at) {
        return static_cast<uint32_t>(h[at]) << 24 | static_cast<uint32_t>(h[at + 1]) << 16 |
               static_cast<uint32_t>(h[at + 2]) << 8 | h[at + 3];
    };
    uint32_t w = be(16), hh = be(20);
    if (w == 0 || hh == 0 || w > 1u << 16 || hh > 1u << 16) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(hh)};
}

ArtInfo::ArtInfo(std::filesystem::path artDir) : dir_(std::move(artDir)) {}

const ArtInfo::Manifest& ArtInfo::manifest() const {
    if (manifest_) return *manifest_;
    Manifest& m = manifest_.emplace();
    std::ifstream in(dir_ / "manifest.json");
    if (!in) return m;
    auto j = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (!j.is_object() || !j.contains("images") || !j["images"].is_array()) return m;
    for (auto& img : j["images"]) {
        if (!img.is_object() || !img.contains("file") || !img["file"].is_string()) continue;
        std::string name = img["file"].get<std::string>();
        if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
        Entry e;
        if (auto p = img.find("pivot"); p != img.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() &&
                                        (*p)[1].is_number())
            e.pivot = Vec2{(*p)[0].get<float>(), (*p)[1].get<float>()};
        if (auto b = img.find("border"); b != img.end() && b->is_number_integer()) e.border = std::max(0, b->get<int>());
        m[name] = e;
    }
    return m;
}

std::filesystem::path ArtInfo::file(std::string_view sprite) const {
    return dir_ / (std::string(sprite) + ".png");
}

std::uintmax_t ArtInfo::fileBytes(std::string_view sprite) const {
    if (auto it = bytes_.find(sprite); it != bytes_.end()) return it->second;
    std::error_code ec;
    const std::uintmax_t n = std::filesystem::file_size(file(sprite), ec);
    bytes_.emplace(std::string(sprite), ec ? 0 : n);
    return ec ? 0 : n;
}

std::optional<Vec2> ArtInfo::size(std::string_view sprite) {
    if (auto it = sizes_.find(sprite); it != sizes_.end()) return it->second;
    auto s = pngSize(file(sprite));
    sizes_.emplace(std::string(sprite), s);
    return s;
}

std::optional<Vec2> ArtInfo::pivot(std::string_view sprite) const {
    auto it = manifest().find(sprite);
    return it == manifest().end() ? std::nullopt : it->second.pivot;
}

int ArtInfo::border(std::string_view sprite) const {
    auto it = manifest().find(sprite);
    return it == manifest().end() ? 0 : it->second.border;
}

}  // namespace tt
