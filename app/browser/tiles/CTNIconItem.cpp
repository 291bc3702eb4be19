/*
 * Builds and runs one tile of the browser's lists: import, media, option, adjustment or material.
 * The constructor picks a build method by the record's type, and that method creates just the
 * widgets its kind needs, so the later setters test their members for null. A video's thumbnail
 * goes from requestThumbnail, through a probe on a worker when the length is unknown, to
 * requestThumbnailAt and the engine, with a receiver object standing between engine and tile.
 * Covers reach the label through paintCover, and animated ones play under the pointer and
 * otherwise rest on a still. The tile filters its own events, and m_usable, m_hovered and
 * m_addEnabled decide together whether the plus is drawn.
 */
#include "CTNIconItem.h"

#include "CTNDashedBorderWidget.h"
#include "CTNIconToolBtn.h"
#include "CTNLabelCover.h"
#include "CTNLabelIcon.h"
#include "CTNThumbnailReceiver.h"
#include "CTNWorkerJob.h"
#include "CVxStreamingContext.h"
#include "TNAnimatedCover.h"
#include "TNLabelElision.h"
#include "TNMediaProbePool.h"
#include "TNMediaSizeCheck.h"
#include "TNSuffixLists.h"
#include "TNThumbnailTime.h"
#include "VxImageReading.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidgetItem>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmapCache>
#include <QStackedLayout>

#include <memory>

namespace {

const QString kAddPicture = QStringLiteral(":/res/images/common/btn_add.png");
const QString kTransparentPicture = QStringLiteral(":/res/default/default_transparent.png");
const QString kDownloadPicture = QStringLiteral(":/res/images/common/btn_download.png");
const QString kMusicPicture = QStringLiteral(":/res/images/common/item_music.png");
const QString kReloadPicture = QStringLiteral(":/res/images/common/btn_reload.png");
const QString kLoadingAnimation = QStringLiteral(":/res/images/common/loading.gif");
const QString kPlainNameStyle
    = QStringLiteral("QLabel{font-size:12px;font-weight:400;color: #707070; line-height: 12px;}");
const QString kSmallNameStyle
    = QStringLiteral("QLabel{font-size:10px;font-weight:400;color: rgba(255,255,255,204); line-height: 11px;}");
const QString kOverlayStyle = QStringLiteral("background:transparent;border-radius:4ps;border:2px solid transparent;");
// The placeholder takes the colour. An unselected cover gets a transparent border of the same two
// pixels, so selecting a tile changes a colour and not the space left for the picture.
const QString kCoverBorderStyle = QStringLiteral("border:2px solid %1;");
const QColor kImportFill(27, 27, 28, 255);
const QSize kMediaCover(128, 80);
const QSize kPlainCover(90, 90);
constexpr int kButtonSide = 18;
// Media names are cut to this width whatever the label's.
constexpr int kMediaNameWidth = 80;
// The play line keeps out of the first and last 80 ms of the preview range.
constexpr qint64 kPlayLineMargin = 80000;

// A button's picture at the button's size: read and scaled once for every tile, where each tile
// reading and smoothly scaling it again made the import of many files slow.
QPixmap buttonPicture(const QString& picture)
{
    // The prefix keeps the small copy apart from anything cached under the bare resource path. The
    // key holds no size, which works because one side length serves all these buttons; a second
    // size would have to go into the key.
    const QString key = QStringLiteral("tile-button:") + picture;
    QPixmap scaled;
    if (!QPixmapCache::find(key, &scaled)) {
        scaled = QPixmap(picture).scaled(kButtonSide, kButtonSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The cache may drop entries when it is full, so a later call can come back here and read
        // the resource again. The scaled copy is returned whether or not it was kept.
        QPixmapCache::insert(key, scaled);
    }
    return scaled;
}

// Icon size and button size are the same 18 pixels as the cached picture, so the picture fills the
// button and is not scaled a second time.
CTNIconToolBtn* makeButton(QWidget* parent, const QString& picture)
{
    auto* button = new CTNIconToolBtn(parent, true);
    button->setFixedSize(kButtonSide, kButtonSide);
    button->setIconSize(QSize(kButtonSide, kButtonSide));
    button->setIconPixmap(buttonPicture(picture));
    return button;
}

// The row of marks along the top of an overlay that covers the whole cover.
QHBoxLayout* addMarksRow(QVBoxLayout* overlayLayout)
{
    // For material tiles paintCover later replaces these outer margins with its insets. The
    // five-pixel gap belongs to the inner row instead, so it survives that change.
    overlayLayout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(5, 5, 0, 0);
    overlayLayout->addLayout(top);
    return top;
}

// A mark over the cover's top left corner, hidden until it applies.
QLabel* makeBadge(QWidget* parent, const QString& text, const QString& name, const QSize& size)
{
    auto* badge = new QLabel(text, parent);
    badge->setObjectName(name);
    badge->setFixedSize(size);
    badge->setAlignment(Qt::AlignCenter);
    // An explicit hide also keeps the badge hidden when its parent is shown; changeAddedCount
    // brings up the "Added" one.
    badge->hide();
    return badge;
}

} // namespace

// A null listItem is allowed, since setSelected tests it before use. With thumbnailNow false
// nothing is asked of the engine until requestThumbnail is called.
CTNIconItem::CTNIconItem(QListWidgetItem* listItem, const STNAssetItemInfo& info, QWidget* parent, bool thumbnailNow)
    : CTNBaseItem(parent)
    , m_listItem(listItem)
    , m_assetInfo(info)
{
    // Set before the switch because the build methods read it again, to choose between audio,
    // image and video parts or between cover sizes.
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
    case ITEM_OPTION:
        buildOptionTile();
        break;
    case ITEM_ADJUST:
        buildAdjustTile();
        break;
    default:
        // Any type not named above becomes a material tile, so a new type that needs other widgets
        // needs a case of its own.
        buildMaterialTile();
        break;
    }
    // Comes after the build methods, which create the name label. The label has not been laid out
    // yet, so this text is provisional and resizeEvent fits it again.
    setNameText(m_assetInfo.fileName);
    installEventFilter(this);
    if (thumbnailNow)
        requestThumbnail();
}

