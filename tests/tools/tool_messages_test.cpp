// Messages of the command-line programs quote file names, option values and words of the
// files they read: escape sequences among them are shown escaped, never sent to the terminal,
// and a NUL does not cut the message short.
#include <gtest/gtest.h>

#include <string>

#include "support/tool_test.h"

namespace vireo {
namespace {

using test::ShellQuote;
using test::ToolRun;

class ToolMessages : public test::ToolTest {
protected:
    ToolMessages() : ToolTest("vireo-decode", "vireo-decode-messages-") {}
};

TEST_F(ToolMessages, ControlsAreEscapedAndNothingIsCutAtANul) {
    struct Case {
        const char* name;
        std::string args;
        std::string shown;  // must appear in standard error
    };
    const std::string pronto =
        WriteScratch("bad.pronto", std::string("0000 006D 0001 0000 0156 00AB\n0000 \x1B[2J\x1B]0;x\x07") +
                                       std::string("\0tail 0001\n", 11))
            .string();
    const std::string mode2 = WriteScratch("bad.mode2", std::string("pulse 9000\nspace\x1B[31m 4500\n")).string();
    const std::string evilName = WriteScratch("a\x1B[1mname\x9B.pronto", std::string("zz\n")).string();
    const Case cases[] = {
        {"pronto word", "--pronto " + ShellQuote(pronto), "\\x1B[2J\\x1B]0;x\\x07\\0tail"},
        {"mode2 line", "--mode2 " + ShellQuote(mode2), "space\\x1B[31m"},
        {"file name", "--pronto " + ShellQuote(evilName), "a\\x1B[1mname\\x9B.pronto"},
        {"option value", "--row " + ShellQuote("\x1B[2J7") + " x", "not '\\x1B[2J7'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun r = Exec(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.err.find(c.shown), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\x07'), std::string::npos);
        EXPECT_EQ(r.err.find('\x9B'), std::string::npos);
    }
}

}  // namespace
}  // namespace vireo
