/*
 * Registers Animator by requesting its type record through TypeOf.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/core/TypeBuilder.h"

namespace platform {

void RegisterAnimTypes() { TypeOf<Animator>(); }

}  // namespace platform
