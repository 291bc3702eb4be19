/*
 * Builds the export dialog's widgets and layouts in code: a title, the cover beside three stacked
 * pages (settings, progress, submission), and a bottom row with duration, size and buttons.
 * setupUi works from the outside in, creating each container before what it holds, and stores the
 * widgets the dialog needs later in the struct's pointers. The small helpers give each widget its
 * object name as it is created, because style rules and the slots connected by name depend on it.
 * The default choices come last, when the boxes have their entries.
 */
#include "CTNExportDialogForm_p.h"

#include "CTNExportDlgCoverLabel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Looks the text up in the dialog's own translation context. A text without a translation comes
// back unchanged, so the literal is both key and fallback: correcting even its spelling loses the
// translations made for it.
QString trForm(const char* text)
{
    return QCoreApplication::translate("CTNExportDialog", text);
}

// Returns the widget in its own type, so that creating, naming and assigning it fit into one
// expression without a cast.
template <typename Widget> Widget* named(Widget* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The colour is set on the label itself, where it takes precedence over a rule from a parent's
// style sheet.
QLabel* whiteLabel(const char* name, const char* text, QWidget* parent)
{
    QLabel* label = named(new QLabel(trForm(text), parent), name);
    label->setStyleSheet(QStringLiteral("color: white;"));
    return label;
}

QComboBox* choiceBox(const char* name, const QStringList& entries, QWidget* parent)
{
    QComboBox* box = named(new QComboBox(parent), name);
    // A list view of its own in place of the box's default popup view, so that style sheet rules
    // for list items apply to the popup's entries.
    box->setView(new QListView(box));
    box->setFixedHeight(24);
    box->addItems(entries);
    return box;
}

QPushButton* button(const char* name, const char* text, QSize minimum, QWidget* parent)
{
    QPushButton* result = named(new QPushButton(trForm(text), parent), name);
    result->setMinimumSize(minimum);
    return result;
}

} // namespace

