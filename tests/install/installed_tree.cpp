/*
 * Derives the paths of the staged installation from the CORVANE_STAGE macro and builds a variable
 * map that points a desktop session at them. Tests pass such a map to ScopedEnvironment, which
 * holds one ScopedEnv for each variable until it is destroyed itself.
 */
#include "tests/install/installed_tree.h"

#include <cstdlib>

namespace corvane_test {

std::filesystem::path InstalledPrefix() { return std::filesystem::path(CORVANE_STAGE) / "usr"; }

std::filesystem::path InstalledData() { return InstalledPrefix() / "share"; }

std::map<std::string, std::string> StagedDesktopEnvironment(const std::filesystem::path& home) {
  // PATH may be unset; appending a null pointer to a string is undefined, so a fixed list stands
  // in.
  const char* path = std::getenv("PATH");
  return {
      {"XDG_DATA_DIRS", InstalledData().string() + ":/usr/local/share:/usr/share"},
      {"XDG_DATA_HOME", (home / ".local" / "share").string()},
      {"XDG_CONFIG_HOME", (home / ".config").string()},
      {"XDG_CONFIG_DIRS", (home / "xdg").string()},
      {"XDG_CACHE_HOME", (home / ".cache").string()},
      {"HOME", home.string()},
      {"PATH", (InstalledPrefix() / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")},
  };
}

ScopedEnvironment::ScopedEnvironment(const std::map<std::string, std::string>& variables) {
  for (const auto& [name, value] : variables) {
    m_variables.push_back(std::make_unique<ScopedEnv>(name.c_str(), value.c_str()));
  }
}

}  // namespace corvane_test
