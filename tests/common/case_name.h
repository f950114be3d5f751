// The name of a parameterised case in the test list: its own label, or its
// name, so that ctest shows and filters it by what it checks rather than by
// its position or its bytes.
#pragma once

#include <string>

#include <gtest/gtest.h>

namespace corvane_test {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    if constexpr (requires { info.param.label; }) {
      return std::string(info.param.label);
    } else {
      return std::string(info.param.name);
    }
  }
};

}  // namespace corvane_test
