// The saver's millisecond clocks run on a 32-bit counter that wraps every 49.7
// days. A clock is due when the time has reached base + interval; the question
// is put as the signed distance from that moment, so it stays right across the
// wrap and for a base set ahead of the current time (a pause).
#pragma once
#include <cstdint>

inline bool ClockDue(uint32_t Now, uint32_t Base, int32_t Interval) {
  return int32_t(Now - (Base + uint32_t(Interval))) >= 0;
}
