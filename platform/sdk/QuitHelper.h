#pragma once
// The quit plugin of the phone builds (reached through its singleton accessor, then its exit
// call). On desktop it asks the runtime to quit at the end of the frame.
namespace platform {

class QuitHelper {
 public:
  static QuitHelper& Instance();
  /// Ends the application: quit notifications go out at the end of the current frame.
  void Exit();

 private:
  QuitHelper() = default;
};

}  // namespace platform
