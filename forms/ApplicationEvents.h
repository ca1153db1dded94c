// A component that lets a form take part in the application's events (the idle
// event) while the component lives.
#pragma once
#include "forms/Component.h"
#include "forms/Events.h"

class TApplicationEvents : public TComponent {
public:
  explicit TApplicationEvents(TComponent* AOwner);
  ~TApplicationEvents() override;
  TIdleEvent OnIdle;
};
