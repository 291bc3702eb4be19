/*
 * Converts between slider positions and speed multiples, and builds and resets the rows of
 * controls a speed page shows. Each conversion picks a band by its argument and, in the lowest and
 * highest bands, also changes the step of the multiple's box, so a call does more than compute a
 * number. addSpeedRows creates and lays out the widgets, while their ranges, suffixes and starting
 * values come from initSpeedRows, which takes the struct addSpeedRows returned. Nothing here
 * connects the controls to each other; that is left to the caller.
 */
#include "TNSpeedControls.h"

#include "CTNDoubleSpinBox.h"
#include "CTNSlider.h"
#include "CTNSpeedArrowLabel.h"
#include "TNNarrowRows.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// The width below which the time row no longer fits on one line.
constexpr int kTimeRowNarrowBelow = 232;

// Replaces only a coarse step: one of 0.9 or less stays as it is, so repeated calls while the
// slider moves in the low band change nothing.
void fineSteps(QDoubleSpinBox* box)
{
    if (box->singleStep() > 0.9)
        box->setSingleStep(0.1);
}

void wholeSteps(QDoubleSpinBox* box)
{
    if (box->singleStep() < 1)
        box->setSingleStep(1);
}

QFrame* line(const char* name, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    frame->setFrameShape(QFrame::HLine);
    frame->setFrameShadow(QFrame::Sunken);
    frame->setMaximumHeight(1);
    frame->setStyleSheet(QStringLiteral("background-color: rgb(37, 37, 37);"));
    return frame;
}

QLabel* dimLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setStyleSheet(QStringLiteral("color:rgba(255, 255, 255, 150)"));
    return label;
}

CTNDoubleSpinBox* secondsBox(const char* name, QWidget* parent)
{
    auto* box = new CTNDoubleSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedSize(70, 20);
    box->setDecimals(1);
    return box;
}

// The row has no parent yet: the caller must add it to a layout or install it on a widget, which
// then owns it. The spacing of 20 can be overridden afterwards, as the times row does.
QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(20);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    return row;
}

} // namespace

double sliderToMultiple(int value, QDoubleSpinBox* multipleBox)
{
    // Position 300 gives 1.5. Positions 1 to 19 give less than 0.1, the minimum initSpeedRows sets
    // on the multiple's box.
    if (value >= 1 && value <= 400) {
        fineSteps(multipleBox);
        return value / 200.0;
    }
    // The two middle bands leave the box's step as the last outer band set it. Position 500 gives
    // 2 + 100 * 0.015 = 3.5.
    if (value >= 401 && value <= 600)
        return 2 + (value - 400) * 0.015;
    if (value >= 601 && value <= 800)
        return 5 + (value - 600) * 0.025;
    if (value >= 801 && value <= 1000) {
        wholeSteps(multipleBox);
        return 10 + (value - 800) * 0.45;
    }
    return 0;
}

int multipleToSlider(double multiple, QDoubleSpinBox* multipleBox)
{
    // The upper limits reach 0.1 into the next band and the first match wins, so exactly 2 is
    // converted here, to 400, and exactly 10 by the third band, to 800. The strict lower limits
    // below therefore leave no gap.
    if (multiple > 0 && multiple < 2.1) {
        fineSteps(multipleBox);
        return int(multiple * 200);
    }
    if (multiple > 2 && multiple < 5.1)
        return int((multiple - 2) * 66 + 400);
    if (multiple > 5 && multiple < 10.1)
        return int((multiple - 5) * 40 + 600);
    if (multiple > 10 && multiple < 100.1) {
        wholeSteps(multipleBox);
        return int((multiple - 10) * 2.2222222222222223 + 800);
    }
    return 0;
}

void showCheckedProperty(QAbstractButton* button, bool checked)
{
    // "checked" is a real property of QAbstractButton, so this also checks or unchecks a checkable
    // button, and toggled fires if that changes it.
    button->setProperty("checked", checked);
    button->style()->unpolish(button);
    button->style()->polish(button);
}

