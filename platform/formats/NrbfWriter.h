#pragma once
// Low-level writer of the .NET binary object format (MS-NRBF): one call per record, in the byte
// layout a .NET runtime's BinaryFormatter uses. The caller is responsible for the order of the
// records and for the ids (see NrbfProfile for a whole object graph). Little-endian throughout.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class NrbfWriter {
 public:
  /// Member kinds (BinaryTypeEnum) and the extra type information some of them carry.
  enum class MemberType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7
  };
  static constexpr uint8_t kPrimitiveInt32 = 8;

  struct Member {
    std::string name;
    MemberType type = MemberType::String;
    /// Primitive / PrimitiveArray: the PrimitiveTypeEnum.
    uint8_t primitiveType = 0;
    /// SystemClass / Class: the type name.
    std::string typeName;
    /// Class: the library id of that type.
    int32_t libraryId = 0;
  };

  /// SerializationHeaderRecord, version 1.0, no header objects.
  void Header(int32_t rootId);
  void Library(int32_t libraryId, std::string_view name);
  /// ClassWithMembersAndTypes (a class of a declared library).
  void ClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                const std::vector<Member>& members, int32_t libraryId);
  /// SystemClassWithMembersAndTypes (a class of the runtime's own library).
  void SystemClassWithMembersAndTypes(int32_t objectId, std::string_view className,
                                      const std::vector<Member>& members);
  /// ClassWithId: another instance of the class declared by record `metadataId`.
  void ClassWithId(int32_t objectId, int32_t metadataId);
  void ObjectString(int32_t objectId, std::string_view utf8);
  /// BinaryArray of one dimension whose elements are instances of a declared library's class.
  void SingleClassArray(int32_t objectId, int32_t length, std::string_view elementClass,
                        int32_t libraryId);
  void MemberReference(int32_t id);
  /// `count` null elements: ObjectNull, ObjectNullMultiple256 or ObjectNullMultiple.
  void Nulls(int32_t count);
  /// A raw Int32 member value (members declared Primitive Int32).
  void Int32(int32_t v);
  void MessageEnd();

  const std::string& bytes() const { return out_; }
  std::string Take() { return std::move(out_); }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  void U8(uint8_t v) { out_.push_back(static_cast<char>(v)); }
  void Lps(std::string_view s);
  void ClassInfo(int32_t objectId, std::string_view className, const std::vector<Member>& members);
  void MemberTypeInfo(const std::vector<Member>& members);
  std::string out_;
};

}  // namespace platform
