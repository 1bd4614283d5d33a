// The windowed game under a private Xvfb display, at the start screen and
// in the first level (standing still), against the bare SDL window path (a
// window, a renderer, one presented frame, then idle):
//   first frame   exec -> the first presented frame, told by the program's
//                 stderr line, medians of several starts
//   resident      VmRSS after some seconds at the start screen
//   idle CPU      all threads' CPU time over a few seconds with no input
// and the ratios of the game to the bare path. Benchmarks only: nothing here
// passes or fails.
//   bench_window [--game BINARY] [--runs N] [--idle SECONDS] [-- GAME ARGS...]
#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The bare path, run as a child of this program.
int bare() {
    const auto t0 = Clock::now();
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, 0) : nullptr;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 40, 120, 200, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::fprintf(stderr, "bare: first frame presented %.0f ms (%s renderer)\n",
                 std::chrono::duration<double, std::milli>(Clock::now() - t0).count(), info.name);
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_WaitEventTimeout(nullptr, 100);
    }
}

struct Sample {
    double firstFrameMs = -1;
    double rssMiB = -1;
    double cpuPercent = -1;
    std::string renderer;
};

long clockTicks() { return sysconf(_SC_CLK_TCK); }

// utime + stime of every thread, in seconds.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string s((std::istreambuf_iterator<char>(in)), {});
    auto close = s.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(s.substr(close + 2));
    std::string field;
    double ut = 0, st = 0;
    for (int i = 3; rest >> field; ++i) {
        if (i == 14) ut = std::stod(field);
        if (i == 15) {
            st = std::stod(field);
            break;
        }
    }
    return (ut + st) / static_cast<double>(clockTicks());
}

double rssMiB(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return -1;
}

// Starts `argv`, waits for a stderr line containing "first frame presented",
// then (when `idleSeconds` > 0) measures memory and CPU while it idles.
Sample measure(const std::vector<std::string>& argv, double idleSeconds) {
    Sample out;
    int fds[2];
    if (pipe(fds) != 0) return out;
    const auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    std::string seen;
    const auto deadline = t0 + std::chrono::seconds(10);
    while (Clock::now() < deadline && out.firstFrameMs < 0) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 50) <= 0) continue;
        char buf[4096];
        ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        seen.append(buf, static_cast<size_t>(n));
        auto at = seen.find("first frame presented");
        if (at != std::string::npos) {
            out.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            auto open = seen.find('(', at), shut = seen.find(" renderer", at);
            if (open != std::string::npos && shut != std::string::npos && shut > open)
                out.renderer = seen.substr(open + 1, shut - open - 1);
        }
    }
    // Keep draining its output so it never blocks on a full pipe.
    std::thread drain([fd = fds[0]] {
        char buf[4096];
        while (read(fd, buf, sizeof buf) > 0) {
        }
    });
    if (out.firstFrameMs >= 0 && idleSeconds > 0) {
        // Let start-up work (streamed images, the sound device) settle, and
        // the game notice that nobody is touching it.
        std::this_thread::sleep_for(std::chrono::seconds(4));
        const double c0 = cpuSeconds(pid);
        const auto w0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(idleSeconds));
        const double c1 = cpuSeconds(pid);
        const double wall = std::chrono::duration<double>(Clock::now() - w0).count();
        out.cpuPercent = 100.0 * (c1 - c0) / wall;
        out.rssMiB = rssMiB(pid);
    }
    kill(pid, SIGTERM);
    int status = 0;
    for (int i = 0; i < 40 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (waitpid(pid, &status, WNOHANG) == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    drain.join();
    close(fds[0]);
    return out;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    double firstFrame, rss, cpu;
    std::string renderer;
};

Figures run(const std::vector<std::string>& argv, int runs, double idle) {
    std::vector<double> ff;
    Figures f{-1, -1, -1, ""};
    for (int i = 0; i < runs; ++i) {
        // The last start also idles, for memory and CPU.
        Sample s = measure(argv, i + 1 == runs ? idle : 0);
        if (s.firstFrameMs >= 0) ff.push_back(s.firstFrameMs);
        if (i + 1 == runs) {
            f.rss = s.rssMiB;
            f.cpu = s.cpuPercent;
            f.renderer = s.renderer;
        }
    }
    f.firstFrame = median(ff);
    return f;
}

// A private display, so the figures do not depend on whatever else runs.
pid_t startXvfb(std::string& display) {
    for (int n = 90; n < 120; ++n) {
        if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
            std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            continue;
        display = ":" + std::to_string(n);
        pid_t pid = fork();
        if (pid == 0) {
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 1);
            dup2(devnull, 2);
            execlp("Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100; ++i) {
            if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) return pid;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return bare();
    std::string game = TT_BINARY_DIR "/traptrail";
    int runs = 5;
    double idle = 5;
    std::vector<std::string> extra;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--game" && i + 1 < argc) game = argv[++i];
        else if (a == "--runs" && i + 1 < argc) runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--idle" && i + 1 < argc) idle = std::atof(argv[++i]);
        else if (a == "--") {
            extra.assign(argv + i + 1, argv + argc);
            break;
        } else {
            std::fprintf(stderr, "usage: bench_window [--game BINARY] [--runs N] [--idle SECONDS] [-- GAME ARGS]\n");
            return 2;
        }
    }
    std::string display;
    const pid_t xvfb = startXvfb(display);
    if (xvfb < 0) {
        std::fprintf(stderr, "bench_window: cannot start Xvfb (is it installed?)\n");
        return 1;
    }
    setenv("DISPLAY", display.c_str(), 1);
    const auto dataDir = std::filesystem::temp_directory_path() / ("tt-bench-window-" + std::to_string(getpid()));

    std::vector<std::string> gameArgs{game, "--data-dir", dataDir.string()};
    gameArgs.insert(gameArgs.end(), extra.begin(), extra.end());
    char self[4096];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    self[n > 0 ? n : 0] = 0;

    const Figures g = run(gameArgs, runs, idle);
    std::vector<std::string> levelArgs = gameArgs;
    levelArgs.insert(levelArgs.end(), {"--scene", "level1"});
    const Figures l = run(levelArgs, runs, idle);
    const Figures b = run({self, "--bare"}, runs, idle);
    kill(xvfb, SIGTERM);
    waitpid(xvfb, nullptr, 0);
    std::filesystem::remove_all(dataDir);

    auto ratio = [](double a, double c) { return a > 0 && c > 0 ? a / c : 0.0; };
    std::printf("%-26s %10s %10s %10s %10s %10s\n", "under Xvfb", "menu", "level1", "bare SDL", "menu/bare",
                "level/bare");
    auto row = [&](const char* what, const char* format, double Figures::*field) {
        std::printf("%-26s ", what);
        for (const Figures* f : {&g, &l, &b}) std::printf(format, f->*field);
        std::printf(" %10.2f %10.2f\n", ratio(g.*field, b.*field), ratio(l.*field, b.*field));
    };
    row("exec -> first frame (ms)", " %10.0f", &Figures::firstFrame);
    row("resident memory (MiB)", " %10.1f", &Figures::rss);
    row("idle CPU (% of a core)", " %10.1f", &Figures::cpu);
    std::printf("%-26s  %10s %10s %10s\n", "renderer", g.renderer.c_str(), l.renderer.c_str(), b.renderer.c_str());
    return 0;
}
