/*
 * Walks the description table and sets accessible names, descriptions and tooltips on the window's
 * widgets, found by object name. It therefore has to run once the controls and their radio items
 * exist.
 */
#include "ControlDescriptions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace {

// Gives an empty string for a widget that is not a button, group box or label, so such a row needs
// its own accessible name in the table.
QString CaptionOf(const QWidget& control) {
  if (auto* button = qobject_cast<const QAbstractButton*>(&control)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(&control)) return group->title();
  if (auto* label = qobject_cast<const QLabel*>(&control)) return label->text();
  return {};
}

// Takes out every ampersand, so "&Close" becomes "Close".
QString WithoutAccelerator(QString caption) { return caption.remove(QLatin1Char('&')); }

}  // namespace

void DescribeControls(QWidget& window, const QString& compareAllNote) {
  for (const ControlDescription& row : ControlDescriptions) {
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(row.Name));
    if (control == nullptr) throw std::logic_error("No control \"" + std::string(row.Name) + "\" to describe");
    control->setAccessibleName(row.AccessibleName ? QString::fromLatin1(row.AccessibleName)
                                                  : WithoutAccelerator(CaptionOf(*control)));
    QString description = QString::fromLatin1(row.Description);
    QString toolTip = row.ToolTip ? QString::fromLatin1(row.ToolTip) : QString();
    // This row has no tooltip in the table; it shows the whole description with the note added.
    if (control->objectName() == QLatin1String("CompareAllSpeedButton")) {
      description += compareAllNote;
      toolTip = description;
    }
    control->setAccessibleDescription(description);
    if (!toolTip.isEmpty()) control->setToolTip(toolTip);
    if (qobject_cast<QGroupBox*>(control) == nullptr) continue;
    // The items have no rows of their own, so they share their group's description.
    for (QRadioButton* item : control->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      item->setAccessibleName(item->text());
      item->setAccessibleDescription(description);
    }
  }
}
