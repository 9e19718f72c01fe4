/*
 * Wraps pugixml so that the rest of the framework can read, build and write XML through small
 * handles. An XmlNode carries only pugixml's raw node pointer; each call turns it back into a
 * pugi::xml_node, does its work and hands any resulting node out as a raw pointer again. The nodes
 * belong to the XmlDocument, so handles dangle once it is destroyed or parses again. Appended
 * nodes go after the existing children, and ToString writes them in that order.
 */
#include "platform/formats/XmlDocument.h"

#include <pugixml.hpp>
#include <sstream>

namespace platform {

namespace {
pugi::xml_node Wrap(pugi::xml_node_struct* n) { return pugi::xml_node(n); }

// Writes into a std::string without the stream machinery.
class StringWriter : public pugi::xml_writer {
 public:
  explicit StringWriter(std::string& out) : out_(out) {}
  void write(const void* data, size_t size) override {
    // pugixml hands over its output in chunks, so each call has to append rather than assign.
    out_.append(static_cast<const char*>(data), size);
  }

 private:
  std::string& out_;
};
}  // namespace

// CDATA sections and plain character data both count as Text, so callers need not care how the
// text was written. The null node ends in the default case.
XmlNodeType XmlNode::type() const {
  switch (Wrap(node_).type()) {
    case pugi::node_document:
      return XmlNodeType::Document;
    case pugi::node_element:
      return XmlNodeType::Element;
    case pugi::node_pcdata:
    case pugi::node_cdata:
      return XmlNodeType::Text;
    case pugi::node_comment:
      return XmlNodeType::Comment;
    case pugi::node_pi:
      return XmlNodeType::ProcessingInstruction;
    case pugi::node_declaration:
      return XmlNodeType::Declaration;
    case pugi::node_doctype:
      return XmlNodeType::Doctype;
    default:
      return XmlNodeType::Null;
  }
}

// The view points into the document's own memory, so copy it if it must outlive the document or
// the next Parse.
std::string_view XmlNode::name() const {
  return node_ ? std::string_view(Wrap(node_).name()) : std::string_view();
}

std::string XmlNode::text() const {
  pugi::xml_node n = Wrap(node_);
  if (!n) return {};
  // Nodes other than elements and the document have no text children to gather, so their own value
  // is the answer.
  if (n.type() != pugi::node_element && n.type() != pugi::node_document) return n.value();
  const pugi::xml_node first = n.first_child();
  if (!first) return {};
  if (!first.next_sibling() &&
      (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata))
    return first.value();  // the usual leaf: one text child
  std::string out;
  // Text inside child elements is left out: for <a>x<b>y</b>z</a> the result is "xz".
  for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
  return out;
}

XmlNode XmlNode::firstChild() const { return XmlNode(Wrap(node_).first_child().internal_object()); }
XmlNode XmlNode::lastChild() const { return XmlNode(Wrap(node_).last_child().internal_object()); }
XmlNode XmlNode::nextSibling() const {
  return XmlNode(Wrap(node_).next_sibling().internal_object());
}

std::string XmlNode::Describe(std::size_t maxChars) const {
  pugi::xml_node n = Wrap(node_);
  if (!n) return "(null)";
  std::string out;
  StringWriter w(out);
  n.print(w, "", pugi::format_raw);
  // The dots come on top of the limit: with the default of 200, a node of 500 bytes gives 203.
  if (out.size() > maxChars) out = out.substr(0, maxChars) + "...";
  return out;
}

XmlNode XmlNode::AppendElement(std::string_view name) {
  pugi::xml_node n = Wrap(node_);
  if (!n) return {};
  // pugixml takes a null-terminated string, which a string_view does not promise, hence the
  // temporary; pugixml copies the name before it goes away. A node that cannot take children
  // yields a null handle.
  return XmlNode(n.append_child(std::string(name).c_str()).internal_object());
}

void XmlNode::AppendText(std::string_view text) {
  pugi::xml_node n = Wrap(node_);
  if (!n) return;
  n.append_child(pugi::node_pcdata).set_value(std::string(text).c_str());
}

void XmlNode::SetAttribute(std::string_view name, std::string_view value) {
  pugi::xml_node n = Wrap(node_);
  if (!n) return;
  n.append_attribute(std::string(name).c_str()).set_value(std::string(value).c_str());
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;

bool XmlDocument::Parse(std::string_view text, std::string& error) {
  // No entity or DTD processing exists in pugixml, so nothing is ever fetched or expanded
  // beyond the predefined entities. White space that is an element's only content is kept
  // (a string of spaces stays one); white space between elements is dropped.
  const unsigned flags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                         pugi::parse_declaration | pugi::parse_doctype |
                         pugi::parse_ws_pcdata_single;
  // load_buffer drops the old tree and parses a copy of the text, so the caller's buffer may go
  // away afterwards.
  pugi::xml_parse_result r =
      doc_->load_buffer(text.data(), text.size(), flags, pugi::encoding_utf8);
  if (!r) {
    std::ostringstream ss;
    ss << r.description() << " at byte " << r.offset;
    error = ss.str();
    // pugixml keeps what it had parsed up to the error; the reset leaves an empty document instead
    // of half a tree.
    doc_->reset();
    return false;
  }
  error.clear();
  return true;
}

XmlNode XmlDocument::root() const { return XmlNode(doc_->internal_object()); }

// Call this before AppendDoctype and AppendElement, since the declaration has to come first in the
// output.
void XmlDocument::AppendDeclaration(std::string_view version, std::string_view encoding) {
  pugi::xml_node d = doc_->append_child(pugi::node_declaration);
  d.append_attribute("version").set_value(std::string(version).c_str());
  d.append_attribute("encoding").set_value(std::string(encoding).c_str());
}

void XmlDocument::AppendDoctype(std::string_view value) {
  doc_->append_child(pugi::node_doctype).set_value(std::string(value).c_str());
}

XmlNode XmlDocument::AppendElement(std::string_view name) {
  return XmlNode(doc_->append_child(std::string(name).c_str()).internal_object());
}

std::string XmlDocument::ToString() const {
  std::string out;
  StringWriter w(out);
  // format_raw: one line; the declaration comes from the document's own node.
  doc_->save(w, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return out;
}

}  // namespace platform
