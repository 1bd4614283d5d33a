// The follower keeps to its target's position, found by the name "Volume"
// when no reference is set.
#include "flow/FlowFixture.hpp"

namespace tt::test {
namespace {

using VolumeFollowTest = FlowTest;

TEST_F(VolumeFollowTest, FollowsByNameOrByReference) {
    load("follow");
    frames(1);
    EXPECT_EQ(obj("ByName").position(), (Vec3{3, 4, 0}));
    EXPECT_EQ(obj("ByReference").position(), (Vec3{-2, 1, 0}));

    obj("Volume").setPosition({5, -1, 0});
    frames(1);
    EXPECT_EQ(obj("ByName").position(), (Vec3{5, -1, 0}));
}

TEST_F(VolumeFollowTest, NothingToFollowStaysPut) {
    mark();
    load("followNone");
    frames(10);
    EXPECT_EQ(obj("Alone").position(), (Vec3{1, 2, 0}));
    EXPECT_EQ(logged(LogLevel::Error).size(), 1u) << "said once, not at every step";
}

}  // namespace
}  // namespace tt::test