SSpeedRows addSpeedRows(QWidget* owner, QVBoxLayout* rows, const SSpeedRowNames& names)
{
    SSpeedRows made;
    auto* frameSpeed = new QFrame(owner);
    frameSpeed->setObjectName(QStringLiteral("frame_speed"));
    frameSpeed->setFrameShape(QFrame::StyledPanel);
    frameSpeed->setFrameShadow(QFrame::Raised);
    frameSpeed->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    frameSpeed->setMinimumHeight(23);
    made.slider = new CTNSlider(frameSpeed, false);
    made.slider->setObjectName(QStringLiteral("slider_multiple"));
    made.slider->setOrientation(Qt::Horizontal);
    made.slider->setMinimumHeight(22);
    // Narrow pages shorten the slider rather than cut the box beside it.
    made.slider->setMinimumWidth(40);
    made.multiple = secondsBox("spinBox_multiple", frameSpeed);
    QHBoxLayout* speedRow = rowOf({ made.slider, made.multiple });
    speedRow->setContentsMargins(0, 0, 0, 0);
    frameSpeed->setLayout(speedRow);

    made.clipTime = new QLabel(QStringLiteral("10s"), owner);
    made.clipTime->setObjectName(QStringLiteral("label_clipTime"));
    made.clipTime->setMaximumSize(50, 17);
    auto* arrow = new CTNSpeedArrowLabel(owner);
    arrow->setObjectName(QStringLiteral("label_timeSpeedicon"));
    arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    arrow->setMinimumSize(10, 10);
    arrow->setMaximumHeight(10);
    made.time = secondsBox("spinbox_time", owner);
    made.pitch = new QPushButton(owner);
    made.pitch->setObjectName(QStringLiteral("btn_paraphonia"));
    made.pitch->setFixedSize(32, 16);
    made.pitch->setCheckable(true);

    rows->addWidget(line(names.firstLine, owner));
    QHBoxLayout* title = rowOf({ dimLabel("label", names.title, owner) });
    title->addStretch();
    rows->addLayout(title);
    rows->addWidget(frameSpeed);
    // The clip's time, the arrow and the new time stay on one line; in a narrow page under their
    // name.
    auto* times = new QWidget(owner);
    // The arrow is the expanding widget of the three, so it takes the spare width.
    QHBoxLayout* timesRow = rowOf({ made.clipTime, arrow, made.time });
    timesRow->setContentsMargins(0, 0, 0, 0);
    timesRow->setSpacing(8);
    times->setLayout(timesRow);
    auto* timeGrid = new QGridLayout;
    timeGrid->setContentsMargins(0, 0, 0, 0);
    timeGrid->setHorizontalSpacing(20);
    timeGrid->setVerticalSpacing(8);
    timeGrid->setColumnStretch(1, 1);
    auto* narrow = new TNNarrowRows(owner, kTimeRowNarrowBelow);
    narrow->addRow(timeGrid, dimLabel(names.timeText, names.timeTitle, owner), times);
    rows->addLayout(timeGrid);
    rows->addWidget(line(names.secondLine, owner));
    QHBoxLayout* pitchRow = rowOf({ dimLabel("label_4", names.pitchTitle, owner), made.pitch });
    pitchRow->addStretch();
    rows->addLayout(pitchRow);
    return made;
}

// Call it before connecting handlers that should not see the starting values, because the setters
// raise change signals.
double initSpeedRows(const SSpeedRows& rows, double longestSeconds, const QString& multipleSuffix)
{
    rows.pitch->setChecked(true);
    showCheckedProperty(rows.pitch, true);
    rows.time->setValue(0);
    rows.time->setRange(0.1, longestSeconds);
    rows.time->setSuffix(QStringLiteral("s"));
    rows.multiple->setValue(1);
    rows.multiple->setSuffix(multipleSuffix);
    rows.multiple->setSingleStep(0.1);
    rows.multiple->setRange(0.1, 100);
    // The range has to come before the value: a Qt slider starts with a maximum of 99, which would
    // cut 200 down.
    rows.slider->setRange(1, 1000);
    rows.slider->setValue(200);
    rows.slider->setSnapToStep(true);
    rows.slider->setTickInterval(200);
    const double seconds = 15;
    rows.clipTime->setText(QString::number(seconds, 'g', 6) + QLatin1Char('s'));
    // A longestSeconds below 15 clamps this box, but the label and the returned length still say
    // 15.
    rows.time->setValue(seconds);
    return seconds;
}
