// Steps that must not stop one another: each runs whatever became of the ones
// before it, and the first failure is raised once all have run, so the user
// sees one error box however many steps met the same cause.
#pragma once
#include <exception>
#include <utility>

class TIndependentSteps {
public:
  // True when Step ran to its end.
  template <class F>
  bool Run(F&& Step) {
    try {
      Step();
      return true;
    } catch (...) {
      if (!FFirst) FFirst = std::current_exception();
      return false;
    }
  }
  bool Failed() const { return bool(FFirst); }
  void RaiseFirst() {
    if (FFirst) std::rethrow_exception(std::exchange(FFirst, nullptr));
  }

private:
  std::exception_ptr FFirst;
};
