/*
 * Answers process-wide questions about identity, arguments, language and quitting through static
 * functions. Two sources of state lie behind them: the one AppState, which holds the locale
 * override and the sleep flag, and the current Runtime, which supplies the arguments and the quit
 * and pause state and may be absent. For the system language, the override or the environment
 * gives a locale text, CodeOf cuts it to a code, and LanguageOf looks that up in kLanguages.
 */
#include "platform/core/Application.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {
// `hasOverride` is separate from the text so that an override with an empty text still hides the
// environment.
struct AppState {
  std::string localeOverride;
  bool hasOverride = false;
  bool sleepAllowed = true;
};
AppState& A() {
  static AppState s;
  return s;
}

// The locale text the system runs with: KICKABOUT_LANGUAGE, then LC_ALL, LC_MESSAGES and LANG;
// the first one set wins (POSIX order), and "C" or "POSIX" there means no language.
std::string LocaleFromEnvironment() {
  for (const char* var : {"KICKABOUT_LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (!v || !*v) continue;
    const std::string s = v;
    // Returning here, not continuing, makes LC_ALL=C hide a LANG=de_DE further down the list;
    // forms such as C.UTF-8 count too.
    if (s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0) return "";
    return s;
  }
  return "";
}

// tolower is undefined for negative values other than EOF, so the bytes of non-ASCII text are
// passed as unsigned char.
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::string CodeOf(std::string locale) {
  // "fil_PH.UTF-8" -> "fil"
  size_t cut = locale.find_first_of("_.@-");
  if (cut != std::string::npos) locale.resize(cut);
  std::transform(locale.begin(), locale.end(), locale.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return locale;
}

// Codes must be lower case, as LanguageOf compares them directly with CodeOf's result. Several
// codes may share a name.
const std::pair<const char*, const char*> kLanguages[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},
    {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"nn", "Norwegian"},
    {"no", "Norwegian"},
    {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},       {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};
}  // namespace

const std::string& Application::identifier() {
  static const std::string id = "com.quillmarsh.kickabout";
  return id;
}
const std::string& Application::version() {
  static const std::string v = KICKABOUT_VERSION;
  return v;
}
const char* Application::platformName() { return "Linux"; }

// The returned reference must outlive the call, so the case without a runtime needs a static empty
// vector.
const std::vector<std::string>& Application::commandLineArgs() {
  static const std::vector<std::string> none;
  return Runtime::HasCurrent() ? Runtime::Current().options().args : none;
}

std::string Application::systemLocaleCode() {
  return CodeOf(A().hasOverride ? A().localeOverride : LocaleFromEnvironment());
}
void Application::SetSystemLocale(const std::string& localeCode) {
  A().localeOverride = localeCode;
  A().hasOverride = true;
}

// Names are tried on the whole text before it is cut to a code. "German" matches at once;
// "pt_BR@latin" matches no name, becomes "pt" and gives "Portuguese".
std::string Application::LanguageOf(const std::string& codeOrName) {
  if (codeOrName.empty()) return "";
  const std::string lower = Lower(codeOrName);
  for (auto& [c, name] : kLanguages)
    if (lower == Lower(name)) return name;
  const std::string code = CodeOf(codeOrName);
  for (auto& [c, name] : kLanguages)
    if (code == c) return name;
  return "";
}

std::string Application::systemLanguage() {
  const std::string name = LanguageOf(systemLocaleCode());
  return name.empty() ? "Unknown" : name;
}

// Without a current runtime this does nothing.
void Application::Quit() {
  if (Runtime::HasCurrent()) Runtime::Current().RequestQuit();
}
bool Application::isQuitting() { return Runtime::HasCurrent() && Runtime::Current().isQuitting(); }
bool Application::isPaused() { return Runtime::HasCurrent() && Runtime::Current().isPaused(); }

void Application::SetScreenSleepAllowed(bool allowed) { A().sleepAllowed = allowed; }
bool Application::screenSleepAllowed() { return A().sleepAllowed; }

}  // namespace platform
