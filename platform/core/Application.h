#pragma once
// Application services of the running Runtime: identity, command line, language, quitting,
// pause notifications, and opening links.
#include <string>
#include <vector>

namespace platform {

class Application {
 public:
  /// The package identifier, "com.quillmarsh.kickabout".
  static const std::string& identifier();
  static const std::string& version();
  /// "Linux" on desktop builds.
  static const char* platformName();
  static const std::vector<std::string>& commandLineArgs();

  /// The system language's English name ("English", "German", "Finnish", ... or "Unknown"),
  /// from KICKABOUT_LANGUAGE, else LC_ALL / LC_MESSAGES / LANG. Settable for tests.
  static std::string systemLanguage();
  /// The English name of a language given by its code, a locale ("de", "DE_at", "pt_BR@latin")
  /// or its name in any case ("german"); "" when it is not one of the platform's languages.
  static std::string LanguageOf(const std::string& codeOrName);
  /// The locale's language code ("en", "fil", ...), lower case; "" when unknown.
  static std::string systemLocaleCode();
  static void SetSystemLocale(const std::string& localeCode);

  /// Asks the runtime to quit at the end of this frame: every active component gets
  /// OnApplicationQuit, then the scenes are torn down and the loop ends.
  static void Quit();
  static bool isQuitting();
  static bool isPaused();
  /// Whether the screen may dim; the game keeps it awake.
  static void SetScreenSleepAllowed(bool allowed);
  static bool screenSleepAllowed();
};

}  // namespace platform
