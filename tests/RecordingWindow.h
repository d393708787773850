#pragma once

#include "PlainWindow.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// Records what the checks and runs do to the window.
class RecordingWindow final : public PlainWindow {
 public:
  struct Point {
    double X, Y;
    Colour PointColour;
    std::string Label;
  };

  void SetEditText(Edit edit, std::string_view text) override { EditTexts[edit].emplace_back(text); }
  void SetEditColour(Edit edit, Colour colour) override { EditColours[edit].push_back(colour); }
  void SetAxisLabelText(std::string_view text) override { AxisLabel = text; }
  void ClearErrorSeries() override {
    Points.clear();
    ++SeriesClears;
  }
  void AddErrorPoint(double x, double y, Colour colour, std::string_view label) override {
    Points.push_back({x, y, colour, std::string(label)});
  }
  void RepaintNow() override { ++Repaints; }
  void SetButtonCaption(Button button, std::string_view caption) override {
    ButtonCaptions[button].emplace_back(caption);
  }

  const std::string& LastEditText(Edit edit) { return EditTexts[edit].back(); }

  std::map<Edit, std::vector<std::string>> EditTexts;
  std::map<Edit, std::vector<Colour>> EditColours;
  std::map<Button, std::vector<std::string>> ButtonCaptions;
  std::string AxisLabel;
  std::vector<Point> Points;  // since the last clear
  int SeriesClears = 0;
  int Repaints = 0;
};

// A test that drives a recording window and leaves the current variants at
// the baseline, as it found them.
class RecordingWindowTest : public testing::Test {
 protected:
  void SetUp() override { ResetCurrentVariants(); }
  void TearDown() override { ResetCurrentVariants(); }
  RecordingWindow window;
};
