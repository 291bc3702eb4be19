/*
 * Shows the state of one project transfer and passes on the request to stop it. The constructor
 * builds the widgets and nested layouts once; afterwards the setters only change texts, the bar
 * and the cover. The owner fills the public task id and direction, which the stop button sends
 * along with its signal. Progress comes either as a ready percentage or as byte counts, and
 * setProgress reduces both to one whole number for bar and text.
 */
#include "CTNProjectProgressWidget.h"

#include "CTNGeneralLogicClass.h"
#include "CTNIconPushBtn.h"
#include "CTNLabelCover.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {

QLabel* progressLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("uploadprogresslabel"));
    label->setFixedHeight(20);
    return label;
}

QString sizeText(qint64 bytes)
{
    // Negative counts, such as the -1 of an unknown total, become 0 first; cast to unsigned they
    // would read as an enormous size.
    return CTNGeneralLogicClass::getSizeText(quint64(qMax<qint64>(bytes, 0)));
}

} // namespace

CTNProjectProgressWidget::CTNProjectProgressWidget(QWidget* parent)
    : QWidget(parent)
{
    m_title = progressLabel(this);
    m_status = progressLabel(this);
    m_counts = new QWidget(this);
    m_counts->setFixedSize(130, 20);
    m_current = progressLabel(m_counts);
    m_total = progressLabel(m_counts);
    m_separator = progressLabel(m_counts);
    m_separator->setFixedSize(5, 20);
    m_separator->setText(QStringLiteral("/"));
    auto* countsRow = new QHBoxLayout(m_counts);
    countsRow->setSpacing(1);
    countsRow->setContentsMargins(0, 0, 0, 0);
    countsRow->addWidget(m_current);
    countsRow->addWidget(m_separator);
    countsRow->addWidget(m_total);
    countsRow->addStretch();
    m_bar = new QProgressBar(this);
    m_bar->setFixedSize(370, 4);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_cover = new CTNLabelCover(this);
    m_cover->setObjectName(QStringLiteral("labelPreview"));
    m_cover->setFixedSize(80, 80);
    m_cover->setStyleSheet(QStringLiteral("background:#000000;border-radius: 4px;"));
    // Mouse events over the cover pass through to the row beneath it.
    m_cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* stop = new CTNIconPushBtn(this);
    stop->setFlat(true);
    stop->setFixedSize(12, 14);
    stop->setIconSize(QSize(12, 14));
    stop->setStyleSheet(QStringLiteral("background:transparent"));
    stop->setIconPixmap(QPixmap(QStringLiteral(":/res/images/startWindow/close.png")));
    // The id and direction are read at the click, not here, so they may be set after construction.
    connect(stop, &QPushButton::clicked, this, [this] { emit signalStopTask(taskId, isDownload); });

    auto* barRow = new QHBoxLayout;
    barRow->setSpacing(0);
    barRow->addWidget(m_bar);
    barRow->addSpacing(30);
    barRow->addSpacing(40);
    barRow->addWidget(stop);
    barRow->addStretch();
    auto* textRow = new QHBoxLayout;
    textRow->setSpacing(0);
    textRow->setAlignment(Qt::AlignLeft);
    textRow->addWidget(m_counts);
    textRow->addWidget(m_status);
    auto* column = new QVBoxLayout;
    column->setSpacing(13);
    column->addStretch();
    column->addWidget(m_title);
    column->addLayout(barRow);
    column->addLayout(textRow);
    column->addStretch();
    auto* row = new QHBoxLayout;
    row->setSpacing(14);
    row->addWidget(m_cover);
    row->addLayout(column);
    auto* rule = new QFrame(this);
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background:#272727"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addLayout(row);
    outer->addStretch();
    outer->addWidget(rule);
}

void CTNProjectProgressWidget::setCover(const QPixmap& pixmap)
{
    // A null pixmap leaves the cover as it was.
    if (!pixmap.isNull())
        m_cover->setCover(pixmap, 4, true, false);
}

void CTNProjectProgressWidget::setProgress(qint64 current, qint64 total, float percent)
{
    const bool hasPercent = percent != -1.0f;
    if (total == -1) {
        // Neither a total nor a percentage is known, so bar and texts keep their last values.
        if (!hasPercent)
            return;
        m_counts->hide();
    }
    int value = 0;
    if (hasPercent)
        value = int(percent);
    else if (total != 0)
        value = int(double(current) / double(total) * 100);
    // QProgressBar ignores a value above its maximum, so 150 would leave the bar at its old
    // position while the text read 150%.
    value = qMin(value, 100);
    m_bar->setValue(value);
    m_status->setText(QStringLiteral("(%1%)").arg(value));
    m_current->setText(sizeText(current));
    m_total->setText(sizeText(total));
}

void CTNProjectProgressWidget::setTitle(const QString& path)
{
    m_title->setText(QFileInfo(path).fileName());
}
