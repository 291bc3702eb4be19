// The Background sub-page: what fills the frame around the clip (nothing, a colour, a blurred copy
// of the clip or a picture), kept in the clip's property effect; Apply gives it to every other clip.
#include "CTNClipEditPanel.h"

#include "CTNClipData.h"
#include "CTNCmdBKApplyAll.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNEngineManager.h"
#include "CTNLabelCover.h"
#include "CTNReminderWidget.h"
#include "CTNSDKCommonInterface.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "ITNBrowserLists.h"
#include "STNApplyAllSettings.h"
#include "TNApplyAllWalk.h"
#include "TNMediaSizeCheck.h"
#include "TNNamedWidget_p.h"
#include "TNNarrowRows.h"
#include "TNPanelColour_p.h"
#include "VxImageReading.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// One number serves three uses: the index in the type box, the page in m_backgroundStack, and the
// settings' mode plus one. The box's items, the stack's pages and the modes must therefore stay in
// the same order.
constexpr int kNone = 0;
constexpr int kColour = 1;
constexpr int kBlur = 2;
constexpr int kPicture = 3;
constexpr int kBlurSteps = 4;

const char* const kColorPalette[] = { "#FFFFFF", "#CDCDCD", "#989898", "#989898", "#010101", "#F2CED2", "#EA9087",
    "#E46459", "#D33A47", "#882635", "#F5D9C4", "#EEB491", "#EB9258", "#E0733A", "#9C413C", "#FAF8C7", "#FCFDA0",
    "#F0D882", "#EFBA50", "#9F7543", "#EEC8DF", "#E29BBB", "#D66A94", "#BE3D78", "#832E4D", "#E7E3FB", "#C5C5FB",
    "#837FD4", "#6052C5", "#423A69", "#C0DAF1", "#9ABEF0", "#649DEE", "#4B85CE", "#394E7B", "#CCF4FE", "#90C2CD",
    "#6FBDC2", "#147E9E", "#465773", "#CDF5FC", "#92DEEB", "#6EC3D7", "#58A0B4", "#3A5D73", "#D9EFEA", "#AFD0C5",
    "#60AF99", "#4C8F7D", "#306048", "#E8E8CC", "#C5CB69", "#8E9B41", "#5A7838", "#46593C", "#D7D2CF", "#C67E74",
    "#9A535B", "#E6C09B", "#CC997A", "#E3D4A9", "#E4C573", "#C0AC6F", "#BFBE86", "#8E9778" };

// The type a clip shows: none, or its mode's (a colour only when it is not transparent).
int backgroundTypeOf(CTNVideoClip& clip)
{
    // Modes start at 0 and have no value for none, hence the step of one: mode 1 is a blur and
    // gives kBlur, 2.
    const STNBackgroundSettings settings = STNBackgroundSettings::of(clip);
    return settings.none ? kNone : settings.mode + 1;
}

// A picture read at the tile's size, covering it; null when it cannot be read.
QPixmap tilePicture(const QString& file, const QSize& size)
{
    return QPixmap::fromImage(readPictureForBox(file, size, VxImageScaleCover));
}

const char* const kRestStyle = "restStyle";

// An item's widget in its style at rest, which showChosen adds the highlight to.
void setRestStyle(QWidget* widget, const QString& style)
{
    // Kept on the widget as a dynamic property, so that showChosen can take the highlight off
    // again without knowing which list the widget belongs to.
    widget->setProperty(kRestStyle, style);
    widget->setStyleSheet(style);
}

// The current item of a list wears the tiles' highlight on its border.
void showChosen(QListWidget* list, QListWidgetItem* item, bool chosen)
{
    // The item is null when the list had no current item before, or has none after
    // setCurrentRow(-1); there is no widget to restyle then.
    QWidget* widget = item ? list->itemWidget(item) : nullptr;
    // The border colour is appended because a later declaration overrides the transparent border
    // of the rest style. This needs every rest style to end with a semicolon.
    if (widget)
        widget->setStyleSheet(
            widget->property(kRestStyle).toString() + (chosen ? QStringLiteral("border-color: #4848D8;") : QString()));
}

