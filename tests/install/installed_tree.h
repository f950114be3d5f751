#pragma once
// The installation that the install_stage test makes of this build: DESTDIR
// into a scratch folder with the prefix /usr, and the desktop's caches there
// refreshed as a package's triggers refresh them. Tests look at it through a
// desktop of their own: the staged data folder first among the system's,
// user folders in a fresh directory, the staged programs first in PATH.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/common/scoped_env.h"

namespace corvane_test {

inline constexpr char kAppId[] = CORVANE_APP_ID;

// The staged prefix: STAGE/usr.
std::filesystem::path InstalledPrefix();
// STAGE/usr/share.
std::filesystem::path InstalledData();

// The environment of a desktop session that has the staged installation,
// with `home` as the user's home and the folder of the user's own data,
// configuration and cache. Nothing of the account running the tests is
// read.
std::map<std::string, std::string> StagedDesktopEnvironment(const std::filesystem::path& home);

// Puts variables into this process's environment while it lives.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const std::map<std::string, std::string>& variables);

 private:
  std::vector<std::unique_ptr<ScopedEnv>> m_variables;
};

}  // namespace corvane_test
