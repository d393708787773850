#pragma once

#include "PassView.h"

#include <array>
#include <string>
#include <vector>

// The selection groups and the report lines a pass shows, without a
// toolkit, kept as plain data: the console front end and the test recorder
// build on it and add what they show.
class PlainPassView : public PassView {
 public:
  void ShowSelectedVariant(Precision group, int item) override;

  void ShowReportLine(std::string_view line, int followingLines) override;
  void ShowReportInOrder(const std::vector<std::string>& lines) override { reportLines_ = lines; }
  Report& ShownReport() override { return shownReport_; }

  // No colours, no painting and no buttons to show, nothing to show the
  // progress on, and no user to stop the pass.
  void SetEditColour(Edit, Colour) override {}
  void RepaintNow() override {}
  void SetButtonCaption(Button, std::string_view) override {}
  void ShowPassProgress(Button, int, int) override {}
  bool PassCancelRequested() const override { return false; }

  // The item the group shows selected: item 0 until a pass shows another.
  int ShownSelectedVariant(Precision group) const;
  // Every line shown, in the order shown.
  const std::vector<std::string>& ReportLines() const { return reportLines_; }

 private:
  std::array<int, 3> shownSelectedVariants_{};  // indexed by Precision
  std::vector<std::string> reportLines_;
  Report shownReport_;
};
