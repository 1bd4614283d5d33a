// The runner's side of the user interface: scripted taps press buttons
// through the same path as a mouse, and say why when they cannot.
#include <fstream>

#include "engine/Runner.hpp"
#include "ui/ClickLog.hpp"
#include "ui/PresentationFixture.hpp"

namespace tt::test {
namespace {

// Runs the program in this process. The vector is taken by value, so its strings outlive the call
// and the pointers in argv stay valid; the loop must bind by reference, since data() of a copy
// would dangle.
int runGame(std::vector<std::string> args) {
    args.insert(args.begin(), "traptrail");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return runMain(static_cast<int>(argv.size()), argv.data());
}

class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's files.
        dir_ = std::filesystem::temp_directory_path() / ("tt-ui-run-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        // The click log outlives a single test, so clicks from an earlier one would otherwise
        // count here.
        clicks().clear();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The temporary stream closes at the end of its statement, so the text is on disk before the
    // path is handed out. The file name is fixed: a second call in one test replaces the first
    // script.
    std::string script(const std::string& text) {
        auto file = dir_ / "inputs.txt";
        std::ofstream(file) << text;
        return file.string();
    }
    std::vector<std::string> base(const std::string& scene) {
        return {"--headless", "--game", PresentationTest::gameDir().string(), "--data-dir", (dir_ / "data").string(),
                "--scene", scene};
    }
    std::filesystem::path dir_;
};

TEST_F(RunnerTest, TapPressesTheNamedButton) {
    auto args = base("ui");
    for (auto a : {"--frames", "6", "--trace", "--inputs"}) args.push_back(a);
    // Every line holds a frame number and a tap, and the last falls on frame 6, the frame count
    // asked for above. Three taps must fail, each in its own way: hidden button, covered button,
    // unknown name.
    args.push_back(script("2 tap btnA\n3 tap Panel/btnB\n4 tap btnCovered\n5 tap Nobody\n6 tap btnHot\n"));
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    // A tap that cannot press is reported in the trace and does not make the run fail.
    EXPECT_EQ(runGame(args), 0);
    const std::string trace = ::testing::internal::GetCapturedStdout();
    ::testing::internal::GetCapturedStderr();
    // The whole log is compared, so a press leaking through from a failed tap would show up as an
    // extra entry.
    EXPECT_EQ(clicks(), (std::vector<std::string>{"first", "second", "escape"}));
    EXPECT_NE(trace.find("2 click btnA"), std::string::npos) << trace;
    EXPECT_NE(trace.find("tap Panel/btnB: the button is hidden"), std::string::npos) << trace;
    EXPECT_NE(trace.find("tap btnCovered: the press landed on 'Shield'"), std::string::npos) << trace;
    EXPECT_NE(trace.find("tap Nobody: no object of that name has a button"), std::string::npos) << trace;
}

TEST_F(RunnerTest, HeadlessScreenshotsNeedNoDisplayAndRepeatExactly) {
    const char* display = std::getenv("DISPLAY");
    // Copied before unsetenv, after which the pointer from getenv may no longer be valid.
    const std::string saved = display ? display : "";
    ::unsetenv("DISPLAY");
    ::unsetenv("SDL_VIDEODRIVER");
    std::vector<std::string> files;
    // Both runs take the same arguments apart from the output name, so the files can be compared
    // byte for byte.
    for (int i = 0; i < 2; ++i) {
        auto png = (dir_ / ("shot" + std::to_string(i) + ".png")).string();
        auto args = base("world");
        for (auto a : {"--at-frame", "3", "--screenshot"}) args.push_back(a);
        args.push_back(png);
        EXPECT_EQ(runGame(args), 0);
        std::ifstream in(png, std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Restored ahead of the assertions below, because a failing ASSERT leaves the test at once.
    if (!saved.empty()) ::setenv("DISPLAY", saved.c_str(), 1);
    // Two missing files would both read as empty strings and compare equal; the size check rules
    // that out.
    ASSERT_GT(files[0].size(), 100u);
    EXPECT_EQ(files[0], files[1]);

    std::string error;
    auto img = loadPng(dir_ / "shot0.png", error);
    ASSERT_TRUE(img) << error;
    EXPECT_EQ(img->width, 1280);
    EXPECT_EQ(img->height, 720);
    EXPECT_EQ(pixel(*img, 784, 216), (Rgba{255, 0, 0, 255}));
}

TEST_F(RunnerTest, ScreenshotFlagsAreChecked) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" when the line parses
    } cases[] = {
        {{"--at-frame", "3"}, "--at-frame needs --screenshot FILE"},
        {{"--screenshot", "a.png", "--at-frame", "0"}, "--at-frame needs a frame number of 1 or more"},
        {{"--screenshot"}, "--screenshot needs a file"},
        {{"--screenshot", "a.png"}, ""},
        {{"--ads", "sometimes"}, "--ads needs fill, fail or random:SEED"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto cl = parseCommandLine(c.args, error);
        EXPECT_EQ(cl.has_value(), std::string(c.error).empty()) << c.args[0];
        if (cl) {
            EXPECT_EQ(cl->screenshot, "a.png");
            EXPECT_FALSE(cl->screenshotFrame.has_value());
        } else {
            // rfind from position 0 is a prefix test: the message may go on after the expected
            // words.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
    // The run ends before the frame of the screenshot: a failure.
    auto args = base("world");
    for (auto a : {"--frames", "2", "--at-frame", "5", "--screenshot"}) args.push_back(a);
    // The path has to come right after --screenshot, the last flag pushed above.
    args.push_back((dir_ / "never.png").string());
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runGame(args), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("ended before frame 5"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "never.png"));
}

}  // namespace
}  // namespace tt::test
