// The pass's picture drawn headless into PNG and SVG files.

#include "FileTestSupport.h"
#include "PassPlot.h"
#include "Variants.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace {

// The runtime is not reset between precisions, so no two rows share a time: the first one is 1.1,
// the next 1.2, and so on upwards.
PassRecord BenchmarkRecord() {
  PassRecord record{.Pass = PassKind::BenchmarkAll};
  double runtime = 1;
  for (Precision precision : AllPassPrecisions)
    for (const ArcSinVariant& variant : ArcSinVariants) {
      runtime += 0.1;
      // The first row holds the times 1.05, 1.1 and 1.2 and repeats the middle one, 1.1, as the
      // value that follows the list.
      record.TimedRuns.push_back({variant.Name, precision, 1000, {runtime - 0.05, runtime, runtime + 0.1}, runtime,
                                  0.05, "0.25", "100"});
    }
  return record;
}

PassRecord ValidationRecord() {
  PassRecord record{.Pass = PassKind::ValidateAll};
  for (Precision precision : AllPassPrecisions) {
    std::vector<ErrorCurvePoint> curve;
    // The inputs run from -1 to 0.999 and the sine repeats about every 63 points, which gives a
    // dense curve of both signs.
    for (int point = 0; point < 2000; ++point) curve.push_back({-1 + point * 0.001, std::sin(point * 0.1)});
    // The two checks of a precision share one curve and differ in kind, flag and number. The
    // height expected stays 3 * 320 = 960, so it does not grow with each check.
    record.Checks.push_back({"ArcSin_ZEB_IA32_1", precision, CheckKind::Sweep, true, 1E-19L, curve});
    record.Checks.push_back({"ArcSin_ZEB_IA32_1", precision, CheckKind::RoundTrip, false, 1E-15L, curve});
  }
  return record;
}

// Every routine's errors growing towards 1, as the duplicate form's do.
PassRecord AccuracyRecord() {
  PassRecord record{.Pass = PassKind::Accuracy};
  // It has to be set before the loop, which adds its rows through the arrow operator.
  record.Accuracy = {"edges", 0, {}};
  for (Precision precision : AllPassPrecisions)
    for (const ArcSinVariant& variant : ArcSinVariants) {
      AccuracyTally tally;
      // The integer division makes the errors grow in steps: 0.4 at depth 1, 0.8 at depths 2 and
      // 3, and 204.8 at depth 19, where the input is 1 - 2^-19.
      for (int depth = 1; depth < 20; ++depth)
        tally.Record(1 - std::ldexp(1.0, -depth), {std::ldexp(0.4, depth / 2), false, depth > 2});
      record.Accuracy->Report.Rows.push_back({variant.Name, precision, tally, {}});
    }
  return record;
}

// Every variant a little slower than the one before, its intervals about its ratio.
PassRecord ComparisonRecord() {
  PassRecord record{.Pass = PassKind::CompareAll};
  for (Precision precision : AllPassPrecisions) {
    ComparisonOutcome outcome{precision, 150, {}, {}};
    double ratio = 1;
    for (const ArcSinVariant& variant : ArcSinVariants) {
      outcome.Routines.push_back({variant.Name, "candidate", std::vector<double>(20, 1e-4),
                                  std::vector<double>(10, ratio), std::vector<double>(10, ratio),
                                  {ratio, ratio - 1e-4, ratio + 1e-4, ratio - 5e-4, ratio + 5e-4}, "not resolved"});
      // The step of 0.002 exceeds the widest interval of ±0.0005, so neighbours stay apart: the
      // first ends at 1.0005 and the next starts at 1.0015.
      ratio += 0.002;
    }
    // The first routine has the ratio 1, which fits a reference. The call to front() needs at
    // least one variant in the list.
    outcome.Routines.front().Verdict = "reference";
    record.Comparisons.push_back(std::move(outcome));
  }
  return record;
}