CTNIconItem::~CTNIconItem()
{
    dropThumbnailReceiver();
}

// Called by the destructor and before a new request replaces an old one. The receiver is detached
// first and whether or not an engine exists; cancelling its requests is a second step that needs
// the engine.
void CTNIconItem::dropThumbnailReceiver()
{
    if (!m_thumbnailReceiver)
        return;
    m_thumbnailReceiver->detach();
    // A thumbnail nobody will see is not decoded.
    if (CVxStreamingContext* context = CVxStreamingContext::getInstance())
        context->cancelIconRequests(m_thumbnailReceiver.get());
}

// Nests a page in a dashed frame and centres the icon, the word and the hint with stretches on
// both sides. Of the members the setters use, this fills only the hint label: there is no cover,
// name or add button here.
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

// Sets m_stack and m_coverLabel, so it has to run before anything is stacked over the cover. The
// returned container is in no layout yet; placing it is the caller's part, and overlays take it as
// their parent.
QWidget* CTNIconItem::addCover(const QSize& size, const QString& name)
{
    auto* container = new QWidget(this);
    container->setFixedSize(size);
    m_stack = new QStackedLayout(container);
    // Shows all stacked widgets at once, where the default mode would show the current one and
    // hide the cover behind its overlay.
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_coverLabel = new CTNLabelCover(container);
    m_coverLabel->setObjectName(name);
    m_coverLabel->setFixedSize(size);
    m_coverLabel->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(m_coverLabel);
    return container;
}

// Creates the label and stores it for setNameText, but leaves adding it to a layout to the caller.
QLabel* CTNIconItem::addNameRow(const QString& style)
{
    m_nameLabel = new QLabel(this);
    m_nameLabel->setMinimumSize(51, 14);
    m_nameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_nameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_nameLabel->setStyleSheet(style);
    return m_nameLabel;
}

