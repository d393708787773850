/*
 * Answers questions about the rows of the control table: finding one by name, its texts for
 * tooltips and assistive tools, whether a pass disables it, and where it sits. A place is worked
 * out from the designed one in two steps, first scaled, then moved and grown by the window's extra
 * room. It also composes the window's title.
 */
#include "ControlTable.h"

#include "BuildTexts.h"
#include "ComparisonStatistics.h"
#include "KestranoCPUID.h"
#include "ProcessorDescription.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {

const char* const DesignCaption = "Tolmerin for Kestrano Version ";

bool IsCompareAll(const MainWindowControl& control) {
  // Compared as text; two plain char pointers would compare by address.
  return std::string_view(control.Name) == "CompareAllSpeedButton";
}

}  // namespace

const MainWindowControl& ControlNamed(std::string_view name) {
  const auto found = std::ranges::find(MainWindowControls, name, &MainWindowControl::Name);
  if (found == std::end(MainWindowControls))
    throw std::out_of_range("The window has no control \"" + std::string(name) + '"');
  return *found;
}

std::string AccessibleNameOf(const MainWindowControl& control) {
  if (control.AccessibleName != nullptr) return control.AccessibleName;
  std::string caption = control.Caption;
  // "&Close" is read out as "Close".
  std::erase(caption, '&');
  return caption;
}

std::string DescriptionOf(const MainWindowControl& control) {
  std::string description = control.Description;
  if (IsCompareAll(control)) description += "; a verdict is " + ComparisonRuleText() + '.';
  return description;
}

std::string ToolTipOf(const MainWindowControl& control) {
  // Its row has no tooltip of its own, so the description with the verdict rule serves as both.
  if (IsCompareAll(control)) return DescriptionOf(control);
  return control.ToolTip != nullptr ? control.ToolTip : "";
}

bool DisabledDuringAPass(const MainWindowControl& control) {
  const bool button = control.Kind == ControlKind::ToolButton || control.Kind == ControlKind::PushButton;
  // A group box that selects no precision, an edit or a label stays enabled.
  return control.SelectionGroup.has_value() || (button && !control.UsableDuringAPass);
}

const MainWindowControl& RunButtonOf(Precision precision) {
  switch (precision) {
    case Precision::Single: return ControlNamed("RunSingleButton");
    case Precision::Double: return ControlNamed("RunDoubleButton");
    case Precision::Extended: break;
  }
  return ControlNamed("RunExtendedButton");
}

ControlPlace ScaledPlace(ControlPlace designed, double scale) {
  const int left = ScaledLength(designed.Left, scale), top = ScaledLength(designed.Top, scale);
  // Left 16 and width 161 give the scaled 177 less the scaled 16.
  return {left, top, ScaledLength(designed.Left + designed.Width, scale) - left,
          ScaledLength(designed.Top + designed.Height, scale) - top};
}

ControlPlace FollowingExtraRoom(ControlPlace place, const ExtraRoomShare& share, WindowExtent extraRoom) {
  // Each share is rounded by itself. The pane's growth and the chart's move down use the same
  // share, so they round alike: 101 extra pixels give 51 for both, and the gap between them holds.
  const auto part = [](double shareOf, int room) { return static_cast<int>(std::lround(shareOf * room)); };
  return {place.Left + part(share.Right, extraRoom.Width), place.Top + part(share.Down, extraRoom.Height),
          place.Width + part(share.Wider, extraRoom.Width), place.Height + part(share.Taller, extraRoom.Height)};
}

std::string MainWindowTitle() {
  return DesignCaption + ProgramVersionText() + "   (" + CompilerTag() + " with " + CompilerSettingsText() + ") (" +
         TargetNames[ProcessorTarget] + " : " + VendorAndFeaturesText() + ')';
}
