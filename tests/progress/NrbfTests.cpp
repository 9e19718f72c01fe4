// The .NET binary object codec: a hand-made stream with every record kind the reader takes,
// the profile graph both ways, and streams that are cut short, corrupted or hostile.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/formats/NrbfProfile.h"
#include "platform/formats/NrbfReader.h"

namespace {

using platform::NrbfGraph;
using platform::NrbfObject;
using platform::NrbfProfile;
using platform::NrbfValue;

// The full assembly name that a .NET runtime writes for the library holding the profile classes.
constexpr const char* kLib = "Kickabout, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
// A generic type's name carries its argument's assembly name inside the brackets, so the library
// name shows up here as well as in its own record.
const std::string kListClass =
    std::string("System.Collections.Generic.List`1[[SaveData, ") + kLib + "]]";

// Writes stream bytes by hand, independent of the codec under test.
struct Bytes {
  std::string s;
  // Keeps the low byte of v and, like the other writers, returns the object so that calls chain in
  // stream order.
  Bytes& u8(int v) {
    s.push_back(static_cast<char>(v));
    return *this;
  }
  Bytes& i32(int32_t v) {
    // Lowest byte first; 300 becomes 2C 01 00 00. The unsigned cast makes the shifts well defined
    // for negative values, so -1 gives four FF bytes.
    for (int i = 0; i < 4; ++i) u8(static_cast<int>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
    return *this;
  }
  Bytes& str(const std::string& t) {  // 7-bit length prefix
    // Seven bits go into each byte, lowest first, with the top bit set while more follow. A length
    // of 300 is 2 * 128 + 44 and becomes AC 02; lengths below 128 take a single byte.
    auto n = static_cast<uint32_t>(t.size());
    while (n >= 0x80) {
      u8(static_cast<int>((n & 0x7F) | 0x80));
      n >>= 7;
    }
    u8(static_cast<int>(n));
    s += t;
    return *this;
  }
  // Record type 0, the root object's id, a header id of -1, then format version 1.0. The root id
  // is a parameter so that a test can name an object that never appears.
  Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(int32_t id, const std::string& name) { return u8(12).i32(id).str(name); }
  Bytes& string(int32_t id, const std::string& t) { return u8(6).i32(id).str(t); }
  Bytes& ref(int32_t id) { return u8(9).i32(id); }
  // The two eights differ in meaning: the first is the record type, the second the type code for
  // Int32.
  Bytes& int32Typed(int32_t v) { return u8(8).u8(8).i32(v); }
  Bytes& end() { return u8(11); }
};

// Every accepted record kind at least once: header (0), ClassWithId (1), SystemClassWithMembers
// (2), ClassWithMembers (3), SystemClassWithMembersAndTypes (4), ClassWithMembersAndTypes (5),
// BinaryObjectString (6), BinaryArray (7), MemberPrimitiveTyped (8), MemberReference (9),
// ObjectNull (10), MessageEnd (11), BinaryLibrary (12, at top level and inline),
// ObjectNullMultiple256 (13), ObjectNullMultiple (14), ArraySinglePrimitive (15),
// ArraySingleObject (16), ArraySingleString (17). References point forwards and backwards, and
// strings are shared between records, as a .NET runtime writes repeated strings.
std::string HandMadeStream() {
  Bytes b;
  b.header(1).library(2, kLib);
  // DataState without member types: every value is a record.
  b.u8(3)
      .i32(1)
      .str("DataState")
      .i32(5)
      .str("items")
      .str("numbers")
      .str("names")
      .str("misc")
      .str("version");
  // The library id closes the class description; the five member values then follow in the order
  // of their names.
  b.i32(2);
  // Object 3 comes only later in the stream, so the reader cannot resolve references as it meets
  // them.
  b.ref(3);                                               // items: forward reference
  b.u8(15).i32(20).i32(3).u8(8).i32(7).i32(-1).i32(300);  // numbers: Int32[3]
  // One string, one reference, one null and a run of two nulls fill the five slots.
  b.u8(17).i32(21).i32(5).string(22, "alpha").ref(22).u8(10).u8(13).u8(2);  // names: string[5]
  b.u8(16).i32(23).i32(4).int32Typed(42);                                   // misc: object[4]
  // A library record may stand where a value is expected, just before the class that needs it, and
  // takes up no slot. The array's four slots are 42, Extra and the run of two nulls.
  b.library(51, "Inline, Version=0.0.0.0");                                 // ...declared inline
  // The member type is given here (0 for primitive, 8 for Int32), so the value 5 follows bare,
  // without a record type before it.
  b.u8(5).i32(24).str("Extra").i32(1).str("n").u8(0).u8(8).i32(51).i32(5);
  b.u8(14).i32(2);
  b.ref(40);  // version: forward reference
  // The list, without member types.
  b.u8(2).i32(3).str(kListClass).i32(3).str("_items").str("_size").str("_version");
  // The three values are _items, _size = 4 and _version = 9. As a system class the list names no
  // library.
  b.ref(4).int32Typed(4).int32Typed(9);
  // Its element array: SaveData[6], size 4, with a null inside and spare capacity.
  b.u8(7).i32(4).u8(0).i32(1).i32(6).u8(4).str("SaveData").i32(2);
  // Slots: record, null, record, record, then two spare ones. _size = 4 covers the first four
  // including the null, so three items come out.
  b.ref(5).u8(10).ref(6).ref(7).u8(13).u8(2);
  // The records: a full class record, then two that reuse its metadata.
  b.u8(5).i32(5).str("SaveData").i32(2).str("Key").str("Value").u8(1).u8(1).i32(2);
  // Strings are written as whole records even though the member types are known; only primitives
  // go bare.
  b.string(30, "meadow_1r").string(31, "x1");
  // Each of these records gives its own id and then 5, the object whose class description it
  // borrows.
  b.u8(1).i32(6).i32(5).ref(22).ref(31);                            // shared key and value strings
  b.u8(1).i32(7).i32(5).string(32, "\xC3\xBC\xE2\x82\xAC").u8(10);  // "ü€", null value
  // A system class with typed members, one of them a byte array.
  b.library(50, "Other");
  b.u8(4).i32(40).str("System.Version").i32(3).str("_Major").str("_Text").str("_Flags");
  // Type codes for all members come first (primitive, string, primitive array), then the extra
  // codes: Int32 for _Major and Byte for _Flags. A string needs none.
  b.u8(0).u8(1).u8(7).u8(8).u8(2);
  b.i32(3).string(41, "three").ref(42);
  // A one-dimensional array of three bytes: after the element type codes, the values 1, 2, 3
  // follow as single raw bytes.
  b.u8(7).i32(42).u8(0).i32(1).i32(3).u8(0).u8(2).u8(1).u8(2).u8(3);
  b.end();
  return b.s;
}

TEST(Nrbf, HandMadeStreamWithEveryRecordKindReadsIntoTheGraph) {
  NrbfGraph g;
  std::string error;
  ASSERT_TRUE(platform::ReadNrbf(HandMadeStream(), g, error)) << error;
  const NrbfObject* root = g.root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->className, "DataState");
  // Ids 2, 51 and 50; the one declared inline counts like the others.
  EXPECT_EQ(g.libraries.size(), 3u);

