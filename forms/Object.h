// Root of the form layer's class tree: what every event's Sender points at.
#pragma once

class TObject {
public:
  virtual ~TObject() = default;
};
