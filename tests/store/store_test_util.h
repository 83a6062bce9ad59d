// Small helpers shared by the store tests: a private temporary directory, whole-file access and
// a record laid out as the original program wrote it.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <algorithm>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/whole_file.h"

namespace vireo::testing {

using test::ReadAll;
using test::ReadText;
using test::TempDir;
using test::WriteAll;
using test::WriteText;

// A record as the original program wrote it, laid out byte by byte: a GBK name, the stamp in
// its odd field order, and reserved bytes holding whatever memory held.
inline std::vector<uint8_t> OriginalRecordBytes(const std::vector<uint8_t>& gbkName, uint8_t fill) {
    std::vector<uint8_t> b(4412, fill);
    b[0] = 1;
    b[1] = 0;  // origin
    b[2] = 0;  // flag
    std::fill(b.begin() + 8, b.begin() + 38, 0);
    std::copy(gbkName.begin(), gbkName.end(), b.begin() + 8);
    b[38] = 0xEA;
    b[39] = 0x07;
    b[40] = 0;
    b[41] = 0;  // year 2026
    b[42] = 15;  // day
    b[43] = 3;  // month
    b[44] = 2;  // minute
    b[45] = 14;  // hour
    b[46] = 47;  // hundredths
    b[47] = 9;  // second
    b[312] = 3;
    b[313] = 0;
    b[314] = 0;
    b[315] = 0;  // count
    const uint8_t levels[] = {0x28, 0x23, 0, 0, 0x94, 0x11, 0, 0, 0x30, 0x02, 0, 0};  // 9000 4500 560
    std::copy(std::begin(levels), std::end(levels), b.begin() + 316);
    return b;
}

// Runs fn in a child process that SIGALRM ends after 20 s, so a call that blocks fails the test
// instead of hanging it. Returns the child's exit status, or -signal when a signal ended it.
template <class Fn>
int InChild(Fn fn) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        ::_exit(fn());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

}  // namespace vireo::testing
