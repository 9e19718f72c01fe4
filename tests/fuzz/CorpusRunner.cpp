// main() for fuzz programs built without libFuzzer (GCC, the normal suite): replays every file
// given (folders: every file inside, in name order) through LLVMFuzzerTestOneInput. With
// --mutate N each file is also replayed as N variants made by a seeded mutator that knows JSON
// (extreme numbers, wrong types, duplicated, deepened and self-placing objects) and bytes (flips,
// cuts, out-of-range literals, deep brackets). The same seed gives the same variants.
//
//   scene_fuzz [--mutate N] [--seed S] [--verbose] <file or folder>...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Programs without an initialiser get this one (GCC and clang take the weak definition).
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int*, char***) { return 0; }

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class Mutator {
 public:
  explicit Mutator(uint64_t seed) : rng_(seed) {}

  std::string Mutate(const std::string& input) {
    std::string out = input;
    const int steps = 1 + Pick(3);
    for (int i = 0; i < steps; ++i) out = Pick(4) == 0 ? MutateBytes(out) : MutateJson(out);
    return out;
  }

 private:
  size_t Pick(size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_);
  }

  std::string MutateBytes(std::string s) {
    static const char* const kInserts[] = {"1e999", "-1e999",  "1e300",   "[[[[[[[[[[",
                                           "\"",    "\\u0000", "\xff\xfe"};
    switch (Pick(5)) {
      case 0:
        if (!s.empty()) s[Pick(s.size())] ^= static_cast<char>(1 << Pick(8));
        break;
      case 1:
        if (!s.empty()) s.erase(Pick(s.size()), 1 + Pick(16));
        break;
      case 2:
        s.insert(Pick(s.size() + 1), kInserts[Pick(std::size(kInserts))]);
        break;
      case 3: {
        // A number literal beyond double: the JSON library's range error, not a syntax error.
        const size_t at = s.find_first_of("0123456789", Pick(s.size() + 1));
        if (at != std::string::npos) s.replace(at, 1, "1e999");
        break;
      }
      default: {
        const size_t depth = 1 + Pick(200000);
        s = std::string(depth, '[') + s + std::string(depth, ']');
        break;
      }
    }
    return s;
  }

  // The JSON library writes recursively: deep documents are mutated as bytes only.
  static bool Shallow(const std::string& text) {
    int depth = 0;
    for (char c : text) {
      depth += (c == '[' || c == '{') ? 1 : (c == ']' || c == '}') ? -1 : 0;
      if (depth > 2000) return false;
    }
    return true;
  }

  std::string MutateJson(const std::string& text) {
    if (!Shallow(text)) return MutateBytes(text);
    Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return MutateBytes(text);
    std::vector<Json*> nodes;
    std::vector<Json*> todo{&doc};
    while (!todo.empty()) {
      Json* j = todo.back();
      todo.pop_back();
      nodes.push_back(j);
      if (j->is_structured())
        for (auto& c : *j) todo.push_back(&c);
    }
    Json& n = *nodes[Pick(nodes.size())];
    static const Json kNumbers[] = {1e300,
                                    -1e300,
                                    1e15,
                                    -1e15,
                                    0,
                                    -1,
                                    2147483648LL,
                                    -2147483649LL,
                                    9223372036854775807LL,
                                    18446744073709551615ULL,
                                    1e-45,
                                    3.5,
                                    1e38,
                                    32,
                                    65};
    switch (Pick(8)) {
      case 0:
        n = kNumbers[Pick(std::size(kNumbers))];
        break;
      case 1: {
        static const Json kOthers[] = {nullptr,        true,      "",      "x", Json::array(),
                                       Json::object(), "#zzzzzz", "@nope", "/"};
        n = kOthers[Pick(std::size(kOthers))];
        break;
      }
      case 2:  // fan-out: the element placed again beside itself
        if (n.is_array() && !n.empty()) {
          Json copy = n[Pick(n.size())];
          for (size_t k = 1 + Pick(8); k > 0; --k) n.push_back(copy);
        }
        break;
      case 3:  // an object that places the input itself (scenes and templates alike)
        n = Json{{"template", "Fuzz"}, {"position", {0, 0, 0}}};
        break;
      case 4:  // deepen: the object becomes its own child, a few times over
        if (n.is_object()) {
          Json inner = n;
          for (size_t k = 1 + Pick(100); k > 0; --k)
            inner = Json{{"name", "d"}, {"children", {inner}}};
          n = inner;
        }
        break;
      case 5:
        if (n.is_array() && !n.empty()) n.erase(n.begin() + static_cast<long>(Pick(n.size())));
        if (n.is_object() && !n.empty()) {
          auto it = n.begin();
          std::advance(it, static_cast<long>(Pick(n.size())));
          n.erase(it);
        }
        break;
      case 6:  // every number of the node scaled up enormously
        for (Json* m : nodes)
          if (m->is_number_float() && Pick(4) == 0) *m = m->get<double>() * 1e15;
        break;
      default:
        if (n.is_number()) n = -n.get<double>();
        break;
    }
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
  }

  std::mt19937_64 rng_;
};

}  // namespace

int main(int argc, char** argv) {
  LLVMFuzzerInitialize(&argc, &argv);
  int mutations = 0;
  uint64_t seed = 1;
  bool verbose = false;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--mutate" && i + 1 < argc) {
      mutations = std::atoi(argv[++i]);
    } else if (a == "--seed" && i + 1 < argc) {
      seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--verbose") {
      verbose = true;
    } else if (fs::is_directory(a)) {
      std::vector<fs::path> inside;
      for (const auto& e : fs::directory_iterator(a))
        if (e.is_regular_file()) inside.push_back(e.path());
      std::sort(inside.begin(), inside.end());
      files.insert(files.end(), inside.begin(), inside.end());
    } else if (fs::is_regular_file(a)) {
      files.emplace_back(a);
    } else {
      std::fprintf(stderr, "%s: no file or folder '%s'\n", argv[0], a.c_str());
      return 2;
    }
  }
  if (files.empty()) {
    std::fprintf(stderr, "usage: %s [--mutate N] [--seed S] [--verbose] <file or folder>...\n",
                 argv[0]);
    return 2;
  }
  Mutator mutator(seed);
  long runs = 0;
  for (const fs::path& f : files) {
    const std::string input = ReadAll(f);
    if (verbose) std::fprintf(stderr, "%s\n", f.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    ++runs;
    for (int m = 0; m < mutations; ++m) {
      const std::string variant = mutator.Mutate(input);
      if (verbose)
        std::fprintf(stderr, "%s variant %d (%zu bytes)\n", f.c_str(), m, variant.size());
      LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(variant.data()), variant.size());
      ++runs;
    }
  }
  std::printf("%s: %ld inputs ran\n", fs::path(argv[0]).filename().c_str(), runs);
  return 0;
}
