/*
 * Turns a JSON course list into course and level definitions, keeping as much as it can of a
 * faulty file. Load fetches the text and hands it to Parse, which walks courses and then their
 * levels, filling objects that start out with default values. Problems are logged and, when the
 * caller passes a list, collected there with a path to the record. A course is dropped only for a
 * missing, empty or repeated key; other faults leave it in the result.
 */
#include "game/course/CourseCatalog.h"

#include <nlohmann/json.hpp>

#include <set>

#include "platform/core/NumberField.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeBuilder.h"

namespace kickabout {

namespace {

// `errors` may be null, in which case the message goes to the log only.
void Report(std::vector<std::string>* errors, const std::string& message) {
  platform::Log::Error("CourseCatalog: " + message);
  if (errors) errors->push_back(message);
}

// Level numbers stay far inside int: pars, winds and thresholds are small counts.
constexpr int kMaxRecordInt = 1000000;

// An absent member counts as success and leaves the default in `out`. False means a value was
// present but unusable, and has already been reported.
bool ReadInt(const nlohmann::json& j, const char* name, int& out, const std::string& where,
             std::vector<std::string>* errors, int lo = -kMaxRecordInt, int hi = kMaxRecordInt) {
  if (!j.contains(name)) return true;
  std::string why;
  if (!platform::NumberField::ToInt(j[name], out, why, lo, hi)) {
    Report(errors, where + ": \"" + name + "\" " + why);
    return false;
  }
  return true;
}

// A member of another type is skipped without a report, and `out` keeps its value.
void ReadString(const nlohmann::json& j, const char* name, std::string& out) {
  if (j.contains(name) && j[name].is_string()) out = j[name].get<std::string>();
}

// Faults found by the codec gather in `ctx` rather than going through Report; Parse copies them to
// the caller's list at the end.
void ReadColor(const nlohmann::json& j, const char* name, platform::Color& out,
               platform::LoadContext& ctx, const std::string& where) {
  if (!j.contains(name)) return;
  platform::FieldCodec<platform::Color>::Read(out, j[name], ctx, where + "/" + name);
}

}  // namespace

CourseCatalog::CourseList CourseCatalog::Parse(const std::string& text,
                                               const std::string& fileName,
                                               std::vector<std::string>* errors) {
  CourseList out;
  // With exceptions turned off, malformed text yields a discarded value, which the next test
  // catches along with a wrong top-level shape.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("courses") ||
      !doc["courses"].is_array()) {
    Report(errors, fileName + ": expected an object with a \"courses\" list");
    return out;
  }
  platform::LoadContext ctx(fileName);
  std::set<std::string> keys;
  for (size_t c = 0; c < doc["courses"].size(); ++c) {
    const auto& jc = doc["courses"][c];
    // The index is zero-based and counts skipped courses too, so "courses/2" is the third entry in
    // the file.
    const std::string where = fileName + ": courses/" + std::to_string(c);
    if (!jc.is_object() || !jc.contains("key") || !jc["key"].is_string() ||
        jc["key"].get<std::string>().empty()) {
      Report(errors, where + ": a course needs a non-empty \"key\"");
      continue;
    }
    auto course = std::make_shared<CourseDefinition>();
    course->key = jc["key"].get<std::string>();
    // The first course with a key wins. Keys must be unique because level ids are built from them,
    // and two equal keys would produce equal ids.
    if (!keys.insert(course->key).second) {
      Report(errors, where + ": duplicate course key '" + course->key + "'");
      continue;
    }
    ReadString(jc, "displayName", course->displayName);
    ReadString(jc, "background", course->background);
    ReadString(jc, "titleImage", course->titleImage);
    ReadString(jc, "soundtrack", course->soundtrack);
    ReadInt(jc, "starsToUnlock", course->starsToUnlock, where, errors);
    ReadColor(jc, "infoTextColor", course->infoTextColor, ctx, where);
    ReadColor(jc, "sandParticleStartColor", course->sandParticleStartColor, ctx, where);
    ReadColor(jc, "sandParticleEndColor", course->sandParticleEndColor, ctx, where);
    if (jc.contains("levels") && jc["levels"].is_array()) {
      for (size_t l = 0; l < jc["levels"].size(); ++l) {
        const auto& jl = jc["levels"][l];
        const std::string lw = where + "/levels/" + std::to_string(l);
        auto level = std::make_shared<LevelDefinition>();
        // Ids count from 1 while the error path below counts from 0: the first level of a course
        // with key "park" is "park_1", reported as "levels/0".
        level->id = course->key + "_" + std::to_string(l + 1);
        // A record that is no object still adds a level with default values, so the levels after
        // it keep their position and id.
        if (!jl.is_object()) {
          Report(errors, lw + ": a level record must be an object");
        } else {
          // Saved before ReadInt can overwrite it, so that a par of 0 or less can be put back to
          // the default.
          const int defaultPar = level->par;
          ReadInt(jl, "par", level->par, lw, errors);
          ReadInt(jl, "windSpeedMin", level->windSpeedMin, lw, errors, -100, 100);
          ReadInt(jl, "windSpeedMax", level->windSpeedMax, lw, errors, -100, 100);
          if (level->par < 1) {
            Report(errors, lw + ": par must be at least 1; the default " + std::to_string(defaultPar) + " is used");
            level->par = defaultPar;
          }
        }
        course->levelDefinitions.push_back(std::move(level));
      }
    } else {
      // The course is still added, with an empty level list.
      Report(errors, where + ": course '" + course->key + "' has no \"levels\" list");
    }
    out.push_back(std::move(course));
  }
  // Colour faults therefore come after all others in the list, not in file order.
  if (errors)
    for (const auto& e : ctx.errors()) errors->push_back(e);
  return out;
}

CourseCatalog::CourseList CourseCatalog::Load(const std::string& resourceName,
                                              std::vector<std::string>* errors) {
  auto text = platform::Resources::LoadText(resourceName);
  if (!text) {
    // A missing resource gives an empty list, just as an unreadable document does; the reported
    // message tells them apart.
    Report(errors, "course list '" + resourceName + "' is missing");
    return {};
  }
  return Parse(*text, resourceName, errors);
}

}  // namespace kickabout
