// The text table's reader (the separators' patterns, quotes, escaped line breaks), lookups per
// language with the cache, composite formatting, the system language from the locale variables,
// and the stored choice of language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "MenuWorld.h"
#include "framework/storage/GameEngineStorage.h"
#include "platform/core/Log.h"
#include "platform/formats/RegexPattern.h"
#include "ui/localization/GameEngineLocalization.h"

namespace kickabout::test {
namespace {

using Columns = std::vector<std::string>;
using Map = std::vector<std::vector<std::string>>;

// ---------------------------------------------------------------- reading

struct ParseCase {
  // Doubles as the suffix of the generated test name, so it must be unique within its table and
  // use only letters, digits and underscores; gtest rejects other names.
  const char* name;
  std::string text;
  Columns languages;
  // Indexed as map[column][row], with the key column at 0: "Key;English\na;b" gives {{"a"},
  // {"b"}}.
  Map map;  // one list per column
};

const ParseCase kParseCases[] = {
    {"trailing_semicolon_makes_no_column",
     "Key;English;German;\nPlay;Play;Spielen",
     {"Key", "English", "German"},
     {{"Play"}, {"Play"}, {"Spielen"}}},
    {"quoted_cells_lose_their_quotes",
     "Key;English;German\n\"Play\";\"Play\";\"Spielen\"",
     {"Key", "English", "German"},
     {{"Play"}, {"Play"}, {"Spielen"}}},
    {"empty_first_cell_and_blank_lines_are_skipped",
     "Key;English;German\n;Foo;Bar\n\nA;a;b",
     {"Key", "English", "German"},
     {{"A"}, {"a"}, {"b"}}},
    {"key_only_row_has_empty_translations",
     "Key;English;German\nOnly",
     {"Key", "English", "German"},
     {{"Only"}, {""}, {""}}},
    {"escaped_line_break",
     "Key;English\nTwo;\"two\\nlines\"",
     {"Key", "English"},
     {{"Two"}, {"two\nlines"}}},
    {"semicolon_inside_quotes_stays_in_the_cell",
     "Key;English;German\na;\"b;c\";d",
     {"Key", "English", "German"},
     {{"a"}, {"b;c"}, {"d"}}},
    {"cells_beyond_the_header_are_ignored",
     "Key;English\na;b;c;d",
     {"Key", "English"},
     {{"a"}, {"b"}}},
    {"spaces_and_inner_quotes_stay",
     "Key;English\n k ;say \"hi\" now",
     {"Key", "English"},
     {{" k "}, {"say \"hi\" now"}}},
    {"every_line_break_kind",
     "Key;English\r\na;1\n\rb;2\rc;3\nd;4",
     {"Key", "English"},
     {{"a", "b", "c", "d"}, {"1", "2", "3", "4"}}},
    {"byte_order_mark_is_not_part_of_the_key_column",
     "\xEF\xBB\xBFKey;English\na;1",
     {"Key", "English"},
     {{"a"}, {"1"}}},
    // A table saved in Latin-1 by mistake: the stray bytes read as U+FFFD, as the text drawing
    // shows them, and the rest of the table is read as usual.
    {"a_byte_that_is_not_utf8_is_read_as_a_replacement_character",
     "Key;English;German\nCaf\xE9;Caf\xE9;\"Caf\xE9;Bar\"\nb;2;3",
     {"Key", "English", "German"},
     {{"Caf\uFFFD", "b"}, {"Caf\uFFFD", "2"}, {"Caf\uFFFD;Bar", "3"}}},
    {"one_line_loads_nothing", "Key;English;German", {}, {}},
    {"empty_text_loads_nothing", "", {}, {}},
};

// Parameterised cases register as "Cases/TableReading", so the plain TESTs further down can use
// the same suite name without clashing over the fixture class.
class TableReading : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TableReading, SplitsLinesAndCells) {
  Columns languages;
  Map map;
  // The optional fourth argument is left out here; passing true adds the extra column checked in
  // DebugBuildsAddACheckMarkColumn.
  GameEngineLocalization::LoadTranslation(GetParam().text, languages, map);
  EXPECT_EQ(languages, GetParam().languages);
  EXPECT_EQ(map, GetParam().map);
}

INSTANTIATE_TEST_SUITE_P(Cases, TableReading, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableReading, DebugBuildsAddACheckMarkColumn) {
  Columns languages;
  Map map;
  GameEngineLocalization::LoadTranslation("Key;English\nPlay;Play\nStop;Stop", languages, map,
                                          true);
  // Stops before map[2] is indexed if the third column is missing, on the premise that languages
  // and map run parallel.
  ASSERT_EQ(languages, (Columns{"Key", "English", "Test"}));
  // One mark per data row: two rows below the header give two entries.
  EXPECT_EQ(map[2], (Columns{"\xE2\x9C\x93", "\xE2\x9C\x93"}));
}

TEST(TableReading, CellPatternNeedsTheLookAhead) {
  // Without the look-ahead a split at every semicolon would cut the quoted cell.
  platform::RegexPattern cells(GameEngineLocalization::SPLIT_RE);
  ASSERT_TRUE(cells.valid());
  // The split leaves the quotes on the cells. Taking them off is a later step of LoadTranslation,
  // as the case quoted_cells_lose_their_quotes shows.
  EXPECT_EQ(cells.Split("a;\"b;c;d\";e;\"f\""), (Columns{"a", "\"b;c;d\"", "e", "\"f\""}));
  // Two separators give three empty pieces. Dropping empties would shift the later cells of a row
  // into the wrong columns.
  EXPECT_EQ(cells.Split(";;"), (Columns{"", "", ""}));
  // Has to exist before the broken pattern is built, because the message is logged during
  // construction.
  platform::LogCapture log;
  platform::RegexPattern broken("(unclosed");
  EXPECT_FALSE(broken.valid());
  EXPECT_TRUE(log.Contains("does not compile")) << "a bad pattern is reported";
  // An invalid pattern stays usable: Split hands back the whole text as a single piece.
  EXPECT_EQ(broken.Split("a;b"), (Columns{"a;b"}));
}

TEST(TableReading, PatternsThatMatchNothingSplitNothing) {
  // An empty match moves on by a whole character, so a two-byte letter is never cut in two.
  struct Case {
    const char* pattern;
    std::string text;
    // Pieces are valid UTF-8 even when the text is not. In the malformed case each bad byte
    // becomes its own U+FFFD, so \xC0\xAF yields two, \xED\xA0\x80 three and the cut-off \xE2\x82
    // two, while the semicolons between them still split.
    Columns pieces;
  } cases[] = {
      {"x*", "a\xC3\xA9z", {"a\xC3\xA9z"}},
      {"(?=z)", "\xC3\xA9z\xC3\xA9", {"\xC3\xA9z\xC3\xA9"}},
      {"x*;", "\xC3\xA9;z", {"\xC3\xA9", "z"}},
      {";", "", {""}},
      // Not UTF-8: a stray byte, a lone continuation byte, an overlong form, a surrogate, a
      // character cut off at the end.
      {";",
       "\xFF;\xC3\xA9\xA9;\xC0\xAF;\xED\xA0\x80;\xE2\x82",
       {"\uFFFD", "\xC3\xA9\uFFFD", "\uFFFD\uFFFD", "\uFFFD\uFFFD\uFFFD", "\uFFFD\uFFFD"}},
      {"(?=z)|;", "\xC3\xA9z;\xF0\x9F\x98\x80z", {"\xC3\xA9z", "\xF0\x9F\x98\x80z"}},
  };
  // Zero-length matches are passed over without making a piece. With "(?=z)|;" the empty match
  // before the first z is ignored and only the semicolon cuts, which leaves two pieces.
  for (const Case& c : cases) {
    platform::RegexPattern p(c.pattern);
    ASSERT_TRUE(p.valid()) << c.pattern;
    EXPECT_EQ(p.Split(c.text), c.pieces) << c.pattern;
  }
}

// ---------------------------------------------------------------- lookups

const char* const kTable =
    "Key;English;German;French;Spanish\n"
    "Play;Play;Spielen;Jouer;Jugar\n"
    "Back;Back;Zur\xC3\xBC"
    "ck;Retour;Atr\xC3\xA1s\n"
    "Shot {0};Shot {0};Schuss {0};Tir {0};Tiro {0}\n"
    "Untranslated;Untranslated;;;\n";

struct LookupCase {
  const char* name;
  const char* text;
  const char* language;
  const char* expected;
};

// Whatever the reason for finding no translation (unknown key, empty cell, a language without a
// column), the expected answer is the text that was asked for, so a caller gets something to show
// instead of an error.
const LookupCase kLookups[] = {
    {"german", "Play", "German", "Spielen"},
    {"french", "Play", "French", "Jouer"},
    {"spanish", "Back", "Spanish", "Atr\xC3\xA1s"},
    {"english_column", "Back", "English", "Back"},
    {"missing_key", "Pause", "German", "Pause"},
    {"keys_are_case_sensitive", "play", "German", "play"},
    {"empty_cell_gives_the_key", "Untranslated", "French", "Untranslated"},
    {"language_without_column", "Play", "Italian", "Play"},
    {"key_column_is_no_language", "Play", "Key", "Play"},
    {"empty_text", "", "German", ""},
};

// Shared by the parameterised cases and the TEST_F tests below. The latter run without a
// parameter, so they must not call GetParam().
class Lookup : public ::testing::TestWithParam<LookupCase> {
 protected:
  void SetUp() override { world = std::make_unique<MenuWorld>(dir.path()); }
  // Declared before world so that it is destroyed after it; the world is built on this folder's
  // path.
  TempFolder dir;
  std::unique_ptr<MenuWorld> world;
};

TEST_P(Lookup, TranslatesIntoTheLanguageAsked) {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  ASSERT_TRUE(l);
  // Replaces the service's table with the small one above, so the expected answers do not depend
  // on the shipped texts.
  l->LoadTable(kTable);
  EXPECT_EQ(l->TranslateToLanguage(GetParam().text, GetParam().language), GetParam().expected);
  // Asked twice (the second from the cache when the first was a hit): the same answer.
  EXPECT_EQ(l->TranslateToLanguage(GetParam().text, GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lookup, ::testing::ValuesIn(kLookups),
                         [](const auto& info) { return std::string(info.param.name); });

// The cache is a ring of ten slots holding row indices, and cachePointer names the slot to be
// written next. The test follows both through one full turn and one overwrite.
TEST_F(Lookup, TheEleventhHitOverwritesTheFirstSlot) {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  std::string table = "Key;English;German\n";
  // Twelve rows, k0 to k11, are two more than the cache has slots, so there are still uncached
  // rows once it is full.
  for (int i = 0; i < 12; ++i) table += "k" + std::to_string(i) + ";e;g" + std::to_string(i) + "\n";
  l->LoadTable(table);
  // Ten different hits fill the slots in order, row i into slot i. This relies on the pointer
  // standing at 0 when the loop begins.
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(l->TranslateToLanguage("k" + std::to_string(i), "German"), "g" + std::to_string(i));
  EXPECT_EQ(l->cachedIndices[0], 0);
  EXPECT_EQ(l->cachePointer, 0);  // wrapped
  EXPECT_EQ(l->TranslateToLanguage("k10", "German"), "g10");
  // Row 10 has taken the place of row 0, the oldest entry, and the pointer has moved on to slot 1.
  EXPECT_EQ(l->cachedIndices[0], 10);
  EXPECT_EQ(l->cachePointer, 1);
  // A miss and an empty cell never enter the cache.
  EXPECT_EQ(l->TranslateToLanguage("nothing", "German"), "nothing");
  EXPECT_EQ(l->cachePointer, 1);
  l->ResetCache();
  // -1 marks a free slot; it cannot be mistaken for a row, since those count from 0.
  EXPECT_EQ(l->cachedIndices, std::vector<int>(10, -1));
}

TEST_F(Lookup, TranslateFormatsWithTheParameters) {
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  l->LoadTable(kTable);
  // Set directly on the field, which switches this instance without going through the stored
  // choice.
  l->activeLanguage = "German";
  // The lookup comes first and the formatting second, so the key is the text with its placeholder:
  // "Shot {0}" finds "Schuss {0}", which then becomes "Schuss 3". Passing an already filled "Shot
  // 3" would find no row.
  EXPECT_EQ(l->Translate("Shot {0}", {"3"}), "Schuss 3");
  // A placeholder without its parameter is an error of the caller: logged, text unformatted.
  EXPECT_EQ(l->Translate("Shot {0}"), "Schuss {0}");
  // This key is not in the table, so the text itself comes back from the lookup and is still
  // formatted.
  EXPECT_EQ(l->Translate("{0} and {1}", {"a", "b"}), "a and b");
}

struct FormatCase {
  const char* name;
  const char* format;
  std::vector<std::string> parameters;
  std::optional<std::string> expected;  // nothing: a formatting error
};

// A doubled brace is consumed as a pair, so in "{{0}} {0}" only the second 0 is a placeholder and
// the result is "{0} x". In "{0,5}" the part after the comma is dropped, so x is not padded to
// five characters.
const FormatCase kFormats[] = {
    {"two_parameters", "{0} of {1}", {"3", "9"}, "3 of 9"},
    {"parameter_twice_and_out_of_order", "{1}{0}{1}", {"a", "b"}, "bab"},
    {"doubled_braces_are_literal", "{{0}} {0}", {"x"}, "{0} x"},
    {"no_placeholders_and_no_parameters", "Play", {}, "Play"},
    {"alignment_part_is_ignored", "{0,5}", {"x"}, "x"},
    {"index_past_the_parameters", "{1}", {"x"}, std::nullopt},
    {"unclosed_brace", "{0", {"x"}, std::nullopt},
    {"lone_closing_brace", "a}b", {}, std::nullopt},
    {"not_a_number", "{a}", {"x"}, std::nullopt},
};

class Formatting : public ::testing::TestWithParam<FormatCase> {};

TEST_P(Formatting, ReplacesPlaceholders) {
  // A marker value, to show that a failed Format leaves the output string untouched.
  std::string out = "unchanged";
  const bool ok = GameEngineLocalization::Format(GetParam().format, GetParam().parameters, out);
  // Must be an ASSERT: the next line dereferences expected whenever ok is true.
  ASSERT_EQ(ok, GetParam().expected.has_value());
  EXPECT_EQ(out, ok ? *GetParam().expected : std::string("unchanged"));
}

INSTANTIATE_TEST_SUITE_P(Cases, Formatting, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- languages

struct LocaleCase {
  const char* name;
  // For the three variables nullptr means unset, which is not the same as set to an empty string.
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const char* expected;
};

// The first variable set in the order LC_ALL, LC_MESSAGES, LANG decides alone: POSIX in LC_ALL
// gives English and does not fall through to the German LANG. The language part has to be compared
// whole, or "fil" would be taken for "fi", Finnish.
const LocaleCase kLocales[] = {
    {"lang", nullptr, nullptr, "de_DE.UTF-8", "German"},
    {"lc_all_wins", "fr_FR.UTF-8", "es_ES", "de_DE", "French"},
    {"lc_messages_before_lang", nullptr, "es_ES.UTF-8", "de_DE", "Spanish"},
    {"c_locale_is_english", nullptr, nullptr, "C", "English"},
    {"posix_is_english", "POSIX", nullptr, "de_DE", "English"},
    {"unknown_code_is_english", nullptr, nullptr, "xx_YY", "English"},
    {"nothing_set_is_english", nullptr, nullptr, nullptr, "English"},
    {"filipino", nullptr, nullptr, "fil_PH.UTF-8", "Filipino"},
    {"tagalog_is_filipino", nullptr, nullptr, "tl_PH", "Filipino"},
    {"finnish_stays_finnish", nullptr, nullptr, "fi_FI.UTF-8", "Finnish"},
    {"modifier_and_region", nullptr, nullptr, "pt_BR@latin", "Portuguese"},
};

class SystemLanguage : public ::testing::TestWithParam<LocaleCase> {
 protected:
  // The environment belongs to the whole process, so values left behind would reach later tests.
  // LANG ends as "C" rather than unset, which gives English.
  void TearDown() override {
    for (const char* n : {"LC_ALL", "LC_MESSAGES"}) unsetenv(n);
    setenv("LANG", "C", 1);
  }
};

TEST_P(SystemLanguage, ComesFromTheLocaleVariables) {
  // Unsets on null because setenv needs a real string. All three variables are written for every
  // case, so nothing from the surrounding shell can decide the result.
  auto set = [](const char* name, const char* value) {
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  };
  set("LC_ALL", GetParam().lcAll);
  set("LC_MESSAGES", GetParam().lcMessages);
  set("LANG", GetParam().lang);
  EXPECT_EQ(GameEngineLocalization::GetSystemLanguage(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, SystemLanguage, ::testing::ValuesIn(kLocales),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LanguageNames, CodesAndNamesInAnyCase) {
  EXPECT_EQ(GameEngineLocalization::LanguageFromCode("de"), "German");
  EXPECT_EQ(GameEngineLocalization::LanguageFromCode("ES"), "Spanish");
  EXPECT_EQ(GameEngineLocalization::LanguageFromCode("french"), "French");
  EXPECT_EQ(GameEngineLocalization::LanguageFromCode("nb_NO"), "Norwegian");
  // An empty string means no match. The fallback to English is not made here, unlike in
  // GetSystemLanguage.
  EXPECT_EQ(GameEngineLocalization::LanguageFromCode("klingon"), "");
  EXPECT_EQ(GameEngineLocalization::LanguageFromCode(""), "");
}

// Holds only the folder; each test builds its own world, so one test can run two worlds in turn
// over the same stored data.
class StoredLanguage : public ::testing::Test {
 protected:
  void TearDown() override {
    unsetenv("KICKABOUT_LANGUAGE");
    setenv("LANG", "C", 1);
  }
  TempFolder dir;
};

TEST_F(StoredLanguage, AChoiceTakesEffectAtTheNextStart) {
  {
    // The inner scope destroys this world before the next one starts on the same folder, which
    // stands in for quitting and restarting.
    MenuWorld world(dir.path());
    GameEngineLocalization* l = GameEngineLocalization::Instance();
    ASSERT_TRUE(l);
    ASSERT_EQ(l->activeLanguage, "English");
    l->ChangeActiveLanguageTo("German");
    // With true the stored choice is returned, with false the language this run uses. The two
    // differ between a choice and the next start.
    EXPECT_EQ(l->GetActiveLanguage(true), "German");
    EXPECT_EQ(l->GetActiveLanguage(false), "English");  // this run keeps its language
    EXPECT_EQ(l->Translate("Play"), "Play");
    // Writes the choice out for the second world to read; without it the rest of the test would
    // prove nothing.
    ASSERT_TRUE(GameEngineStorage::Instance()->SaveNow());
  }
  MenuWorld again(dir.path());
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  EXPECT_EQ(l->activeLanguage, "German");
  EXPECT_EQ(l->Translate("Play"), "Spielen");
}

TEST_F(StoredLanguage, AnUnknownChoiceIsStoredAsEnglish) {
  MenuWorld world(dir.path());
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  l->ChangeActiveLanguageTo("Klingon");
  // The fallback happens before storing, so the unknown name never reaches the storage.
  EXPECT_EQ(GameEngineStorage::Instance()->GetString(GameEngineLocalization::kKeyActiveLanguage),
            "English");
  EXPECT_EQ(l->GetActiveLanguage(true), "English");
}

TEST_F(StoredLanguage, WithoutAChoiceTheSystemLanguageIsUsed) {
  MenuWorld world(dir.path());  // the world sets LANG=C; the service is made on first use
  // Must follow the world's constructor, which would overwrite it, and precede the first
  // Instance() call.
  setenv("LANG", "es_ES.UTF-8", 1);
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  l->SetActiveLanguageFromSystem();
  EXPECT_EQ(l->activeLanguage, "Spanish");
  // With nothing stored, asking for the stored language answers with the one in use.
  EXPECT_EQ(l->GetActiveLanguage(true), "Spanish");
  // A run may ask for another language without storing it.
  setenv("KICKABOUT_LANGUAGE", "fr", 1);
  // LANG still says Spanish here, so the French result shows that KICKABOUT_LANGUAGE takes
  // precedence. It may hold a code or a name.
  l->SetActiveLanguageFromSystem();
  EXPECT_EQ(l->activeLanguage, "French");
  EXPECT_FALSE(GameEngineStorage::Instance()->HasKey(GameEngineLocalization::kKeyActiveLanguage));
  // A language the table lacks falls back to English.
  setenv("KICKABOUT_LANGUAGE", "Japanese", 1);
  l->SetActiveLanguageFromSystem();
  EXPECT_EQ(l->activeLanguage, "English");
}

TEST_F(StoredLanguage, TheShippedTableHasTheFourLanguages) {
  MenuWorld world(dir.path());
  GameEngineLocalization* l = GameEngineLocalization::Instance();
  EXPECT_EQ(l->GetAvailableTranslations(),
            (Columns{"Key", "English", "German", "French", "Spanish"}));
  // The same list without the key column, which is no language a player could choose.
  EXPECT_EQ(l->GetSelectableLanguages(), (Columns{"English", "German", "French", "Spanish"}));
  ASSERT_FALSE(l->localizationMap.empty());
  EXPECT_GT(l->localizationMap[0].size(), 100u);
  // Starts at 1 to skip the keys. An empty cell would make the menu show the key in place of a
  // translation.
  for (size_t column = 1; column < l->localizationMap.size(); ++column)
    for (size_t row = 0; row < l->localizationMap[column].size(); ++row)
      EXPECT_FALSE(l->localizationMap[column][row].empty())
          << l->localizationMap[0][row] << " in " << l->localizedLanguages[column];
}

}  // namespace
}  // namespace kickabout::test
