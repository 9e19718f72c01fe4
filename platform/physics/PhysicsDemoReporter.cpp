/*
 * Collects one line of name and position per Rigidbody and logs the lines when the application
 * quits. Without a current runtime the list is empty and nothing is logged.
 */
#include "platform/physics/PhysicsDemoReporter.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

std::vector<std::string> PhysicsDemoReporter::Report() {
  std::vector<std::string> lines;
  if (!Runtime::HasCurrent()) return lines;
  for (Rigidbody* rb : Runtime::Current().FindObjectsOfType<Rigidbody>(true)) {
    Vector3 p = rb->transform().position();
    char buf[256];
    // snprintf ends the text within the buffer, so a line holds at most 255 characters.
    std::snprintf(buf, sizeof buf, "PhysicsDemo: %s (%.4f, %.4f, %.4f)", rb->name().c_str(), p.x, p.y, p.z);
    lines.emplace_back(buf);
  }
  return lines;
}

void PhysicsDemoReporter::OnApplicationQuit() {
  for (const std::string& line : Report()) Log::Info(line);
}

}  // namespace platform