// The label is made without a parent; setItemWidget in the caller hands it to the list, which then
// owns it.
CTNLabelCover* coverLabel(const QPixmap& picture, const QString& style)
{
    auto* cover = new CTNLabelCover;
    cover->setFixedSize(64, 64);
    setRestStyle(cover, style);
    cover->setCover(picture, 4, true, false);
    return cover;
}

} // namespace

// Only builds the widgets. initBackgroundControls sets the lists up and connects them, and the
// tiles are added by showBackgroundType when their page is first wanted.
QWidget* CTNClipEditPanel::setupBackgroundPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("pageFrame_Background"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(15, 15, 20, 0);
    layout->setSpacing(15);
    layout->setAlignment(Qt::AlignTop);
    auto* typeRow = new QGridLayout;
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->setColumnStretch(1, 1);
    auto* typeLabel = new QLabel(tr("Background"), page);
    typeLabel->setMinimumWidth(90);
    m_backgroundType = namedWidget<CTNComboBox>("comboBox_backgroundType", page);
    m_backgroundType->setFixedHeight(25);
    // The item's index is passed on as the background type, so the order must be that of the
    // constants. Nothing is connected to the box yet, so the jump from index -1 to 0 at the first
    // item starts no edit.
    for (const char* text : { QT_TR_NOOP("null"), QT_TR_NOOP("color"), QT_TR_NOOP("blur"), QT_TR_NOOP("style") })
        m_backgroundType->addItem(tr(text));
    auto* rows = new TNNarrowRows(page);
    rows->addRow(typeRow, typeLabel, m_backgroundType);
    layout->addLayout(typeRow);
    m_backgroundStack = namedWidget<QStackedWidget>("stackedWidget_Bk", page);
    // Added first to take index 0, the page for no background; the colour, blur and picture pages
    // below then land on 1, 2 and 3.
    m_backgroundStack->addWidget(namedWidget<QWidget>("page_null", nullptr));
    // Makes one page holding a single list, gives the page to the stack, which becomes its parent,
    // and returns the list for the member that keeps it.
    const auto listPage = [this](const char* pageName, const char* listName) {
        auto* listPageWidget = namedWidget<QWidget>(pageName, nullptr);
        auto* pageLayout = new QVBoxLayout(listPageWidget);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto* list = namedWidget<QListWidget>(listName, listPageWidget);
        list->setMinimumHeight(300);
        pageLayout->addWidget(list);
        m_backgroundStack->addWidget(listPageWidget);
        return list;
    };
    m_bkColorList = listPage("page_bkColor", "listWidget_bkColor");
    m_bkBlurList = listPage("page_bkBlur", "listWidget_bkBlur");
    m_bkStyleList = listPage("page_bkStyle", "listWidget_bkStyle");
    layout->addWidget(m_backgroundStack, 1);
    return page;
}

void CTNClipEditPanel::initBackgroundControls()
{
    for (QListWidget* list : { m_bkColorList, m_bkBlurList, m_bkStyleList }) {
        setupIconList(list, 10);
        list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (browserLists())
            list->setItemDelegate(browserLists()->createListDelegate(list));
        // The item widgets cover the view's own selection.
        connect(
            list, &QListWidget::currentItemChanged, this, [list](QListWidgetItem* current, QListWidgetItem* previous) {
                // The highlight is moved by hand: it comes off the item that was current and goes
                // on the new one. Setting the row to -1 therefore clears it without further work.
                showChosen(list, previous, false);
                showChosen(list, current, true);
            });
    }
    // Presses, not changes of the current item, start an edit. The setCurrentRow calls that mark a
    // clip's present background can then move the highlight without writing to the clip.
    connect(m_bkColorList, &QListWidget::itemPressed, this, &CTNClipEditPanel::onBkColorChanged);
    connect(m_bkBlurList, &QListWidget::itemPressed, this, &CTNClipEditPanel::onBkBlurChanged);
    connect(m_bkStyleList, &QListWidget::itemPressed, this, &CTNClipEditPanel::onBkStyleChanged);
    connect(m_backgroundType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
        &CTNClipEditPanel::on_comboBox_backgroundType_currentIndexChanged);
}

void CTNClipEditPanel::setupIconList(QListWidget* list, int spacing)
{
    list->setViewMode(QListView::IconMode);
    list->setFlow(QListView::LeftToRight);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Adjust lays the tiles out again when the list changes width, and the static movement set
    // below keeps them from being dragged about.
    list->setResizeMode(QListView::Adjust);
    list->setSpacing(spacing);
    list->setMovement(QListView::Static);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->verticalScrollBar()->setSingleStep(30);
    list->setFrameShape(QFrame::NoFrame);
    list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
}

