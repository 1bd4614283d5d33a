// The level select screen reads and writes every frame: those paths must not
// touch the heap.
#include <gtest/gtest.h>

#include "StoreTestSupport.hpp"

namespace tt::test {

// In CountingNew.cpp: counts this thread's operator new calls.
void startCountingAllocations();
std::size_t stopCountingAllocations();

namespace {

template <class F>
size_t allocationsIn(F&& f) {
    startCountingAllocations();
    f();
    return stopCountingAllocations();
}

TEST(StoreAllocations, FrameReadsAndWritesOfExistingKeysDoNotAllocate) {
    TempDir dir;
    RecordingLog log;
    FakeClock clock;
    auto store = openStore(dir.path(), log, clock.reader());
    // Longer than any short-string buffer, so a temporary std::string key
    // would have to allocate.
    const std::string intKey = "a-rather-long-key-for-level-one-result";
    const std::string floatKey = "a-rather-long-key-for-the-countdown-time";
    const std::string textKey = "a-rather-long-key-for-the-last-closed-time";
    const std::string text = "63831000000000000000 and more text";
    store->setInt(intKey, 1);
    store->setFloat(floatKey, 1.0f);
    store->setString(textKey, text);

    Store& s = *store;
    EXPECT_EQ(allocationsIn([&] {
                  for (int i = 0; i < 100; ++i) {
                      (void)s.getInt(intKey);
                      (void)s.getFloat(floatKey);
                      (void)s.hasKey(textKey);
                      (void)s.getInt("a-rather-long-key-that-is-not-there-at-all");
                      s.setInt(intKey, i);
                      s.setFloat(floatKey, static_cast<float>(i));
                      s.setString(textKey, text);
                      clock.now += 0.001;
                      store->tick();
                  }
              }),
              0u);
    EXPECT_EQ(s.getInt(intKey), 99);
}

}  // namespace
}  // namespace tt::test
