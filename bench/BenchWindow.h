#pragma once

#include "PlainWindow.h"

#include <map>
#include <string>

// The window the tool's timed runs are driven through here: it keeps the last
// text of each edit and draws nothing.
class BenchWindow final : public PlainWindow {
 public:
  void SetEditText(Edit edit, std::string_view text) override { EditTexts[edit] = text; }
  void SetEditColour(Edit, Colour) override {}
  void SetAxisLabelText(std::string_view) override {}
  void ClearErrorSeries() override {}
  void AddErrorPoint(double, double, Colour, std::string_view) override {}
  void RepaintNow() override {}
  void SetButtonCaption(Button, std::string_view) override {}

  std::map<Edit, std::string> EditTexts;
};
