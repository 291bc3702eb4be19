#include "CTNIconItem.h"

#include "CTNDashedBorderWidget.h"
#include "CTNIconToolBtn.h"
#include "CTNLabelCover.h"
#include "CTNLabelIcon.h"
#include "CTNThumbnailReceiver.h"
#include "CTNWorkerJob.h"
#include "CVxStreamingContext.h"
#include "TNLabelElision.h"
#include "TNThumbnailTime.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QStackedLayout>

#include <memory>

namespace {

const QString kAddPicture = QStringLiteral(":/res/images/common/btn_add.png");
const QString kTransparentPicture = QStringLiteral(":/res/default/default_transparent.png");
const QString kDownloadPicture = QStringLiteral(":/res/images/common/btn_download.png");
const QString kMusicPicture = QStringLiteral(":/res/images/common/item_music.png");
const QString kOverlayStyle = QStringLiteral("background:transparent;border-radius:4ps;border:2px solid transparent;");
const QString kCoverBorderStyle = QStringLiteral("border:2px solid %1;");
const QColor kImportFill(27, 27, 28, 255);
const QSize kMediaCover(128, 80);
const QSize kPlainCover(90, 90);
constexpr int kButtonSide = 18;
// Media names are cut to this width whatever the label's.
constexpr int kMediaNameWidth = 80;
// The play line keeps out of the first and last 80 ms of the preview range.
constexpr qint64 kPlayLineMargin = 80000;

CTNIconToolBtn* makeButton(QWidget* parent, const QString& picture)
{
    auto* button = new CTNIconToolBtn(parent, true);
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setIconSize(QSize(kButtonSide, kButtonSide));
    button->setIconPixmap(QPixmap(picture));
    return button;
}

} // namespace

CTNIconItem::CTNIconItem(QListWidgetItem* listItem, const STNAssetItemInfo& info, QWidget* parent)
    : CTNBaseItem(parent)
    , m_listItem(listItem)
    , m_assetInfo(info)
{
    m_itemType = info.type;
    switch (m_itemType) {
    case ITEM_NONE:
        buildImportTile();
        break;
    case ITEM_VIDEO:
    case ITEM_AUDIO:
    case ITEM_IMAGE:
        buildMediaTile();
        break;
    default:
        buildPlainTile();
        break;
    }
    setNameText(m_assetInfo.fileName);
    installEventFilter(this);
    requestThumbnail();
}

CTNIconItem::~CTNIconItem()
{
    if (m_thumbnailReceiver)
        m_thumbnailReceiver->detach();
}

void CTNIconItem::buildImportTile()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* container = new CTNDashedBorderWidget(this);
    container->setBackgroundColor(kImportFill);
    outer->addWidget(container);
    auto* page = new QWidget(container);
    page->setObjectName(QStringLiteral("item_btn_container_0"));
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->addWidget(page);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addStretch();
    auto* importRow = new QHBoxLayout;
    importRow->setSpacing(4);
    importRow->addStretch();
    auto* icon = new CTNLabelIcon(page);
    icon->setFixedSize(16, 16);
    icon->setIconPixmap(QPixmap(QStringLiteral(":/res/images/browser/btn_add.png")));
    importRow->addWidget(icon);
    auto* importLabel = new QLabel(tr("Import"), page);
    importLabel->setObjectName(QStringLiteral("label_12px_FFFFFF80"));
    importRow->addWidget(importLabel);
    importRow->addStretch();
    pageLayout->addLayout(importRow);
    m_importHintLabel = new QLabel(tr("Video Audio Img"), page);
    m_importHintLabel->setObjectName(QStringLiteral("label_11px_FFFFFF30"));
    m_importHintLabel->setWordWrap(true);
    m_importHintLabel->setAlignment(Qt::AlignCenter);
    pageLayout->addWidget(m_importHintLabel);
    pageLayout->addStretch();
}

QWidget* CTNIconItem::addCover(const QSize& size, const QString& name)
{
    auto* container = new QWidget(this);
    container->setFixedSize(size);
    m_stack = new QStackedLayout(container);
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_coverLabel = new CTNLabelCover(container);
    m_coverLabel->setObjectName(name);
    m_coverLabel->setFixedSize(size);
    m_coverLabel->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_coverLabel);
    return container;
}

QLabel* CTNIconItem::addNameRow(const QString& style)
{
    m_nameLabel = new QLabel(this);
    m_nameLabel->setMinimumSize(51, 14);
    m_nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setStyleSheet(style);
    return m_nameLabel;
}

QWidget* CTNIconItem::makeMusicOverlay()
{
    auto* overlay = new QWidget(m_coverLabel->parentWidget());
    overlay->setFixedSize(m_coverLabel->size());
    overlay->setStyleSheet(kOverlayStyle);
    auto* layout = new QHBoxLayout(overlay);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* music = new CTNLabelIcon(overlay);
    music->setFixedSize(50, 50);
    music->setIconPixmap(QPixmap(kMusicPicture));
    layout->addWidget(music, 0, Qt::AlignCenter);
    return overlay;
}

