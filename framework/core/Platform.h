#pragma once
// The platform layer as the framework and the game see it: the core facades, objects and
// maths, with the platform's names usable unqualified inside namespace kickabout.
#include "platform/core/Application.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Preferences.h"
#include "platform/core/Resources.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeInfo.h"
#include "platform/math/Math.h"

namespace kickabout {
using namespace platform;
}  // namespace kickabout