// Needs addCover to have run: the overlay takes its parent and its size from the cover label,
// whose fixed size is already in force before any layout.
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

    // The note is made for sound files alone, and setThumbnail relies on it, as it clears the
    // cover of an audio tile instead of painting one.
    if (m_itemType == ITEM_AUDIO) {
        m_musicOverlay = makeMusicOverlay();
        m_stack->addWidget(m_musicOverlay);
    }
    auto* overlay = new QWidget(container);
    auto* overlayLayout = new QVBoxLayout(overlay);
    QHBoxLayout* top = addMarksRow(overlayLayout);
    m_addedLabel = makeBadge(overlay, tr("Added"), QStringLiteral("label_10px_bk_AC22F5"), QSize(40, 16));
    top->addWidget(m_addedLabel);
    top->addStretch();
    // Images have no length to show. Their m_durationLabel stays null and setDurationText does
    // nothing.
    if (m_itemType != ITEM_IMAGE) {
        m_durationLabel = new QLabel(m_assetInfo.durationText, overlay);
        m_durationLabel->setObjectName(QStringLiteral("label_10px_bk_AC22F5"));
        m_durationLabel->setFixedHeight(16);
        top->addWidget(m_durationLabel);
    }
    overlayLayout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    // Starts with the transparent picture but is not hidden, so it holds its place in the row
    // until the pointer enters and showAddButton draws the plus.
    m_addButton = makeButton(overlay, kTransparentPicture);
    connect(m_addButton, &CTNIconToolBtn::clicked, this, &CTNIconItem::signalbtnAddClicked);
    bottom->addWidget(m_addButton);
    // While this button is not hidden, eventFilter does not count the tile as addable and leaves
    // the plus undrawn.
    if (m_assetInfo.cloudMedia) {
        m_downloadButton = makeButton(overlay, kDownloadPicture);
        bottom->addWidget(m_downloadButton);
    }
    overlayLayout->addLayout(bottom);
    m_stack->addWidget(overlay);
    // The stack puts every widget after the first under the others: the cover stays at the bottom.
    if (m_musicOverlay)
        m_musicOverlay->raise();
    // Raised after the music note so that the marks and buttons lie above it; the other order
    // would put the note on top of them.
    overlay->raise();

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(5, 5, 5, 5);
    nameRow->setSpacing(1);
    nameRow->addWidget(
        addNameRow(QStringLiteral("QLabel{font-size:10px;font-weight:400;color: #A0A0A0; line-height: 14px;}")));
    outer->addLayout(nameRow);
    m_usable = true;
    // Last, because it works on the cover label and the music overlay made above. A record without
    // a picture passes a null pixmap, which is ignored.
    setThumbnail(m_assetInfo.cover);
}

// Only the empty label is made here. setDownloading attaches the animation at the first download,
// so a tile that is not downloaded does not load it.
QLabel* CTNIconItem::makeLoadingLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFixedSize(kButtonSide, kButtonSide);
    label->hide();
    return label;
}

void CTNIconItem::buildOptionTile()
{
    QSize coverSize = kPlainCover;
    QString coverName = QStringLiteral("item_cover");
    QString nameStyle = kPlainNameStyle;
    // Speed presets are tested first, so a record that also had a voice or mask flag would still
    // get the speed cover's name. All three kinds use 64 by 64 and the small name style; other
    // options keep 90 by 90.
    if (m_assetInfo.speedPreset) {
        coverSize = QSize(64, 64);
        coverName = QStringLiteral("item_speed_cover");
        nameStyle = kSmallNameStyle;
    } else if (m_assetInfo.voiceEffect || m_assetInfo.maskPreset) {
        coverSize = QSize(64, 64);
        coverName = QStringLiteral("item_audio_cover");
        nameStyle = kSmallNameStyle;
    }
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(7);
    // An option's slot is as large as its cover, spacing and name, as a material's is: margins
    // would push the cover and its selection frame off the tile and the name over it.
    outer->setContentsMargins(0, 0, 0, 0);
    QWidget* container = addCover(coverSize, coverName);
    outer->addWidget(container, 0, Qt::AlignHCenter);

    auto* page = new QWidget(container);
    page->setObjectName(QStringLiteral("item_btn_container"));
    auto* pageLayout = new QHBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QFrame(page);
    frame->setFixedSize(coverSize);
    frame->setStyleSheet(QStringLiteral("background:transparent;border-radius:4ps;border:0px solid transparent;"));
    pageLayout->addWidget(frame);
    auto* frameLayout = new QHBoxLayout(frame);
    m_iconLabel = new CTNLabelIcon(frame);
    // The comparison is with the translated word, so the record's name has to carry the same
    // translation to get the small icon. This test comes before the others and applies to speed,
    // voice and mask records too.
    if (m_assetInfo.fileName == tr("none")) {
        m_iconLabel->setFixedSize(22, 22);
        frameLayout->setContentsMargins(2, 2, 2, 2);
    } else if (!m_assetInfo.voiceEffect && !m_assetInfo.maskPreset) {
        // Leaves three pixels on each side: a 64-pixel speed cover gets a 58-pixel icon, a plain
        // 90-pixel one gets 84.
        m_iconLabel->setFixedSize(coverSize - QSize(6, 6));
        frameLayout->setContentsMargins(2, 3, 2, 2);
    } else {
        m_iconLabel->setFixedSize(40, 40);
        frameLayout->setContentsMargins(0, 0, 0, 0);
    }
    frameLayout->addWidget(m_iconLabel, 0, Qt::AlignCenter);
    // An option's picture goes to the icon label and the cover label beneath stays empty.
    // setThumbnail follows this for mask presets only.
    m_iconLabel->setIconPixmap(m_assetInfo.cover);
    m_stack->addWidget(page);
    page->raise();
    outer->addWidget(addNameRow(nameStyle));
}

