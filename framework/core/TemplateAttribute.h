#pragma once
// Class marker of a singleton service: its object is instantiated from a template resource
// ("templates/<Name>.json"), named after the class when Name is empty. Declare it in the class
// as
//     static constexpr TemplateAttribute kTemplateAttribute{};             // template = class name
//     static constexpr TemplateAttribute kTemplateAttribute{"GameProfile"}; // explicit name
// Subclasses inherit it; a subclass may declare its own to change the name.
namespace kickabout {

struct TemplateAttribute {
  const char* Name = "";
};

}  // namespace kickabout
