// Our files against other readers and writers: the openssl command line for the cipher, Python's
// plistlib for the document, and the shipped game binary for the whole start-up.
#include <gtest/gtest.h>

#include <filesystem>

#include "StorageTestSupport.h"

namespace kickabout::test {
namespace {

bool HavePeers() {
  int a = -1, b = -1;
  RunCommand("openssl version >/dev/null 2>&1", &a);
  RunCommand("python3 -c 'import plistlib' >/dev/null 2>&1", &b);
  return a == 0 && b == 0;
}

// Deciphers with openssl (no padding check), strips the ISO 10126 padding by its count byte and
// prints the document as plistlib reads it, one "key=repr" line per sorted root key. plistlib
// cannot read fractions of a second in dates, so those are cut from its copy of the text.
std::string DecipherAndParseWithPeers(const std::string& path, const std::string& scratch) {
  const std::string script =
      "import plistlib,re,sys\n"
      "raw=sys.stdin.buffer.read()\n"
      "raw=re.sub(rb'(<date>[^<.]*)\\.[0-9]+Z', rb'\\1Z', raw[:-raw[-1]])\n"
      "doc=plistlib.loads(raw)\n"
      "for k in sorted(doc): print(k+'='+repr(doc[k]))\n";
  WriteBytes(scratch + "/read_plist.py", script);
  return RunCommand("openssl enc -d -aes-256-ecb -K " + PasswordHex() + " -nosalt -nopad -in '" +
                    path + "' | python3 '" + scratch + "/read_plist.py' 2>&1");
}

using PeerTest = StorageRuntimeTest;

TEST_F(PeerTest, OpensslAndPlistlibReadOurSettingsFile) {
  if (!HavePeers())
    GTEST_SKIP() << "openssl or python3 missing (scripts/install-deps.sh installs them)";
  GameEngineStorage* storage = StartStorage();
  storage->SetString("ActiveLanguage", "Suomi \xC3\xA4\xC3\xB6 <&>",
                     GameEngineStorage::SaveMode::None);
  storage->SetBool("MuteMusic", true, GameEngineStorage::SaveMode::None);
  storage->SetInt("GraphicsQuality", -3, GameEngineStorage::SaveMode::None);
  storage->SetFloat("Volume", 0.75f, GameEngineStorage::SaveMode::None);
  storage->SetDate("AdsDisabledUntil", *ParsePlistDate("2030-01-02T03:04:05.5Z"),
                   GameEngineStorage::SaveMode::None);
  GameEnginePropertyList nested;
  nested.setInt("Seconds", 90);
  storage->plist.setValue("Ads", PlistValue(nested));
  storage->plist.setValue(
      "List", PlistValue(PlistArray{PlistValue(1), PlistValue("two"), PlistValue(false)}));
  ASSERT_TRUE(storage->SaveNow());

  const std::string out = DecipherAndParseWithPeers(SettingsPath(), dir_);
  for (const char* line : {"ActiveLanguage='Suomi äö <&>'", "MuteMusic=True", "GraphicsQuality=-3",
                           "Volume=0.75", "Ads={'Seconds': 90}", "List=[1, 'two', False]",
                           "LastPlayedVersion='0.1.0'", "InstallType='UNKNOWN'"})
    EXPECT_NE(out.find(line), std::string::npos) << line << "\n" << out;
  // plistlib drops the fraction of a second it cannot read; the date itself must come through.
  EXPECT_NE(out.find("AdsDisabledUntil=datetime.datetime(2030, 1, 2, 3, 4, 5"), std::string::npos)
      << out;
}

TEST_F(PeerTest, WeReadWhatPlistlibWroteAndOpensslEnciphered) {
  if (!HavePeers())
    GTEST_SKIP() << "openssl or python3 missing (scripts/install-deps.sh installs them)";
  const std::string plain = dir_ + "/peer.xml";
  const std::string script =
      "import plistlib,datetime,sys\n"
      "doc={'LastPlayedVersion':'0.0.5','InstallType':'FREE','PlayTimeSeconds':4242,"
      "'InstallDate':datetime.datetime(2022,3,4,5,6,7),'MuteAllAudio':True,'Ratio':0.5,"
      "'Blob':b'\\x00\\x01\\x02','Nested':{'Deep':{'Value':'x'}},'Empty':[],'Text':'a\\tb'}\n"
      "open(sys.argv[1],'wb').write(plistlib.dumps(doc))\n";
  int rc = -1;
  WriteBytes(dir_ + "/write_plist.py", script);
  RunCommand("python3 '" + dir_ + "/write_plist.py' '" + plain + "'", &rc);
  ASSERT_EQ(rc, 0);
  // openssl pads with PKCS#7, a special case of ISO 10126 (the filler bytes equal the count).
  RunCommand("openssl enc -e -aes-256-ecb -K " + PasswordHex() + " -nosalt -in '" + plain +
                 "' -out '" + SettingsPath() + "'",
             &rc);
  ASSERT_EQ(rc, 0);

  LogCapture log;
  GameEngineStorage* storage = StartStorage();
  EXPECT_TRUE(log.Contains("GameEngineStorage: Version upgrade from 0.0.5 to 0.1.0"));
  EXPECT_EQ(storage->appFirstInstallType, GameEngineStorage::InstallType::FREE);
  EXPECT_EQ(storage->lastPlayedSeconds, 4242);
  EXPECT_EQ(FormatPlistDate(storage->installDate), "2022-03-04T05:06:07.0000000Z");
  EXPECT_TRUE(storage->GetBool("MuteAllAudio"));
  EXPECT_FLOAT_EQ(storage->GetFloat("Ratio"), 0.5f);
  std::string blob = storage->GetString("Blob");
  std::erase_if(blob, [](char c) { return c == '\n' || c == '\t' || c == ' '; });
  EXPECT_EQ(blob, "AAEC") << "data is kept as its Base64 text";
  EXPECT_EQ(storage->GetString("Nested/Deep/Value"), "x");
  EXPECT_EQ(storage->GetString("Text"), "a\tb");
  EXPECT_EQ(storage->plist.GetValue("Empty")->asArray()->size(), 0u);
}

TEST_F(PeerTest, TheGameKeepsItsSettingsAcrossTwoRuns) {
  const std::string game = KICKABOUT_GAME_BINARY;
  if (!std::filesystem::exists(game)) GTEST_SKIP() << "build the kickabout target first";
  if (!HavePeers()) GTEST_SKIP() << "openssl or python3 missing";
  const std::string run = "'" + game + "' --headless --frames 150 --fixed-dt 0.02 --data-dir '" +
                          dir_ + "' >/dev/null 2>&1";
  int rc = -1;
  RunCommand(run, &rc);
  ASSERT_EQ(rc, 0);
  GameEnginePropertyList first;
  ASSERT_TRUE(first.LoadFromFile(SettingsPath(), GameEngineStorage::StoragePassword()));
  RunCommand(run, &rc);
  ASSERT_EQ(rc, 0);
  GameEnginePropertyList second;
  ASSERT_TRUE(second.LoadFromFile(SettingsPath(), GameEngineStorage::StoragePassword()));

  EXPECT_EQ(second.getString("LastPlayedVersion"), GameEngine::buildConfiguration()->gameVersion);
  EXPECT_EQ(second.getDate("InstallDate"), first.getDate("InstallDate"));
  EXPECT_EQ(second.getDate("InstallVersionDate"), first.getDate("InstallVersionDate"));
  EXPECT_GT(first.getInt("PlayTimeSeconds"), 0);
  EXPECT_GT(second.getInt("PlayTimeSeconds"), first.getInt("PlayTimeSeconds"));
  // And the file the game wrote is one the peers read.
  EXPECT_NE(DecipherAndParseWithPeers(SettingsPath(), dir_).find("LastPlayedVersion='"),
            std::string::npos);
}

}  // namespace
}  // namespace kickabout::test
