/*
 * An audio backend that makes no sound and keeps no state, so its calls may come in any order; the
 * factory hands it out as an AudioBackend.
 */
#include "engine/audio/AudioBackend.hpp"

namespace tt {
namespace {

class SilentBackend final : public AudioBackend {
public:
    bool audible() const override { return false; }
    bool playOnce(const std::string&, const std::filesystem::path&, float) override { return true; }
    // Loops all share id 0, since stopLoop ignores it.
    int startLoop(const std::string&, const std::filesystem::path&, float) override { return 0; }
    void stopLoop(int) override {}
    void startMusic(const std::string&, const std::filesystem::path&, float) override {}
    void stopMusic() override {}
    void setPaused(bool) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentBackend() { return std::make_unique<SilentBackend>(); }

}  // namespace tt