void CTNIconItem::buildAdjustTile()
{
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(7);
    // The cover label is given no size because this tile has no picture; the container is then set
    // to the full 90 by 90. The label still exists, as the stack's bottom widget and for the
    // methods that test it.
    QWidget* container = addCover(QSize(0, 0), QStringLiteral("item_cover"));
    container->setFixedSize(kPlainCover);
    auto* border = new CTNDashedBorderWidget(container);
    border->setBackgroundColor(kImportFill);
    m_stack->addWidget(border);
    auto* page = new QWidget(container);
    page->setObjectName(QStringLiteral("item_btn_container_0"));
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->addStretch();
    m_captionLabel = new QLabel(page);
    m_captionLabel->setObjectName(QStringLiteral("label_12px_FFFFFF80"));
    m_captionLabel->setAlignment(Qt::AlignCenter);
    m_captionLabel->setContentsMargins(5, 0, 0, 0);
    pageLayout->addWidget(m_captionLabel);
    pageLayout->addStretch();
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch();
    m_addButton = makeButton(page, kAddPicture);
    m_addButton->setFixedHeight(kButtonSide);
    m_addButton->hide();
    connect(m_addButton, &CTNIconToolBtn::clicked, this, &CTNIconItem::signalbtnAddClicked);
    buttonRow->addWidget(m_addButton);
    pageLayout->addLayout(buttonRow);
    m_stack->addWidget(page);
    // Brings the caption and button above the dashed frame, which was stacked earlier and would
    // otherwise cover them.
    page->raise();
    outer->addWidget(container, 0, Qt::AlignHCenter);
    outer->addWidget(addNameRow(kPlainNameStyle));
    m_usable = true;
}

