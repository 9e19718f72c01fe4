#pragma once
// Text translation from one semicolon-separated table (a content resource, see
// content/assets/localization/csvFile.csv): column 0 holds the English source texts that code and
// content pass in, every further column one language named as the system names it ("German").
//
//     label->SetText(GameEngineLocalization::Instance()->Translate("Shot {0}", {"3"}));
//
// The active language is the stored choice ("ActiveLanguage" in the settings store), else the
// system language (LC_ALL, LC_MESSAGES, LANG), else English; KICKABOUT_LANGUAGE (a language name
// or code: "German", "de") overrides both for one run. ChangeActiveLanguageTo stores a choice for
// the next start; ApplyActiveLanguage also switches now and raises languageChangedEvent, which the
// localize components and panels showing translated texts listen to.
//
// A singleton service (created on first use, kept for the run). Main thread only.
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/GameEngineSingleton.h"
#include "platform/core/Event.h"

namespace platform {
class InputField;
class Text;
}  // namespace platform

namespace kickabout {

class GameEngineLocalization : public GameEngineSingleton<GameEngineLocalization> {
  KB_COMPONENT(GameEngineLocalization, GameEngineSingleton<GameEngineLocalization>)

 public:
  /// A semicolon outside double quotes (followed by an even number of quotes up to the end).
  static constexpr std::string_view SPLIT_RE = R"(;(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
  /// CR LF, LF CR, LF or CR.
  static constexpr std::string_view LINE_SPLIT_RE = "\\r\\n|\\n\\r|\\n|\\r";
  static constexpr std::array<char, 1> TRIM_CHARS{'"'};
  static constexpr const char* kKeyActiveLanguage = "ActiveLanguage";
  static constexpr const char* kDefaultLanguage = "English";
  /// Where the resource named by `file` lives: kResourceFolder + file + ".csv".
  static constexpr const char* kResourceFolder = "assets/localization/";

  /// Resource name of the table (without folder and extension).
  std::string file = "csvFile";
  int cacheSize = 10;
  std::vector<std::string> localizedLanguages;
  std::vector<std::vector<std::string>> localizationMap;
  std::vector<int> cachedIndices;
  int cachePointer = 0;
  std::string activeLanguage = kDefaultLanguage;

  /// TranslateToLanguage into the active language, then "{0}", "{1}" ... replaced by the
  /// parameters ("{{" and "}}" are literal braces). A placeholder without a parameter is logged
  /// and the text is returned unformatted.
  std::string Translate(const std::string& originalText,
                        const std::vector<std::string>& parameters = {});
  std::string TranslateToLanguage(const std::string& originalText, const std::string& language);

  const std::vector<std::string>& GetAvailableTranslations() const { return localizedLanguages; }
  bool IsLanguageAvailable(const std::string& language) const;
  /// The language columns a player can choose (every header cell but the key column and the
  /// debug column "Test").
  std::vector<std::string> GetSelectableLanguages() const;

  /// The system language's name ("German"; "English" when unknown; "Filipino" for tl/fil).
  static std::string GetSystemLanguage();
  /// The locale's language code ("de", "fil"), or "" when none is set.
  static std::string GetNativeLanguage();
  /// A language name for a code or a name given in any case ("de", "DE_at", "german");
  /// "" when unknown.
  static std::string LanguageFromCode(const std::string& codeOrName);

  /// false: the language in use; true: the stored choice (default: the system language) when
  /// the table has it, else English.
  std::string GetActiveLanguage(bool configuredLanguage) const;
  /// Stores the choice for the next start (English when the table lacks it); the language in
  /// use stays.
  void ChangeActiveLanguageTo(const std::string& language);
  /// Stores the choice and switches to it now: the cache is emptied and languageChangedEvent is
  /// raised so open panels translate themselves again.
  void ApplyActiveLanguage(const std::string& language);
  void ResetCache();
  void SetActiveLanguageFromSystem();

  /// Parses a table text (see the .cpp for the rules); `debugColumn` appends the column "Test"
  /// whose every cell is a check mark.
  static void LoadTranslation(const std::string& text, std::vector<std::string>& languages,
                              std::vector<std::vector<std::string>>& map, bool debugColumn = false);
  /// Replaces the table by a parsed text (tests, tools).
  void LoadTable(const std::string& text);

  /// Composite formatting: "{n}" by parameter n, doubled braces literal. False (result
  /// untouched) for a placeholder past the parameters or an unclosed brace.
  static bool Format(const std::string& format, const std::vector<std::string>& parameters,
                     std::string& result);

  /// `text` translated into the active language and formatted with `parameters`, for code that
  /// sets texts: through the service when it runs, else only formatted (English).
  static std::string Localized(const std::string& text,
                               const std::vector<std::string>& parameters = {});

  /// Raised after ApplyActiveLanguage switched the language (argument: the new language).
  static platform::Event<const std::string&>& languageChangedEvent();

  void Awake() override;

 private:
  std::string StoredLanguage() const;
};

/// Sets translated texts on UI texts.
class TextLocalizationExtension {
 public:
  static void SetLocalizedText(platform::Text* text, const std::string& value,
                               const std::vector<std::string>& parameters = {});
};

/// Sets translated texts on input fields and their placeholders.
class InputFieldLocalizationExtension {
 public:
  static void SetLocalizedText(platform::InputField* inputField, const std::string& value);
  static void SetLocalizedPlaceHolder(platform::InputField* inputField, const std::string& value);
};

}  // namespace kickabout
