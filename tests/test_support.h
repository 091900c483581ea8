// Shared fixtures of the unit tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

// Puts the box inputs and the view state back to how the program starts,
// with the panel sizes computed, so tests do not leak into each other.
void RestoreStartState();

// Runs each test in a fresh temporary directory, since the export writes
// into the current directory.
class InTempDir : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    std::string dir_;

  private:
    std::string previous_;
};

std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);
int CountFilesIn(const std::string& dir);

// Runs run with files limited to bytes (SIGXFSZ ignored, so writes beyond
// fail with EFBIG), the way a full disk fails a write part-way.
void WithFileSizeLimit(long bytes, const std::function<void()>& run);

// What write puts on a stream, as text.
std::string Captured(const std::function<void(FILE*)>& write);
