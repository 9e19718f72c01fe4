/*
 * Decodes a .NET binary object stream into a flat graph of objects keyed by id. A recursive parser
 * reads the header, then one record after another until the end record; class and array records
 * pull their values through further records, and nested objects land in the graph while the
 * enclosing value keeps just their id. The parse position, the class layouts seen so far and the
 * running element total are shared by the whole parse. Reading stops at the first failure, whose
 * message carries the byte position. Lookups on the finished graph turn ids back into objects.
 */
#include "platform/formats/NrbfReader.h"

#include <cstring>
#include <utility>

namespace platform {

// The scan runs in stream order, so the first of two equal names wins. The pointer leads into
// `values` and dangles once that vector is changed or destroyed.
const NrbfValue* NrbfObject::Member(std::string_view name) const {
  for (size_t i = 0; i < memberNames.size() && i < values.size(); ++i)
    if (memberNames[i] == name) return &values[i];
  return nullptr;
}

// The pointer leads into a std::map node, so adding further objects leaves it valid; erasing the
// entry or assigning a new graph does not.
const NrbfObject* NrbfGraph::Find(int32_t id) const {
  auto it = objects.find(id);
  return it == objects.end() ? nullptr : &it->second;
}

// Kind is tested first because `id` stays 0 for nulls and primitives and would otherwise be looked
// up as a real id.
const NrbfObject* NrbfGraph::Resolve(const NrbfValue& v) const {
  return v.kind == NrbfValue::Kind::Reference ? Find(v.id) : nullptr;
}

namespace {

// Record kinds of the stream (RecordTypeEnum).
enum Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembers = 2,
  kClassWithMembers = 3,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kBinaryObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kBinaryLibrary = 12,
  // The two run records differ in the width of their count: one byte here, a four-byte Int32 in
  // the next.
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Member kinds (BinaryTypeEnum).
enum BinaryType : uint8_t {
  // Values of this kind stand in the stream as bare bytes, with no record byte in front; members
  // of the other kinds are read as records.
  kPrimitive = 0,
  kString = 1,
  kObject = 2,
  kSystemClass = 3,
  kClass = 4,
  kObjectArray = 5,
  kStringArray = 6,
  kPrimitiveArray = 7,
};

// Bounds that no honest profile comes near; they keep a hostile stream from asking for
// gigabytes or a deep recursion.
constexpr int kMaxDepth = 64;
// The limit of 1,048,576 counts the elements of all arrays in a stream together, so many small
// arrays reach it just as one large array does.
constexpr int64_t kMaxTotalElements = int64_t{1} << 20;
constexpr int32_t kMaxMembers = 4096;

// Layout of a class, kept under the object id of the record that declared it. Later ClassWithId
// records carry just that id and depend on this copy to know which values follow.
struct ClassMeta {
  std::string name;
  int32_t libraryId = 0;
  std::vector<std::string> memberNames;
  // False for the record kinds that carry names without types; each member value is then read as a
  // full record.
  bool hasTypes = false;
  // Runs parallel to `memberNames`, as does `primitiveTypes`; both are filled when `hasTypes` is
  // set.
  std::vector<uint8_t> binaryTypes;
  std::vector<uint8_t> primitiveTypes;  // for kPrimitive members
};

// Recursive descent over one stream, meant for a single Run. Methods return false on failure and
// callers pass that straight up, so nothing is read after an error.
class Parser {
 public:
  Parser(std::string_view bytes, NrbfGraph& graph) : in_(bytes), graph_(graph) {}

  bool Run() {
    uint8_t kind = 0;
    if (!U8(kind)) return false;
    if (kind != kHeader) return Fail("the stream does not begin with a serialization header");
    int32_t root = 0, header = 0, major = 0, minor = 0;
    if (!I32(root) || !I32(header) || !I32(major) || !I32(minor)) return false;
    if (major != 1 || minor != 0)
      return Fail("unsupported format version " + std::to_string(major) + "." +
                  std::to_string(minor));
    // Only the id is noted here, since the object itself comes later in the stream.
    graph_.rootId = root;
    for (;;) {
      if (!U8(kind)) return false;
      if (kind == kMessageEnd) break;
      NrbfValue ignored;
      int nulls = 0;
      if (!RecordBody(kind, ignored, nulls, 0)) return false;
      if (ignored.kind == NrbfValue::Kind::Primitive || nulls > 0)
        return Fail("a value record stands outside any object");
    }
    // This waits until the end because an object enters the graph after its members have been
    // read, so the root may be added after the objects nested in it.
    if (!graph_.Find(graph_.rootId))
      return Fail("the root object " + std::to_string(graph_.rootId) + " is missing");
    return true;
  }

