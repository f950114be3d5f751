/*
 * Builds two independent strings from constants: a policy that lists the permitted origins, and a
 * JSON array of blocking rules made from kBlockedSchemes.
 */
#include "platform/web/network_walls.h"

#include "platform/web/player_site.h"

namespace web {
namespace {

// The filter's url-filter expressions, one per blocked scheme.
constexpr const char* kBlockedSchemes[] = {"^https?:", "^wss?:", "^ftp:", "^file:"};
// Every kind of load.
constexpr char kBlockedLoads[] =
    R"(["document", "image", "style-sheet", "script", "font", "raw", "svg-document", "media", "ping", "fetch",)"
    R"( "websocket", "other"])";

}  // namespace

std::string ContentSecurityPolicy(const std::string& packageOrigin) {
  const std::string origins = packageOrigin.empty() ? std::string(kPlayerOrigin) : packageOrigin + " " + kPlayerOrigin;
  // Connections and frames would otherwise fall back to default-src, with its data: and blob:;
  // form-action and base-uri have no such fallback.
  return "default-src " + origins + " 'unsafe-inline' 'unsafe-eval' 'wasm-unsafe-eval' data: blob:; connect-src " +
         origins + "; frame-src " + origins + "; form-action " + origins + "; base-uri " + origins;
}

std::string NetworkFilterRules() {
  std::string rules = "[";
  for (const char* scheme : kBlockedSchemes) {
    // The text is just "[" before the first rule, so only later rules get a comma.
    if (rules.size() > 1) rules += ",";
    rules += std::string(R"({"trigger": {"url-filter": ")") + scheme + R"(", "resource-type": )" + kBlockedLoads +
             R"(}, "action": {"type": "block"}})";
  }
  return rules + "]";
}

}  // namespace web
