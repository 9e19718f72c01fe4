/*
 * Appends binary object records to one growing byte string, each as a kind byte followed by its
 * fields. Nothing here tracks ids, counts or order: the caller writes the header first, a library
 * before the classes that name it, the member or element values right after their class or array
 * record, and the end record last.
 */
#include "platform/formats/NrbfWriter.h"

namespace platform {

// Low byte first, whatever the machine: 258 becomes 02 01 00 00. The unsigned copy makes -1 come
// out as four FF bytes.
void NrbfWriter::Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) U8(static_cast<uint8_t>(u >> (8 * i)));
}

void NrbfWriter::Lps(std::string_view s) {
  // 7 bits of the byte count per byte, low bits first, high bit set while more follow.
  auto n = static_cast<uint32_t>(s.size());
  // A length of 300 gives AC and then 02: the cast keeps the low eight bits of 300 | 0x80, and 300
  // >> 7 leaves 2.
  while (n >= 0x80) {
    U8(static_cast<uint8_t>(n | 0x80));
    n >>= 7;
  }
  U8(static_cast<uint8_t>(n));
  out_.append(s);
}

void NrbfWriter::Header(int32_t rootId) {
  U8(0);
  Int32(rootId);
  Int32(-1);  // header id: no header objects
  Int32(1);   // major version
  Int32(0);   // minor version
}

void NrbfWriter::Library(int32_t libraryId, std::string_view name) {
  U8(12);
  Int32(libraryId);
  Lps(name);
}

void NrbfWriter::ClassInfo(int32_t objectId, std::string_view className,
                           const std::vector<Member>& members) {
  Int32(objectId);
  Lps(className);
  Int32(static_cast<int32_t>(members.size()));
  for (const Member& m : members) Lps(m.name);
}

// All type bytes come first, then the extra information in the same member order; a reader relies
// on this split.
void NrbfWriter::MemberTypeInfo(const std::vector<Member>& members) {
  for (const Member& m : members) U8(static_cast<uint8_t>(m.type));
  for (const Member& m : members) {
    switch (m.type) {
      case MemberType::Primitive:
      case MemberType::PrimitiveArray:
        U8(m.primitiveType);
        break;
      case MemberType::SystemClass:
        Lps(m.typeName);
        break;
      case MemberType::Class:
        Lps(m.typeName);
        Int32(m.libraryId);
        break;
      default:
        break;
    }
  }
}

void NrbfWriter::ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                          const std::vector<Member>& members, int32_t libraryId) {
  U8(5);
  ClassInfo(objectId, className, members);
  MemberTypeInfo(members);
  // The library id stands after the type information, not beside the class name.
  Int32(libraryId);
}

void NrbfWriter::SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                                const std::vector<Member>& members) {
  U8(4);
  ClassInfo(objectId, className, members);
  MemberTypeInfo(members);
}

// `metadataId` is the object id of an earlier full class record, whose member list also governs
// the values that follow here.
void NrbfWriter::ClassWithId(int32_t objectId, int32_t metadataId) {
  U8(1);
  Int32(objectId);
  Int32(metadataId);
}

void NrbfWriter::ObjectString(int32_t objectId, std::string_view utf8) {
  U8(6);
  Int32(objectId);
  Lps(utf8);
}

// Writes just the array's head. The caller must follow it with elements adding up to `length`,
// where a run of nulls counts as many times as it is long.
void NrbfWriter::SingleClassArray(int32_t objectId, int32_t length, std::string_view elementClass,
                                  int32_t libraryId) {
  U8(7);
  Int32(objectId);
  U8(0);  // BinaryArrayTypeEnum Single
  Int32(1);
  Int32(length);
  U8(static_cast<uint8_t>(MemberType::Class));
  Lps(elementClass);
  Int32(libraryId);
}

void NrbfWriter::MemberReference(int32_t id) {
  U8(9);
  Int32(id);
}

// Picks the shortest form: 1 takes a single byte, 3 becomes 0D 03, and 256 or more needs a
// four-byte count. Zero writes nothing, since NrbfReader refuses an empty run.
void NrbfWriter::Nulls(int32_t count) {
  if (count <= 0) return;
  if (count == 1) {
    U8(10);
  } else if (count < 256) {
    U8(13);
    U8(static_cast<uint8_t>(count));
  } else {
    U8(14);
    Int32(count);
  }
}

void NrbfWriter::MessageEnd() { U8(11); }

}  // namespace platform