void CTNClipEditPanel::fillBlurList()
{
    for (int step = 0; step < kBlurSteps; ++step) {
        auto* item = new QListWidgetItem(m_bkBlurList);
        item->setSizeHint(QSize(64, 64));
        // The radii are 12.5, 25, 37.5 and 50. All four are exact in binary, also after the cast
        // to float in onBkBlurChanged, which is what lets showBackgroundType find the tile with a
        // plain ==. Steps that are not exact would need a tolerance there.
        item->setData(Qt::UserRole, 12.5 * (step + 1));
        m_bkBlurList->setItemWidget(item,
            coverLabel(QPixmap(QStringLiteral(":/res/images/clipEdit/blur_%1.png").arg(step)),
                QStringLiteral("border-radius: 2px; border: 2px solid transparent;background:transparent;")));
    }
}

void CTNClipEditPanel::fillColorList()
{
    for (const char* colour : kColorPalette) {
        auto* item = new QListWidgetItem(m_bkColorList);
        item->setSizeHint(QSize(20, 20));
        // The colour's name in the user role is what onBkColorChanged, shownBackground and
        // selectBackgroundColor read back; the swatch widget is only its look.
        item->setData(Qt::UserRole, QString::fromLatin1(colour));
        auto* swatch = new QWidget;
        swatch->setSizeIncrement(20, 20);
        setRestStyle(swatch,
            QStringLiteral("background: %1;border-radius: 4px; border: 4px solid transparent;padding: 0px;")
                .arg(colour));
        swatch->setAttribute(Qt::WA_StyledBackground);
        m_bkColorList->setItemWidget(item, swatch);
    }
}

void CTNClipEditPanel::fillStyleList()
{
    const QString folder = CTNSDKCommonInterface::getAppDataDir() + QStringLiteral("/clipbackground/");
    // The suffixes in any case, as the downloads name them.
    const int count
        = QDir(folder)
              .entryList({ QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg") }, QDir::Files)
              .size();
    // The files are counted, not used by name: with three pictures in the folder the keys asked
    // for are bk0.jpg, bk1.jpg and bk2.jpg. The engine turns each key into the file that is shown.
    for (int index = 0; index < count; ++index) {
        const QString key = folder + QStringLiteral("bk%1.jpg").arg(index);
        const QString file = m_engine ? m_engine->getBackgroundImageFile(key) : QString();
        auto* item = new QListWidgetItem(m_bkStyleList);
        item->setSizeHint(QSize(64, 64));
        item->setData(Qt::UserRole, file);
        m_bkStyleList->setItemWidget(item,
            coverLabel(file.isEmpty() ? QPixmap() : tilePicture(file, QSize(64, 64)),
                QStringLiteral("border-radius: 2px; border: 2px solid transparent;")));
    }
}

void CTNClipEditPanel::refreshBackgroundPage()
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    const int type = backgroundTypeOf(*clip);
    // Shown without recording, since going to another clip is no edit of it.
    showBackgroundType(type, false);
    // Unblocked, setting the index would come back through the box's slot and run
    // showBackgroundType a second time with recording on.
    const QSignalBlocker blocker(m_backgroundType);
    m_backgroundType->setCurrentIndex(type);
}

void CTNClipEditPanel::on_comboBox_backgroundType_currentIndexChanged(int index)
{
    showBackgroundType(index, true);
}

// Choosing none changes the clip at once. The other types only bring up their page and mark the
// value the clip holds; the clip changes when a tile is pressed there.
void CTNClipEditPanel::showBackgroundType(int type, bool record)
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    if (!m_firstBackgroundRefresh)
        clip->setDisableAmbiguousCrop(true);
    CTNVideoClipFilter* property = clip->getPropertyVideoFx();
    if (!property)
        return;
    if (type == kNone) {
        m_backgroundStack->setCurrentIndex(kNone);
        // A clip that already has no background is not written again, so no edit is recorded for
        // it.
        if (backgroundTypeOf(*clip) != kNone) {
            // The press handler has to run before the change and the release handler after it, so
            // that the two enclose the edit, as in pressBackgroundItem.
            if (record)
                on_mouseBtnPress();
            for (QListWidget* list : { m_bkColorList, m_bkBlurList, m_bkStyleList })
                list->setCurrentRow(-1);
            STNBackgroundSettings none;
            none.none = true;
            CTNCmdBKApplyAll::apply(*clip, none);
            emit signalBaseChange();
            if (record)
                on_mouseBtnRelease();
        }
        m_firstBackgroundRefresh = false;
    } else if (type == kColour) {
        const CTNFilter::Rgba colour = property->getColorVal("Background Color");
        // The fill functions append without clearing, so a second call would double the tiles; the
        // flag lets the first showing do it once. The blur and picture lists work the same way.
        if (!m_bkColorFilled)
            fillColorList();
        m_bkColorFilled = true;
        // name() gives #RRGGBB without the alpha, so a half transparent colour is looked up as its
        // opaque form, which is how the palette's entries are written.
        selectBackgroundColor(QColor::fromRgbF(colour[0], colour[1], colour[2], colour[3]).name().toUpper());
        m_backgroundStack->setCurrentIndex(kColour);
    } else if (type == kBlur) {
        const double radius = property->getFloatVal("Background Blur Radius");
        if (!m_bkBlurFilled)
            fillBlurList();
        m_bkBlurFilled = true;
        // Cleared first, so that a radius equal to none of the steps leaves no tile marked.
        m_bkBlurList->setCurrentRow(-1);
        for (int row = 0; row < m_bkBlurList->count(); ++row)
            if (m_bkBlurList->item(row)->data(Qt::UserRole).toDouble() == radius) {
                m_bkBlurList->setCurrentRow(row);
                break;
            }
        m_backgroundStack->setCurrentIndex(kBlur);
    } else if (type == kPicture) {
        const QString image = property->getStringVal("Background Image");
        if (!m_bkStyleFilled)
            fillStyleList();
        m_bkStyleFilled = true;
        // An empty path is passed on as it is, because selectBackgroundImage takes it as no
        // picture and skips the search.
        selectBackgroundImage(image.isEmpty() ? QString() : QFileInfo(image).absoluteFilePath());
        m_backgroundStack->setCurrentIndex(kPicture);
    }
    updatePageLayout();
}

