/*
 * Gives each object a unique id and the token its Refs watch.
 */
#include "platform/core/Object.h"

#include <atomic>

namespace platform {
namespace {
std::atomic<int64_t> gNextInstanceId{1};
}

Object::Object() : alive_(std::make_shared<char>(0)), instanceId_(gNextInstanceId++) {}
Object::~Object() = default;

}  // namespace platform
