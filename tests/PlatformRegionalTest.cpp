#include "FileTestSupport.h"
#include "RegionalSettings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <regex>
#include <string>

namespace {

struct RegionalCase {
  const char* Locale;
  const char* DatePattern;
  const char* TimePattern;
  const char* DecimalSeparator;
};

const RegionalCase RegionalCases[] = {
    {"C", R"(\d\d/\d\d/\d\d)", R"(\d\d:\d\d:\d\d)", "."},
    {"de_DE.UTF-8", R"(\d\d\.\d\d\.\d{4})", R"(\d\d:\d\d:\d\d)", ","},
};

class RegionalSettings : public testing::TestWithParam<RegionalCase> {};

TEST_P(RegionalSettings, FollowTheLocale) {
  const ScopedLocale locale(GetParam().Locale);
  if (!locale.Installed()) GTEST_SKIP() << GetParam().Locale << " is not installed";
  const std::string date = LocalShortDateText(), time = LocalLongTimeText();
  EXPECT_TRUE(std::regex_match(date, std::regex(GetParam().DatePattern))) << date;
  EXPECT_TRUE(std::regex_match(time, std::regex(GetParam().TimePattern))) << time;
  EXPECT_EQ(UserDecimalSeparator(), GetParam().DecimalSeparator);
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalSettings, testing::ValuesIn(RegionalCases), [](const auto& row) {
  std::string name = row.param.Locale;
  for (char& letter : name)
    if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
  return name;
});

}  // namespace
