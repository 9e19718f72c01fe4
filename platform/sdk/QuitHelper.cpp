/*
 * Logs an exit request and passes it to the application, through one shared instance created on
 * first use.
 */
#include "platform/sdk/QuitHelper.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace platform {

QuitHelper& QuitHelper::Instance() {
  static QuitHelper helper;
  return helper;
}

void QuitHelper::Exit() {
  Log::Info("QuitHelper: exit requested");
  Application::Quit();
}

}  // namespace platform
