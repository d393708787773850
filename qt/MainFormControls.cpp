/*
 * Turns the rows of the control table into widgets, then places and describes them. CreateControl
 * makes one widget per row and names it after the row; PlaceControls and DescribeControls later
 * find it by that name. The radio items have no rows: AddVariantItems makes them, and the other
 * two reach them as direct children of their group, so they must be added before those run.
 */
#include "MainFormControls.h"

#include "LocalText.h"
#include "ReportPane.h"

#include <QButtonGroup>
#include <QChartView>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <stdexcept>
#include <string>
#include <type_traits>

namespace {

// Background and text both in the hint colours; the checks and runs colour
// the background, which makes the text readable against it.
void UseHintColours(QWidget* control, QPalette::ColorRole textRole) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(textRole));
  control->setPalette(palette);
}

// A control of the member's kind, with what every control of that kind has.
template <typename Control>
Control* NewControl(Control* MainFormWidgets::*, const QString& caption, QWidget* parent, QChart* chart) {
  // The member pointer only lets the compiler deduce the kind; its value is not used here. The
  // branches are chosen at compile time because the kinds have different constructors.
  if constexpr (std::is_same_v<Control, QFrame>) {
    auto* panel = new QFrame(parent);
    panel->setFrameShape(QFrame::StyledPanel);
    return panel;
  } else if constexpr (std::is_same_v<Control, QToolButton>) {
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setText(caption);  // none for the icon buttons
    return button;
  } else if constexpr (std::is_same_v<Control, QProgressBar>) {
    auto* bar = new QProgressBar(parent);
    bar->setAlignment(Qt::AlignCenter);
    // Hidden from the start, so it takes an explicit show to appear.
    bar->hide();
    return bar;
  } else if constexpr (std::is_same_v<Control, QLineEdit>) {
    auto* edit = new QLineEdit(parent);
    UseHintColours(edit, QPalette::ToolTipBase);
    return edit;
  } else if constexpr (std::is_same_v<Control, ReportPane>) {
    auto* pane = new ReportPane(parent);
    UseHintColours(pane, QPalette::ToolTipText);
    return pane;
  } else if constexpr (std::is_same_v<Control, QChartView>) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing, false);
    return view;
  } else {
    return new Control(caption, parent);  // a group box, a label or a push button
  }
}

}  // namespace

QWidget* CreateControl(QWidget& form, MainFormWidgets& widgets, const MainWindowControl& control,
                       const ControlMember& member, QChart* chart) {
  // The parent is looked up by the object name set below, so its row has to be created first.
  // Without a parent the widget would become a window of its own.
  QWidget* parent = control.Parent ? form.findChild<QWidget*>(QString::fromLatin1(control.Parent)) : &form;
  // The visit recovers the member's exact type, so the widget is created as that type and stored
  // without a cast.
  return std::visit(
      [&](auto kept) -> QWidget* {
        auto* created = NewControl(kept, QString::fromLatin1(control.Caption), parent, chart);
        created->setObjectName(QString::fromLatin1(control.Name));
        created->setGeometry(GeometryOf(control.Place));
        return widgets.*kept = created;
      },
      member);
}

void PlaceControls(QWidget& form, double scale, QSize extraRoom) {
  for (const MainWindowControl& control : MainWindowControls) {
    auto* placed = form.findChild<QWidget*>(QString::fromLatin1(control.Name));
    // Scaling comes first and the extra room is added after it, so the room is given in pixels of
    // the scaled window and is not scaled again.
    const ControlPlace place = FollowingExtraRoom(ScaledPlace(control.Place, scale), control.FollowsExtraRoom,
                                                  {extraRoom.width(), extraRoom.height()});
    // The lookup is not checked, so every row's control must exist by now.
    placed->setGeometry(GeometryOf(place));
    if (!control.SelectionGroup) continue;
    const QList<QRadioButton*> items = placed->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    // Children are listed in the order they were added, so the index here is the item number
    // AddVariantItems used. The items follow the scale but take no share of the extra room
    // themselves.
    for (int item = 0; item < items.size(); ++item) items[item]->setGeometry(GeometryOf(SelectionItemPlace(item), scale));
  }
}

QButtonGroup* AddVariantItems(QGroupBox& group) {
  // Owned by the group box and deleted with it.
  auto* buttons = new QButtonGroup(&group);
  for (int item = 0; item < ArcSinVariantCount; ++item) {
    auto* radio = new QRadioButton(QString::fromLatin1(ArcSinVariants[item].Name), &group);
    // Items in different groups carry the same object names, so an item has to be looked up within
    // its group.
    radio->setObjectName(QString::fromLatin1(ArcSinVariants[item].Name));
    radio->setGeometry(GeometryOf(SelectionItemPlace(item)));
    // The button's id is the variant's index in ArcSinVariants, so the checked id gives the
    // selected variant directly.
    buttons->addButton(radio, item);
  }
  // Item 0 is selected while the window is built, as the current variants start.
  buttons->button(0)->setChecked(true);
  return buttons;
}

void DescribeControls(QWidget& window) {
  for (const MainWindowControl& row : MainWindowControls) {
    auto* control = window.findChild<QWidget*>(QString::fromLatin1(row.Name));
    // A row without its control stops with an error that names it; the rows before it are already
    // described by then.
    if (control == nullptr) throw std::logic_error("No control \"" + std::string(row.Name) + "\" to describe");
    control->setAccessibleName(FromText(AccessibleNameOf(row)));
    const QString description = FromText(DescriptionOf(row));
    control->setAccessibleDescription(description);
    // An empty text leaves the control's tooltip untouched.
    if (const std::string toolTip = ToolTipOf(row); !toolTip.empty()) control->setToolTip(FromText(toolTip));
    if (!row.SelectionGroup) continue;
    for (QRadioButton* item : control->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly)) {
      item->setAccessibleName(item->text());
      // Each item is told apart by its caption and repeats the group's description, which says
      // what the choice is for.
      item->setAccessibleDescription(description);
    }
  }
}
