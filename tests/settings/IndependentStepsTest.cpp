// Steps that must not stop one another: every step runs whatever became of the
// ones before it, and the one error raised at the end is the first.
#include "settings/IndependentSteps.h"

#include <gtest/gtest.h>

#include <vector>

#include "rtl/Exception.h"

TEST(IndependentSteps, EveryStepRunsAndTheFirstFailureIsRaisedOnce) {
  TIndependentSteps steps;
  std::vector<int> ran;
  EXPECT_TRUE(steps.Run([&] { ran.push_back(1); }));
  EXPECT_FALSE(steps.Run([&] {
    ran.push_back(2);
    throw Exception("first");
  }));
  EXPECT_FALSE(steps.Run([&] {
    ran.push_back(3);
    throw Exception("second");
  }));
  EXPECT_TRUE(steps.Run([&] { ran.push_back(4); }));
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(steps.Failed());
  try {
    steps.RaiseFirst();
    ADD_FAILURE() << "nothing raised";
  } catch (const Exception& E) {
    EXPECT_EQ(E.Message, "first");
  }
  EXPECT_NO_THROW(steps.RaiseFirst());
}
