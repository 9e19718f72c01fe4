#pragma once
// A small view of an XML 1.0 document for the framework, over pugixml (whose headers stay
// inside platform/). Parsing never fetches anything: a document type declaration is kept as a
// node and its external identifiers are not resolved; entities other than the five predefined
// ones and character references are left unexpanded. Main thread or one owner per document.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
class xml_document;
}  // namespace pugi

namespace platform {

enum class XmlNodeType {
  Null,
  Document,
  Element,
  Text,
  Comment,
  ProcessingInstruction,
  Declaration,
  Doctype
};

/// A non-owning handle to a node of an XmlDocument; valid while the document lives. A default
/// handle is the null node: every query on it answers empty.
class XmlNode {
 public:
  XmlNode() = default;

  explicit operator bool() const { return node_ != nullptr; }
  XmlNodeType type() const;
  /// Element name ("" for text, comments and the null node).
  std::string_view name() const;
  /// The concatenated text of the node's direct text children (element), or its own value
  /// (text, comment).
  std::string text() const;
  XmlNode firstChild() const;
  XmlNode lastChild() const;
  XmlNode nextSibling() const;
  /// The node as XML text, for log lines; cut to `maxChars` characters.
  std::string Describe(std::size_t maxChars = 200) const;

  /// Building (elements only). The returned handle is null when the node cannot take children.
  XmlNode AppendElement(std::string_view name);
  void AppendText(std::string_view text);
  void SetAttribute(std::string_view name, std::string_view value);

 private:
  friend class XmlDocument;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
  pugi::xml_node_struct* node_ = nullptr;
};

class XmlDocument {
 public:
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  /// Replaces the content with the parsed text. Comments, processing instructions, the
  /// declaration and the document type are kept as nodes; white space between elements is not.
  /// On failure returns false and sets `error` to the parser's message with its byte offset.
  [[nodiscard]] bool Parse(std::string_view text, std::string& error);
  /// The document node: its children are the top-level nodes.
  XmlNode root() const;

  /// Building a new document: the declaration, the document type line (written as given,
  /// e.g. `plist PUBLIC "..." "..."`) and top-level elements.
  void AppendDeclaration(std::string_view version, std::string_view encoding);
  void AppendDoctype(std::string_view value);
  XmlNode AppendElement(std::string_view name);
  /// The whole document as one line of UTF-8 text: no indentation, no line breaks, no BOM.
  std::string ToString() const;

 private:
  std::unique_ptr<pugi::xml_document> doc_;
};

}  // namespace platform
