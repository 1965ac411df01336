// Table cases with a `name` field: the test name comes from it, and gtest prints it instead of
// the case's raw bytes in listings and failure messages.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace eng::testing_names {

template <class T>
concept NamedCase = requires(const T& c) { std::string_view(c.name); };

// A name generator for INSTANTIATE_TEST_SUITE_P.
struct CaseName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return std::string(info.param.name);
    }
};

// Pulled into a test's namespace with `using testing_names::PrintTo;` so gtest finds it.
template <NamedCase T>
void PrintTo(const T& c, std::ostream* os) {
    *os << c.name;
}

}  // namespace eng::testing_names