  const NrbfObject* numbers = g.Resolve(*root->Member("numbers"));
  ASSERT_NE(numbers, nullptr);
  ASSERT_EQ(numbers->values.size(), 3u);
  EXPECT_EQ(numbers->values[1].integer, -1);
  EXPECT_EQ(numbers->values[2].integer, 300);

  const NrbfObject* names = g.Resolve(*root->Member("names"));
  ASSERT_NE(names, nullptr);
  ASSERT_EQ(names->values.size(), 5u);
  EXPECT_EQ(g.Resolve(names->values[1])->text, "alpha") << "a repeated string is a reference";
  // A single null and a run of nulls must end up as the same kind of value, one per slot.
  for (size_t i = 2; i < 5; ++i) EXPECT_EQ(names->values[i].kind, NrbfValue::Kind::Null) << i;

  const NrbfObject* misc = g.Resolve(*root->Member("misc"));
  ASSERT_NE(misc, nullptr);
  ASSERT_EQ(misc->values.size(), 4u);
  EXPECT_EQ(misc->values[0].integer, 42);
  const NrbfObject* extra = g.Resolve(misc->values[1]);
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->className, "Extra");
  EXPECT_EQ(extra->Member("n")->integer, 5);
  EXPECT_EQ(misc->values[3].kind, NrbfValue::Kind::Null);

