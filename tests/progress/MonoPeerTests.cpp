// The profile file against a real .NET runtime: Mono's BinaryFormatter reads what we write
// into two small C# classes of our library name, and what it writes loads here with the same
// records. The C# side is compiled with mcs at test time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "ProgressSupport.h"
#include "ProgressWorld.h"
#include "game/course/GameProfile.h"
#include "game/progress/SaveSystem.h"
#include "game/progress/StorageManager.h"

namespace kickabout::test {
namespace {

// Peer: "read FILE" prints key=value (value unscrambled) per record; "write FILE" writes a
// profile the way the game's original C# classes would, with a shared value string (the
// runtime then writes a reference to the first copy) and spare list capacity.
constexpr const char* kPeerSource = R"CS(
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
[assembly: AssemblyVersion("1.0.0.0")]
[Serializable] public class SaveData { public string Key; public string Value; }
[Serializable] public class DataState {
  public List<SaveData> items = new List<SaveData>();
  public void AddItem(SaveData item) { items.Add(item); }
}
public static class Peer {
  static string Scramble(string s) {
    var c = s.ToCharArray();
    for (int i = 0; i < c.Length; ++i) c[i] = (char)(c[i] ^ 0x4B);
    return new string(c);
  }
  public static int Main(string[] args) {
    var f = new BinaryFormatter();
    if (args[0] == "read") {
      DataState d;
      using (var s = File.OpenRead(args[1])) d = (DataState)f.Deserialize(s);
      foreach (var it in d.items) Console.WriteLine(it.Key + "=" + Scramble(it.Value));
      return 0;
    }
    var o = new DataState();
    string one = Scramble("1");
    o.AddItem(new SaveData { Key = "meadow_1r", Value = Scramble("4") });
    o.AddItem(new SaveData { Key = "meadow_2r", Value = Scramble("-12") });
    o.AddItem(new SaveData { Key = "tutorialAimCompleted", Value = one });
    o.AddItem(new SaveData { Key = "swipeCompleted", Value = one });
    o.AddItem(new SaveData { Key = "ballsSpike", Value = Scramble("7") });
    using (var s = File.Create(args[1])) f.Serialize(s, o);
    return 0;
  }
}
)CS";

// Asks the shell and discards its output; only a zero status means the tool was found.
bool OnPath(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Runs a shell command and returns its output with stderr merged in, so that a failed check can
// print the reason. rc gets the wait status from pclose, not a bare exit code: zero still means
// success, but an exit code of 1 arrives as a different nonzero number. If the pipe cannot be
// opened, rc is -1 and the output is empty.
std::string RunCommand(const std::string& command, int& rc) {
  std::string out;
  FILE* p = ::popen((command + " 2>&1").c_str(), "r");
  if (!p) {
    rc = -1;
    return out;
  }
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  // Reading to the end first matters: closing earlier could cut off a child that is still writing.
  // pclose then waits for it to finish.
  rc = ::pclose(p);
  return out;
}

class ProgressMonoPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!OnPath("mono") || !OnPath("mcs"))
      GTEST_SKIP() << "Mono is not installed (packages mono-runtime and mono-mcs); the .NET peer "
                      "check of the profile file is skipped";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // source before mcs opens it.
    std::ofstream(peer_.path() + "/Peer.cs") << kPeerSource;
    int rc = 0;
    // The output name matters: mcs names the assembly after it, and BinaryFormatter stores the
    // assembly name next to each class. Together with the AssemblyVersion in the source it has to
    // match the library name in our profile, or Mono could not find the classes.
    const std::string out = RunCommand(
        "mcs -nologo -out:" + peer_.path() + "/Kickabout.exe " + peer_.path() + "/Peer.cs", rc);
    ASSERT_EQ(rc, 0) << out;
  }
  std::string Peer(const std::string& args, int& rc) {
    return RunCommand("mono " + peer_.path() + "/Kickabout.exe " + args, rc);
  }
  // Holds the source and the compiled peer, apart from the folder in which each test keeps its
  // profile.
  TempFolder peer_;
};

TEST_F(ProgressMonoPeer, MonoReadsOurProfileWithEveryKeyKind) {
  TempFolder dir;
  // Filled inside the block below, because the world is gone by the time Mono reads the file.
  std::string expected;
  {
    ProgressWorld world(dir.path());
    StorageManager& storage = AddStorage(world.runtime());
    WriteEveryKeyKind(world.runtime(), storage,
                      *GameProfile::Instance()->courseDefinitions.front());
    ASSERT_TRUE(SaveSystem::SaveToDisk());
    // Same format and order as the peer prints. The values in memory are plain while the file
    // holds them scrambled, so a match also proves that both sides scramble alike.
    for (const auto& [key, value] : SaveSystem::records()) expected += key + "=" + value + "\n";
  }
  int rc = 0;
  const std::string out = Peer("read " + dir.path() + "/Profile.bin", rc);
  ASSERT_EQ(rc, 0) << out;
  EXPECT_EQ(out, expected);
}

TEST_F(ProgressMonoPeer, WeLoadWhatMonoWrites) {
  TempFolder dir;
  int rc = 0;
  const std::string out = Peer("write " + dir.path() + "/Profile.bin", rc);
  ASSERT_EQ(rc, 0) << out;
  // The profile must already be on disk here: nothing later in the test asks for a load, so
  // setting up the world and storage has to pick it up.
  ProgressWorld world(dir.path());
  AddStorage(world.runtime());
  const std::vector<std::pair<std::string, std::string>> expected = {{"meadow_1r", "4"},
                                                                     {"meadow_2r", "-12"},
                                                                     {"tutorialAimCompleted", "1"},
                                                                     {"swipeCompleted", "1"},
                                                                     {"ballsSpike", "7"}};
  // Comparing the vectors checks the order of the records as well as their content.
  EXPECT_EQ(SaveSystem::records(), expected);
  // Values are stored as text, so the typed getters have to parse "-12" and "1".
  EXPECT_EQ(SaveSystem::GetInt("meadow_2r", 0), -12);
  EXPECT_TRUE(SaveSystem::GetBool("swipeCompleted")) << "the shared value string resolves";
}

}  // namespace
}  // namespace kickabout::test
