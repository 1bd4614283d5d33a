/*
 * Answers questions about image files by sprite name and remembers the answers. Sizes come
 * straight from the first bytes of a PNG, while pivots and borders come from a manifest that is
 * parsed at the first such question and then kept. A bad entry or field in the manifest adds a
 * line to the problem list and the rest is still used; a manifest that cannot be parsed leaves the
 * table empty. Failed lookups are remembered too, so a file that appears later goes unnoticed.
 */
#include "engine/render/ArtInfo.hpp"

#include <array>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/JsonText.hpp"
#include "engine/store/FileOps.hpp"

namespace tt {

std::optional<Vec2> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> h{};
    // A file shorter than 24 bytes fails here. That covers the 8 signature bytes, the first
    // chunk's length and type, then the width at 16 and the height at 20.
    if (!in.read(reinterpret_cast<char*>(h.data()), h.size())) return std::nullopt;
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    for (int i = 0; i < 8; ++i)
        if (h[i] != kSignature[i]) return std::nullopt;
    auto be = [&](int at) {
        // Big-endian: 00 00 05 00 is 5 * 256 = 1280. The casts come first because a byte would
        // otherwise be promoted to a signed int, which a shift by 24 can overflow.
        return static_cast<uint32_t>(h[at]) << 24 | static_cast<uint32_t>(h[at + 1]) << 16 |
               static_cast<uint32_t>(h[at + 2]) << 8 | h[at + 3];
    };
    uint32_t w = be(16), hh = be(20);
    if (w == 0 || hh == 0 || w > 1u << 16 || hh > 1u << 16) return std::nullopt;
    return Vec2{static_cast<float>(w), static_cast<float>(hh)};
}

ArtInfo::ArtInfo(std::filesystem::path artDir, std::function<void(const std::string&)> report)
    : dir_(std::move(artDir)), report_(std::move(report)) {}

const ArtInfo::Manifest& ArtInfo::manifest() const {
    if (manifest_) return *manifest_;
    // Filled in before reading, so a missing or broken manifest leaves an empty map and is not
    // tried again, and a report handler that asks for a pivot does not start a second read.
    manifest_.emplace();
    readManifest();
    for (const std::string& problem : problems_)
        if (report_) report_(problem);
    return *manifest_;
}

void ArtInfo::readManifest() const {
    const std::filesystem::path path = dir_ / "manifest.json";
    const FileRead in = readFile(FileOps::system(), path);
    if (in.status == FileRead::Missing) return;
    const std::string where = path.string() + ": ";
    if (in.status == FileRead::Unreadable) {
        problems_.push_back(where + "cannot be read (" + in.problem + "); no image has a pivot or border");
        return;
    }
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(in.bytes);
    } catch (const nlohmann::json::parse_error& e) {
        problems_.push_back(where + "malformed JSON at " + describeSyntaxError(in.bytes, e).text() +
                            "; no image has a pivot or border");
        return;
    }
    auto images = j.is_object() ? j.find("images") : j.end();
    if (!j.is_object() || images == j.end() || !images->is_array()) {
        problems_.push_back(where + "expected an object with an \"images\" list; no image has a pivot or border");
        return;
    }
    for (size_t i = 0; i < images->size(); ++i) {
        const nlohmann::json& img = (*images)[i];
        const std::string at = where + "/images/" + std::to_string(i);
        auto file = img.is_object() ? img.find("file") : img.end();
        if (!img.is_object() || file == img.end() || !file->is_string()) {
            problems_.push_back(at + ": expected an object with a \"file\" name");
            continue;
        }
        std::string name = file->get<std::string>();
        const std::string of = " (" + inQuotes(name) + "): ";
        // "hero.png" is stored as "hero", the form that file() adds the ending to. A bare ".png"
        // is left whole.
        if (name.size() > 4 && name.ends_with(".png")) name.resize(name.size() - 4);
        Entry e;
        // A bad pivot or border is reported, but the entry is still stored with the default for
        // that field. A name listed twice keeps its last entry.
        if (auto p = img.find("pivot"); p != img.end()) {
            if (p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
                e.pivot = Vec2{(*p)[0].get<float>(), (*p)[1].get<float>()};
            else
                problems_.push_back(at + "/pivot" + of + "expected [x, y] in pixels; the image's centre is used");
        }
        if (auto b = img.find("border"); b != img.end()) {
            // A value written as 4.0 is a floating-point number to the parser and is refused. The
            // cap of 65536 keeps the conversion to int in range.
            if (b->is_number_integer() && b->get<int64_t>() >= 0 && b->get<int64_t>() <= 1 << 16)
                e.border = b->get<int>();
            else
                problems_.push_back(at + "/border" + of + "expected a whole number of pixels, 0 or more; none is used");
        }
        (*manifest_)[name] = e;
    }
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
