/*
 * Keeps a table of texts by language and looks them up by key, answering with the key itself where
 * no translation exists. Awake loads the table before it picks the language, because the choice is
 * checked against the loaded columns. Translate finds the text through TranslateToLanguage, which
 * tries recently used rows before it scans the keys, and then has Format fill in the parameters.
 * Applying another language stores it and raises the change event. The extensions at the end put
 * translated texts into controls and also work without the service.
 */
#include "ui/localization/GameEngineLocalization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "framework/core/GameEngineGameProfileSwitches.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/formats/RegexPattern.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace kickabout {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Only the two ends are trimmed, so quotes inside a text survive. A text made up of trim
// characters alone becomes empty.
void TrimQuotes(std::string& s) {
  const auto isTrim = [](char c) {
    return std::find(GameEngineLocalization::TRIM_CHARS.begin(),
                     GameEngineLocalization::TRIM_CHARS.end(),
                     c) != GameEngineLocalization::TRIM_CHARS.end();
  };
  size_t b = 0, e = s.size();
  while (b < e && isTrim(s[b])) ++b;
  while (e > b && isTrim(s[e - 1])) --e;
  s = s.substr(b, e - b);
}

// A cell spells a line break as a backslash and an n; the search goes on behind the newline just
// put in.
void ReplaceEscapedNewlines(std::string& s) {
  for (size_t at = s.find("\\n"); at != std::string::npos; at = s.find("\\n", at + 1))
    s.replace(at, 2, "\n");
}

}  // namespace

platform::Event<const std::string&>& GameEngineLocalization::languageChangedEvent() {
  // The event is created on first use, so listeners can be added before the service exists.
  static platform::Event<const std::string&> event;
  return event;
}

// ---------------------------------------------------------------- table

void GameEngineLocalization::LoadTranslation(const std::string& text,
                                             std::vector<std::string>& languages,
                                             std::vector<std::vector<std::string>>& map,
                                             bool debugColumn) {
  // The result is stored by column: map[j] holds the cells of languages[j], and column 0 holds the
  // keys. All columns get the same number of rows, so a row found among the keys is valid in each
  // language.
  languages.clear();
  map.clear();
  static const platform::RegexPattern lineSplit(LINE_SPLIT_RE);
  static const platform::RegexPattern cellSplit(SPLIT_RE);
  std::vector<std::string> lines = lineSplit.Split(text);
  // A header without rows has nothing to translate, and both outputs stay empty.
  if (lines.size() < 2) return;
  std::string header = lines[0];
  // A table saved with a byte order mark keeps it off the key column's name.
  if (header.rfind("\xEF\xBB\xBF", 0) == 0) header.erase(0, 3);
  if (debugColumn) header += ";Test";
  // Separators at the end of the header would produce languages without a name, so those are
  // dropped; cells beyond the last column are ignored below.
  languages = cellSplit.Split(header);
  while (!languages.empty() && languages.back().empty()) languages.pop_back();
  map.assign(languages.size(), {});
  for (size_t l = 1; l < lines.size(); ++l) {
    std::vector<std::string> cells = cellSplit.Split(lines[l]);
    // Blank lines and rows without a key cannot be looked up, so they are skipped in all columns
    // alike.
    if (cells.empty() || cells[0].empty()) continue;
    for (size_t j = 0; j < languages.size(); ++j) {
      // A short row is filled up with empty cells, which keeps the columns equally long. Lookups
      // treat an empty cell as untranslated.
      std::string value = j < cells.size() ? cells[j] : std::string();
      TrimQuotes(value);
      ReplaceEscapedNewlines(value);
      // The extra column shows the same mark for each row, so with it chosen, a text that still
      // reads normally was not found in the table.
      if (debugColumn && j + 1 == languages.size()) value = "\xE2\x9C\x93";  // check mark
      map[j].push_back(std::move(value));
    }
  }
}

