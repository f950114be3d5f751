#pragma once
// Sets or unsets one environment variable for the life of the object and
// puts the old value back afterwards. Tests point TMPDIR at their own
// temporary directory with it.

#include <cstdlib>
#include <optional>
#include <string>

namespace corvane_test {

class ScopedEnv {
 public:
  // value null: the variable is unset.
  ScopedEnv(const char* name, const char* value) : m_strName(name) {
    if (const char* old = std::getenv(name)) m_oldValue = old;
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (m_oldValue) {
      ::setenv(m_strName.c_str(), m_oldValue->c_str(), 1);
    } else {
      ::unsetenv(m_strName.c_str());
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string m_strName;
  std::optional<std::string> m_oldValue;
};

}  // namespace corvane_test
