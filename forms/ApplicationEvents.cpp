/*
 * Each instance adds itself to Application's event list when made and removes itself when
 * destroyed, so Idle calls its OnIdle only while it lives.
 */
#include "forms/ApplicationEvents.h"

#include <algorithm>

#include "forms/Application.h"

TApplicationEvents::TApplicationEvents(TComponent* AOwner) : TComponent(AOwner) {
  Application->FEvents.push_back(this);
}

TApplicationEvents::~TApplicationEvents() {
  auto& list = Application->FEvents;
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}
