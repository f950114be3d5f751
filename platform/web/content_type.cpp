/*
 * Finds a content type by comparing the lower-cased text after a name's last dot with a fixed
 * table, entry by entry. A name without a dot, or with an extension that the table lacks, gets the
 * generic octet-stream type. The result points to constants that live as long as the program, so a
 * caller may keep it and must not free it.
 */
#include "platform/web/content_type.h"

#include <string>

#include "platform/web/ascii.h"

namespace web {
namespace {

struct ExtensionType {
  const char* extension;  // lower case, without the dot
  const char* type;
};

// What packages hold: pages and their scripts, data, pictures, fonts,
// sound and video, and Flash movies; the player's scripts and code.
constexpr ExtensionType kTypes[] = {
    {"htm", "text/html"},         {"html", "text/html"},     {"xhtml", "application/xhtml+xml"},
    {"css", "text/css"},          {"js", "text/javascript"}, {"mjs", "text/javascript"},
    {"json", "application/json"}, {"xml", "text/xml"},       {"xsl", "text/xsl"},
    {"txt", "text/plain"},        {"png", "image/png"},      {"gif", "image/gif"},
    {"jpg", "image/jpeg"},        {"jpeg", "image/jpeg"},    {"bmp", "image/bmp"},
    {"ico", "image/x-icon"},      {"svg", "image/svg+xml"},  {"webp", "image/webp"},
    {"ttf", "font/ttf"},          {"otf", "font/otf"},       {"woff", "font/woff"},
    {"woff2", "font/woff2"},      {"mp3", "audio/mpeg"},     {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},         {"mid", "audio/midi"},     {"midi", "audio/midi"},
    {"rmi", "audio/midi"},        {"mp4", "video/mp4"},      {"webm", "video/webm"},
    {"mkv", "video/x-matroska"},  {"flv", "video/x-flv"},    {"swf", kMovieType},
    {"wasm", "application/wasm"},
};

}  // namespace

const char* ContentTypeOf(std::string_view name) {
  // Only the last dot counts: "page.html.PNG" is looked up as "png". A name that ends in its dot
  // gives an empty extension, which matches no entry.
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "application/octet-stream";
  std::string extension;
  for (const char c : name.substr(dot + 1)) extension += AsciiLower(c);
  for (const ExtensionType& entry : kTypes) {
    if (extension == entry.extension) return entry.type;
  }
  return "application/octet-stream";
}

}  // namespace web
