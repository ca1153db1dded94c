/*
 * Serves as a form's component that gives the device object the form's window handle and sizes. It
 * builds that object at construction with UseREFDevice and UseSoftwareVertexProcessing off and the
 * chosen debug option, and passes its Loaded step on to it.
 */
#include "saver/QuoxaComponent.h"

#include "forms/Form.h"

TQuoxaComponent::TQuoxaComponent(TForm* Owner, TGXDebugOption DebugOption)
    : TComponent(Owner), FForm(Owner), FQuoxa(std::make_unique<TGXQuoxa>(this)) {
  FQuoxa->UseREFDevice = false;
  FQuoxa->UseSoftwareVertexProcessing = false;
  FQuoxa->SetDebugOption(DebugOption);
}

TQuoxaComponent::~TQuoxaComponent() = default;

void TQuoxaComponent::Loaded() { FQuoxa->Loaded(); }

HWND TQuoxaComponent::GetHandle() { return FForm->GetHandle(); }
int32_t TQuoxaComponent::GetClientWidth() { return FForm->GetClientWidth(); }
int32_t TQuoxaComponent::GetClientHeight() { return FForm->GetClientHeight(); }
int32_t TQuoxaComponent::GetWidth() { return FForm->GetWidth(); }
int32_t TQuoxaComponent::GetHeight() { return FForm->GetHeight(); }
int32_t TQuoxaComponent::GetLeft() { return FForm->GetLeft(); }
int32_t TQuoxaComponent::GetTop() { return FForm->GetTop(); }
