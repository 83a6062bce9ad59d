// GoogleTest fixture for the tests that run a tool as a program: finds the tool in VIREO_BIN_DIR
// and gives each test a scratch folder of its own, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/run_tool.h"
#include "support/whole_file.h"

namespace vireo::test {

class ToolTest : public ::testing::Test {
protected:
    // `tool`: the program's name; `scratchPrefix`: the scratch folder's name before the process id.
    ToolTest(std::string tool, std::string scratchPrefix)
        : tool_(std::move(tool)), scratchPrefix_(std::move(scratchPrefix)) {}

    void SetUp() override {
        ASSERT_NE(std::getenv("VIREO_BIN_DIR"), nullptr) << "VIREO_BIN_DIR not set";
        exe = ToolPath(tool_);
        ASSERT_TRUE(std::filesystem::exists(exe)) << exe;
        dir = std::filesystem::temp_directory_path() / (scratchPrefix_ + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    ToolRun Exec(const std::string& args) const { return RunTool(exe, args, dir); }

    // A path in the scratch folder.
    std::filesystem::path Scratch(const std::string& name) const { return dir / name; }
    // Writes a file there and returns its path.
    std::filesystem::path WriteScratch(const std::string& name, const std::vector<uint8_t>& bytes) const {
        WriteAll(dir / name, bytes);
        return dir / name;
    }
    std::filesystem::path WriteScratch(const std::string& name, const std::string& text) const {
        WriteText(dir / name, text);
        return dir / name;
    }

    std::filesystem::path exe, dir;

private:
    std::string tool_, scratchPrefix_;
};

}  // namespace vireo::test
