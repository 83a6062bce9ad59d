// The message for a port that cannot be opened: a refused device names the group to join, in
// the language in use; any other failure keeps the plain text and the device path.
#include "app/port_message.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/session.h"
#include "session_recorder.h"
#include "sampler/device_access.h"
#include "sampler/sampler_port.h"
#include "support/temp_dir.h"

namespace vireo {
namespace {

using test::TempDir;

struct RefusingPort : SamplerPort {
    std::string reason;
    bool Open(const std::string&, std::string* error) override {
        if (error) *error = reason;
        return false;
    }
    void Close() override {}
    bool IsOpen() const override { return false; }
    void Write(std::span<const uint8_t>) override {}
};


TEST(PortOpenMessage, RefusedDeviceNamesTheGroupAndTheCommand) {
    UiTextStore texts;
    // A device that is not there has no owner to ask: dialout, the serial ports' group.
    const std::string m = PortOpenMessage(texts, "/nonexistent/ttyUSB9", std::string(kPortPermissionDenied));
    EXPECT_NE(m.find("/nonexistent/ttyUSB9"), std::string::npos) << m;
    EXPECT_NE(m.find("sudo usermod -aG dialout $USER"), std::string::npos) << m;
    // Any other failure: the text of older versions followed by the device.
    EXPECT_EQ(PortOpenMessage(texts, "/dev/ttyS3", "No such file or directory"),
              texts.Get("sCanNotOpenThePort") + "/dev/ttyS3");
}

TEST(PortOpenMessage, SessionTellsItInTheLanguageInUse) {
    const char* source = std::getenv("VIREO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const struct {
        int language;
        std::string expected;
    } cases[] = {
        {0,
         "没有权限打开端口 /dev/ttyS2。请把当前用户加入 dialout 组（sudo usermod -aG dialout "
         "$USER），然后注销并重新登录。"},
        {1,
         "沒有權限開啟連接埠 /dev/ttyS2。請把目前的使用者加入 dialout 群組（sudo usermod -aG dialout "
         "$USER），然後登出並重新登入。"},
        {2,
         "No permission to open the port /dev/ttyS2. Add yourself to the group dialout (sudo usermod -aG dialout "
         "$USER), "
         "then log out and back in."},
    };
    // The expected texts name dialout: /dev/ttyS2 must be missing or belong to root or dialout.
    if (GroupToJoin("/dev/ttyS2") != "dialout") GTEST_SKIP() << "/dev/ttyS2 has a group of its own here";
    for (const auto& c : cases) {
        TempDir dir;
        RefusingPort port;
        port.reason = std::string(kPortPermissionDenied);
        test::Recorder messages;
        Session wb(dir.path());
        messages.Attach(wb);
        wb.SetPort(&port);
        wb.SetLanguageFile(std::string(source) + "/resources/language.ini");
        wb.Start();
        WindowSettings window = wb.GetSettings().window;
        window.language = c.language;
        wb.SetWindowSettings(window);
        wb.LoadLanguage();
        SamplerSettings sampler = wb.GetSettings().sampler;
        sampler.port = 2;
        wb.SetSamplerSettings(sampler);
        messages.messages.clear();
        EXPECT_FALSE(wb.SwitchSampler(true));
        ASSERT_EQ(messages.messages.size(), 1u);
        EXPECT_EQ(messages.messages[0], c.expected);
    }
}

}  // namespace
}  // namespace vireo
