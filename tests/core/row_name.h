#pragma once
// Table rows carry a name: it names the test case and is all GoogleTest prints of the row.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pelmora::test {

struct NamedRow {
    std::string name;
    friend void PrintTo(const NamedRow& row, std::ostream* os) { *os << row.name; }
};

inline auto rowName = [](const auto& info) { return info.param.name; };

} // namespace pelmora::test