  const NrbfObject* version = g.Resolve(*root->Member("version"));
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version->Member("_Major")->integer, 3);
  EXPECT_EQ(g.Resolve(*version->Member("_Text"))->text, "three");
  const NrbfObject* flags = g.Resolve(*version->Member("_Flags"));
  ASSERT_NE(flags, nullptr);
  ASSERT_EQ(flags->values.size(), 3u);
  EXPECT_EQ(flags->values[2].integer, 3);

  std::vector<NrbfProfile::Item> items;
  ASSERT_TRUE(NrbfProfile::Read(HandMadeStream(), items, error)) << error;
  // The third record has a null value, which reads as an empty string.
  const std::vector<NrbfProfile::Item> expected = {
      {"meadow_1r", "x1"}, {"alpha", "x1"}, {"\xC3\xBC\xE2\x82\xAC", ""}};
  EXPECT_EQ(items, expected) << "null elements and the spare capacity past _size are skipped";
}

// Covers empty values (every fifth) up to four letters; item 6 is "meadow_7f" with "g". Keys
// repeat after 18 items, so the larger sizes also show that duplicate keys survive.
std::vector<NrbfProfile::Item> SampleItems(int n) {
  std::vector<NrbfProfile::Item> items;
  for (int i = 0; i < n; ++i)
    items.emplace_back("meadow_" + std::to_string(i % 9 + 1) + (i % 2 ? "r" : "f"),
                       std::string(static_cast<size_t>(i % 5), static_cast<char>('a' + i % 26)));
  return items;
}

TEST(Nrbf, ProfileRoundTripKeepsOrderAndContentForEveryListSize) {
  // Sizes around the list's capacity steps (4, 8, ...), the null runs' encodings (1, <256,
  // >=256 spare slots) and long strings with multi-byte length prefixes.
  for (int n : {0, 1, 3, 4, 5, 8, 9, 300, 600}) {
    auto items = SampleItems(n);
    // 70000 is above 16383, the most that two length bytes can hold, so this string needs a
    // three-byte prefix.
    if (n == 9) items[3].second = std::string(70000, 'q');
    std::vector<NrbfProfile::Item> back;
    std::string error;
    ASSERT_TRUE(NrbfProfile::Read(NrbfProfile::Write(items), back, error)) << n << ": " << error;
    EXPECT_EQ(back, items) << n;
  }
}

TEST(Nrbf, EveryTruncationFailsCleanly) {
  const std::string full = NrbfProfile::Write(SampleItems(5));
  for (size_t len = 0; len < full.size(); ++len) {
    std::vector<NrbfProfile::Item> items;
    std::string error;
    // Even the prefix that lacks only the last byte must fail, or a file cut at a record boundary
    // could pass as complete. A failed read must also leave no partial items behind.
    EXPECT_FALSE(NrbfProfile::Read(full.substr(0, len), items, error)) << len;
    EXPECT_FALSE(error.empty()) << len;
    EXPECT_TRUE(items.empty()) << len;
  }
}

