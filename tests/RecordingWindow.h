#pragma once

#include "PlainPassView.h"
#include "Variants.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

// Records what the checks and runs do to the window.
class RecordingWindow final : public PlainPassView {
 public:
  struct Point {
    double X, Y;
  };

  void SetEditText(Edit edit, std::string_view text) override { EditTexts[edit].emplace_back(text); }
  void SetEditColour(Edit edit, Colour colour) override { EditColours[edit].push_back(colour); }
  void SetAxisLabelText(std::string_view text) override { AxisLabel = text; }
  void ClearErrorSeries() override {
    Points.clear();
    ++SeriesClears;
  }
  void AddErrorPoint(double x, double y) override { Points.push_back({x, y}); }
  void RepaintNow() override { ++Repaints; }
  void SetButtonCaption(Button button, std::string_view caption) override {
    ButtonCaptions[button].emplace_back(caption);
  }

  void ShowPassProgress(Button pass, int done, int total) override { Progress.push_back({pass, done, total}); }
  // Yes from the given question on, as though the user asked to stop then.
  bool PassCancelRequested() const override { return ++cancelQuestions_ >= CancelAtQuestion; }

  const std::string& LastEditText(Edit edit) { return EditTexts[edit].back(); }

  struct ProgressShown {
    Button Pass;
    int Done, Total;
    friend bool operator==(const ProgressShown&, const ProgressShown&) = default;
  };

  std::map<Edit, std::vector<std::string>> EditTexts;
  std::map<Edit, std::vector<Colour>> EditColours;
  std::map<Button, std::vector<std::string>> ButtonCaptions;
  std::string AxisLabel;
  std::vector<Point> Points;  // since the last clear
  int SeriesClears = 0;
  int Repaints = 0;
  std::vector<ProgressShown> Progress;
  int CancelAtQuestion = std::numeric_limits<int>::max();  // counted from 1

 private:
  mutable int cancelQuestions_ = 0;
};

// A test that drives a recording window and leaves the current variants at
// the baseline, as it found them.
class RecordingWindowTest : public testing::Test {
 protected:
  void SetUp() override { ResetCurrentVariants(); }
  void TearDown() override { ResetCurrentVariants(); }
  RecordingWindow window;
};
