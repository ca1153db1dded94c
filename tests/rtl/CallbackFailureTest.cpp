// A callback's failure stops the system's loop at once and reaches the caller
// as it was raised, after the system's function has returned.
#include "rtl/CallbackFailure.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(CallbackFailureTest, TheFirstFailureStopsTheLoopAndIsRaisedAfterIt) {
  TCallbackFailure failure;
  int calls = 0;
  // As a system loop calls back until it is told to stop.
  auto visit = [&](int Item) {
    return failure.Run(0, [&] {
      ++calls;
      if (Item == 2) throw std::runtime_error("item 2");
      return 1;
    });
  };
  EXPECT_EQ(visit(1), 1);
  EXPECT_NO_THROW(failure.RaiseIfFailed());
  EXPECT_EQ(visit(2), 0);
  // A loop that calls once more all the same is stopped again, without the body.
  EXPECT_EQ(visit(3), 0);
  EXPECT_EQ(calls, 2);
  try {
    failure.RaiseIfFailed();
    ADD_FAILURE() << "nothing raised";
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "item 2");
  }
}