TEST(Nrbf, CorruptedBytesNeverCrashTheReader) {
  const std::string full = NrbfProfile::Write(SampleItems(6));
  std::mt19937 rng(1234);
  // Some damage still gives a valid stream, such as a changed letter in a value, so both outcomes
  // are allowed; a refusal must come with a message and no items.
  auto check = [](const std::string& bytes) {
    std::vector<NrbfProfile::Item> items;
    std::string error;
    if (NrbfProfile::Read(bytes, items, error)) {
      // Six items sit in a list with capacity 8, so a damaged _size can expose two spare slots at
      // most.
      EXPECT_LE(items.size(), 8u);
    } else {
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(items.empty());
    }
  };
  // Every byte in turn takes four edge values: zero, the largest one-byte length (7F), a bare
  // continuation bit (80) and all bits set (FF).
  for (size_t i = 0; i < full.size(); ++i)
    for (int v : {0x00, 0x7F, 0x80, 0xFF}) {
      std::string bad = full;
      bad[i] = static_cast<char>(v);
      check(bad);
    }
  for (int round = 0; round < 3000; ++round) {
    std::string bad = full;
    const int flips = 1 + static_cast<int>(rng() % 4);
    // A write may hit the same place twice or leave a byte unchanged. The fixed seed makes a
    // failing round repeatable.
    for (int f = 0; f < flips; ++f) bad[rng() % bad.size()] = static_cast<char>(rng() & 0xFF);
    check(bad);
  }
}

struct Hostile {
  const char* name;
  std::string bytes;
  const char* message;  // part of the error text
};

std::vector<Hostile> HostileStreams() {
  // Stops after the library id, so the caller must append the value of "items".
  auto dataState = [](Bytes& b) {  // ClassWithMembers DataState with one member "items"
    b.u8(3).i32(1).str("DataState").i32(1).str("items").i32(2);
  };
  std::vector<Hostile> out;
  out.push_back({"empty", "", "ends early"});
  out.push_back({"no header", Bytes().end().s, "serialization header"});
  out.push_back({"version 2.0", Bytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end().s, "version"});
  {
    Bytes b;
    // These five bytes decode to 2^32 - 1, a length with no text behind it.
    b.header().u8(12).i32(2).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x0F);
    out.push_back({"string of 4 GB", b.s, "string length"});
  }
  {
    Bytes b;
    // A few bytes that claim 4 GiB of data. The expected message shows that the count itself is
    // refused, before the reader runs out of input.
    b.header().u8(15).i32(1).i32(1 << 30).u8(8).end();
    out.push_back({"array of 2^30 ints", b.s, "too many"});
  }
  {
    Bytes b;
    b.header().library(2, kLib).u8(3).i32(1).str("DataState").i32(-5).end();
    out.push_back({"negative member count", b.s, "negative"});
  }
  {
    Bytes b;
    b.header().library(2, kLib);
    // Each object's only member is the next object, so every pass adds one level. The depth limit
    // must trip before the input ends, or the message would differ.
    for (int i = 0; i < 200; ++i) b.u8(3).i32(1 + i).str("Nest").i32(1).str("inner").i32(2);
    out.push_back({"objects nested 200 deep", b.s, "nested too deeply"});
  }
  {
    Bytes b;
    b.header().string(1, "a").string(1, "b").end();
    out.push_back({"duplicate id", b.s, "twice"});
  }
  out.push_back({"unknown record", Bytes().header().u8(0x30).end().s, "unknown record type"});
  // Type 21 belongs to the format but is not accepted here, so its message differs from the one
  // for an unknown type.
  out.push_back({"remoting call", Bytes().header().u8(21).end().s, "remoting"});
  {
    Bytes b;
    // Borrows the class description of object 77, which never appears.
    b.header().u8(1).i32(1).i32(77).end();
    out.push_back({"unknown class metadata", b.s, "metadata"});
  }
  {
    Bytes b;
    // Five nulls for an array of two slots.
    b.header().u8(16).i32(1).i32(2).u8(13).u8(5).end();
    out.push_back({"null run past the array end", b.s, "past the end"});
  }
  {
    Bytes b;
    b.header(9).string(1, "a").end();
    out.push_back({"missing root", b.s, "root object 9"});
  }
  {
    Bytes b;
    b.header();
    dataState(b);
    // The class names library 2 but no library record comes before it. Object 3 is absent as well,
    // yet the library must be what gets reported.
    b.ref(3).end();
    out.push_back({"undeclared library", b.s, "not declared"});
  }
  return out;
}

