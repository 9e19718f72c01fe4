/*
 * Loads small XML documents or sets values in code, then checks what GameEnginePropertyList gives
 * back through its getters, writers and log messages. Several tests save a document and load it
 * again, so that reader and writer are held to each other. Refused input is checked by both the
 * false result and the logged text, which shows which rule fired. No document is shared between
 * tests, but one test changes the process's TZ and clears it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "StorageTestSupport.h"
#include "framework/storage/GameEnginePropertyList.h"
#include "platform/formats/XmlDocument.h"

namespace kickabout::test {
namespace {

// The body goes in as it stands, so the caller does the escaping. Text appended to the result
// lands after the closing plist tag, which one refusal case below relies on.
std::string Plist(const std::string& dictBody) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         dictBody + "\n</dict>\n</plist>\n";
}

TEST(PropertyListTest, ReadsEveryKindAndWritesItBack) {
  GameEnginePropertyList doc;
  ASSERT_TRUE(doc.LoadFromString(Plist(R"(
    <key>Name</key><string>a &lt;b&gt; &amp; "c"</string>
    <key>Spaces</key><string>   </string>
    <key>Count</key><integer> -42 </integer>
    <key>Ratio</key><real>2.5E-3</real>
    <key>On</key><true/>
    <key>Off</key><false/>
    <key>When</key><date>2024-05-01T10:00:00Z</date>
    <key>Blob</key><data>AAEC</data>
    <key>Ads</key><dict><key>Pacing</key><dict><key>Seconds</key><integer>90</integer></dict></dict>
    <key>List</key><array><integer>1</integer><string>two</string><array/></array>)")));
  // Keys are found without regard to case: Name answers to name here, and Count to COUNT below.
  EXPECT_EQ(doc.getString("name"), "a <b> & \"c\"");
  EXPECT_EQ(doc.getString("Spaces"), "   ");
  EXPECT_EQ(doc.getInt("COUNT"), -42);
  EXPECT_FLOAT_EQ(doc.getFloat("Ratio"), 0.0025f);
  EXPECT_EQ(doc.GetValue("Ratio")->kind(), PlistValue::Kind::Float);
  EXPECT_TRUE(doc.getBool("On"));
  // The default is true, so a false result can only come from the stored element.
  EXPECT_FALSE(doc.getBool("Off", true));
  EXPECT_EQ(FormatPlistDate(doc.getDate("When")), "2024-05-01T10:00:00.0000000Z");
  EXPECT_EQ(doc.GetValue("Blob")->kind(), PlistValue::Kind::String) << "data is held as its text";
  EXPECT_EQ(doc.getInt("Ads/Pacing/Seconds"), 90);
  ASSERT_NE(doc.getPropertyList("Ads/Pacing"), nullptr);
  ASSERT_NE(doc.GetValue("List")->asArray(), nullptr);
  EXPECT_EQ(doc.GetValue("List")->asArray()->size(), 3u);

  // Written on one line, read back to the same values.
  std::optional<std::string> text = doc.SaveToString();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->find('\n'), std::string::npos);
  EXPECT_EQ(text->rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE plist PUBLIC", 0), 0u)
      << *text;
  EXPECT_NE(text->find("<plist version=\"1.0\"><dict><key>Name</key>"), std::string::npos);
  // A data element goes out again as a string, because its kind was not kept on loading. The first
  // saved text therefore differs from the input, but saving that text once more must change
  // nothing.
  EXPECT_NE(text->find("<key>Blob</key><string>AAEC</string>"), std::string::npos);
  EXPECT_NE(text->find("<key>On</key><true/>"), std::string::npos);
  GameEnginePropertyList back;
  ASSERT_TRUE(back.LoadFromString(*text));
  EXPECT_EQ(back.SaveToString(), text);
}

// There are two writers: SaveToString makes the text itself, while SaveDictToPlistNode fills a
// dict node that the caller has already placed under a plist element. Both must describe the same
// document.
TEST(PropertyListTest, NodeWritersBuildTheSameDocument) {
  GameEnginePropertyList doc;
  ASSERT_TRUE(doc.LoadFromString(Plist(R"(<key>s</key><string>a&amp;b</string><key>e</key><string/>
    <key>d</key><dict><key>i</key><integer>3</integer><key>f</key><real>0.5</real></dict>
    <key>a</key><array><true/><date>2024-05-01T10:00:00Z</date><array/></array>)")));
  platform::XmlDocument xml;
  xml.AppendDeclaration("1.0", "UTF-8");
  platform::XmlNode plist = xml.AppendElement("plist");
  platform::XmlNode dict = plist.AppendElement("dict");
  ASSERT_TRUE(doc.SaveDictToPlistNode(dict));
  GameEnginePropertyList viaNodes;
  ASSERT_TRUE(viaNodes.LoadFromString(xml.ToString()));
  EXPECT_EQ(viaNodes.SaveToString(), doc.SaveToString());

  // The text writer keeps a carriage return as a character reference (a raw one reads back as
  // a line feed, as XML's line-end rule says).
  doc.setString("s", "a\r\nb");
  GameEnginePropertyList again;
  ASSERT_TRUE(again.LoadFromString(*doc.SaveToString()));
  EXPECT_EQ(again.getString("s"), "a\r\nb");
}

TEST(PropertyListTest, MergesOverlappingKeys) {
  LogCapture log;
  GameEnginePropertyList doc;
  // Repeated keys are merged by kind while loading. An integer takes the later value, dicts merge
  // key by key and arrays are joined: a=1, b=2 with B=3, c=4 gives a=1, b=3, c=4. A last key with
  // no value is dropped and the load still succeeds.
  ASSERT_TRUE(doc.LoadFromString(Plist(R"(
    <key>Level</key><integer>1</integer><key>level</key><integer>2</integer>
    <key>Mixed</key><integer>1</integer><key>MIXED</key><string>s</string>
    <key>D</key><dict><key>a</key><integer>1</integer><key>b</key><integer>2</integer></dict>
    <key>d</key><dict><key>B</key><integer>3</integer><key>c</key><integer>4</integer></dict>
    <key>L</key><array><integer>1</integer></array><key>l</key><array><integer>2</integer></array>
    <key>Trailing</key><integer>5</integer><key>Dangling</key>)")));
  EXPECT_EQ(doc.getInt("LEVEL"), 2);
  EXPECT_EQ(doc.entries()[0].key, "Level") << "the first spelling is kept";
  EXPECT_EQ(doc.getString("mixed"), "s");
  EXPECT_TRUE(log.Contains("GameEnginePropertyList: value type mismatch for overlapping key",
                           LogLevel::Warning));
  // Level, D and L overlap too, but with matching kinds, so Mixed alone may warn.
  EXPECT_EQ(log.Count("value type mismatch"), 1);
  EXPECT_EQ(doc.getInt("D/a"), 1);
  EXPECT_EQ(doc.getInt("D/b"), 3);
  EXPECT_EQ(doc.getInt("D/c"), 4);
  EXPECT_EQ(doc.GetValue("L")->asArray()->size(), 2u);
  EXPECT_EQ(doc.getInt("Trailing"), 5);
  EXPECT_FALSE(doc.ContainsKey("Dangling"));

  // A float and a double are different kinds: the later replaces with the warning.
  log.Clear();
  // Level holds the integer 2 at this point, so even an equal number of another kind is a
  // mismatch. The call still succeeds, because a mismatch is a warning and not a failure.
  ASSERT_TRUE(doc.AddKeyValueToDict("Level", PlistValue(2.0)));
  EXPECT_TRUE(log.Contains("value type mismatch"));
  EXPECT_FALSE(doc.AddKeyValueToDict("", PlistValue(1)));
  EXPECT_TRUE(
      log.Contains("GameEnginePropertyList: attempted to AddKeyValueToDict() with null objects."));
}

TEST(PropertyListTest, RefusesWhatIsNotAPropertyList) {
  struct Case {
    const char* name;
    std::string text;
    const char* log;
  };
  // Each row pairs a refused text with a piece of the message it must log. The element name plist
  // is matched with its case, unlike keys. 4294967296 is 2 to the power 32, beyond a signed 32-bit
  // integer. In the last row one bad array element fails the whole load.
  const Case cases[] = {
      {"not xml", "<plist><dict>", "GameEnginePropertyList: failed to parse"},
      {"comment after plist", Plist("") + "<!-- trailer -->",
       "GameEnginePropertyList: plist file missing <plist> nodes. (text)"},
      {"other root", "<root><dict/></root>",
       "GameEnginePropertyList: plist file missing <plist> nodes. (text)"},
      {"root name case", "<PLIST><dict/></PLIST>", "missing <plist> nodes"},
      {"array root", "<plist><array/></plist>",
       "GameEnginePropertyList: missing root dict from plist from text"},
      {"value without key", Plist("<string>a</string><string>b</string>"),
       "GameEnginePropertyList: the plist being loaded may be corrupt."},
      {"bad integer", Plist("<key>a</key><integer>1x</integer>"),
       "GameEnginePropertyList: did not load plist value correctly for key in node: a"},
      {"integer out of range", Plist("<key>a</key><integer>4294967296</integer>"),
       "did not load plist value"},
      {"bad date", Plist("<key>a</key><date>yesterday</date>"), "did not load plist value"},
      {"unknown element", Plist("<key>a</key><uid>1</uid>"),
       "GameEnginePropertyList: attempted to load a value from a non value type node"},
      {"bad array child", Plist("<key>a</key><array><integer>x</integer></array>"),
       "did not load plist value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    GameEnginePropertyList doc;
    EXPECT_FALSE(doc.LoadFromString(c.text));
    EXPECT_TRUE(log.Contains(c.log)) << (log.lines().empty() ? "" : log.lines().back().text);
  }
}

TEST(PropertyListTest, DoctypeIsNeverFetchedAndEntitiesAreNotExpanded) {
  // An external DTD and an entity that would read a local file: the document still loads and
  // the entity stays unexpanded text, nothing is read or fetched.
  const std::string text =
      "<?xml version=\"1.0\"?><!DOCTYPE plist SYSTEM \"http://127.0.0.1:9/never.dtd\" "
      "[<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>"
      "<plist version=\"1.0\"><dict><key>a</key><string>&secret;</string></dict></plist>";
  GameEnginePropertyList doc;
  ASSERT_TRUE(doc.LoadFromString(text));
  // The first line of /etc/passwd normally starts with root:, so finding it would mean the entity
  // had been replaced by the file's content.
  EXPECT_EQ(doc.getString("a").find("root:"), std::string::npos);
}

TEST(PropertyListTest, RefusesDocumentsNestedTooDeep) {
  std::string body = "<key>a</key>";
  // The tags are balanced, so the XML is well formed and the nesting is what gets it refused.
  const int depth = GameEnginePropertyList::kMaxDepth + 10;
  for (int i = 0; i < depth; ++i) body += "<array>";
  for (int i = 0; i < depth; ++i) body += "</array>";
  LogCapture log;
  GameEnginePropertyList doc;
  EXPECT_FALSE(doc.LoadFromString(Plist(body)));
  EXPECT_TRUE(log.Contains("nests deeper"));
}

TEST(PropertyListTest, TypedGettersConvert) {
  GameEnginePropertyList doc;
  doc.setString("yes", "YES");
  doc.setString("true", "true");
  doc.setString("num", " 17 ");
  doc.setString("word", "seven");
  doc.setString("realText", "2.75");
  doc.setInt("two", 2);
  doc.setInt("zero", 0);
  doc.setFloat("r25", 2.5f);
  doc.setFloat("r35", 3.5f);
  doc.setFloat("rneg", -2.5f);
  doc.setDouble("big", 1e12);
  doc.setBool("t", true);
  doc.setDate("when", *ParsePlistDate("2024-05-01T10:00:00Z"));
  GameEnginePropertyList nested;
  nested.setInt("x", 1);
  doc.setValue("dict", PlistValue(nested));

  struct BoolCase {
    const char* key;
    bool def;
    bool expected;
  };
  // Each default but the last is the opposite of the expected result, so falling back to it would
  // fail the row. The text YES reads as true, while the word true reads as false.
  for (const BoolCase& c : {BoolCase{"yes", false, true},
                            {"true", true, false},
                            {"two", false, true},
                            {"zero", true, false},
                            {"t", false, true},
                            {"missing", true, true}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(doc.getBool(c.key, c.def), c.expected);
  }
  struct IntCase {
    const char* key;
    int expected;
  };
  // Halves round to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The default of
  // -1 matches no expected value, so a failed conversion shows.
  for (const IntCase& c :
       {IntCase{"r25", 2}, {"r35", 4}, {"rneg", -2}, {"t", 1}, {"num", 17}, {"two", 2}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(doc.getInt(c.key, -1), c.expected);
  }
  EXPECT_FLOAT_EQ(doc.getFloat("realText"), 2.75f);
  EXPECT_DOUBLE_EQ(doc.getDouble("two"), 2.0);
  EXPECT_EQ(doc.getString("t"), "True");
  EXPECT_EQ(doc.getString("two"), "2");
  EXPECT_EQ(doc.getString("r25"), "2.5");
  EXPECT_EQ(doc.getString("big"), "1000000000000");

  // Unconvertible values give the default with a warning, never a failure.
  LogCapture log;
  EXPECT_EQ(doc.getInt("word", -7), -7);
  EXPECT_EQ(doc.getInt("big", -7), -7) << "out of the 32-bit range";
  EXPECT_EQ(doc.getInt("when", -7), -7);
  EXPECT_EQ(doc.getFloat("dict", 1.5f), 1.5f);
  EXPECT_EQ(doc.getDate("two", PlistMinDate()), PlistMinDate());
  EXPECT_EQ(doc.getBool("dict", true), true);
  // Each of the six calls above must warn exactly once.
  EXPECT_EQ(log.Count("cannot be read as", LogLevel::Warning), 6);
}

TEST(PropertyListTest, SettersAndAddInt) {
  GameEnginePropertyList doc;
  // A missing key counts as 0, so the first call gives 0 + 3 = 3. The second finds the same entry
  // despite its other spelling and gives 3 + 4 = 7.
  EXPECT_EQ(doc.addInt("Plays", 3), 3);
  EXPECT_EQ(doc.addInt("plays", 4), 7);
  EXPECT_EQ(doc.entries().size(), 1u);
  doc.setInt("Max", 2147483647);
  EXPECT_EQ(doc.addInt("Max", 1), 2147483647) << "saturates instead of overflowing";
  doc.setDouble("D", 0.1);
  EXPECT_EQ(doc.GetValue("D")->kind(), PlistValue::Kind::Double);
  EXPECT_NE(doc.SaveToString()->find("<real>0.1</real>"), std::string::npos);
  // The callback returns true for entries to remove. Plays and Max are 32-bit integers and go; D
  // is a Double and stays.
  doc.RemoveKeys([](const GameEnginePropertyList&, const GameEnginePropertyList::Entry& e) {
    return e.value.kind() == PlistValue::Kind::Int32;
  });
  EXPECT_EQ(doc.size(), 1u);
  EXPECT_TRUE(doc.ContainsKey("d"));
}

TEST(PropertyListTest, RealAndDateTexts) {
  struct RealCase {
    PlistValue value;
    const char* text;
  };
  // Floats are written with up to 7 significant digits and doubles with up to 15, so one third
  // appears in two lengths. The nine digits of 123456789 do not fit a float's seven, so it is
  // rounded to 1.234568 with an exponent.
  const RealCase cases[] = {
      {PlistValue(0.1f), "0.1"},
      {PlistValue(1.0f / 3.0f), "0.3333333"},
      {PlistValue(1e-5f), "1E-05"},
      {PlistValue(1.5e20f), "1.5E+20"},
      {PlistValue(-2.0f), "-2"},
      {PlistValue(1.0 / 3.0), "0.333333333333333"},
      {PlistValue(123456789.0f), "1.234568E+08"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(c.value.ToString(), c.text);

  // A double goes out as a real and comes back as a 32-bit float.
  GameEnginePropertyList doc;
  doc.setDouble("d", 0.25);
  GameEnginePropertyList back;
  ASSERT_TRUE(back.LoadFromString(*doc.SaveToString()));
  EXPECT_EQ(back.GetValue("d")->kind(), PlistValue::Kind::Float);

  // Dates: 12:00 local time goes out in UTC with "Z" and reads back as the same instant.
  setenv("TZ", "Europe/Helsinki", 1);
  // tzset makes the C library take up the changed TZ. Helsinki is at UTC+3 in July, so a text
  // without a zone, read as local noon, becomes 09:00 UTC.
  tzset();
  const std::optional<PlistDate> noon = ParsePlistDate("2024-07-01T12:00:00");
  ASSERT_TRUE(noon);
  EXPECT_EQ(FormatPlistDate(*noon), "2024-07-01T09:00:00.0000000Z");
  // TZ belongs to the process and would otherwise carry over into tests that run later.
  unsetenv("TZ");
  tzset();
  struct DateCase {
    const char* text;
    const char* utc;  // nullptr: refused
  };
  // Fractions keep seven digits and the rest are cut, not rounded: .123456789 becomes .1234567. An
  // offset is subtracted to reach UTC, so 12:00+02:00 is 10:00. Among the refused rows, 2023 is
  // not a leap year and so has no 29 February.
  const DateCase dates[] = {
      {"2024-05-01T10:00:00.1234567Z", "2024-05-01T10:00:00.1234567Z"},
      {" 2024-05-01T10:00:00.123456789Z ", "2024-05-01T10:00:00.1234567Z"},
      {"2024-05-01T12:00:00+02:00", "2024-05-01T10:00:00.0000000Z"},
      {"0001-01-01T00:00:00Z", "0001-01-01T00:00:00.0000000Z"},
      {"2023-02-29T00:00:00Z", nullptr},
      {"2024-13-01T00:00:00Z", nullptr},
      {"2024-05-01T10:00:00Q", nullptr},
  };
  for (const DateCase& c : dates) {
    SCOPED_TRACE(c.text);
    std::optional<PlistDate> d = ParsePlistDate(c.text);
    if (!c.utc) {
      EXPECT_FALSE(d);
    } else {
      ASSERT_TRUE(d);
      EXPECT_EQ(FormatPlistDate(*d), c.utc);
    }
  }
}

TEST(PropertyListTest, ControlCharactersAreWrittenAsReplacementSoFilesStayReadable) {
  GameEnginePropertyList doc;
  // The literal is split because b is a hex digit: written together, \x01b would be one longer
  // escape. Byte 01 is not allowed in XML 1.0, and a lone FF is not valid UTF-8.
  doc.setString("name", std::string("a\x01"
                                    "b\xff",
                                    4));
  GameEnginePropertyList back;
  ASSERT_TRUE(back.LoadFromString(*doc.SaveToString()));
  // Each bad byte comes back as U+FFFD, three bytes in UTF-8, so the original byte is lost.
  EXPECT_EQ(back.getString("name"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST_F(StorageFileTest, SaveToFileIsAtomicAndLoadFromFileClears) {
  const std::string path = dir_ + "/doc.plist";
  GameEnginePropertyList doc;
  doc.setString("a", "1");
  // A temporary file left by an interrupted save is replaced and gone after success.
  WriteBytes(path + ".tmp", "half a file");
  ASSERT_TRUE(doc.SaveToFile(path));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  GameEnginePropertyList loaded;
  // An entry set before loading shows whether LoadFromFile replaces the content or merges into it.
  loaded.setString("stale", "x");
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_FALSE(loaded.ContainsKey("stale"));
  EXPECT_EQ(loaded.getString("a"), "1");

  // A byte-order mark is honoured; a missing or empty file fails quietly.
  WriteBytes(path, "\xEF\xBB\xBF" + *doc.SaveToString());
  EXPECT_TRUE(loaded.LoadFromFile(path));
  // The capture starts here so that it covers just the two failing loads, which must log nothing.
  LogCapture log;
  EXPECT_FALSE(loaded.LoadFromFile(dir_ + "/missing.plist"));
  WriteBytes(path, "");
  EXPECT_FALSE(loaded.LoadFromFile(path));
  EXPECT_TRUE(log.lines().empty());

  // Failing to write (folder gone) reports failure and leaves nothing behind.
  EXPECT_FALSE(doc.SaveToFile(dir_ + "/no/such/folder/doc.plist"));
  EXPECT_TRUE(
      log.Contains("GameEngineStorage: failed to save " + dir_ + "/no/such/folder/doc.plist"));
}

}  // namespace
}  // namespace kickabout::test