void CTNClipEditPanel::selectBackgroundColor(const QString& name)
{
    const QColor wanted(name);
    m_bkColorList->setCurrentRow(-1);
    for (int row = 0; row < m_bkColorList->count(); ++row) {
        const QColor colour(m_bkColorList->item(row)->data(Qt::UserRole).toString());
        // Channels run from 0 to 1, where one step of an 8-bit channel is about 0.0039. A
        // difference of two steps (0.0078) still matches, and one of three (0.0118) does not.
        const auto near = [](double a, double b) { return std::abs(a - b) <= 0.01; };
        if (near(colour.redF(), wanted.redF()) && near(colour.greenF(), wanted.greenF())
            && near(colour.blueF(), wanted.blueF()) && near(colour.alphaF(), wanted.alphaF())) {
            // The search stops at the first match, so of two entries alike the earlier one is
            // marked.
            m_bkColorList->setCurrentRow(row);
            return;
        }
    }
}

void CTNClipEditPanel::selectBackgroundImage(const QString& path)
{
    m_bkStyleList->setCurrentRow(-1);
    const QString fileName = QFileInfo(path).fileName();
    for (int row = 0; !path.isEmpty() && row < m_bkStyleList->count(); ++row) {
        const QString value = m_bkStyleList->item(row)->data(Qt::UserRole).toString();
        // The file name alone is enough, so a picture stored with another folder still finds its
        // tile: a path ending in bk2.jpg marks the tile whose file is called bk2.jpg.
        if (value == path || QFileInfo(value).fileName() == fileName) {
            m_bkStyleList->setCurrentRow(row);
            return;
        }
    }
}