TEST(Nrbf, HostileStreamsFailWithAMessage) {
  for (const Hostile& h : HostileStreams()) {
    NrbfGraph g;
    std::string error;
    EXPECT_FALSE(platform::ReadNrbf(h.bytes, g, error)) << h.name;
    // Matching part of the message proves that each stream fails for its own reason and not for
    // some accident in how it was built.
    EXPECT_NE(error.find(h.message), std::string::npos) << h.name << ": " << error;
  }
}

TEST(Nrbf, WellFormedStreamsThatAreNoProfileAreRefused) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Wraps a root object in a header, library 2 and an end record, so each case spells out only
  // what makes it no profile.
  auto withRoot = [](const std::function<void(Bytes&)>& body) {
    Bytes b;
    b.header().library(2, kLib);
    body(b);
    return b.end().s;
  };
  const std::vector<Case> cases = {
      {"root is a string", Bytes().header().string(1, "DataState").end().s},
      {"root of another class",
       withRoot([](Bytes& b) { b.u8(3).i32(1).str("Other").i32(1).str("items").i32(2).u8(10); })},
      {"no items member", withRoot([](Bytes& b) {
         b.u8(3).i32(1).str("DataState").i32(1).str("list").i32(2).u8(10);
       })},
      {"items is a number", withRoot([](Bytes& b) {
         b.u8(3).i32(1).str("DataState").i32(1).str("items").i32(2).int32Typed(3);
       })},
      {"an element is no SaveData", withRoot([](Bytes& b) {
         b.u8(3)
             .i32(1)
             .str("DataState")
             .i32(1)
             .str("items")
             .i32(2)
             .u8(16)
             .i32(3)
             .i32(1)
             .string(4, "x");
       })},
      {"a Key that is a number", withRoot([](Bytes& b) {
         b.u8(3).i32(1).str("DataState").i32(1).str("items").i32(2).u8(16).i32(3).i32(1);
         // Key holds an Int32 record where a string belongs. The null Value is no fault in itself,
         // as the hand-made stream shows.
         b.u8(3).i32(5).str("SaveData").i32(2).str("Key").str("Value").i32(2).int32Typed(1).u8(10);
       })},
      {"_size beyond the array", withRoot([](Bytes& b) {
         b.u8(3).i32(1).str("DataState").i32(1).str("items").i32(2).ref(3);
         b.u8(2).i32(3).str(kListClass).i32(2).str("_items").str("_size");
         // The array has one slot while _size says 2. That slot is null and would simply be
         // skipped, which leaves the size as the reason to refuse.
         b.u8(16).i32(4).i32(1).u8(10).int32Typed(2);
       })},
  };
  for (const Case& c : cases) {
    NrbfGraph g;
    std::string error;
    // The general reader must accept the stream first; otherwise the refusal below could come from
    // a malformed case instead of the profile checks.
    ASSERT_TRUE(platform::ReadNrbf(c.bytes, g, error)) << c.name << " is a valid stream: " << error;
    std::vector<NrbfProfile::Item> items;
    EXPECT_FALSE(NrbfProfile::Read(c.bytes, items, error)) << c.name;
    EXPECT_TRUE(items.empty()) << c.name;
  }
}

}  // namespace