void CTNIconItem::buildMaterialTile()
{
    // The default caption and the built-in transitions need no package: nothing to download.
    const bool builtIn = m_itemType == ITEM_BUILTIN_TRANSITION || m_itemType == ITEM_DEFAULT_CAPTION;
    // These three share a cover object name and a taller name line. Captions, animations and the
    // rest use the plain cover name.
    const bool effectLike = m_itemType == ITEM_EFFECT || m_itemType == ITEM_FILTER || m_itemType == ITEM_TRANSITION;
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(7);
    // The material lists' slots are as wide as the cover and as high as cover, spacing and name:
    // any margin would push a part over the slot's edge.
    outer->setContentsMargins(0, 0, 0, 0);
    const QSize coverSize = m_itemType == ITEM_COMPOUND_CAPTION ? QSize(90, 50) : kPlainCover;
    QWidget* container
        = addCover(coverSize, effectLike ? QStringLiteral("effect_item_cover") : QStringLiteral("item_cover"));
    outer->addWidget(container, 0, Qt::AlignHCenter);

    auto* overlay = new QWidget(container);
    auto* overlayLayout = new QVBoxLayout(overlay);
    // Kept so that paintCover can move the marks and buttons with the picture's edges. It must be
    // set before the cover is painted below.
    m_materialOverlayLayout = overlayLayout;
    QHBoxLayout* top = addMarksRow(overlayLayout);
    m_buyLabel = makeBadge(overlay, tr("buy"), QStringLiteral("label_buy"), QSize(30, 14));
    top->addWidget(m_buyLabel);
    top->addStretch();
    overlayLayout->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(2, 0, 5, 5);
    bottom->setSpacing(0);
    bottom->addStretch();
    // Built-in kinds get neither loading label nor download button. Both members stay null, so
    // setDownloading returns at once and eventFilter sees no download standing in the way of
    // adding.
    if (!builtIn) {
        m_loadingLabel = makeLoadingLabel(overlay);
        bottom->addWidget(m_loadingLabel);
    }
    m_addButton = makeButton(overlay, kAddPicture);
    m_addButton->hide();
    connect(m_addButton, &CTNIconToolBtn::clicked, this, &CTNIconItem::signalbtnAddClicked);
    bottom->addWidget(m_addButton);
    if (!builtIn) {
        m_downloadButton = makeButton(overlay, kDownloadPicture);
        connect(m_downloadButton, &CTNIconToolBtn::clicked, this, &CTNIconItem::signalbtnDownLoadClicked);
        bottom->addWidget(m_downloadButton);
    }
    overlayLayout->addLayout(bottom);
    m_stack->addWidget(overlay);
    overlay->raise();

    QLabel* name = addNameRow(effectLike
            ? QStringLiteral("QLabel{font-size:12px;font-weight:400;color: #707070; line-height: 17px;}")
            : kPlainNameStyle);
    if (effectLike || m_itemType == ITEM_COMPOUND_CAPTION || m_itemType == ITEM_ANIMATION)
        name->setMinimumSize(50, 17);
    outer->addWidget(name);
    if (!m_assetInfo.cover.isNull())
        paintCover(m_assetInfo.cover, 4);
    // Must follow the creation of both buttons, whose visibility it sets. The default caption is
    // usable from the start; other materials, built-in transitions included, wait for a later
    // setUsable(true).
    setUsable(m_itemType == ITEM_DEFAULT_CAPTION);
}

bool CTNIconItem::isMediaTile() const
{
    return m_itemType == ITEM_VIDEO || m_itemType == ITEM_AUDIO || m_itemType == ITEM_IMAGE;
}

// Does nothing for types other than video. A repeated call first drops the earlier receiver, so
// what was still pending for it is cancelled before the new request is made.
void CTNIconItem::requestThumbnail()
{
    if (m_itemType != ITEM_VIDEO)
        return;
    dropThumbnailReceiver();
    m_thumbnailReceiver = CVxRefPtr<CTNThumbnailReceiver>(new CTNThumbnailReceiver(this));
    if (!CVxStreamingContext::getInstance())
        return;
    // A record made from a probe knows its length: no second probe.
    if (m_assetInfo.duration > 0) {
        requestThumbnailAt(thumbnailTimeOfDuration(m_assetInfo.duration));
        return;
    }
    // The time needs a probe of the file, which keeps off the GUI thread.
    auto time = std::make_shared<std::int64_t>(0);
    auto* job = new CTNWorkerJob([path = m_assetInfo.filePath, time] { *time = thumbnailTimeOfVideo(path); });
    job->whenDone(this, [this, time] { requestThumbnailAt(*time); });
    job->start(mediaProbePool());
}

// Checks the engine again, since after a probe this runs later than requestThumbnail did. The
// engine is given the public path when the record has one, although the probe reads filePath.
void CTNIconItem::requestThumbnailAt(std::int64_t time)
{
    CVxStreamingContext* context = CVxStreamingContext::getInstance();
    if (!context || !m_thumbnailReceiver)
        return;
    const QString& source = m_assetInfo.publicPath.isEmpty() ? m_assetInfo.filePath : m_assetInfo.publicPath;
    context->requestIcon(m_thumbnailReceiver.get(), CVxString::fromQString(source), time, 0);
}

