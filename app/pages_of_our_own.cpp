/*
 * Builds complete HTML documents as strings from resource texts. Both public functions pass a
 * title and a text to one builder, which does the HTML escaping itself, so text escaped beforehand
 * would show its references literally.
 */
#include "app/pages_of_our_own.h"

#include "package/entry_name_encoding.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

namespace app {
namespace {

// Text for an HTML document: &, < and > as references, quotation marks too.
std::wstring HtmlText(std::wstring_view text) {
  std::wstring escaped;
  // One pass into a separate string, so the ampersand of a reference just added is not escaped
  // again.
  for (const wchar_t c : text) {
    switch (c) {
      case L'&':
        escaped += L"&amp;";
        break;
      case L'<':
        escaped += L"&lt;";
        break;
      case L'>':
        escaped += L"&gt;";
        break;
      case L'"':
        escaped += L"&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// A page with a title (also its heading) and one paragraph.
std::wstring PageOfOurOwn(const std::wstring& title, const std::wstring& text) {
  return L"<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + HtmlText(title) +
         L"</title><style>body{font-family:sans-serif;margin:2em;color:#222;background:#fff}"
         L"h1{font-size:1.4em;font-weight:normal}</style></head><body><h1>" +
         HtmlText(title) + L"</h1><p>" + HtmlText(text) + L"</p></body></html>";
}

}  // namespace

std::wstring MissingEntryPage(const std::wstring& name) {
  // Control characters in the name are escaped before it enters the text; HTML escaping then
  // covers the whole text, name included.
  return PageOfOurOwn(res::LoadString(res::kIdsMissingPageTitle),
                      res::Format(res::kIdsMissingPageText, {qk_zp::EscapeControlCharacters(name)}));
}

std::wstring StoppedPage() {
  return PageOfOurOwn(res::LoadString(res::kIdsStoppedPageTitle), res::LoadString(res::kIdsStoppedPageText));
}

}  // namespace app
