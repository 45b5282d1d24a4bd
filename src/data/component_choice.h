#pragma once
// What the last component look-up of the loss screen found: whether the component is
// controlled (which switches the completeness check of the loss on), its unit and density
// (for the quantity's unit), and the name a synonym resolved to. One per loss screen.
#include "platform/bounded_text.h"

struct ComponentChoice {
  bool controlled = false;
  BoundedText<4> unit;  // COMPONEN.UNID in lower case
  double density = 0;   // COMPONEN.DENSIDADE
  BoundedText<70> resolvedName;
};
