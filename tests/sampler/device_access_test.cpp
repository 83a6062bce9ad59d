#include "sampler/device_access.h"

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/stat.h>

#include <fstream>

#include "support/temp_dir.h"

namespace vireo {
namespace {

TEST(DeviceAccess, ExistenceAccessAndTheGroupToJoin) {
    test::TempDir dir;
    const std::string missing = dir.File("ttyUSB7");
    EXPECT_FALSE(CheckDeviceAccess(missing).exists);
    // Nothing to ask the file: the group that owns serial ports on Debian.
    EXPECT_EQ(GroupToJoin(missing), "dialout");

    const std::string device = dir.File("lirc0");
    std::ofstream(device) << "";
    const DeviceAccess a = CheckDeviceAccess(device);
    EXPECT_TRUE(a.exists && a.readable && a.writable);
    struct stat st {};
    ASSERT_EQ(::stat(device.c_str(), &st), 0);
    const group* g = ::getgrgid(st.st_gid);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(a.group, g->gr_name);
    // root's group is nobody's to join; any other owning group is the one to name.
    EXPECT_EQ(GroupToJoin(device), a.group == "root" ? "dialout" : a.group);
}

}  // namespace
}  // namespace vireo
