#include "fuzz/FuzzSeeds.h"

#include "tools/demo/DemoData.h"

namespace kstv::fuzz {

namespace {

// Small configs in the spirit of the loader's tests: every directive and quirk.
const char* const ConfigFixtures[] = {
    ("/ level one tables /\n{lvlone\n!1F!10!3C0!-2!#.#\n&\"AB\"&\"C\"\n}\n{types\n!0!1!2\n}\n"
     "%0=lvlone\n%3=types\n%7=lvlone&index\n"),
    "!!5 !- !1f !#..#\n{a}\n}{b\n{c\n}}%5=c&index\n%2.5=b\n\"open text",
    "{x\n&&&\"\"}\n}\n%255=x\n%0 1=x&index\n",
};

}  // namespace

std::vector<std::string> SeedsFor(std::string_view target) {
  std::vector<std::string> seeds;
  if (target == "config_loader_fuzz") {
    seeds.push_back(MakeDemoFiles().Config);
    seeds.insert(seeds.end(), std::begin(ConfigFixtures), std::end(ConfigFixtures));
  }
  return seeds;
}

}  // namespace kstv::fuzz