void GameEngineLocalization::LoadTable(const std::string& text) {
  const GameEngineGameProfileSwitches* switches = GameEngineGameProfileSwitches::Active();
  LoadTranslation(text, localizedLanguages, localizationMap, switches && switches->isDebugBuild);
  // Cached row numbers belong to the previous table and could point at other texts in this one.
  ResetCache();
}

void GameEngineLocalization::ResetCache() {
  // The value -1 marks a free slot. A cacheSize of 0 or less gives no slots, and lookups then go
  // without the cache.
  cachedIndices.assign(static_cast<size_t>(std::max(0, cacheSize)), -1);
  cachePointer = 0;
}

// ---------------------------------------------------------------- lookups

bool GameEngineLocalization::IsLanguageAvailable(const std::string& language) const {
  return std::find(localizedLanguages.begin(), localizedLanguages.end(), language) !=
         localizedLanguages.end();
}

std::vector<std::string> GameEngineLocalization::GetSelectableLanguages() const {
  std::vector<std::string> out;
  // Column 0 holds the keys and is no language, so the list starts at 1.
  for (size_t i = 1; i < localizedLanguages.size(); ++i)
    if (localizedLanguages[i] != "Test") out.push_back(localizedLanguages[i]);
  return out;
}

std::string GameEngineLocalization::TranslateToLanguage(const std::string& originalText,
                                                        const std::string& language) {
  const auto it = std::find(localizedLanguages.begin(), localizedLanguages.end(), language);
  const long column = it == localizedLanguages.end() ? -1 : it - localizedLanguages.begin();
  // This covers both an unknown language (-1) and the key column (0), and also guards the access
  // to localizationMap[0] when no table is loaded.
  if (column < 1 || originalText.empty()) return originalText;
  const std::vector<std::string>& keys = localizationMap[0];
  const std::vector<std::string>& cells = localizationMap[static_cast<size_t>(column)];
  // Slots hold row numbers rather than texts, so an entry serves whatever language is asked for.
  // Free slots are skipped by the range test.
  for (int row : cachedIndices) {
    if (row < 0 || static_cast<size_t>(row) >= keys.size()) continue;
    // A cached row whose cell is empty in this language answers like an uncached lookup.
    if (keys[static_cast<size_t>(row)] == originalText)
      return cells[static_cast<size_t>(row)].empty() ? originalText
                                                     : cells[static_cast<size_t>(row)];
  }
  const auto found = std::find(keys.begin(), keys.end(), originalText);
  if (found == keys.end()) return originalText;
  const size_t row = static_cast<size_t>(found - keys.begin());
  if (cells[row].empty()) return originalText;
  if (!cachedIndices.empty()) {
    // The slots are used as a ring: with three of them, rows go to 0, 1, 2 and then 0 again,
    // replacing the oldest entry.
    cachedIndices[static_cast<size_t>(cachePointer)] = static_cast<int>(row);
    cachePointer = (cachePointer + 1) % static_cast<int>(cachedIndices.size());
  }
  return cells[row];
}

bool GameEngineLocalization::Format(const std::string& format,
                                    const std::vector<std::string>& parameters,
                                    std::string& result) {
  // The text is built apart from the result, so a failed call leaves the caller's string as it
  // was. With the parameters 2 and 5, "{0} of {1,3}" gives "2 of 5", while "{{x}}" gives "{x}". A
  // lone brace makes the call fail.
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '{') {
      if (i + 1 < format.size() && format[i + 1] == '{') {
        out += '{';
        ++i;
        continue;
      }
      const size_t close = format.find('}', i);
      if (close == std::string::npos) return false;
      // "{n}" or "{n,width}" / "{n:format}": only the index is honoured.
      const std::string inner = format.substr(i + 1, close - i - 1);
      size_t digits = 0;
      while (digits < inner.size() && std::isdigit(static_cast<unsigned char>(inner[digits])))
        ++digits;
      // Without digits std::stoul would throw, and the limit of six keeps the number within its
      // range.
      if (digits == 0 || digits > 6) return false;
      const size_t index = std::stoul(inner.substr(0, digits));
      if (index >= parameters.size()) return false;
      out += parameters[index];
      // The loop's own increment then steps past the closing brace.
      i = close;
    } else if (c == '}') {
      if (i + 1 < format.size() && format[i + 1] == '}') {
        out += '}';
        ++i;
        continue;
      }
      return false;
    } else {
      out += c;
    }
  }
  result = std::move(out);
  return true;
}

