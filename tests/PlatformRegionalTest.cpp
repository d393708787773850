/*
 * Checks the date, time and decimal separator texts under a chosen locale. ScopedLocale comes
 * first in each test, since the texts are made while it is in force.
 */
#include "FileTestSupport.h"
#include "RegionalSettings.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <ctime>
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
  // The texts show the current moment, so their shape is matched, over the whole length, and not
  // their value.
  EXPECT_TRUE(std::regex_match(date, std::regex(GetParam().DatePattern))) << date;
  EXPECT_TRUE(std::regex_match(time, std::regex(GetParam().TimePattern))) << time;
  EXPECT_EQ(UserDecimalSeparator(), GetParam().DecimalSeparator);
}

INSTANTIATE_TEST_SUITE_P(Locales, RegionalSettings, testing::ValuesIn(RegionalCases), [](const auto& row) {
  std::string name = row.param.Locale;
  // Test names may not hold dots or dashes: de_DE.UTF-8 becomes de_DE_UTF_8.
  for (char& letter : name)
    if (!std::isalnum(static_cast<unsigned char>(letter))) letter = '_';
  return name;
});

// The last second of 2099 in UTC: past what a 32-bit time_t holds.
TEST(RegionalSettings, DatesPast2038AreWrittenAsTheyAre) {
  const ScopedLocale locale("C");
  const char* saved = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer; the pointer still tells an unset TZ from an
  // empty one.
  const std::string savedZone = saved != nullptr ? saved : "";
  setenv("TZ", "UTC", 1);
  tzset();
  // Cut to a signed 32 bits, this number would be -192,522,497, a day in 1963. Both texts are
  // taken before the zone is put back.
  const std::string date = LocalShortDateTextAt(4'102'444'799), time = LocalLongTimeTextAt(4'102'444'799);
  if (saved != nullptr)
    setenv("TZ", savedZone.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
  EXPECT_EQ(date, "12/31/99");
  EXPECT_EQ(time, "23:59:59");
}

}  // namespace
