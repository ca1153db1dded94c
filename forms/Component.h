// Ownership of the form layer: a component frees the components it owns, newest
// first, when it is freed itself. Components are freed through Free, never by a
// bare delete, so a form's destruction handler runs while the whole object lives.
#pragma once
#include <string>
#include <vector>

#include "forms/Object.h"

class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  TComponent* GetOwner() const { return FOwner; }
  const std::vector<TComponent*>& Components() const { return FComponents; }
  std::string Name;

  // Runs once the owner's constructor has set every property: the stand-in for
  // the end of reading a stored form description.
  virtual void Loaded() {}
  // Runs before the destructor, while the most derived object is still whole.
  virtual void BeforeDestruction() {}
  // Frees the component and everything it owns; null does nothing.
  static void Free(TComponent* Component);

protected:
  // Frees every owned component, newest first.
  void DestroyComponents();

private:
  TComponent* FOwner;
  std::vector<TComponent*> FComponents;
};
