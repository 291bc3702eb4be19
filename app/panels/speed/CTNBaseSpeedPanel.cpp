#include "CTNBaseSpeedPanel.h"

#include "CTNDoubleSpinBox.h"
#include "CTNSlider.h"
#include "CTNSpeedArrowLabel.h"
#include "TNSpeedControls.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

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

} // namespace

CTNBaseSpeedPanel::CTNBaseSpeedPanel(QWidget* parent)
    : QFrame(parent)
{
    setupUi();
    initControls();
}

CTNBaseSpeedPanel::~CTNBaseSpeedPanel() = default;

void CTNBaseSpeedPanel::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNBaseSpeedPanel"));
    resize(228, 258);
    setWindowTitle(tr("Frame"));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* rows = new QVBoxLayout;
    rows->setSpacing(16);
    rows->setContentsMargins(0, 16, 0, 0);

    auto* title = new QHBoxLayout;
    title->addWidget(dimLabel("label", tr("Speed times"), this));
    title->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    auto* frameSpeed = new QFrame(this);
    frameSpeed->setObjectName(QStringLiteral("frame_speed"));
    frameSpeed->setFrameShape(QFrame::StyledPanel);
    frameSpeed->setFrameShadow(QFrame::Raised);
    frameSpeed->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    frameSpeed->setMinimumHeight(23);
    auto* speedRow = new QHBoxLayout(frameSpeed);
    speedRow->setSpacing(20);
    speedRow->setContentsMargins(0, 0, 0, 0);
    m_sliderMultiple = new CTNSlider(frameSpeed, false);
    m_sliderMultiple->setObjectName(QStringLiteral("slider_multiple"));
    m_sliderMultiple->setOrientation(Qt::Horizontal);
    m_sliderMultiple->setMinimumHeight(22);
    m_spinBoxMultiple = secondsBox("spinBox_multiple", frameSpeed);
    speedRow->addWidget(m_sliderMultiple);
    speedRow->addWidget(m_spinBoxMultiple);

    auto* timeRow = new QHBoxLayout;
    timeRow->setSpacing(20);
    timeRow->addWidget(dimLabel("label_timeText", tr("Custom time"), this));
    m_labelClipTime = new QLabel(tr("10s"), this);
    m_labelClipTime->setObjectName(QStringLiteral("label_clipTime"));
    m_labelClipTime->setMaximumSize(50, 17);
    timeRow->addWidget(m_labelClipTime);
    auto* arrow = new CTNSpeedArrowLabel(this);
    arrow->setObjectName(QStringLiteral("label_timeSpeedicon"));
    arrow->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    arrow->setMinimumSize(10, 10);
    arrow->setMaximumHeight(10);
    timeRow->addWidget(arrow);
    m_spinboxTime = secondsBox("spinbox_time", this);
    timeRow->addWidget(m_spinboxTime);

    auto* pitchRow = new QHBoxLayout;
    pitchRow->setSpacing(20);
    pitchRow->addWidget(dimLabel("label_4", tr("Paraphonia"), this));
    m_btnParaphonia = new QPushButton(this);
    m_btnParaphonia->setObjectName(QStringLiteral("btn_paraphonia"));
    m_btnParaphonia->setFixedSize(32, 16);
    m_btnParaphonia->setCheckable(true);
    pitchRow->addWidget(m_btnParaphonia);
    pitchRow->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));

    rows->addWidget(line("line", this));
    rows->addLayout(title);
    rows->addWidget(frameSpeed);
    rows->addLayout(timeRow);
    rows->addWidget(line("line_2", this));
    rows->addLayout(pitchRow);
    layout->addLayout(rows);
    layout->addSpacerItem(new QSpacerItem(20, 104, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void CTNBaseSpeedPanel::initControls()
{
    m_btnParaphonia->setChecked(true);
    showCheckedProperty(m_btnParaphonia, true);
    m_spinboxTime->setValue(0);
    m_spinboxTime->setRange(0.1, 100000);
    m_spinboxTime->setSuffix(QStringLiteral("s"));
    m_spinBoxMultiple->setValue(1);
    m_spinBoxMultiple->setSuffix(QStringLiteral("x"));
    m_spinBoxMultiple->setSingleStep(0.1);
    m_spinBoxMultiple->setRange(0.1, 100);
    m_sliderMultiple->setRange(1, 1000);
    m_sliderMultiple->setValue(200);
    m_sliderMultiple->setSnapToStep(true);
    m_sliderMultiple->setTickInterval(200);
    m_originalSeconds = 15;
    m_labelClipTime->setText(QString::number(m_originalSeconds, 'g', 6) + QLatin1Char('s'));
    m_spinboxTime->setValue(m_originalSeconds);

    connectTime();
    connectMultiple();
    connectSlider();
    connect(m_btnParaphonia, &QPushButton::clicked, this, &CTNBaseSpeedPanel::onbtnParaphonialicked);
    for (CTNDoubleSpinBox* box : { m_spinboxTime, m_spinBoxMultiple }) {
        connect(box, &CTNDoubleSpinBox::startTracking, this, &CTNBaseSpeedPanel::signalMousePress);
        connect(box, &CTNDoubleSpinBox::endTracking, this, &CTNBaseSpeedPanel::onSpinboxendTracking);
    }
    m_sliderMultiple->installEventFilter(this);
}

void CTNBaseSpeedPanel::connectTime()
{
    m_timeConnection = connect(m_spinboxTime, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &CTNBaseSpeedPanel::onSpinboxTimeValueChange);
}

void CTNBaseSpeedPanel::connectMultiple()
{
    m_multipleConnection = connect(m_spinBoxMultiple, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
        &CTNBaseSpeedPanel::onSpinBoxMultipleValueChange);
}

void CTNBaseSpeedPanel::connectSlider()
{
    m_sliderConnection
        = connect(m_sliderMultiple, &QSlider::valueChanged, this, &CTNBaseSpeedPanel::onSliderMultipleValueChange);
}

void CTNBaseSpeedPanel::onSliderMultipleValueChange(int dValue)
{
    const double multiple = sliderToMultiple(dValue, m_spinBoxMultiple);
    disconnect(m_timeConnection);
    m_spinboxTime->setValue(m_originalSeconds / multiple);
    disconnect(m_multipleConnection);
    m_spinBoxMultiple->setValue(multiple);
    connectTime();
    connectMultiple();
}

void CTNBaseSpeedPanel::onSpinBoxMultipleValueChange(double dValue)
{
    disconnect(m_timeConnection);
    m_spinboxTime->setValue(m_originalSeconds / dValue);
    disconnect(m_sliderConnection);
    m_sliderMultiple->setValue(multipleToSlider(dValue, m_spinBoxMultiple));
    connectTime();
    connectSlider();
}

void CTNBaseSpeedPanel::onSpinboxTimeValueChange(double dValue)
{
    m_spinBoxMultiple->setValue(m_originalSeconds / dValue);
}

void CTNBaseSpeedPanel::onSpinboxendTracking()
{
    m_speed = m_spinBoxMultiple->value();
    emit signalSpeedChange(m_speed, !m_btnParaphonia->isChecked());
    emit signalMouseRelease();
}

bool CTNBaseSpeedPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_sliderMultiple) {
        if (event->type() == QEvent::MouseButtonPress)
            emit signalMousePress();
        else if (event->type() == QEvent::MouseButtonRelease)
            onSpinboxendTracking();
    }
    return QFrame::eventFilter(watched, event);
}

void CTNBaseSpeedPanel::onbtnParaphonialicked()
{
    emit signalMousePress();
    const bool checked = m_btnParaphonia->isChecked();
    showCheckedProperty(m_btnParaphonia, checked);
    m_keepAudioPitch = !checked;
    emit signalSpeedChange(m_speed, !checked);
    emit signalMouseRelease();
}

void CTNBaseSpeedPanel::setSpeedInfo(double durationMicroseconds, double speed, bool keepAudioPitch)
{
    m_originalSeconds = durationMicroseconds / 1000000;
    m_speed = speed;
    m_keepAudioPitch = keepAudioPitch;
    disconnect(m_timeConnection);
    m_labelClipTime->setText(QString::number(m_originalSeconds, 'f', 1) + QLatin1Char('s'));
    m_spinboxTime->setValue(m_originalSeconds / speed);
    m_spinBoxMultiple->setValue(speed);
    connectTime();
    // Shown as the sound follows the speed: checked while the pitch is not kept.
    m_btnParaphonia->setChecked(!keepAudioPitch);
    showCheckedProperty(m_btnParaphonia, !keepAudioPitch);
}