void CTNIconItem::buildMediaTile()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(1, 1, 0, 0);
    outer->setSpacing(1);
    QWidget* container = addCover(kMediaCover, QStringLiteral("item_cover_asset"));
    outer->addWidget(container);

    if (m_itemType == ITEM_AUDIO) {
        m_musicOverlay = makeMusicOverlay();
        m_stack->addWidget(m_musicOverlay);
    }
    auto* overlay = new QWidget(container);
    auto* overlayLayout = new QVBoxLayout(overlay);
    overlayLayout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(5, 5, 0, 0);
    m_addedLabel = new QLabel(tr("Added"), overlay);
    m_addedLabel->setObjectName(QStringLiteral("label_10px_bk_AC22F5"));
    m_addedLabel->setFixedSize(40, 16);
    m_addedLabel->setAlignment(Qt::AlignCenter);
    m_addedLabel->hide();
    top->addWidget(m_addedLabel);
    top->addStretch();
    if (m_itemType != ITEM_IMAGE) {
        m_durationLabel = new QLabel(m_assetInfo.durationText, overlay);
        m_durationLabel->setObjectName(QStringLiteral("label_10px_bk_AC22F5"));
        m_durationLabel->setFixedHeight(16);
        top->addWidget(m_durationLabel);
    }
    overlayLayout->addLayout(top);
    overlayLayout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    m_addButton = makeButton(overlay, kTransparentPicture);
    connect(m_addButton, &CTNIconToolBtn::clicked, this, &CTNIconItem::signalbtnAddClicked);
    bottom->addWidget(m_addButton);
    if (m_assetInfo.cloudMedia) {
        m_downloadButton = makeButton(overlay, kDownloadPicture);
        bottom->addWidget(m_downloadButton);
    }
    overlayLayout->addLayout(bottom);
    m_stack->addWidget(overlay);
    // The stack puts every widget after the first under the others: the cover stays at the bottom.
    if (m_musicOverlay)
        m_musicOverlay->raise();
    overlay->raise();

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(5, 5, 5, 5);
    nameRow->setSpacing(1);
    nameRow->addWidget(addNameRow(QStringLiteral("QLabel{font-size:10px;font-weight:400;color: #A0A0A0; line-height: 14px;}")));
    outer->addLayout(nameRow);
    m_usable = true;
    setThumbnail(m_assetInfo.cover);
}

void CTNIconItem::buildPlainTile()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(7);
    outer->addWidget(addCover(kPlainCover, QStringLiteral("item_cover")), 0, Qt::AlignHCenter);
    outer->addWidget(addNameRow(QStringLiteral("QLabel{font-size:12px;font-weight:400;color: #707070; line-height: 12px;}")));
    if (!m_assetInfo.cover.isNull())
        m_coverLabel->setCover(m_assetInfo.cover, 4, true, false);
}

bool CTNIconItem::isMediaTile() const
{
    return m_itemType == ITEM_VIDEO || m_itemType == ITEM_AUDIO || m_itemType == ITEM_IMAGE;
}

void CTNIconItem::requestThumbnail()
{
    if (m_itemType != ITEM_VIDEO)
        return;
    if (m_thumbnailReceiver)
        m_thumbnailReceiver->detach();
    m_thumbnailReceiver = CVxRefPtr<CTNThumbnailReceiver>(new CTNThumbnailReceiver(this));
    if (!CVxStreamingContext::getInstance())
        return;
    // A record made from a probe knows its length: no second probe.
    if (m_assetInfo.duration > 0) {
        requestThumbnailAt(thumbnailTimeOfDuration(m_assetInfo.duration));
        return;
    }
    // The time needs a probe of the file, which keeps off the GUI thread; a tile that goes before
    // the probe ends takes the connection with it.
    auto time = std::make_shared<std::int64_t>(0);
    auto* job = new CTNWorkerJob([path = m_assetInfo.filePath, time] { *time = thumbnailTimeOfVideo(path); });
    connect(job, &CTNWorkerJob::loaded, this, [this, job, time] {
        if (job->isDone())
            requestThumbnailAt(*time);
    });
    job->start();
}

void CTNIconItem::requestThumbnailAt(std::int64_t time)
{
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    if (!context || !m_thumbnailReceiver)
        return;
    const QString& source = m_assetInfo.publicPath.isEmpty() ? m_assetInfo.filePath : m_assetInfo.publicPath;
    context->requestIcon(m_thumbnailReceiver.get(), CVxString::fromQString(source), time, 0);
}

