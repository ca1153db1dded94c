// Test helpers around the debug log: a fixture that starts every test as a fresh
// run (switches as the tests need them, no earlier log), and the log's bytes.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "graphics/GXDebugLog.h"

inline bool LogExists() {
  std::FILE* f = std::fopen(DebugLogPath().c_str(), "rb");
  if (f) std::fclose(f);
  return f != nullptr;
}

// The whole log as bytes; empty when there is none.
inline std::string LogText() {
  std::ifstream in(DebugLogPath(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TFreshLogTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::remove(DebugLogPath().c_str());
    GXLogState() = TGXLogState{};
    // Tests that want the halt ask for it; a stray one must not end the test run.
    GXLogState().HaltOnError = false;
  }
  void TearDown() override { GXLogState() = TGXLogState{}; }
};
