// The device component as one of a form's components: built with the form,
// given the form as its device window, made ready by the form's Loaded step and
// freed with the form's other components, after its destruction handler ran.
#pragma once
#include <memory>

#include "forms/Component.h"
#include "graphics/GXOwnerWindow.h"
#include "graphics/GXQuoxa.h"

class TForm;

class TQuoxaComponent : public TComponent, public TGXOwnerWindow {
public:
  // Owner is the device window.
  TQuoxaComponent(TForm* Owner, TGXDebugOption DebugOption);
  ~TQuoxaComponent() override;

  void Loaded() override;
  TGXQuoxa* Quoxa() const { return FQuoxa.get(); }

  HWND GetHandle() override;
  int32_t GetClientWidth() override;
  int32_t GetClientHeight() override;
  int32_t GetWidth() override;
  int32_t GetHeight() override;
  int32_t GetLeft() override;
  int32_t GetTop() override;

private:
  TForm* FForm;
  std::unique_ptr<TGXQuoxa> FQuoxa;
};
