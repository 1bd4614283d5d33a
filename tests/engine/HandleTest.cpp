// Handles resolve to their live target, whatever the slot table has done
// since they were taken, and never to a later owner of the same slot.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/Ref.hpp"

namespace tt::test {
namespace {

struct Thing final : Handled {};

TEST(Handles, ResolveAcrossTableGrowthAndNotAfterTheTargetIsGone) {
    auto first = std::make_unique<Thing>();
    Ref<Thing> firstRef(*first);
    // Enough targets to move the table several times.
    std::vector<std::unique_ptr<Thing>> many;
    std::vector<Ref<Thing>> refs;
    for (int i = 0; i < 5000; ++i) {
        many.push_back(std::make_unique<Thing>());
        refs.emplace_back(*many.back());
    }
    EXPECT_EQ(firstRef.get(), first.get());
    for (size_t i = 0; i < many.size(); ++i) ASSERT_EQ(refs[i].get(), many[i].get()) << i;

    // A freed slot is handed out again; the old handle must not follow it.
    const Ref<Thing> stale = refs[1234];
    const uint32_t slot = many[1234]->handleIndex();
    many[1234].reset();
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_THROW(*stale, MissingReference);
    auto successor = std::make_unique<Thing>();
    EXPECT_EQ(successor->handleIndex(), slot);  // the last slot freed goes first
    EXPECT_EQ(stale.get(), nullptr);
    EXPECT_EQ(Ref<Thing>(*successor).get(), successor.get());

    EXPECT_EQ(Ref<Thing>().get(), nullptr);  // never set
}

}  // namespace
}  // namespace tt::test