// A null picture leaves the tile as it is, so a failed or empty cover does not wipe one already
// shown.
void CTNIconItem::setThumbnail(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    // Mask presets show their picture on the icon label above the cover; painting the cover would
    // put it underneath.
    if (m_assetInfo.maskPreset && m_iconLabel) {
        m_iconLabel->setIconPixmap(pixmap);
        return;
    }
    if (!m_coverLabel)
        return;
    // For sound the given picture is not shown. Its arrival only switches the tile to the dark
    // background with the music note.
    if (m_itemType == ITEM_AUDIO) {
        m_coverLabel->setStyleSheet(
            QStringLiteral("background: #27272A;border:4px solid transparent;border-radius:4px;"));
        m_coverLabel->setCoverPixmap(QPixmap());
        if (m_musicOverlay)
            m_musicOverlay->show();
        return;
    }
    showCoverBorder();
    // Video and image covers keep square corners; the others are rounded by 4.
    const double radius = (m_itemType == ITEM_VIDEO || m_itemType == ITEM_IMAGE) ? 0 : 4;
    paintCover(pixmap, radius);
}

// Callers have checked the cover label. Only material tiles have the overlay layout, so other
// kinds stop after the picture is set.
void CTNIconItem::paintCover(const QPixmap& pixmap, double radius)
{
    m_coverLabel->setCover(pixmap, radius, true, false);
    if (!m_materialOverlayLayout)
        return;
    // A picture of another shape than the label is painted centred, narrower or lower: the buttons
    // and the buy mark go with its edges rather than stand beside it.
    const QSize painted = m_coverLabel->coverSize();
    // If a 90 by 90 label paints a picture at 90 by 50, insetX is 0 and insetY is (90 - 50) / 2 =
    // 20, which moves the buttons up and the buy mark down by 20. The lower bound of 0 stops a
    // larger painted size from giving negative margins.
    const int insetX = std::max(0, (m_coverLabel->width() - painted.width()) / 2);
    const int insetY = std::max(0, (m_coverLabel->height() - painted.height()) / 2);
    m_materialOverlayLayout->setContentsMargins(insetX, insetY, insetX, insetY);
}

// Replaces the record and the type but rebuilds nothing: the widgets stay those of the type the
// tile was constructed with, and name and cover change only through their own setters or the next
// resize.
void CTNIconItem::setAssetInfo(const STNAssetItemInfo& info)
{
    m_assetInfo = info;
    m_itemType = info.type;
}

// A missing file, or an animation that is judged unreadable, leaves the earlier cover and
// m_coverPath untouched.
void CTNIconItem::setCoverFile(const QString& path)
{
    if (!m_coverLabel || !QFileInfo::exists(path))
        return;
    const bool animated = animatedImageSuffixes().contains(QFileInfo(path).suffix());
    // Qt's animation reader decodes the whole canvas of every frame.
    if (animated && !isAnimationReadable(path))
        return;
    // Set before showCoverStill, which reads it to choose between a frame of this animation and
    // the record's own picture.
    m_coverPath = path;
    if (animated) {
        if (!m_coverMovie)
            m_coverMovie = new QMovie(this);
        // One movie object is reused for successive animated covers, so it is stopped before it is
        // given another file.
        m_coverMovie->stop();
        m_coverMovie->setFileName(path);
        m_coverMovie->setScaledSize(m_coverLabel->size());
        m_coverLabel->setMovie(m_coverMovie);
        m_coverMovie->start();
        showCoverStill();
    } else {
        // A still that follows an animated cover must not let the pointer play the old animation.
        if (m_coverMovie) {
            // The label lets go of the movie before it is deleted. The null pointer afterwards
            // matters too, because eventFilter plays whatever m_coverMovie points to.
            m_coverLabel->setMovie(nullptr);
            delete m_coverMovie;
            m_coverMovie = nullptr;
        }
        // Reads the picture at the screen's real pixels: a 90 by 90 label at a ratio of 2 asks for
        // a box of 180 by 180, which a plain 90 would leave blurred.
        const QSize box = m_coverLabel->size() * m_coverLabel->devicePixelRatioF();
        paintCover(QPixmap::fromImage(readPictureForBox(path, box, VxImageScaleFit)), 4);
    }
    // A cover that arrives after the tile was chosen keeps the highlight.
    showCoverBorder();
}

