#pragma once

#include "SelectionGroup.h"
#include "PassView.h"

#include <array>
#include <string>
#include <vector>

// The selection groups and the report lines shown of a window without a
// toolkit, kept as plain data: the console front end and the test recorder
// build on it and add what they show.
class PlainPassView : public PassView {
 public:
  PlainPassView();

  int SelectionItemCount(Precision group) const override;
  std::string SelectionItemCaption(Precision group, int index) const override;
  int SelectedItemIndex(Precision group) const override;
  void SetSelectedItemIndex(Precision group, int index) override;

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

  // Every line shown, in the order shown.
  const std::vector<std::string>& ReportLines() const { return reportLines_; }

 private:
  const SelectionGroup& Group(Precision group) const;

  std::array<SelectionGroup, 3> groups_;  // indexed by Precision
  std::vector<std::string> reportLines_;
  Report shownReport_;
};
