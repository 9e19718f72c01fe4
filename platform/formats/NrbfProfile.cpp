/*
 * Converts key and value pairs to and from an NRBF stream, the .NET BinaryFormatter format,
 * holding a root object whose "items" member is a List of records. Write numbers the objects up
 * front and emits them in a fixed order, with references pointing forward to objects that follow.
 * Read parses the stream into a graph, then follows root, list, backing array and records,
 * checking each step before using it. On failure it leaves items empty and sets the error text.
 */
#include "platform/formats/NrbfProfile.h"

#include "platform/formats/NrbfReader.h"
#include "platform/formats/NrbfWriter.h"

namespace platform {
namespace {

std::string ListClassName() {
  return std::string("System.Collections.Generic.List`1[[") + NrbfProfile::kSaveDataClass + ", " +
         NrbfProfile::kLibraryName + "]]";
}

// The capacity a List<T> has after `count` appends: 0, then 4, doubling.
int32_t ListCapacity(size_t count) {
  // The result sizes the backing array in Write: 3 records give 4 slots, 5 give 8.
  if (count == 0) return 0;
  size_t capacity = 4;
  while (capacity < count) capacity *= 2;
  return static_cast<int32_t>(capacity);
}

bool IsClass(const NrbfObject* o, std::string_view name) {
  if (!o || o->kind != NrbfObject::Kind::Class) return false;
  // A namespace in front of the name is accepted: "Game.SaveData" still names the class.
  const std::string& n = o->className;
  // The longer name must have a dot right before the match, so "MySaveData" does not pass for
  // "SaveData". The size comparison comes first and keeps the index of that dot in range.
  return n == name ||
         (n.size() > name.size() && n.compare(n.size() - name.size(), name.size(), name) == 0 &&
          n[n.size() - name.size() - 1] == '.');
}

}  // namespace

std::string NrbfProfile::Write(const std::vector<Item>& items) {
  using M = NrbfWriter::MemberType;
  const auto n = static_cast<int32_t>(items.size());
  const int32_t capacity = ListCapacity(items.size());
  // Ids must be unique in the stream. Records take 5 to 4 + n and their strings follow: with 3
  // records, records are 5 to 7 and strings 8 to 13.
  constexpr int32_t kRoot = 1, kLibrary = 2, kList = 3, kArray = 4, kFirstItem = 5;
  const std::string listClass = ListClassName();

  NrbfWriter w;
  size_t size = 400;
  for (const Item& it : items) size += it.first.size() + it.second.size() + 26;
  w.Reserve(size);
  w.Header(kRoot);
  w.Library(kLibrary, kLibraryName);
  w.ClassWithMembersAndTypes(kRoot, kDataStateClass, {{"items", M::SystemClass, 0, listClass, 0}},
                             kLibrary);
  // Member values carry no names, so they must follow the class record in the order its members
  // were declared. The same holds for the three values of the list below.
  w.MemberReference(kList);
  w.SystemClassWithMembersAndTypes(
      kList, listClass,
      {{"_items", M::Class, 0, std::string(kSaveDataClass) + "[]", kLibrary},
       {"_size", M::Primitive, NrbfWriter::kPrimitiveInt32, "", 0},
       {"_version", M::Primitive, NrbfWriter::kPrimitiveInt32, "", 0}});
  w.MemberReference(kArray);
  w.Int32(n);
  w.Int32(n);  // one change per appended record
  w.SingleClassArray(kArray, capacity, kSaveDataClass, kLibrary);
  for (int32_t i = 0; i < n; ++i) w.MemberReference(kFirstItem + i);
  // Fills the unused slots so that the array has exactly capacity elements; 3 records leave one
  // null.
  w.Nulls(capacity - n);
  int32_t nextString = kFirstItem + n;
  for (int32_t i = 0; i < n; ++i) {
    // The first record spells out the class layout and the later ones refer to it by id, so record
    // kFirstItem has to come first.
    if (i == 0)
      w.ClassWithMembersAndTypes(kFirstItem, kSaveDataClass,
                                 {{"Key", M::String, 0, "", 0}, {"Value", M::String, 0, "", 0}},
                                 kLibrary);
    else
      w.ClassWithId(kFirstItem + i, kFirstItem);
    // Key before Value, as declared. With 3 records, record 5 gets strings 8 and 9, record 6 gets
    // 10 and 11.
    w.ObjectString(nextString++, items[static_cast<size_t>(i)].first);
    w.ObjectString(nextString++, items[static_cast<size_t>(i)].second);
  }
  w.MessageEnd();
  return w.Take();
}

bool NrbfProfile::Read(std::string_view bytes, std::vector<Item>& items, std::string& error) {
  items.clear();
  NrbfGraph g;
  if (!ReadNrbf(bytes, g, error)) return false;
  const NrbfObject* root = g.root();
  // IsClass is false for a null root too, so root can be dereferenced afterwards.
  if (!IsClass(root, kDataStateClass)) {
    error = "the root object is not a " + std::string(kDataStateClass);
    return false;
  }
  const NrbfValue* itemsMember = root->Member("items");
  if (!itemsMember) {
    error = "the " + std::string(kDataStateClass) + " has no member 'items'";
    return false;
  }
  if (itemsMember->kind == NrbfValue::Kind::Null) return true;  // no list: no records
  const NrbfObject* list = g.Resolve(*itemsMember);
  const NrbfObject* array = nullptr;
  size_t count = 0;
  if (list && list->kind == NrbfObject::Kind::Array) {  // a plain SaveData[]
    array = list;
    count = array->values.size();
  } else if (list && list->kind == NrbfObject::Kind::Class) {
    const NrbfValue* inner = list->Member("_items");
    const NrbfValue* size = list->Member("_size");
    array = inner ? g.Resolve(*inner) : nullptr;
    // The order of the tests matters: pointers are checked before use, and a negative size is
    // ruled out before the unsigned comparison. _size may be smaller than the array, whose spare
    // slots are then ignored: 3 records in 4 slots give a count of 3.
    if (!array || array->kind != NrbfObject::Kind::Array || !size ||
        size->kind != NrbfValue::Kind::Primitive || size->integer < 0 ||
        static_cast<uint64_t>(size->integer) > array->values.size()) {
      error = "'items' is not a list of records (" + list->className + ")";
      return false;
    }
    count = static_cast<size_t>(size->integer);
  } else {
    error = "'items' refers to nothing readable";
    return false;
  }
  items.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const NrbfValue& element = array->values[i];
    // Null elements are skipped, so items can end up shorter than count.
    if (element.kind == NrbfValue::Kind::Null) continue;
    const NrbfObject* rec = g.Resolve(element);
    if (!IsClass(rec, kSaveDataClass)) {
      error = "record " + std::to_string(i) + " is not a " + kSaveDataClass;
      items.clear();
      return false;
    }
    const NrbfValue* key = rec->Member("Key");
    const NrbfValue* value = rec->Member("Value");
    if (!key || !value) {
      error = "record " + std::to_string(i) + " lacks Key or Value";
      items.clear();
      return false;
    }
    const NrbfObject* keyText = g.Resolve(*key);
    const NrbfObject* valueText = g.Resolve(*value);
    // A null passes, but a reference that resolves to nothing or to a non-string fails the whole
    // read.
    const bool keyOk = key->kind == NrbfValue::Kind::Null ||
                       (keyText && keyText->kind == NrbfObject::Kind::String);
    const bool valueOk = value->kind == NrbfValue::Kind::Null ||
                         (valueText && valueText->kind == NrbfObject::Kind::String);
    if (!keyOk || !valueOk) {
      error = "record " + std::to_string(i) + " has a Key or Value that is not a string";
      items.clear();
      return false;
    }
    if (!keyText) continue;  // a record without a key cannot be looked up
    // A null value is stored as an empty string, so callers cannot tell the two apart. Duplicate
    // keys are all kept, in stream order.
    items.emplace_back(keyText->text, valueText ? valueText->text : std::string());
  }
  return true;
}

}  // namespace platform