void CTNIconItem::showCoverBorder()
{
    m_coverLabel->setStyleSheet(
        kCoverBorderStyle.arg(m_coverHighlighted ? QStringLiteral("#4848D8") : QStringLiteral("transparent")));
}

// The material's animated local cover, for a tile whose resting picture is not that cover (a
// built-in transition rests on its own picture and plays its preview).
void CTNIconItem::loadHoverAnimation()
{
    // Reached each time the pointer enters a tile without a movie, so a cover file that was not
    // there at one visit is picked up at a later one. m_coverPath is left alone, and while it is
    // empty showCoverStill returns to the record's picture.
    const QString& path = m_effectInfo.coverPath;
    if (!m_coverLabel || path.isEmpty() || !animatedImageSuffixes().contains(QFileInfo(path).suffix())
        || !QFileInfo::exists(path) || !isAnimationReadable(path))
        return;
    m_coverMovie = new QMovie(path, QByteArray(), this);
    m_coverMovie->setScaledSize(m_coverLabel->size());
    m_coverLabel->setMovie(m_coverMovie);
}

// An animated cover rests on its still; it plays only under the pointer.
void CTNIconItem::showCoverStill()
{
    // Stopping and starting rewinds the movie, so the still is chosen from the beginning and not
    // from wherever the pointer left it.
    m_coverMovie->stop();
    m_coverMovie->start();
    // A tile that rests on its record's own picture goes back to it.
    if (m_coverPath.isEmpty())
        paintCover(m_assetInfo.cover, 4);
    else
        paintCover(
            animatedCoverStillFrame(m_effectInfo.type, m_effectInfo.category, m_effectInfo.kind, m_coverMovie), 4);
    m_coverMovie->setPaused(true);
    // Leaves the movie in the stopped state, so a further Leave event finds it not running and the
    // next Enter starts it from its first frame.
    m_coverMovie->stop();
    m_coverLabel->setDefaultPaint(false);
}

// Swaps the download button for the add button or back. The add button gets its transparent
// picture first and the plus only if the pointer is already over the tile, as when a download ends
// under it and no new Enter event comes.
void CTNIconItem::setUsable(bool usable)
{
    m_usable = usable;
    if (m_downloadButton)
        m_downloadButton->setVisible(!usable);
    if (m_addButton) {
        m_addButton->setIconPixmap(buttonPicture(kTransparentPicture));
        m_addButton->setVisible(usable);
        if (m_hovered && m_addEnabled)
            m_addButton->setIconPixmap(buttonPicture(kAddPicture));
    }
}

// Ending the loading state does not bring the download button back: setUsable(false) or
// showDownloadFailed does that, depending on the outcome.
void CTNIconItem::setDownloading(bool downloading)
{
    if (!m_loadingLabel)
        return;
    if (downloading) {
        if (!m_loadingMovie) {
            m_loadingMovie = new QMovie(kLoadingAnimation, QByteArray(), this);
            m_loadingMovie->setScaledSize(m_loadingLabel->size());
            m_loadingLabel->setMovie(m_loadingMovie);
        }
        if (m_downloadButton)
            m_downloadButton->hide();
        m_loadingLabel->show();
        m_loadingMovie->start();
    } else {
        if (m_loadingMovie)
            m_loadingMovie->stop();
        m_loadingLabel->hide();
    }
}

// Reuses the download button with another picture. Its click connection stays, so on a material
// tile a click on the reload picture emits the same download signal.
void CTNIconItem::showDownloadFailed()
{
    if (m_loadingMovie)
        m_loadingMovie->stop();
    if (m_loadingLabel)
        m_loadingLabel->hide();
    if (m_downloadButton) {
        m_downloadButton->setIconPixmap(buttonPicture(kReloadPicture));
        m_downloadButton->show();
    }
}

