#pragma once
// Clips the drawing of its children (not of its own graphic) to its rectangle, and stops
// pointer rays outside it from reaching them. Scroll views put it on the viewport.
#include "platform/core/Component.h"

namespace platform {

class RectMask2D : public Component {
  KB_COMPONENT(RectMask2D, Component)
};

}  // namespace platform