std::string GameEngineLocalization::Translate(const std::string& originalText,
                                              const std::vector<std::string>& parameters) {
  // Formatting runs even without parameters, so doubled braces are reduced in plain texts too. If
  // it fails, the error is logged and the unformatted translation is shown.
  const std::string translated = TranslateToLanguage(originalText, activeLanguage);
  std::string formatted;
  if (Format(translated, parameters, formatted)) return formatted;
  platform::Log::Error("GameEngineLocalization: cannot format '" + translated + "' with " +
                       std::to_string(parameters.size()) + " parameter(s)");
  return translated;
}

std::string GameEngineLocalization::Localized(const std::string& text,
                                              const std::vector<std::string>& parameters) {
  // Without the service the text itself serves as the format, so parameters are still filled in.
  if (GameEngineLocalization* l = Instance()) return l->Translate(text, parameters);
  std::string out;
  return Format(text, parameters, out) ? out : text;
}

// ---------------------------------------------------------------- languages

std::string GameEngineLocalization::LanguageFromCode(const std::string& codeOrName) {
  if (codeOrName.empty()) return "";
  const std::string lower = Lower(codeOrName);
  if (lower == "chinesesimplified") return "ChineseSimplified";
  if (lower == "chinesetraditional") return "ChineseTraditional";
  // Region and encoding are cut off for the Filipino test, so "fil_PH.UTF-8" becomes "fil";
  // without a separator the whole string is kept. Other languages are looked up with the full
  // input.
  const std::string code = lower.substr(0, lower.find_first_of("_-.@"));
  if (lower == "filipino" || code == "fil" || code == "tl") return "Filipino";
  return platform::Application::LanguageOf(codeOrName);
}

std::string GameEngineLocalization::GetNativeLanguage() {
  return platform::Application::systemLocaleCode();
}

std::string GameEngineLocalization::GetSystemLanguage() {
  const std::string code = GetNativeLanguage();
  const std::string system = platform::Application::systemLanguage();
  // The platform reports Filipino devices as Finnish or as unknown.
  if ((system == "Unknown" || system == "Finnish") && (code == "tl" || code.rfind("fil", 0) == 0))
    return "Filipino";
  return system == "Unknown" ? kDefaultLanguage : system;
}

std::string GameEngineLocalization::StoredLanguage() const {
  GameEngineStorage* storage = GameEngineStorage::Instance();
  const std::string system = GetSystemLanguage();
  // The system language stands in until a choice has been stored.
  return storage ? storage->GetString(kKeyActiveLanguage, system) : system;
}

std::string GameEngineLocalization::GetActiveLanguage(bool configuredLanguage) const {
  // The two answers can differ: activeLanguage is what texts use now, while the stored choice may
  // have been changed without being applied, or be overridden for this run.
  if (!configuredLanguage) return activeLanguage;
  const std::string stored = StoredLanguage();
  return IsLanguageAvailable(stored) ? stored : kDefaultLanguage;
}

// This only stores the choice, with the default in place of an unavailable language. The texts in
// use change through ApplyActiveLanguage.
void GameEngineLocalization::ChangeActiveLanguageTo(const std::string& language) {
  const std::string choice = IsLanguageAvailable(language) ? language : kDefaultLanguage;
  if (GameEngineStorage* storage = GameEngineStorage::Instance())
    storage->SetString(kKeyActiveLanguage, choice, GameEngineStorage::SaveMode::Deferred);
  else
    platform::Log::Warning("GameEngineLocalization: no settings store; '" + choice +
                           "' is not kept");
}

