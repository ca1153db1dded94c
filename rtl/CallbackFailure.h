// What a function that Windows calls back does with a failure: no exception may
// pass through the system's frames, so the callback keeps it and answers with
// the value that stops the system's loop, and the caller raises it once the
// system's function has returned.
#pragma once
#include <exception>

class TCallbackFailure {
public:
  // Body's answer, or Stop once Body has failed here or in an earlier call.
  template <class R, class F>
  R Run(R Stop, F&& Body) noexcept {
    if (FError) return Stop;
    try {
      return Body();
    } catch (...) {
      FError = std::current_exception();
      return Stop;
    }
  }
  void RaiseIfFailed() const {
    if (FError) std::rethrow_exception(FError);
  }

private:
  std::exception_ptr FError;
};
