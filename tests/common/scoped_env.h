#pragma once
// Sets or unsets one environment variable for the life of the object and
// puts the old value back afterwards. Tests point TMPDIR at their own
// temporary directory with it.

#include <cstdlib>
#include <optional>
#include <string>

namespace corvane_test {

// setenv and unsetenv, which the Windows C library spells its own way (an
// empty value unsets there).
inline void SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  ::_putenv_s(name, value ? value : "");
#else
  if (value) {
    ::setenv(name, value, 1);
  } else {
    ::unsetenv(name);
  }
#endif
}

// The variable that names the temporary folder: TMPDIR on Linux, TMP on
// Windows (the first that GetTempPathW reads).
#ifdef _WIN32
inline constexpr const char* kTempFolderVariable = "TMP";
#else
inline constexpr const char* kTempFolderVariable = "TMPDIR";
#endif

class ScopedEnv {
 public:
  // value null: the variable is unset.
  ScopedEnv(const char* name, const char* value) : m_strName(name) {
    if (const char* old = std::getenv(name)) m_oldValue = old;
    SetEnvironment(name, value);
  }
  ~ScopedEnv() { SetEnvironment(m_strName.c_str(), m_oldValue ? m_oldValue->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_strName;
  std::optional<std::string> m_oldValue;
};

}  // namespace corvane_test