  std::string error;

 private:
  // Keeps the first message, which is the closest to the cause. The position is how far reading
  // had got, so it often lies just past the refused value.
  bool Fail(std::string message) {
    if (error.empty()) error = std::move(message) + " (at byte " + std::to_string(pos_) + ")";
    return false;
  }
  bool Need(size_t n) {
    // Comparing with the remainder avoids an overflow in `pos_ + n`. The subtraction cannot wrap,
    // because `pos_` moves forward only after a successful check and so stays within the input.
    if (in_.size() - pos_ < n) return Fail("the stream ends early");
    return true;
  }
  bool U8(uint8_t& v) {
    if (!Need(1)) return false;
    v = static_cast<uint8_t>(in_[pos_++]);
    return true;
  }
  // Copies the bytes straight into `v`, so T must be a plain number type of exactly the width
  // stored in the stream. memcpy also copes with unaligned positions.
  template <class T>
  bool Raw(T& v) {
    if (!Need(sizeof(T))) return false;
    // The format is little-endian, as is every machine the game runs on.
    std::memcpy(&v, in_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return true;
  }
  bool I32(int32_t& v) { return Raw(v); }
  // Reads an Int32 that serves as a size. Refusing negatives here lets callers cast the result to
  // size_t without getting a huge number.
  bool Count(int32_t& v, const char* what) {
    if (!I32(v)) return false;
    if (v < 0) return Fail(std::string("negative ") + what);
    return true;
  }
  // LengthPrefixedString: a 7-bit encoded byte count (at most 5 bytes), then UTF-8.
  bool Lps(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b = 0;
      if (!U8(b)) return false;
      // The fifth byte may supply just three more bits, which caps the length at 2^31 - 1. The
      // mask also covers the continuation bit, so the loop cannot reach a sixth byte.
      if (shift == 28 && (b & 0xF8) != 0) return Fail("string length out of range");
      // Low groups come first: the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (!Need(length)) return false;
    out.assign(in_.data() + pos_, length);
    pos_ += length;
    return true;
  }

  // Reads one bare value and puts it in the field of `v` that suits its type: `integer`, `real` or
  // `text`. `primitiveType` tells the user of the graph which one to look at.
  bool Primitive(uint8_t type, NrbfValue& v) {
    v.kind = NrbfValue::Kind::Primitive;
    v.primitiveType = type;
    switch (type) {
      case 1:    // Boolean
      case 2: {  // Byte
        uint8_t b = 0;
        if (!U8(b)) return false;
        v.integer = b;
        return true;
      }
      case 10: {  // SByte
        int8_t b = 0;
        if (!Raw(b)) return false;
        v.integer = b;
        return true;
      }
      case 3: {  // Char: one UTF-8 encoded character
        uint8_t lead = 0;
        if (!U8(lead)) return false;
        // The lead byte tells how many bytes follow: 0x41 has none, 0xC3 one, 0xE2 two and 0xF0
        // three.
        const size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
        if (!Need(extra)) return false;
        v.text.assign(1, static_cast<char>(lead));
        v.text.append(in_.data() + pos_, extra);
        pos_ += extra;
        return true;
      }
      case 5:   // Decimal, as text
      case 18:  // String
        return Lps(v.text);
      case 6:
        return Raw(v.real);
      case 11: {
        float f = 0;
        if (!Raw(f)) return false;
        v.real = f;
        return true;
      }
      case 7: {
        int16_t x = 0;
        if (!Raw(x)) return false;
        v.integer = x;
        return true;
      }
      case 14: {
        uint16_t x = 0;
        if (!Raw(x)) return false;
        v.integer = x;
        return true;
      }
      case 8: {
        int32_t x = 0;
        if (!Raw(x)) return false;
        v.integer = x;
        return true;
      }
      case 15: {
        uint32_t x = 0;
        if (!Raw(x)) return false;
        v.integer = x;
        return true;
      }
      case 9:   // Int64
      case 12:  // TimeSpan ticks
      case 13:  // DateTime ticks and kind
      case 16:  // UInt64 (kept as its bit pattern)
        return Raw(v.integer);
      default:
        return Fail("unknown primitive type " + std::to_string(type));
    }
  }
  // Smallest number of bytes a value of this type takes in the stream. Elements uses it to weigh
  // an array length against the remaining input before allocating; an unknown type gets 1 here and
  // is refused by Primitive when the first element is read.
  static size_t PrimitiveSize(uint8_t type) {
    switch (type) {
      case 1:
      case 2:
      case 10:
        return 1;
      case 7:
      case 14:
        return 2;
      case 8:
      case 11:
      case 15:
        return 4;
      case 6:
      case 9:
      case 12:
      case 13:
      case 16:
        return 8;
      default:
        return 1;  // variable-size kinds need at least one byte
    }
  }

  bool AddObject(NrbfObject obj) {
    // The id is copied out first because `obj` is moved from in the next statement, while the
    // message still needs the id.
    const int32_t id = obj.id;
    if (!graph_.objects.emplace(id, std::move(obj)).second)
      return Fail("object id " + std::to_string(id) + " appears twice");
    return true;
  }
  // Called before the vector is resized, so an excessive length is refused without allocating for
  // it.
  bool ReserveElements(int64_t n) {
    totalElements_ += n;
    if (totalElements_ > kMaxTotalElements) return Fail("too many array elements");
    return true;
  }

  bool ClassInfo(ClassMeta& meta, int32_t& id) {
    int32_t count = 0;
    if (!I32(id) || !Lps(meta.name) || !Count(count, "member count")) return false;
    // Each name takes at least its one length byte, so a count above the remaining bytes cannot be
    // genuine. Checking it first keeps the resize below in proportion to the input.
    if (count > kMaxMembers || static_cast<size_t>(count) > in_.size() - pos_)
      return Fail("member count out of range");
    meta.memberNames.resize(static_cast<size_t>(count));
    for (auto& n : meta.memberNames)
      if (!Lps(n)) return false;
    return true;
  }
  // The stream holds the type bytes of all members first and then the extra information in the
  // same order, hence two loops. `primitiveTypes` stays 0 for members that have none.
  bool MemberTypes(ClassMeta& meta) {
    const size_t n = meta.memberNames.size();
    meta.hasTypes = true;
    meta.binaryTypes.resize(n);
    meta.primitiveTypes.assign(n, 0);
    for (auto& t : meta.binaryTypes)
      if (!U8(t)) return false;
    for (size_t i = 0; i < n; ++i)
      if (!AdditionalTypeInfo(meta.binaryTypes[i], meta.primitiveTypes[i], "member")) return false;
    return true;
  }

  // The extra information that follows a member's or an array element's binary type: the
  // primitive type for primitives, a class name (and library id) for classes, nothing otherwise.
  bool AdditionalTypeInfo(uint8_t type, uint8_t& primitiveType, const char* what) {
    switch (type) {
      case kPrimitive:
      case kPrimitiveArray:
        return U8(primitiveType);
      case kSystemClass: {
        // The class name is read to move past it and then dropped; the value's own record says
        // what the object is.
        std::string name;
        return Lps(name);
      }
      case kClass: {
        std::string name;
        int32_t library = 0;
        return Lps(name) && I32(library);
      }
      case kString:
      case kObject:
      case kObjectArray:
      case kStringArray:
        return true;
      default:
        return Fail(std::string("unknown ") + what + " type " + std::to_string(type));
    }
  }

  // Reads the member values of a class instance described by `meta`.
  bool ClassValues(const ClassMeta& meta, int32_t id, int depth) {
    NrbfObject obj;
    obj.kind = NrbfObject::Kind::Class;
    obj.id = id;
    obj.className = meta.name;
    obj.libraryId = meta.libraryId;
    obj.memberNames = meta.memberNames;
    obj.values.resize(meta.memberNames.size());
    for (size_t i = 0; i < obj.values.size(); ++i) {
      // A typed primitive has no record byte: an Int32 member takes exactly four bytes. Reading it
      // as a record would take its first byte for a record kind and lose the position.
      if (meta.hasTypes && meta.binaryTypes[i] == kPrimitive) {
        if (!Primitive(meta.primitiveTypes[i], obj.values[i])) return false;
        continue;
      }
      int nulls = 0;
      if (!ValueRecord(obj.values[i], nulls, depth + 1)) return false;
      // A member slot holds one value, so a run, even of length one, has no meaning here; a single
      // null comes as ObjectNull and leaves `nulls` at 0.
      if (nulls != 0) return Fail("a run of nulls stands in a class member");
    }
    return AddObject(std::move(obj));
  }

  // Array elements: raw primitives for a primitive element type, else one record per element
  // (or per run of nulls).
  bool Elements(NrbfObject& arr, int64_t length, bool primitive, uint8_t primitiveType, int depth) {
    if (!ReserveElements(length)) return false;
    // 1000 Int32 elements need 4000 bytes, for example. Arrays of records have no such test,
    // because a five-byte null run can stand for a great many elements; the total limit bounds
    // those.
    if (primitive &&
        static_cast<uint64_t>(length) * PrimitiveSize(primitiveType) > in_.size() - pos_)
      return Fail("the array is longer than the stream");
    arr.values.resize(static_cast<size_t>(length));
    for (int64_t i = 0; i < length;) {
      NrbfValue& v = arr.values[static_cast<size_t>(i)];
      if (primitive) {
        if (!Primitive(primitiveType, v)) return false;
        ++i;
        continue;
      }
      int nulls = 0;
      if (!ValueRecord(v, nulls, depth + 1)) return false;
      // Zero means the record filled one slot, be it a reference, a primitive or a single null.
      // With length 4, a reference followed by a run of 3 moves `i` from 0 to 1 to 4.
      if (nulls == 0) {
        ++i;
      } else {
        if (nulls > length - i) return Fail("a run of nulls runs past the end of its array");
        i += nulls;  // the values were made Null by resize
      }
    }
    return true;
  }

  // One record where a value is expected. Objects are stored in the graph and `v` becomes a
  // reference to them; `nulls` > 0 for ObjectNull runs (arrays only).
  bool ValueRecord(NrbfValue& v, int& nulls, int depth) {
    uint8_t kind = 0;
    if (!U8(kind)) return false;
    // A library may be declared right before the object that first uses it.
    while (kind == kBinaryLibrary) {
      // A loop rather than recursion, so several declarations in a row do not use up nesting
      // depth.
      if (!Library()) return false;
      if (!U8(kind)) return false;
    }
    if (kind == kMessageEnd || kind == kHeader) return Fail("a value is missing");
    return RecordBody(kind, v, nulls, depth);
  }

  bool Library() {
    int32_t id = 0;
    std::string name;
    if (!I32(id) || !Lps(name)) return false;
    if (!graph_.libraries.emplace(id, std::move(name)).second)
      return Fail("library id " + std::to_string(id) + " appears twice");
    return true;
  }

  // Decodes the record whose kind byte has already been read. Run calls it for top-level records
  // and ValueRecord for nested ones; `depth` grows by one per level of members or elements.
  bool RecordBody(uint8_t kind, NrbfValue& v, int& nulls, int depth) {
    if (depth > kMaxDepth) return Fail("objects nested too deeply");
    // Both results start out as a plain null, which is why ObjectNull below has nothing left to
    // do.
    v = NrbfValue{};
    nulls = 0;
    switch (kind) {
      case kBinaryLibrary:
        return Library();
      case kClassWithId: {
        int32_t id = 0, metadataId = 0;
        if (!I32(id) || !I32(metadataId)) return false;
        auto it = metas_.find(metadataId);
        if (it == metas_.end())
          return Fail("class metadata " + std::to_string(metadataId) + " is not known");
        const ClassMeta& meta = it->second;  // map nodes stay put while more are added
        v = Ref(id);
        return ClassValues(meta, id, depth);
      }
      case kSystemClassWithMembers:
      case kClassWithMembers:
      case kSystemClassWithMembersAndTypes:
      case kClassWithMembersAndTypes: {
        ClassMeta meta;
        int32_t id = 0;
        if (!ClassInfo(meta, id)) return false;
        if ((kind == kSystemClassWithMembersAndTypes || kind == kClassWithMembersAndTypes) &&
            !MemberTypes(meta))
          return false;
        if (kind == kClassWithMembers || kind == kClassWithMembersAndTypes) {
          if (!I32(meta.libraryId)) return false;
          // Unlike object references, a library cannot be named ahead of its declaration: its
          // record must have been read by now.
          if (!graph_.libraries.count(meta.libraryId))
            return Fail("library " + std::to_string(meta.libraryId) + " is not declared");
        }
        // Registered before the values are read, because a member may itself be a ClassWithId
        // instance of this same class. The map gets a copy, so the local `meta` stays usable
        // below.
        if (!metas_.emplace(id, meta).second)
          return Fail("object id " + std::to_string(id) + " appears twice");
        v = Ref(id);
        return ClassValues(meta, id, depth);
      }
      case kBinaryObjectString: {
        NrbfObject obj;
        obj.kind = NrbfObject::Kind::String;
        if (!I32(obj.id) || !Lps(obj.text)) return false;
        v = Ref(obj.id);
        return AddObject(std::move(obj));
      }
      case kBinaryArray:
        return BinaryArray(v, depth);
      case kArraySinglePrimitive:
      case kArraySingleObject:
      case kArraySingleString: {
        NrbfObject arr;
        arr.kind = NrbfObject::Kind::Array;
        int32_t length = 0;
        if (!I32(arr.id) || !Count(length, "array length")) return false;
        uint8_t primitiveType = 0;
        if (kind == kArraySinglePrimitive && !U8(primitiveType)) return false;
        if (!Elements(arr, length, kind == kArraySinglePrimitive, primitiveType, depth))
          return false;
        v = Ref(arr.id);
        return AddObject(std::move(arr));
      }
      case kMemberPrimitiveTyped: {
        uint8_t type = 0;
        return U8(type) && Primitive(type, v);
      }
      case kMemberReference: {
        int32_t id = 0;
        if (!I32(id)) return false;
        v = Ref(id);
        return true;
      }
      case kObjectNull:
        return true;
      case kObjectNullMultiple256: {
        uint8_t n = 0;
        if (!U8(n)) return false;
        nulls = n;
        // Callers take 0 to mean one ordinary value, so an empty run would be counted as an
        // element.
        if (nulls == 0) return Fail("an empty run of nulls");
        return true;
      }
      case kObjectNullMultiple: {
        int32_t n = 0;
        if (!Count(n, "null count")) return false;
        if (n == 0) return Fail("an empty run of nulls");
        nulls = n;
        return true;
      }
      case 21:
      case 22:
        return Fail("remoting method records are not supported");
      default:
        return Fail("unknown record type " + std::to_string(kind));
    }
  }

  bool BinaryArray(NrbfValue& v, int depth) {
    NrbfObject arr;
    arr.kind = NrbfObject::Kind::Array;
    uint8_t shape = 0;
    int32_t rank = 0;
    if (!I32(arr.id) || !U8(shape) || !Count(rank, "array rank")) return false;
    if (shape > 5) return Fail("unknown array kind " + std::to_string(shape));
    if (rank < 1 || rank > 32) return Fail("array rank out of range");
    int64_t length = 1;
    for (int32_t r = 0; r < rank; ++r) {
      int32_t n = 0;
      if (!Count(n, "array length")) return false;
      // Elements of all dimensions form one flat list, so 3 by 4 gives 12. `length` is at most
      // 2^20 before each step and `n` is below 2^31, so the product fits in 64 bits.
      length *= n;
      if (length > kMaxTotalElements) return Fail("too many array elements");
    }
    if (shape >= 3)  // the offset kinds carry lower bounds
      for (int32_t r = 0; r < rank; ++r) {
        // Lower bounds are read to keep the position right and then dropped; elements are indexed
        // from 0 in the graph.
        int32_t lower = 0;
        if (!I32(lower)) return false;
      }
    uint8_t type = 0;
    if (!U8(type)) return false;
    uint8_t primitiveType = 0;
    if (!AdditionalTypeInfo(type, primitiveType, "element")) return false;
    if (!Elements(arr, length, type == kPrimitive, primitiveType, depth)) return false;
    v = Ref(arr.id);
    return AddObject(std::move(arr));
  }

  static NrbfValue Ref(int32_t id) {
    NrbfValue v;
    v.kind = NrbfValue::Kind::Reference;
    v.id = id;
    return v;
  }

  std::string_view in_;
  size_t pos_ = 0;
  NrbfGraph& graph_;
  // Keyed by the object id of the declaring record. It must remain a node-based map, because
  // ClassWithId holds a reference to an entry while nested records add more.
  std::map<int32_t, ClassMeta> metas_;
  int64_t totalElements_ = 0;
};

}  // namespace

bool ReadNrbf(std::string_view bytes, NrbfGraph& graph, std::string& error) {
  // Starting empty matters because ids are inserted and a repeated one is an error; entries left
  // from an earlier parse would collide with the new ones.
  graph = NrbfGraph{};
  Parser p(bytes, graph);
  if (p.Run()) return true;
  error = p.error.empty() ? "malformed stream" : p.error;
  return false;
}

}  // namespace platform
