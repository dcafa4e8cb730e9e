/*
 * While the object lives, relative paths and lookups through HOME both land in one scratch folder.
 */
#pragma once
// A fresh working directory that is also HOME, for one test; the old working
// directory and HOME come back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

struct TempHome {
    std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::path root;
    std::string oldHome;
    bool hadHome = false;
    explicit TempHome(const std::string& prefix) {
        // The pid keeps test processes running side by side apart. Needs a running test:
        // current_test_info() is null outside one.
        root = std::filesystem::temp_directory_path() /
               (prefix + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        std::filesystem::current_path(root);
        // hadHome tells an unset HOME from an empty one, so the destructor can unset it again.
        if (const char* h = std::getenv("HOME")) hadHome = true, oldHome = h;
        setenv("HOME", root.c_str(), 1);
    }
    ~TempHome() {
        // Leaves root before it is deleted, so the process never stands in a removed directory.
        std::filesystem::current_path(old);
        if (hadHome)
            setenv("HOME", oldHome.c_str(), 1);
        else
            unsetenv("HOME");
        std::filesystem::remove_all(root);
    }
    static void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }
};
