#pragma once
// Table rows carry a name: it names the test case and is all GoogleTest prints of the row.

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace pelmora::test {

struct NamedRow {
    std::string name;
};

template <typename Row>
requires std::derived_from<Row, NamedRow>
void PrintTo(const Row& row, std::ostream* os) {
    *os << row.name;
}

inline auto rowName = [](const auto& info) { return info.param.name; };

} // namespace pelmora::test
