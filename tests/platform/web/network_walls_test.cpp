// The two network walls as their text says them, read as the engine reads
// them: the Content-Security-Policy lets a page reach its own origin and
// the player's and nothing else, and the content filter has a rule that
// blocks every scheme of the network and of files, for every kind of load,
// and none that blocks our own schemes.

#include "platform/web/network_walls.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/web/player_site.h"

namespace web {
namespace {

constexpr char kOrigin[] = "corvane-package://0123456789abcdef0123456789abcdef";

// Each directive's sources.
std::map<std::string, std::set<std::string>> Directives(const std::string& policy) {
  std::map<std::string, std::set<std::string>> directives;
  std::stringstream list(policy);
  std::string directive;
  while (std::getline(list, directive, ';')) {
    std::stringstream words(directive);
    std::string name;
    words >> name;
    std::set<std::string>& sources = directives[name];
    for (std::string source; words >> source;) sources.insert(source);
  }
  return directives;
}

TEST(ContentSecurityPolicyTest, AllowsOnlyThePackageAndThePlayer) {
  const std::set<std::string> origins{kOrigin, kPlayerOrigin};
  const auto directives = Directives(ContentSecurityPolicy(kOrigin));
  ASSERT_EQ(directives.size(), 5u);
  // Legacy pages and the player run inline and evaluated script and
  // WebAssembly, and use data: and blob: resources.
  std::set<std::string> everything = origins;
  everything.insert({"'unsafe-inline'", "'unsafe-eval'", "'wasm-unsafe-eval'", "data:", "blob:"});
  EXPECT_EQ(directives.at("default-src"), everything);
  // Connections, frames, forms and base URLs stay on the two origins.
  for (const char* name : {"connect-src", "frame-src", "form-action", "base-uri"}) {
    EXPECT_EQ(directives.at(name), origins) << name;
  }
}

TEST(ContentSecurityPolicyTest, ARequestFromNoPackageGetsThePlayerOnly) {
  for (const auto& [name, sources] : Directives(ContentSecurityPolicy(""))) {
    EXPECT_TRUE(sources.count(kPlayerOrigin)) << name;
    for (const std::string& source : sources) EXPECT_EQ(source.find("corvane-package"), std::string::npos) << name;
  }
}

struct Rule {
  std::regex urlFilter;
  std::string resourceTypes;
};

// The rules' url-filter expressions and resource types, as the filter's
// JSON gives them.
std::vector<Rule> Rules() {
  const std::string rules = NetworkFilterRules();
  const std::regex rule(R"re(\{"trigger": \{"url-filter": "([^"]*)", "resource-type": (\[[^\]]*\])\}, )re"
                        R"re("action": \{"type": "block"\}\})re");
  std::vector<Rule> found;
  for (auto it = std::sregex_iterator(rules.begin(), rules.end(), rule); it != std::sregex_iterator(); ++it) {
    found.push_back({std::regex((*it)[1].str(), std::regex::icase), (*it)[2].str()});
  }
  return found;
}

TEST(NetworkFilterRulesTest, BlockEveryNetworkAndFileLoad) {
  const std::vector<Rule> rules = Rules();
  ASSERT_FALSE(rules.empty());
  for (const Rule& rule : rules) {
    for (const char* kind : {"document", "image", "style-sheet", "script", "font", "raw", "svg-document", "media",
                             "ping", "fetch", "websocket", "other"}) {
      EXPECT_NE(rule.resourceTypes.find(std::string("\"") + kind + "\""), std::string::npos) << kind;
    }
  }
  const auto blocked = [&](const std::string& url) {
    for (const Rule& rule : rules) {
      if (std::regex_search(url, rule.urlFilter)) return true;
    }
    return false;
  };
  for (const char* url :
       {"http://127.0.0.1:8080/x", "https://corvane.invalid/", "HTTPS://corvane.invalid/", "ws://127.0.0.1/ws",
        "wss://corvane.invalid/", "ftp://corvane.invalid/x", "file:///etc/passwd"}) {
    EXPECT_TRUE(blocked(url)) << url;
  }
  for (const std::string& url :
       {std::string(kOrigin) + "/index.html", std::string(kPlayerOrigin) + "/ruffle.js",
        std::string("data:text/html,x"), std::string("blob:") + kOrigin + "/1", std::string("about:blank")}) {
    EXPECT_FALSE(blocked(url)) << url;
  }
}

}  // namespace
}  // namespace web