// The list item follows in both modes. Silent selection skips the rest: media tiles emit no signal
// and other tiles keep their border as it was. The play line is hidden in any case, also on
// selecting.
void CTNIconItem::setSelected(bool selected, bool silent)
{
    m_selected = selected;
    if (m_listItem)
        m_listItem->setSelected(selected);
    if (!silent) {
        if (isMediaTile())
            emit itemSelected(selected);
        else if (m_coverLabel) {
            m_coverHighlighted = selected;
            showCoverBorder();
        }
    }
    if (m_playheadLine)
        m_playheadLine->hide();
}

void CTNIconItem::setAddEnabled(bool enabled)
{
    m_addEnabled = enabled;
    if (!m_addButton)
        return;
    // Disconnecting first keeps repeated calls from stacking connections. After two calls with
    // true, one click would otherwise emit the signal twice.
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
    // One pixel is held back from the label's width. A media label 120 wide has room for 119: a
    // name of 110 is shown whole, while one of 130 is cut to kMediaNameWidth, 80, rather than to
    // 119.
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

void CTNIconItem::setCaptionText(const QString& text)
{
    if (m_captionLabel)
        m_captionLabel->setText(text);
}

void CTNIconItem::changeAddedCount(bool added)
{
    // The count stops at 0, so a removal without a matching addition is harmless: from 1, two
    // removals give 0 and the next addition gives 1 again. The mark stays until the last use is
    // gone.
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
    // Both conditions together mean a range of more than 160000, so the division below cannot meet
    // a zero or negative range. With a start of 0 and an end of 4000000, position 50000 is too
    // early and 3950000 too late.
    const bool inside = offset > kPlayLineMargin && offset + kPlayLineMargin < range;
    m_playheadLine->setVisible(inside && isVisible());
    if (!inside)
        return;
    m_playheadLine->raise();
    // Maps time to the tile's width: at 1000000 of 4000000 on a tile 130 wide, x is 32. Small
    // results are raised to 2 to stay clear of the left edge.
    const int x = std::max<int>(int(double(width()) / double(range) * double(offset)), 2);
    m_playheadLine->move(x, 2);
}

// Has no null test of its own; eventFilter calls it only when addable is true, which includes the
// button's existence. Hiding the plus swaps the picture and leaves the button in the layout.
void CTNIconItem::showAddButton(bool shown)
{
    m_addButton->setIconPixmap(buttonPicture(shown ? kAddPicture : kTransparentPicture));
    if (shown)
        m_addButton->show();
}

bool CTNIconItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != this)
        return CTNBaseItem::eventFilter(watched, event);
    // isHidden asks whether the button itself was hidden, not whether it is on screen, so an
    // invisible parent does not make a tile that still needs its download count as addable.
    const bool addable = m_usable && m_addButton && (!m_downloadButton || m_downloadButton->isHidden());
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A disabled tile does not register the press, and the release below then emits nothing.
        // Only the import tile reports the press itself.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && isEnabled()) {
            m_pressed = true;
            if (m_itemType == ITEM_NONE)
                emit itemPressed();
        }
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && m_pressed) {
            // Cleared before the signal, so a slot that runs its own event loop, such as a dialog,
            // finds the tile no longer pressed.
            m_pressed = false;
            emit itemClicked();
        }
        break;
    case QEvent::Enter:
        if (addable && m_addEnabled)
            showAddButton(true);
        if (!m_coverMovie)
            loadHoverAnimation();
        if (m_coverMovie) {
            m_coverLabel->setDefaultPaint(true);
            m_coverLabel->setScaledContents(true);
            m_coverMovie->start();
        }
        // Recorded even when the tile is not addable yet, because setUsable reads it later to
        // decide whether to draw the plus.
        m_hovered = true;
        break;
    case QEvent::Leave:
        if (addable)
            showAddButton(false);
        if (m_coverMovie && m_coverMovie->state() == QMovie::Running)
            showCoverStill();
        m_hovered = false;
        break;
    default:
        break;
    }
    return CTNBaseItem::eventFilter(watched, event);
}

void CTNIconItem::resizeEvent(QResizeEvent* event)
{
    CTNBaseItem::resizeEvent(event);
    // Fits the name again from the record's full text. The label's own text may already be
    // shortened, and starting from it would keep a widened tile from regaining the whole name.
    setNameText(m_assetInfo.fileName);
}
