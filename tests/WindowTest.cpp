#include "RecordingWindow.h"
#include "ReportText.h"
#include "SelectionGroup.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct FormatCase {
  long double Value;
  const char* Separator;
  const char* Expected;
};

class ExponentNotation : public testing::TestWithParam<FormatCase> {};

TEST_P(ExponentNotation, FourSignificantDigitsAndAFourDigitExponent) {
  EXPECT_EQ(FormatExponentNotation(GetParam().Value, GetParam().Separator), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ExponentNotation,
                         testing::Values(FormatCase{1.5E-19L, ".", "1.500E-0019"},
                                         FormatCase{0, ".", "0.000E+0000"},
                                         FormatCase{1.0843E-19L, ".", "1.084E-0019"},
                                         FormatCase{8.74227766E-8L, ".", "8.742E-0008"},
                                         FormatCase{9.99951E-17L, ".", "1.000E-0016"},  // rounds up a decade
                                         FormatCase{2.5E+3L, ".", "2.500E+0003"},
                                         FormatCase{1.5E-19L, ",", "1,500E-0019"},
                                         FormatCase{1E-4932L, ".", "1.000E-4932"}));

class GeneralNotation : public testing::TestWithParam<FormatCase> {};

TEST_P(GeneralNotation, FifteenDigitsWithoutTrailingZeros) {
  EXPECT_EQ(FormatGeneralNotation(GetParam().Value, GetParam().Separator), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralNotation,
    testing::Values(FormatCase{0, ".", "0"}, FormatCase{1.5E-19L, ".", "1.5E-19"},
                    FormatCase{1E-19L, ".", "1E-19"},
                    FormatCase{0.2496851758717912L, ".", "0.249685175871791"},
                    FormatCase{0.2496851758717912L, ",", "0,249685175871791"},
                    FormatCase{0.0001L, ".", "0.0001"},              // lowest plain value
                    FormatCase{0.00009999L, ".", "9.999E-5"},
                    FormatCase{999999, ".", "999999"},
                    FormatCase{123456789012345.0L, ".", "123456789012345"},  // highest plain decade
                    FormatCase{1E15L, ".", "1E15"},
                    FormatCase{1234567890123456789.0L, ".", "1.23456789012346E18"},
                    FormatCase{-2.5L, ".", "-2.5"}, FormatCase{1.25E-3L, ".", "0.00125"},
                    FormatCase{std::numeric_limits<long double>::quiet_NaN(), ".", "NAN"}));

TEST(WholeNumber, RoundsToNearest) {
  EXPECT_EQ(FormatWholeNumber(123.4L), "123");
  EXPECT_EQ(FormatWholeNumber(1250), "1250");
  EXPECT_EQ(FormatWholeNumber(0.6L), "1");
  EXPECT_EQ(FormatWholeNumber(0), "0");
}

struct ParseCase {
  const char* Text;
  const char* Separator;
  std::optional<double> Expected;
};

class ReportNumber : public testing::TestWithParam<ParseCase> {};

TEST_P(ReportNumber, ReadsOnlyDecimalNumbers) {
  EXPECT_EQ(ParseReportNumber(GetParam().Text, GetParam().Separator), GetParam().Expected) << GetParam().Text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportNumber,
    testing::Values(ParseCase{"254", ".", 254.0}, ParseCase{" 120 ", ".", 120.0}, ParseCase{"-3", ".", -3.0},
                    ParseCase{"+7", ".", 7.0}, ParseCase{"2.5", ".", 2.5}, ParseCase{"2,5", ",", 2.5},
                    ParseCase{"2.5", ",", std::nullopt}, ParseCase{"1.5E-19", ".", 1.5E-19},
                    ParseCase{".5", ".", 0.5}, ParseCase{"", ".", std::nullopt}, ParseCase{".", ".", std::nullopt},
                    ParseCase{"MaxError : 1.500E-0019", ".", std::nullopt},
                    ParseCase{"inf", ".", std::nullopt}, ParseCase{"nan", ".", std::nullopt},
                    ParseCase{"0x10", ".", std::nullopt}, ParseCase{"1E", ".", std::nullopt},
                    ParseCase{"1e999", ".", std::nullopt}, ParseCase{"12 3", ".", std::nullopt}));

TEST(ReportLines, FieldsAreTabSeparated) {
  EXPECT_EQ(BenchmarkLine("ArcSin_QX_IA32_1", Precision::Double, "254"), "ArcSin_QX_IA32_1\tDouble\t254");
  EXPECT_EQ(ValidationLine("ArcSin_RTL_IA32_1", Precision::Extended, true, 0, "."),
            "ArcSin_RTL_IA32_1\tExtended\tPassed\tMaxError : 0.000E+0000");
  EXPECT_EQ(ValidationLine("ArcSin_ZEB_IA32_1", Precision::Single, false, 3.993E-5L, ","),
            "ArcSin_ZEB_IA32_1\tSingle\tFailed\tMaxError : 3,993E-0005");
}

TEST(SelectionGroup, HandlerRunsOnlyWhenTheIndexChanges) {
  std::vector<int> handled;
  SelectionGroup group({"a", "b", "c"}, [&](int index) { handled.push_back(index); });
  EXPECT_EQ(group.SelectedIndex(), 0);  // set at construction, no handler
  group.SetSelectedIndex(0);
  group.SetSelectedIndex(2);
  group.SetSelectedIndex(2);
  group.SetSelectedIndex(-1);
  group.SetSelectedIndex(1);
  EXPECT_EQ(handled, (std::vector<int>{2, -1, 1}));
  EXPECT_EQ(group.ItemCaption(1), "b");
  EXPECT_THROW(group.SetSelectedIndex(3), std::out_of_range);
  EXPECT_THROW(group.ItemCaption(-1), std::out_of_range);
}

TEST(PlainWindow, VariantGroupsMoveTheCurrentVariant) {
  ResetCurrentVariants();
  RecordingWindow window;
  for (Precision precision : AllPassPrecisions) {
    ASSERT_EQ(window.SelectionItemCount(precision), ArcSinVariantCount);
    for (int item = 0; item < ArcSinVariantCount; ++item)
      EXPECT_EQ(window.SelectionItemCaption(precision, item), ArcSinVariants[item].Name);
  }
  window.SetSelectedItemIndex(Precision::Double, 2);
  EXPECT_EQ(ArcSinDoubleFunc, ArcSinVAPDouble);
  window.SetSelectedItemIndex(Precision::Double, 0);
  EXPECT_EQ(ArcSinDoubleFunc, ArcSinRTLDouble);
  // Re-selecting the selected item runs nothing, even when the pointer was
  // moved behind the group's back.
  ArcSinDoubleFunc = ArcSinQXDouble;
  window.SetSelectedItemIndex(Precision::Double, 0);
  EXPECT_EQ(ArcSinDoubleFunc, ArcSinQXDouble);
  ResetCurrentVariants();
}

TEST(PlainWindow, ReportLinesAppendAndExchange) {
  RecordingWindow window;
  window.AppendReportLine("first");
  window.AppendReportLine("second");
  window.ExchangeReportLines(0, 1);
  EXPECT_EQ(window.ReportLines(), (std::vector<std::string>{"second", "first"}));
  EXPECT_THROW(window.ReportLine(2), std::out_of_range);
}

}  // namespace
