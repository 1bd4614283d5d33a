// The art manifest: pivots and borders are read from it, and whatever in it
// cannot be used is named, one line each, while the rest of it still holds.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/RunBinary.hpp"
#include "engine/render/ArtInfo.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

fs::path artDir(const std::string& manifest) {
    const fs::path dir = test::tempDir("artinfo");
    std::ofstream(dir / "manifest.json", std::ios::binary) << manifest;
    return dir;
}

TEST(ArtManifest, ReadsPivotsAndBorders) {
    ArtInfo art(artDir(R"({"pixels_per_unit": 64, "images": [
        {"file": "a/wheel.png", "w": 128, "h": 128, "pivot": [64, 44]},
        {"file": "ui/panel.png", "w": 96, "h": 96, "border": 12, "tile_x": true}]})"));
    EXPECT_TRUE(art.problems().empty()) << art.problems().front();
    ASSERT_TRUE(art.pivot("a/wheel").has_value());
    EXPECT_EQ(art.pivot("a/wheel")->x, 64);
    EXPECT_EQ(art.pivot("a/wheel")->y, 44);
    EXPECT_EQ(art.border("ui/panel"), 12);
    EXPECT_FALSE(art.pivot("ui/panel").has_value());
    EXPECT_EQ(art.border("a/missing"), 0);
}

TEST(ArtManifest, AMissingManifestIsNoProblem) {
    ArtInfo art(test::tempDir("artinfo-none"));
    EXPECT_TRUE(art.problems().empty());
}

TEST(ArtManifest, AnUnreadableManifestIsNamed) {
    const fs::path dir = test::tempDir("artinfo-dir");
    fs::create_directory(dir / "manifest.json");
    ArtInfo art(dir);
    ASSERT_EQ(art.problems().size(), 1u);
    EXPECT_EQ(art.problems()[0], (dir / "manifest.json").string() +
                                     ": cannot be read (not a regular file); no image has a pivot or border");
}

// The manifest is read on the first question that needs it, and whoever
// listens hears each problem once, then, not when the art is opened.
TEST(ArtManifest, ProblemsAreReportedOnceWhenTheManifestIsFirstRead) {
    std::vector<std::string> heard;
    ArtInfo art(artDir(R"({"images": [{"file": "b.png", "border": -1}]})"),
                [&heard](const std::string& problem) { heard.push_back(problem); });
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(art.border("b"), 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("/images/0/border"), std::string::npos) << heard[0];
    art.pivot("b");
    EXPECT_EQ(art.problems(), heard);
}

// Each bad part is reported with the file and its place; a good image listed
// after it keeps its pivot.
TEST(ArtManifest, WhatCannotBeUsedIsNamed) {
    const std::string pivot = "/images/0/pivot ('b.png'): expected [x, y] in pixels; the image's centre is used";
    const std::string border =
        "/images/0/border ('b.png'): expected a whole number of pixels, 0 or more; none is used";
    struct Case {
        const char* images;  // entries listed before a good one
        std::string problem;  // after "PATH: "
    } cases[] = {
        {R"("x.png",)", R"(/images/0: expected an object with a "file" name)"},
        {R"({"w": 3},)", R"(/images/0: expected an object with a "file" name)"},
        {R"({"file": "b.png", "pivot": [1]},)", pivot},
        {R"({"file": "b.png", "pivot": "middle"},)", pivot},
        {R"({"file": "b.png", "border": -4},)", border},
        {R"({"file": "b.png", "border": 2.5},)", border},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.images);
        const fs::path dir = artDir(std::string(R"({"images": [)") + c.images +
                                    R"( {"file": "good.png", "pivot": [3, 4]}]})");
        ArtInfo art(dir);
        ASSERT_EQ(art.problems().size(), 1u);
        EXPECT_EQ(art.problems()[0], (dir / "manifest.json").string() + ": " + c.problem);
        ASSERT_TRUE(art.pivot("good").has_value()) << "the good image lost its pivot";
        EXPECT_EQ(art.pivot("good")->x, 3);
        EXPECT_EQ(art.border("b"), 0);
        EXPECT_FALSE(art.pivot("b").has_value());
    }
}

TEST(ArtManifest, AnUnusableManifestIsOneLine) {
    struct Case {
        const char* manifest;
        const char* problem;  // the start of what follows "PATH: "
    } cases[] = {
        {R"({"images": [{"file": "a.png"},)", "malformed JSON at line 1, column "},
        {R"([{"file": "a.png"}])", R"(expected an object with an "images" list)"},
        {R"({"images": {"file": "a.png"}})", R"(expected an object with an "images" list)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manifest);
        const fs::path dir = artDir(c.manifest);
        ArtInfo art(dir);
        ASSERT_EQ(art.problems().size(), 1u);
        const std::string& line = art.problems()[0];
        const std::string start = (dir / "manifest.json").string() + ": " + c.problem;
        EXPECT_EQ(line.substr(0, start.size()), start);
        EXPECT_TRUE(line.ends_with("; no image has a pivot or border")) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace tt