void GameEngineLocalization::ApplyActiveLanguage(const std::string& language) {
  ChangeActiveLanguageTo(language);
  // The availability test has to come first: it fails on an empty list, so element 0 is read only
  // when it exists. That element names the key column and is refused as a language.
  const std::string now = IsLanguageAvailable(language) && language != localizedLanguages[0]
                              ? language
                              : kDefaultLanguage;
  // The choice has already been stored above, so it is kept even when the language in use stays
  // the same and no event is raised.
  if (now == activeLanguage) return;
  // The new language is in place before the event, so listeners that translate while handling it
  // get the new texts.
  activeLanguage = now;
  ResetCache();
  languageChangedEvent().Invoke(activeLanguage);
}

// This sets the language at start without storing it or raising the event. The table has to be
// loaded first, or the default is the only possible outcome.
void GameEngineLocalization::SetActiveLanguageFromSystem() {
  std::string language = StoredLanguage();
  // A run may ask for a language without storing it (KICKABOUT_LANGUAGE, or --language).
  if (const char* forced = std::getenv("KICKABOUT_LANGUAGE"); forced && *forced) {
    const std::string name = LanguageFromCode(forced);
    // An unknown name leaves the stored language standing; a known one missing from the table ends
    // at the default through the test below.
    if (name.empty())
      platform::Log::Warning(std::string("GameEngineLocalization: unknown language '") + forced +
                             "' ignored");
    else
      language = name;
  }
  activeLanguage = IsLanguageAvailable(language) && !localizedLanguages.empty() &&
                           language != localizedLanguages[0]
                       ? language
                       : kDefaultLanguage;
}

void GameEngineLocalization::Awake() {
  // The cache gets its slots here even when the table turns out to be missing and LoadTable does
  // not run.
  ResetCache();
  const std::string name = kResourceFolder + file + ".csv";
  if (std::optional<std::string> text = platform::Resources::LoadText(name)) {
    LoadTable(*text);
  } else {
    platform::Log::Error("GameEngineLocalization: the text table '" + name +
                         "' is missing; texts stay untranslated");
  }
  SetActiveLanguageFromSystem();
  platform::Log::Info("GameEngineLocalization: " +
                      std::to_string(localizationMap.empty() ? 0 : localizationMap[0].size()) +
                      " texts, language " + activeLanguage);
}

// ---------------------------------------------------------------- extensions

void TextLocalizationExtension::SetLocalizedText(platform::Text* text, const std::string& value,
                                                 const std::vector<std::string>& parameters) {
  if (!text) return;
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  std::string shown = value;
  // Through the service a format error is logged; without it the same failure quietly shows the
  // value unchanged.
  if (l) {
    shown = l->Translate(value, parameters);
  } else if (!GameEngineLocalization::Format(value, parameters, shown)) {
    shown = value;
  }
  text->SetText(shown);
}

void InputFieldLocalizationExtension::SetLocalizedText(platform::InputField* inputField,
                                                       const std::string& value) {
  if (!inputField) return;
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  // Without the service the value is shown as given.
  inputField->SetText(l ? l->Translate(value) : value);
}

void InputFieldLocalizationExtension::SetLocalizedPlaceHolder(platform::InputField* inputField,
                                                              const std::string& value) {
  if (!inputField || !inputField->placeholder) return;
  // A placeholder need not be a text; one of another kind is left alone.
  if (auto* text = dynamic_cast<platform::Text*>(inputField->placeholder.get())) {
    GameEngineLocalization* l = GameEngineLocalization::Instance();
    text->SetText(l ? l->Translate(value) : value);
  }
}

}  // namespace kickabout
