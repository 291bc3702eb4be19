#include "CTNProgressWidget.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QLabel* rowLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("uploadprogresslabel"));
    label->setFixedHeight(20);
    return label;
}

} // namespace

CTNProgressWidget::CTNProgressWidget(QWidget* parent)
    : QWidget(parent)
{
    m_name = rowLabel(this);
    m_percent = rowLabel(this);
    m_state = rowLabel(this);
    m_state->setText(tr("uploading"));
    auto* layout = new QHBoxLayout(this);
    layout->setSpacing(10);
    layout->addWidget(m_name);
    layout->addStretch();
    layout->addWidget(m_percent);
    layout->addWidget(m_state);
}

void CTNProgressWidget::setProgress(float progress)
{
    m_progress = progress;
    m_percent->setText(QString::number(double(progress) * 100, 'f', 2) + QLatin1Char('%'));
}

void CTNProgressWidget::setFileName(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    m_name->setToolTip(name);
    const QString elided = m_name->fontMetrics().elidedText(name, Qt::ElideMiddle, width() - 100);
    m_name->setText(elided.isEmpty() ? path : elided);
}

void CTNProgressWidget::setFinished(bool done)
{
    m_state->setText(done ? tr("uploaded") : tr("uploading"));
    m_percent->setVisible(!done);
}