// Needs a dialog that has no layout yet, since Qt refuses a second one. Widgets get a parent on
// creation or when their layout is added, and that parent deletes them.
void CTNExportDialogForm::setupUi(QDialog* dialog)
{
    dialog->setWindowTitle(trForm("Dialog"));
    auto* outer = new QVBoxLayout(dialog);
    // These 20 pixels around the frame stay free for the dialog's translucent background: in the
    // fixed 720 x 392 window the frame gets 680 x 352.
    outer->setContentsMargins(20, 20, 20, 20);
    frame = named(new QWidget(dialog), "widget_shadow");
    outer->addWidget(frame);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 10, 0, 14);

    label = whiteLabel("label", "Export", frame);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    line = named(new QFrame(frame), "line");
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    column->addWidget(line);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(20, 10, 20, 0);
    label_export_cover = named(new CTNExportDlgCoverLabel(frame), "label_export_cover");
    label_export_cover->setFixedSize(320, 180);
    middle->addWidget(label_export_cover, 0, Qt::AlignTop);
    stackedWidget = named(new QStackedWidget(frame), "stackedWidget");
    // The pages take the width the fixed cover leaves: 680 less 40 for the margins and 320 for the
    // cover is 320, less the layout's spacing.
    middle->addWidget(stackedWidget, 1);
    column->addLayout(middle, 1);

    page_setting = named(new QWidget(stackedWidget), "page_setting");
    auto* grid = new QGridLayout(page_setting);
    // The label goes into column 0 and the field across columns 1 and 2, except the path, which
    // leaves column 2 to the Browse button. lineEdit_Path therefore has to be assigned before its
    // own row is added; in row 0 it is still null and matches nothing.
    const auto addRow = [&](int row, const char* labelName, const char* text, QWidget* field) {
        QLabel* rowLabel = whiteLabel(labelName, text, page_setting);
        rowLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(rowLabel, row, 0);
        grid->addWidget(field, row, 1, 1, field == lineEdit_Path ? 1 : 2);
    };
    lineEdit = named(new QLineEdit(page_setting), "lineEdit");
    lineEdit->setFixedHeight(24);
    addRow(0, "label_3", "Name", lineEdit);
    lineEdit_Path = named(new QLineEdit(page_setting), "lineEdit_Path");
    lineEdit_Path->setFixedHeight(24);
    // Not typed into: the text changes only from code, such as the constructor's choice of folder.
    lineEdit_Path->setReadOnly(true);
    addRow(1, "label_4", "Path", lineEdit_Path);
    btn_Browse = named(new QPushButton(trForm("Browse"), page_setting), "btn_Browse");
    // At least its text's width: the program's font is wider than the one the size was chosen for.
    btn_Browse->setFixedSize(qMax(43, btn_Browse->fontMetrics().horizontalAdvance(btn_Browse->text()) + 10), 24);
    grid->addWidget(btn_Browse, 1, 2);
    // The position of an entry is its meaning: bitrateForSelection hands the index of this box and
    // of comboBox_rate to exportBitrate. Inserting or moving an entry here shifts what the later
    // ones stand for there.
    comboBox_res = choiceBox(
        "comboBox_res", { trForm("480P"), trForm("720P"), trForm("1080P"), trForm("2K"), trForm("4K") }, page_setting);
    addRow(2, "label_5", "Reselution", comboBox_res);
    comboBox_rate = choiceBox("comboBox_rate", { trForm("Low"), trForm("Medium"), trForm("High") }, page_setting);
    addRow(3, "label_6", "CodeRate", comboBox_rate);
    comboBox_fps = choiceBox("comboBox_fps",
        { trForm("24fps"), trForm("25fps"), trForm("30fps"), trForm("50fps"), trForm("60fps") }, page_setting);
    addRow(4, "label_7", "FrameRate", comboBox_fps);
    // Left out of translation, so the text of the chosen entry is the same in every language.
    comboBox_format = choiceBox("comboBox_format", { QStringLiteral("mp4"), QStringLiteral("mov") }, page_setting);
    addRow(5, "label_8", "Format", comboBox_format);
    stackedWidget->addWidget(page_setting);

    page_progress = named(new QWidget(stackedWidget), "page_progress");
    auto* progressColumn = new QVBoxLayout(page_progress);
    progressColumn->setContentsMargins(0, 46, 0, 45);
    progressColumn->setSpacing(30);
    const QString infoStyle = QStringLiteral("font-size: 14px; color: white;");
    label_fullName = named(new QLabel(page_progress), "label_fullName");
    label_fullName->setStyleSheet(infoStyle);
    progressColumn->addWidget(label_fullName);
    label_info = named(new QLabel(page_progress), "label_info");
    label_info->setStyleSheet(infoStyle);
    progressColumn->addWidget(label_info);
    // Why an export failed, shown only then.
    label_failure = named(new QLabel(page_progress), "label_failure");
    label_failure->setStyleSheet(QStringLiteral("font-size: 12px; color: white;"));
    label_failure->setWordWrap(true);
    // A hidden widget takes no room in a layout, so the page closes up around it until there is a
    // reason to show.
    label_failure->hide();
    progressColumn->addWidget(label_failure);
    // The bar and the remaining time share one container, so both can be shown or hidden in one
    // call.
    container_progress = named(new QWidget(page_progress), "container_progress");
    auto* progressRow = new QHBoxLayout(container_progress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressBar = named(new QProgressBar(container_progress), "progressBar");
    progressBar->setMaximumHeight(4);
    // Steps of a hundredth of a percent, so that the bar moves with every frame of a long export.
    progressBar->setRange(0, 10000);
    // In these steps 12.34 percent is the value 1234, and 10000 is the full bar.
    progressBar->setValue(0);
    progressBar->setTextVisible(false);
    progressRow->addWidget(progressBar, 1);
    label_remains_name = whiteLabel("label_remains_name", "remains:", container_progress);
    progressRow->addWidget(label_remains_name);
    label_remains = whiteLabel("label_remains", "00:00:00", container_progress);
    progressRow->addWidget(label_remains);
    progressColumn->addWidget(container_progress);
    // Placed outside container_progress, so its visibility is set separately; the dialog's
    // constructor hides it.
    label_pageTip = whiteLabel("label_pageTip", "Server package, you can exit the software", page_progress);
    label_pageTip->setMinimumHeight(20);
    progressColumn->addWidget(label_pageTip);
    // Takes up the spare height, so that the rows above stay together at the top instead of
    // spreading over the page.
    progressColumn->addStretch();
    stackedWidget->addWidget(page_progress);

    page_submitServer = named(new QWidget(stackedWidget), "page_submitServer");
    auto* submitColumn = new QVBoxLayout(page_submitServer);
    submitColumn->setContentsMargins(0, 50, 0, 0);
    label_2 = whiteLabel("label_2", "Submitting server...... Do not exit the software", page_submitServer);
    // The notice is longer than the page is wide in some languages: it wraps instead of being cut.
    label_2->setWordWrap(true);
    label_2->setMinimumHeight(20);
    submitColumn->addWidget(label_2);
    submitColumn->addStretch();
    stackedWidget->addWidget(page_submitServer);

    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(20, 0, 11, 0);
    bottom->setSpacing(10);
    contianer_info = named(new QWidget(frame), "contianer_info");
    contianer_info->setMinimumWidth(80);
    auto* infoRow = new QHBoxLayout(contianer_info);
    infoRow->setContentsMargins(0, 0, 0, 0);
    // The two captions of this row have no member in the struct; later code can reach them only by
    // object name.
    infoRow->addWidget(whiteLabel("label_9", "Duration:", contianer_info));
    // A sample text, like the size below; the dialog's constructor asks for an estimate that
    // replaces them, the duration only when there is an engine and a timeline.
    label_duration = whiteLabel("label_duration", "25s", contianer_info);
    infoRow->addWidget(label_duration);
    auto* separator = named(new QFrame(contianer_info), "line_4");
    separator->setFrameShape(QFrame::VLine);
    infoRow->addWidget(separator);
    infoRow->addWidget(whiteLabel("label_11", "Size:", contianer_info));
    label_size = whiteLabel("label_size", "51M", contianer_info);
    infoRow->addWidget(label_size);
    bottom->addWidget(contianer_info);
    // Pushes the buttons to the right edge, whatever width the duration and size take.
    bottom->addStretch();
    btn_Cancel = button("btn_Cancel", "Cancel", QSize(80, 30), frame);
    btn_Export = button("btn_Export", "Export", QSize(80, 30), frame);
    btn_closeDlg = button("btn_closeDlg", "close", QSize(80, 30), frame);
    btn_open = button("btn_open", "open", QSize(106, 30), frame);
    btn_exportCloud = button("btn_exportCloud", "Export Cloud", QSize(90, 30), frame);
    // The order here is the order from left to right. All five share the row, and hidden ones take
    // no room, so at first only Cancel and Export stand at the right edge.
    for (QPushButton* each : { btn_Cancel, btn_Export, btn_closeDlg, btn_open, btn_exportCloud })
        bottom->addWidget(each);
    column->addLayout(bottom);

    stackedWidget->setCurrentWidget(page_setting);
    // Positions in the lists above: 1080P, Medium, 30fps and mp4. The dialog connects its slots
    // only after setupUi, so these changes start no estimate.
    comboBox_res->setCurrentIndex(2);
    comboBox_rate->setCurrentIndex(1);
    comboBox_fps->setCurrentIndex(2);
    comboBox_format->setCurrentIndex(0);
}
