/*
 * Builds the child widgets of the timeline panel and lays them out in a grid of four rows:
 * toolbar, ruler, track list, scroll bar. Two local helpers make the separators and the square
 * icon buttons, and setupUi keeps the pointers in the form for the panel to use. No signals are
 * connected here, so the starting states set below have to stand until the panel changes them. Qt
 * parenting ties the widgets' lifetime to the panel.
 */
#include "CTNTimeLineWidgetForm.h"

#include "CTNCursorComboBox.h"
#include "CTNIconPushBtn.h"
#include "CTNRulerSlider.h"
#include "CTNTimeLineRuler.h"
#include "CTNTrackListWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QSpacerItem>

namespace {

// A plain VLine is drawn in the widget's foreground colour, so the style sheet's colour tints it:
// alpha 25 of 255 is white at about a tenth opacity. The height limit of 20 keeps the line shorter
// than the 30 pixel buttons beside it.
QFrame* separator(const char* name, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Plain);
    line->setMaximumHeight(20);
    line->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 25)"));
    return line;
}

// The object name has to keep matching the panel's slots spelt on_name_clicked, because Qt's
// connection by name pairs the two through it.
CTNIconPushBtn* toolButton(const char* name, QWidget* parent, bool enabled)
{
    auto* button = new CTNIconPushBtn(parent);
    button->setObjectName(QLatin1String(name));
    button->setEnabled(enabled);
    button->setFixedSize(30, 30);
    button->setFlat(true);
    button->setText(QString());
    return button;
}

} // namespace

// Meant to run once for a panel: a widget holds one layout, and Qt refuses to install a second.
// The form's pointers can be used only after this call.
void CTNTimeLineWidgetForm::setupUi(QFrame* panel)
{
    // A name the caller has already given the panel is kept.
    if (panel->objectName().isEmpty())
        panel->setObjectName(QStringLiteral("CTNTimeLineWidget"));
    panel->resize(1316, 335);
    panel->setMinimumSize(0, 0);
    panel->setMaximumSize(16777215, 16777215);
    panel->setWindowTitle(QStringLiteral("Widget"));

    gridLayout = new QGridLayout(panel);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(0);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    ruler = new CTNTimeLineRuler(panel);
    ruler->setObjectName(QStringLiteral("ruler"));
    ruler->setMinimumSize(0, 28);
    ruler->setMaximumSize(16777215, 28);
    // Column 0 of this row gets no widget here, while the other rows span both columns.
    gridLayout->addWidget(ruler, 1, 1);

    timeline_toolBar = new QWidget(panel);
    timeline_toolBar->setObjectName(QStringLiteral("timeline_toolBar"));
    timeline_toolBar->setFixedHeight(42);
    timeline_toolBar->setStyleSheet(QString());
    horizontalLayout = new QHBoxLayout(timeline_toolBar);
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    // Narrower than 15, so that the toolbar and its zoom slider fit the window's 800 pixels.
    horizontalLayout->setSpacing(12);
    // The margins fit the fixed height: 42 less 6 above and 6 below leaves exactly the 30 pixels
    // of a button.
    horizontalLayout->setContentsMargins(8, 6, 0, 6);

    cursorComboBox = new CTNCursorComboBox(timeline_toolBar);
    cursorComboBox->setObjectName(QStringLiteral("cursorComboBox"));
    // Stays disabled until the main timeline has content, as does the zoom slider below.
    cursorComboBox->setEnabled(false);
    cursorComboBox->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    cursorComboBox->setFixedSize(80, 30);
    horizontalLayout->addWidget(cursorComboBox);
    line = separator("line", timeline_toolBar);
    horizontalLayout->addWidget(line);
    btn_undo = toolButton("btn_undo", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_undo);
    btn_redo = toolButton("btn_redo", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_redo);
    line_2 = separator("line_2", timeline_toolBar);
    horizontalLayout->addWidget(line_2);
    btn_splite = toolButton("btn_splite", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_splite);
    btn_copy = toolButton("btn_copy", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_copy);
    btn_del = toolButton("btn_del", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_del);
    line_3 = separator("line_3", timeline_toolBar);
    horizontalLayout->addWidget(line_3);
    btn_mirror = toolButton("btn_mirror", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_mirror);
    btn_rotate = toolButton("btn_rotate", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_rotate);
    btn_trim = toolButton("btn_trim", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_trim);
    btn_freeze = toolButton("btn_freeze", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_freeze);
    btn_upend = toolButton("btn_upend", timeline_toolBar, false);
    horizontalLayout->addWidget(btn_upend);
    btn_binding = toolButton("btn_binding", timeline_toolBar, true);
    // The check mark shows whether the selected captions are bound; updateBindingButton keeps it
    // in step with the selection.
    btn_binding->setCheckable(true);
    horizontalLayout->addWidget(btn_binding);
    // Takes up the spare width, which pushes the switches and the zoom controls to the right, and
    // can shrink to nothing in a narrow window.
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    btn_magnetSwitch = toolButton("btn_magnetSwitch", timeline_toolBar, true);
    btn_magnetSwitch->setIconSize(QSize(18, 18));
    btn_magnetSwitch->setCheckable(true);
    // setChecked emits toggled but not clicked, so a clicked slot does not run for this starting
    // state. The same holds for the hover line switch.
    btn_magnetSwitch->setChecked(true);
    horizontalLayout->addWidget(btn_magnetSwitch);
    btn_hoverLineSwitch = toolButton("btn_hoverLineSwitch", timeline_toolBar, true);
    btn_hoverLineSwitch->setIconSize(QSize(18, 18));
    btn_hoverLineSwitch->setCheckable(true);
    btn_hoverLineSwitch->setChecked(true);
    horizontalLayout->addWidget(btn_hoverLineSwitch);
    bigSlider = toolButton("bigSlider", timeline_toolBar, false);
    horizontalLayout->addWidget(bigSlider);
    rulerSlider = new CTNRulerSlider(timeline_toolBar);
    rulerSlider->setObjectName(QStringLiteral("rulerSlider"));
    rulerSlider->setEnabled(false);
    rulerSlider->setMaximumWidth(150);
    rulerSlider->setMaximum(1000);
    rulerSlider->setOrientation(Qt::Horizontal);
    horizontalLayout->addWidget(rulerSlider);
    smallSlider = toolButton("smallSlider", timeline_toolBar, false);
    horizontalLayout->addWidget(smallSlider);
    horizontalLayout->addItem(new QSpacerItem(10, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    gridLayout->addWidget(timeline_toolBar, 0, 0, 1, 2);

    listWidget = new CTNTrackListWidget(panel);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setStyleSheet(QString());
    // Rows scroll smoothly by pixels; Qt's list view default would jump a whole row at a time.
    listWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listWidget->setViewMode(QListView::ListMode);
    gridLayout->addWidget(listWidget, 2, 0, 1, 2);

    scrollBar = new QScrollBar(panel);
    scrollBar->setObjectName(QStringLiteral("scrollBar"));
    scrollBar->setOrientation(Qt::Horizontal);
    // A separate bar for moving along the time axis, apart from the list's own scrolling.
    gridLayout->addWidget(scrollBar, 3, 0, 1, 2);

    // Column 1 takes the extra width, so the ruler widens with the panel.
    gridLayout->setColumnStretch(1, 1);
}
