#include "CTNLoadWaitingWidget.h"

#include "CTNDownLoadStateWidget.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kMaterialImages = 1;
constexpr int kCentred = 132;

} // namespace

CTNLoadWaitingWidget::CTNLoadWaitingWidget(QWidget* parent)
    : QWidget(parent)
{
    setFixedHeight(50);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 5, 0, 5);
    layout->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_state = new CTNDownLoadStateWidget(kMaterialImages, kCentred, this);
    m_state->setVisible(true);
    layout->addWidget(m_state, 0, Qt::AlignHCenter);
    auto* caption = new QLabel(tr("loading"), this);
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    layout->addStretch();
}

void CTNLoadWaitingWidget::setLoading(bool loading)
{
    m_state->setLoading(loading);
}

void CTNLoadWaitingWidget::setDownloadResult(bool succeeded)
{
    m_state->setDownloadResult(succeeded);
}
