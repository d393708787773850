#pragma once

#include <string>
#include <string_view>

// The marketing name of an older Intel or AMD processor from its vendor
// string ("GenuineIntel", "AuthenticAMD", compared exactly), family and
// model; "" for any other vendor or a model the tables do not list.
std::string ProcessorName(std::string_view vendorString, unsigned family, unsigned model);
