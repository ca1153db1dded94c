/*
 * Keeps the ownership tree: a component joins its owner's list when made and leaves it when
 * destroyed, after freeing what it owns. Free calls BeforeDestruction before delete.
 */
#include "forms/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner) {
  if (FOwner) FOwner->FComponents.push_back(this);
}

TComponent::~TComponent() {
  DestroyComponents();
  if (FOwner) {
    auto& list = FOwner->FComponents;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
}

void TComponent::Free(TComponent* Component) {
  if (!Component) return;
  Component->BeforeDestruction();
  delete Component;
}

// Each Free removes the last entry through the destructor, so the list shrinks on every pass.
void TComponent::DestroyComponents() {
  while (!FComponents.empty()) Free(FComponents.back());
}
