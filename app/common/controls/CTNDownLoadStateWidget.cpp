/*
 * Switches one small row between a still icon and a running animation. The constructor picks the
 * picture set and sizes from the style, and the row's stretches from the alignment.
 * setLoading(true) swaps the icon for the animation, while setLoading(false) only removes the
 * animation. Whether an icon then shows is up to setDownloadResult or setDownloaded, which in turn
 * leave the animation alone.
 */
#include "CTNDownLoadStateWidget.h"

#include "CTNLabelIcon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>

namespace {

constexpr int kCloudStyle = 2;
constexpr int kAlignRight = 2;
constexpr int kAlignCentre = 132;
constexpr int kAlignLeft = 1;

} // namespace

CTNDownLoadStateWidget::CTNDownLoadStateWidget(int style, int alignment, QWidget* parent)
    : QWidget(parent)
    , m_reloadImage(QStringLiteral(":/res/images/common/btn_reload.png"))
{
    const bool cloud = style == kCloudStyle;
    m_downloadImage = cloud ? QStringLiteral(":/res/images/startWindow/clouddownload.png") : QStringLiteral(":/res/images/common/btn_download.png");
    m_loadingImage = cloud ? QStringLiteral(":/res/images/startWindow/cloudloading.gif") : QStringLiteral(":/res/images/common/loading.gif");
    const QSize iconSize = cloud ? QSize(30, 30) : QSize(18, 18);
    // Wider than the icon so that the alignment has room to act: 100 - 18 leaves 82 pixels for the
    // stretches, 70 in the cloud set.
    setFixedSize(cloud ? QSize(100, 30) : QSize(100, 20));
    setAttribute(Qt::WA_TranslucentBackground);

    m_loadingLabel = new QLabel(this);
    m_loadingLabel->setFixedSize(iconSize);
    m_loadingLabel->hide();
    m_iconLabel = new CTNLabelIcon(this);
    m_iconLabel->setFixedSize(iconSize);
    m_iconLabel->setIconPixmap(QPixmap(m_downloadImage));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setAlignment(Qt::AlignRight);
    // Alignment 132 passes this test and the one below, so a stretch on each side centres the row.
    // The layout skips hidden widgets, so icon and animation take the same place in turn.
    if (alignment == kAlignRight || alignment == kAlignCentre)
        layout->addStretch();
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_loadingLabel);
    if (alignment == kAlignLeft || alignment == kAlignCentre)
        layout->addStretch();
}

bool CTNDownLoadStateWidget::isDownloadIconVisible() const
{
    // isHidden() reads the icon's own flag; isVisible() would also be false whenever a parent is
    // not on screen.
    return !m_iconLabel->isHidden();
}

bool CTNDownLoadStateWidget::isLoading() const
{
    return m_movie && m_movie->state() == QMovie::Running;
}

void CTNDownLoadStateWidget::setDownloaded(bool downloaded)
{
    m_iconLabel->setVisible(!downloaded);
}

void CTNDownLoadStateWidget::setLoading(bool loading)
{
    if (loading) {
        // Created at the first loading and reused afterwards, so an indicator that never loads
        // opens no animation.
        if (!m_movie) {
            m_movie = new QMovie(m_loadingImage, QByteArray(), this);
            m_movie->setScaledSize(m_loadingLabel->size());
            m_loadingLabel->setMovie(m_movie);
        }
        m_iconLabel->hide();
        m_loadingLabel->show();
        m_movie->start();
    } else {
        if (m_movie)
            m_movie->stop();
        m_loadingLabel->hide();
    }
}

void CTNDownLoadStateWidget::setDownloadResult(bool succeeded)
{
    if (succeeded) {
        m_iconLabel->hide();
        return;
    }
    // The reload picture stays in the icon, so a later setDownloaded(false) shows it again.
    m_iconLabel->setIconPixmap(QPixmap(m_reloadImage));
    m_iconLabel->show();
}