// The pass's kind chooses the picture, whatever else its record holds.
PassRecord ValidationRecordWithRuns() {
  PassRecord record = ValidationRecord();
  // The kind stays ValidateAll, so the case expects the validation height of 960 and not the 540
  // of a benchmark.
  record.TimedRuns = BenchmarkRecord().TimedRuns;
  return record;
}

struct PlotCase {
  const char* Name;
  // A function, not a finished record: the record is built when its test runs, not while the table
  // is initialized.
  PassRecord (*Record)();
  const char* File;
  int Height;
};

// The heights depend on the kind of pass and not on the format. The upper-case "pass.PNG" shows
// that the extension's case does not matter.
const PlotCase PlotCases[] = {
    {"BenchmarkPng", BenchmarkRecord, "pass.png", 540},
    {"ValidationPng", ValidationRecord, "pass.PNG", 3 * 320},
    {"BenchmarkSvg", BenchmarkRecord, "pass.svg", 540},
    {"ValidationSvg", ValidationRecord, "pass.svg", 3 * 320},
    {"ValidationWithRunsPng", ValidationRecordWithRuns, "pass.png", 3 * 320},
    {"AccuracyPng", AccuracyRecord, "pass.png", 3 * 480},
    {"AccuracySvg", AccuracyRecord, "pass.svg", 3 * 480},
    {"ComparisonPng", ComparisonRecord, "pass.png", 3 * 360},
    {"ComparisonSvg", ComparisonRecord, "pass.svg", 3 * 360},
};

class PassPlotTest : public testing::TestWithParam<PlotCase> {};

TEST_P(PassPlotTest, WritesThePictureAsItsExtensionSays) {
  TemporaryDirectory folder;
  const std::string file = folder.File(GetParam().File);
  EnsurePlotsCanBeDrawn();
  WritePassPlot(GetParam().Record(), file);
  // Nothing but the picture may be in the folder, so a temporary file left behind fails the test
  // too.
  EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{GetParam().File});
  const std::string bytes = ReadFileText(file, std::size_t{64} << 20);
  if (PlotFormatOf(file) == PlotFormat::Png) {
    ASSERT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())));
    EXPECT_EQ(image.size(), QSize(960, GetParam().Height));
    // Not an empty picture: the white ground carries something darker.
    int dark = 0;
    // Every fourth pixel in both directions is sampled: a picture of 960 by 540 gives 240 * 135 =
    // 32400 samples, of which more than 100 must be dark.
    for (int y = 0; y < image.height(); y += 4)
      for (int x = 0; x < image.width(); x += 4) dark += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
  } else {
    EXPECT_NE(bytes.find("<svg"), std::string::npos);
    EXPECT_NE(bytes.find("viewBox=\"0 0 960 " + std::to_string(GetParam().Height) + "\""), std::string::npos);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PassPlotTest, testing::ValuesIn(PlotCases),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST(PassPlot, ARecordWithNothingToDrawIsAnErrorAndWritesNothing) {
  TemporaryDirectory folder;
  PassRecord onlySpecialValues{.Pass = PassKind::ValidateAll};
  // The check is there, but its curve has no points.
  onlySpecialValues.Checks.push_back({"v", Precision::Single, CheckKind::SpecialValues, true, 0, {}});
  EXPECT_THROW(WritePassPlot(onlySpecialValues, folder.File("none.png")), std::runtime_error);
  EXPECT_FALSE(FileExists(folder.File("none.png")));
  // This record can be drawn, so the extension is what is refused, and with another exception type
  // than a lack of data.
  EXPECT_THROW(WritePassPlot(BenchmarkRecord(), folder.File("pass.gif")), std::invalid_argument);
  PassRecord noRoutines{.Pass = PassKind::Accuracy};
  // The accuracy part is present but has no rows, which must count as nothing to draw.
  noRoutines.Accuracy = {"grid", 0, {}};
  EXPECT_THROW(WritePassPlot(noRoutines, folder.File("none.png")), std::runtime_error);
  EXPECT_FALSE(FileExists(folder.File("none.png")));
}

}  // namespace
