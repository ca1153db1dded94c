#include "saver/Clock.h"

#include <gtest/gtest.h>

TEST(Clock, DueFromBasePlusIntervalOnAcrossTheWrap) {
  const struct {
    uint32_t Now, Base;
    int32_t Interval;
    bool Due;
  } cases[] = {
      {1000, 300, 700, true},
      {999, 300, 700, false},
      {5000, 1000, 700, true},
      // the sum wraps just before the check: due 100 ms later, not 49.7 days later
      {0xFFFFFFF0u, 0xFFFFFF00u, 700, false},
      {0x000001BCu, 0xFFFFFF00u, 700, true},
      {0x000001BBu, 0xFFFFFF00u, 700, false},
      // the time itself has wrapped since the base
      {0x00000010u, 0xFFFFFFF0u, 32, true},
      {0x00000010u, 0xFFFFFFF0u, 33, false},
      // a base set ahead of now is a pause: not due before base + interval
      {1000, 1000 + 3000, 700, false},
      {4700, 1000 + 3000, 700, true},
      {0x00000100u, 0xFFFFFF00u + 3000, 700, false},
      // an interval of zero or less is due at once
      {1000, 1000, 0, true},
      {1000, 1000, -800, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClockDue(c.Now, c.Base, c.Interval), c.Due) << std::hex << c.Now << " " << c.Base << " " << c.Interval;
}