void CTNIconItem::setThumbnail(const QPixmap& pixmap)
{
    if (pixmap.isNull() || !m_coverLabel)
        return;
    if (m_itemType == ITEM_AUDIO) {
        m_coverLabel->setStyleSheet(QStringLiteral("background: #27272A;border:4px solid transparent;border-radius:4px;"));
        m_coverLabel->setCoverPixmap(QPixmap());
        if (m_musicOverlay)
            m_musicOverlay->show();
        return;
    }
    m_coverLabel->setStyleSheet(kCoverBorderStyle.arg(QStringLiteral("transparent")));
    const double radius = (m_itemType == ITEM_VIDEO || m_itemType == ITEM_IMAGE) ? 0 : 4;
    m_coverLabel->setCover(pixmap, radius, true, false);
}

void CTNIconItem::setSelected(bool selected, bool silent)
{
    if (m_listItem)
        m_listItem->setSelected(selected);
    if (!silent) {
        if (isMediaTile())
            emit itemSelected(selected);
        else if (m_coverLabel)
            m_coverLabel->setStyleSheet(kCoverBorderStyle.arg(selected ? QStringLiteral("#4848D8") : QStringLiteral("transparent")));
    }
    if (m_playheadLine)
        m_playheadLine->hide();
}

void CTNIconItem::setAddEnabled(bool enabled)
{
    m_addEnabled = enabled;
    if (!m_addButton)
        return;
    disconnect(m_addButton, &CTNIconToolBtn::clicked, this, &CTNIconItem::signalbtnAddClicked);
    if (enabled)
        connect(m_addButton, &CTNIconToolBtn::clicked, this, &CTNIconItem::signalbtnAddClicked);
    m_addButton->setVisible(enabled);
}

void CTNIconItem::setNameText(const QString& text)
{
    if (text.isEmpty() || !m_nameLabel)
        return;
    // Caption renderers all share their file's name; their own is the display name.
    const QString shown = m_itemType == ITEM_CAPTION_RENDERER ? m_assetInfo.displayName : text;
    m_nameLabel->setToolTip(shown);
    const QFontMetrics metrics = m_nameLabel->fontMetrics();
    const int room = m_nameLabel->width() - 1;
    if (metrics.horizontalAdvance(shown) <= room) {
        m_nameLabel->setText(shown);
        return;
    }
    const int width = isMediaTile() ? kMediaNameWidth : room;
    m_nameLabel->setText(elideKeepingSuffix(shown, width, metrics, m_assetInfo.filePath));
}

void CTNIconItem::setNameVisible(bool visible)
{
    if (m_nameLabel)
        m_nameLabel->setVisible(visible);
}

void CTNIconItem::setImportHint(const QString& text)
{
    if (m_importHintLabel)
        m_importHintLabel->setText(text);
}

void CTNIconItem::setDurationText(const QString& text)
{
    if (m_durationLabel)
        m_durationLabel->setText(text);
}

void CTNIconItem::changeAddedCount(bool added)
{
    m_addedCount = added ? m_addedCount + 1 : std::max(m_addedCount - 1, 0);
    if (m_addedLabel)
        m_addedLabel->setVisible(m_addedCount > 0);
}

void CTNIconItem::showPreviewPosition(qint64 position, qint64 end)
{
    if (!m_coverLabel)
        return;
    if (!m_playheadLine) {
        m_playheadLine = new QFrame(m_coverLabel->parentWidget());
        m_playheadLine->setStyleSheet(QStringLiteral("QFrame{background-color: #FFBA39;}"));
        m_playheadLine->setFixedSize(1, m_coverLabel->height() - 4);
        m_playheadLine->hide();
    }
    const qint64 offset = position - m_previewStart;
    const qint64 range = end - m_previewStart;
    const bool inside = offset > kPlayLineMargin && offset + kPlayLineMargin < range;
    m_playheadLine->setVisible(inside && isVisible());
    if (!inside)
        return;
    m_playheadLine->raise();
    const int x = std::max<int>(int(double(width()) / double(range) * double(offset)), 2);
    m_playheadLine->move(x, 2);
}

void CTNIconItem::showAddButton(bool shown)
{
    m_addButton->setIconPixmap(QPixmap(shown ? kAddPicture : kTransparentPicture));
    if (shown)
        m_addButton->show();
}

bool CTNIconItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this)
        return CTNBaseItem::eventFilter(watched, event);
    const bool addable = m_usable && m_addButton && (!m_downloadButton || m_downloadButton->isHidden());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled()) {
            m_pressed = true;
            if (m_itemType == ITEM_NONE)
                emit itemPressed();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_pressed) {
            m_pressed = false;
            emit itemClicked();
        }
        break;
    case QEvent::Enter:
        if (addable && m_addEnabled)
            showAddButton(true);
        break;
    case QEvent::Leave:
        if (addable)
            showAddButton(false);
        break;
    default:
        break;
    }
    return CTNBaseItem::eventFilter(watched, event);
}

void CTNIconItem::resizeEvent(QResizeEvent* event)
{
    CTNBaseItem::resizeEvent(event);
    setNameText(m_assetInfo.fileName);
}
