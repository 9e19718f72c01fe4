#pragma once
// Reader of the .NET binary object format (MS-NRBF, what a .NET runtime's BinaryFormatter
// writes). It turns a stream into a flat graph of objects keyed by their stream id; members
// that refer to other objects hold the referenced id, so forward references, shared strings
// (MemberReference to an earlier BinaryObjectString) and cycles need no special care.
//
// Accepted records: SerializationHeader, BinaryLibrary, ClassWithId, SystemClassWithMembers,
// ClassWithMembers, SystemClassWithMembersAndTypes, ClassWithMembersAndTypes,
// BinaryObjectString, BinaryArray (all six array kinds), ArraySinglePrimitive,
// ArraySingleObject, ArraySingleString, MemberPrimitiveTyped, MemberReference, ObjectNull,
// ObjectNullMultiple, ObjectNullMultiple256 and MessageEnd. Remoting records (method calls and
// returns) are refused.
//
// Any input is safe to pass: a truncated, corrupted or hostile stream yields false and a
// message, never a crash. Sizes, nesting depth and element counts are bounded.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A member or array element: nothing, a primitive, or the id of an object of the graph.
struct NrbfValue {
  enum class Kind : uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  /// PrimitiveTypeEnum of the stream (8 = Int32, 1 = Boolean, ...) for primitives.
  uint8_t primitiveType = 0;
  /// Integral primitives (Boolean, Byte, Int*, UInt* up to 2^63, TimeSpan and DateTime ticks).
  int64_t integer = 0;
  /// Single and Double.
  double real = 0.0;
  /// Char (UTF-8) and Decimal (its text form).
  std::string text;
  /// Reference: the id of the object meant.
  int32_t id = 0;
};

/// A class instance, an array or a string, as found in the stream.
struct NrbfObject {
  enum class Kind : uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  int32_t id = 0;
  /// Class: full type name ("System.Collections.Generic.List`1[[...]]" or "DataState").
  std::string className;
  /// Class: the BinaryLibrary id of its assembly; 0 for the runtime's own library.
  int32_t libraryId = 0;
  /// Class: member names; `values` holds one value per name, in the same order.
  std::vector<std::string> memberNames;
  /// Class members or array elements.
  std::vector<NrbfValue> values;
  /// String: its text (UTF-8).
  std::string text;

  /// The member of that name, or nullptr.
  const NrbfValue* Member(std::string_view name) const;
};

struct NrbfGraph {
  int32_t rootId = 0;
  std::map<int32_t, NrbfObject> objects;
  /// BinaryLibrary id -> library (assembly) name.
  std::map<int32_t, std::string> libraries;

  const NrbfObject* Find(int32_t id) const;
  /// The object a reference value names; nullptr for null, primitives and dangling ids.
  const NrbfObject* Resolve(const NrbfValue& v) const;
  const NrbfObject* root() const { return Find(rootId); }
};

/// Parses a whole stream (header to MessageEnd). False, with a message in `error`, for anything
/// that is not a well-formed stream; `graph` is then unspecified.
[[nodiscard]] bool ReadNrbf(std::string_view bytes, NrbfGraph& graph, std::string& error);

}  // namespace platform