// The common path of the three press handlers: open the gesture, write the settings, take the
// marks off the other lists, tell the listeners and close the gesture.
void CTNClipEditPanel::pressBackgroundItem(QListWidget* source, const STNBackgroundSettings& settings)
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    on_mouseBtnPress();
    clip->setDisableAmbiguousCrop(true);
    if (!clip->getPropertyVideoFx()) {
        // There is no effect to write to, so the gesture opened by on_mouseBtnPress is dropped
        // here instead of being finished by on_mouseBtnRelease.
        m_editIdle = true;
        return;
    }
    CTNCmdBKApplyAll::apply(*clip, settings);
    // A clip has one background, so a mark in another list would show a choice that no longer
    // holds. Only currentItemChanged follows from this, never itemPressed, so no further edit
    // starts.
    for (QListWidget* list : { m_bkColorList, m_bkBlurList, m_bkStyleList })
        if (list != source)
            list->setCurrentRow(-1);
    emit signalBaseChange();
    (new CTNReminderWidget(tr("Clip background changed"), this))->showAndAutoClose();
    on_mouseBtnRelease();
}

void CTNClipEditPanel::onBkColorChanged(QListWidgetItem* item)
{
    STNBackgroundSettings settings;
    // Modes are one less than the types: 0 for a colour here, 1 for a blur and 2 for a picture in
    // the next two handlers.
    settings.mode = 0;
    settings.color = rgbaOf(item ? QColor(item->data(Qt::UserRole).toString()) : QColor(Qt::transparent));
    pressBackgroundItem(m_bkColorList, settings);
}

void CTNClipEditPanel::onBkBlurChanged(QListWidgetItem* item)
{
    STNBackgroundSettings settings;
    settings.mode = 1;
    settings.blurRadius = item ? float(item->data(Qt::UserRole).toDouble()) : 0.0f;
    pressBackgroundItem(m_bkBlurList, settings);
}

void CTNClipEditPanel::onBkStyleChanged(QListWidgetItem* item)
{
    STNBackgroundSettings settings;
    settings.mode = 2;
    settings.imagePath = item ? item->data(Qt::UserRole).toString() : QString();
    pressBackgroundItem(m_bkStyleList, settings);
}

// Reads the controls and not the clip: the type box picks the mode, and the current tile gives its
// value. Any other index, -1 included, counts as no background.
STNBackgroundSettings CTNClipEditPanel::shownBackground() const
{
    STNBackgroundSettings settings;
    const auto current
        = [](QListWidget* list) { return list->currentItem() ? list->currentItem()->data(Qt::UserRole) : QVariant(); };
    switch (m_backgroundType->currentIndex()) {
    case kColour:
        // The mode is left at its initial value here, which has to be the colour's, 0. Without a
        // current tile the colour is transparent.
        settings.color = rgbaOf(
            current(m_bkColorList).isValid() ? QColor(current(m_bkColorList).toString()) : QColor(Qt::transparent));
        break;
    case kBlur:
        settings.mode = 1;
        // Without a current tile this is an invalid QVariant, which converts to a radius of 0.
        settings.blurRadius = float(current(m_bkBlurList).toDouble());
        break;
    case kPicture:
        settings.mode = 2;
        settings.imagePath = current(m_bkStyleList).toString();
        break;
    default:
        settings.none = true;
        break;
    }
    return settings;
}

void CTNClipEditPanel::applyBackgroundToAll()
{
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    const int sourceTrack = clip->getTrackIndex();
    const int sourceClip = clip->getIndex();
    const STNBackgroundSettings applied = shownBackground();
    // Each other clip's own background first, so that undo gives every one of them back.
    TNSettingsByClip<STNBackgroundSettings> previous;
    TNApplyAllWalk::forEachOtherClip(true, sourceTrack, sourceClip, [&](int track, int index, CTNClip& other) {
        auto* video = qobject_cast<CTNVideoClip*>(&other);
        // Clips that are not video, or whose type is not 0, get neither a new background nor an
        // entry in previous, so undo has nothing to do for them.
        if (!video || video->getClipType() != 0)
            return;
        // Filed under track and clip index, the same pair that names the source clip. It has to
        // stand before the write below, which replaces what is read here.
        previous[track][index] = STNBackgroundSettings::of(*video);
        CTNCmdBKApplyAll::apply(other, applied);
    });
    (new CTNReminderWidget(tr("Applied to all!"), this))->showAndAutoClose();
    // The walk has already changed the clips at this point. The command gets each one's earlier
    // settings and the common new ones, which is enough to go either way.
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdBKApplyAll>::create(sourceTrack, sourceClip, previous, applied));
}
