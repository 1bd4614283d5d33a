// The checker: tile layers of a scene, drawn from a legend of characters and
// made into solid runs.
#include "engine/scene/Checker.hpp"

namespace tt {

using namespace data;

// Turns each tile layer of the scene into a TileLayer and a row of box colliders. A layer is read
// key by key, its rows are then held against the legend, and a layer with an error is dropped
// whole, while the layers after it are still read. In a good one, each run of one solid character
// becomes an object in def.objects, and the layer itself goes to def.tiles. Legend cells live only
// as long as tileLayer runs; sprites are kept in the layer.
void SceneReader::tiles(const json& v, const Path& at) {
    if (!v.is_array()) {
        c.error(at, "", "expected a list of tile layers");
        return;
    }
    for (size_t i = 0; i < v.size(); ++i) tileLayer(v[i], at / i, i);
}

void SceneReader::tileLayer(const json& v, const Path& at, size_t index) {
    if (!v.is_object()) {
        c.error(at, "", "expected an object");
        return;
    }
    TileLayer layer;
    // The index keeps default names apart. Run objects take their names from the layer, so a '/'
    // in it would make them unreachable by path.
    layer.name = "tiles" + std::to_string(index);
    std::map<char, Cell> legend;
    bool ok = true;
    // Reports and carries on, so one reading finds errors under several keys; the layer is given
    // up only after both passes.
    auto bad = [&](const Path& p, std::string m) {
        c.error(p, "", std::move(m));
        ok = false;
    };
    for (auto& [key, val] : v.items()) {
        Path kp = at / key;
        if (key == "name") {
            if (!val.is_string() || val.get_ref<const std::string&>().empty() ||
                val.get_ref<const std::string&>().find('/') != std::string::npos)
                bad(kp, "expected a name without '/'");
            else layer.name = val.get<std::string>();
        } else if (key == "origin") {
            if (!readVec2(val, layer.origin)) bad(kp, "expected an array of 2 numbers");
            else if (!within(layer.origin, kMaxCoordinate)) bad(kp, outOfRange(kMaxCoordinate));
        } else if (key == "tileSize") {
            if (!readFloat(val, layer.tileSize) || layer.tileSize <= 0) bad(kp, "expected a positive number");
            else if (layer.tileSize > kMaxTileSize) bad(kp, outOfRange(kMaxTileSize));
        } else if (key == "sortingOrder") {
            if (!readInt(val, layer.sortingOrder)) bad(kp, "expected an integer");
        } else if (key == "rows") {
            if (!val.is_array()) {
                bad(kp, "expected a list of texts");
                continue;
            }
            for (size_t r = 0; r < val.size(); ++r) {
                // A bad row is skipped, which shifts the later ones in layer.rows. The character
                // check below therefore walks the JSON, whose indices match the error paths.
                if (val[r].is_string()) layer.rows.push_back(val[r].get<std::string>());
                else bad(kp / r, "expected a text");
            }
        } else if (key == "legend") {
            if (!val.is_object()) {
                bad(kp, "expected an object of characters to tiles");
                continue;
            }
            for (auto& [ch, entry] : val.items()) {
                Path ep = kp / ch;
                // The cast keeps bytes above 0x7f from turning negative where char is signed.
                // Space falls below 0x21: like '.', it marks an empty cell in the rows.
                if (ch.size() != 1 || static_cast<unsigned char>(ch[0]) < 0x21 ||
                    static_cast<unsigned char>(ch[0]) > 0x7e || ch[0] == '.') {
                    bad(ep, "legend keys are single visible characters other than '.'");
                    continue;
                }
                // A cell comes back even for a faulty entry, so the character counts as known and
                // its use in the rows raises no second error.
                legend[ch[0]] = legendEntry(entry, ep, layer, ch[0], ok);
            }
        } else {
            bad(kp, "unknown key " + inQuotes(key));
        }
    }
    // Rows after the legend: which characters are known depends on it.
    if (auto rows = v.find("rows"); rows != v.end() && rows->is_array()) {
        for (size_t r = 0; r < rows->size(); ++r) {
            if (!(*rows)[r].is_string()) continue;
            const std::string& row = (*rows)[r].get_ref<const std::string&>();
            for (size_t col = 0; col < row.size(); ++col) {
                char ch = row[col];
                if (ch == '.' || ch == ' ' || legend.count(ch)) continue;
                bad(at / "rows" / r, "unknown tile '" + std::string(1, ch) + "' at column " + std::to_string(col));
                break;
            }
        }
    }
    if (!ok) return;
    // The far cells must stay in the world as well.
    size_t widest = 0;
    for (const std::string& row : layer.rows) widest = std::max(widest, row.size());
    const double ts0 = layer.tileSize;
    // Takes the full extent on top of the origin's distance, whichever way the cells run. With
    // origin.x -10 and 5 columns of size 2 it counts 20, though the centres only go from -10 to
    // -2.
    if (std::fabs(layer.origin.x) + static_cast<double>(widest) * ts0 > kMaxCoordinate ||
        std::fabs(layer.origin.y) + static_cast<double>(layer.rows.size()) * ts0 > kMaxCoordinate) {
        c.error(at / "rows", "", "the tiles reach more than " + std::to_string(static_cast<long>(kMaxCoordinate)) +
                                     " units from the world origin");
        return;
    }

    // One object per run of equal solid cells: a single long box, so
    // bodies do not catch on the seams between tiles.
    int run = 0;
    const float ts = layer.tileSize;
    for (size_t r = 0; r < layer.rows.size(); ++r) {
        const std::string& row = layer.rows[r];
        for (size_t col = 0; col < row.size();) {
            auto it = legend.find(row[col]);
            // After the check above, a character missing from the legend can only be '.' or a
            // space.
            if (it == legend.end() || !it->second.solid) {
                ++col;
                continue;
            }
            // Runs compare characters, not cells: "##.#" gives columns 0 to 1 and column 3, and
            // two characters with the same settings never join.
            size_t end = col;
            while (end < row.size() && row[end] == row[col]) ++end;
            if (!c.spend(1, at / "rows" / r)) return;
            ObjectDef o;
            o.name = layer.name + "#" + std::to_string(run++);
            o.tag = it->second.tag;
            o.layer = it->second.layer;
            // The origin is the centre of the first cell, and rows go down from it. For columns 2
            // to 4, mid is 3; with size 2 and origin.x 10 the box is centred at 16 and 6 wide,
            // covering 13 to 19.
            float mid = (static_cast<float>(col) + static_cast<float>(end - 1)) * 0.5f;
            o.position = Vec3{layer.origin.x + mid * ts, layer.origin.y - static_cast<float>(r) * ts, 0};
            ColliderDef box;
            box.shape = ShapeType::Box;
            box.size = Vec2{static_cast<float>(end - col) * ts, ts};
            o.colliders.push_back(box);
            def.objects.push_back(std::move(o));
            col = end;
        }
    }
    def.tiles.push_back(std::move(layer));
}

// Keys left out keep the Cell defaults. Errors clear the caller's ok and nothing sets it again, so
// one bad entry condemns the layer.
SceneReader::Cell SceneReader::legendEntry(const json& v, const Path& at, TileLayer& layer, char ch, bool& ok) {
    Cell cell;
    if (!v.is_object()) {
        c.error(at, "", "expected an object");
        ok = false;
        return cell;
    }
    for (auto& [key, val] : v.items()) {
        Path kp = at / key;
        if (key == "sprite") {
            // An empty name passes asset() but adds no sprite, leaving the character without a
            // picture.
            if (!c.asset(val, kp, "", FieldKind::Sprite)) ok = false;
            else if (!val.get_ref<const std::string&>().empty())
                layer.sprites.emplace_back(ch, val.get<std::string>());
        } else if (key == "solid") {
            if (val.is_boolean()) cell.solid = val.get<bool>();
            else {
                c.error(kp, "", "expected a boolean");
                ok = false;
            }
        } else if (key == "tag") {
            // "Untagged" is accepted even when the project does not list it.
            auto& tags = c.project().tags;
            if (!val.is_string()) {
                c.error(kp, "", "expected a tag");
                ok = false;
            } else if (val != "Untagged" && std::find(tags.begin(), tags.end(), val.get<std::string>()) == tags.end()) {
                c.error(kp, "", "unknown tag " + inQuotes(val.get<std::string>()));
                ok = false;
            } else {
                cell.tag = val.get<std::string>();
            }
        } else if (key == "layer") {
            int n = c.layer(val, kp, "");
            if (n < 0) ok = false;
            else cell.layer = n;
        } else {
            c.error(kp, "", "unknown key " + inQuotes(key));
            ok = false;
        }
    }
    return cell;
}

}  // namespace tt
