// The caption panel's wordart, bubble and animation packages from the material server, and the
// animation's length.
#include "CTNCaptionEditPanel.h"

#include "CTNBaseItem.h"
#include "CTNCheckBox.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNSpinBox.h"
#include "CVxMessageLogger.h"
#include "ITNBrowserLists.h"
#include "TNAssetFilePatterns.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

namespace {

// Applies downloaded wordart, bubble and animation packages to the caption and marks the applied
// ones in their lists. A click on a tile arrives through the callback made in initMaterialLists;
// the package is installed, its id is applied to the caption, and the controls are read again from
// the caption before the step is committed. The "none" tile takes the same path with an empty id,
// which removes the package. Since packages disturb other settings, spacing and outline are saved
// before and restored after where needed.
constexpr int kCaptionStylePackageOperation = 7;
constexpr int kCaptionContextAssetType = 8;
constexpr int kCaptionRendererAssetType = 9;

// A downloaded package is named after its id (a version may follow); the "none" tile stands for
// no package.
bool isCaptionPackageTile(const CTNBaseItem& tile, const QString& id)
{
    // An empty id can match only the "none" tile, never a downloaded one.
    if (id.isEmpty())
        return tile.itemInfo().type == ITEM_OPTION;
    // baseName stops at the first dot, so a file "AB12.3.pkg" gives "AB12" and matches the id
    // "ab12" whatever the case.
    return QFileInfo(tile.itemInfo().filePath).baseName().compare(id, Qt::CaseInsensitive) == 0;
}

// Packages make the SDK rebuild the caption's style, which would lose the user's spacing.
class CKeptCaptionSpacing {
public:
    // Reads the spacing when it is built, so it has to be built before the package is applied.
    explicit CKeptCaptionSpacing(const CTNTimelineCaption& caption)
        : m_letter(caption.getLetterSpacing())
        , m_line(caption.getLineSpacing())
    {
    }
    void restore(CTNTimelineCaption& caption) const
    {
        // Recording is off while the old values go back and is on afterwards, whatever it was
        // before. The spacing type is set ahead of the letter spacing, so that the value is taken
        // under that type.
        caption.setRecordStyleChanges(false);
        caption.setLetterSpacingType(1);
        caption.setLetterSpacing(m_letter);
        caption.setLineSpacing(m_line);
        caption.setRecordStyleChanges(true);
    }

private:
    float m_letter;
    float m_line;
};

// Before a style package the caption's own colours go, so that the package's show.
void resetCaptionColours(CTNTimelineCaption& caption)
{
    caption.setBackgroundColor(SVxColor { 0, 0, 0, 0 });
    caption.clearTextColor();
    caption.setOutlineColorEx(nullptr, false);
}

void logCaptionPackageFailure(const char* what, const STNAssetItemInfo& info)
{
    CVxMessageLogger().error("%s%s", what, info.filePath.toUtf8().constData());
}

} // namespace

// Meant to run once: each page gets its layout here, and Qt refuses a second layout on the same
// widget.
void CTNCaptionEditPanel::initMaterialLists()
{
    const struct {
        ETNMaterialListType kind;
        QWidget* page;
        QWidget** list;
        bool animation;
    } lists[] = {
        { MaterialListWordArt, m_pageWordart, &m_wordartList, false },
        { MaterialListBubble, m_pageBubble, &m_bubbleList, false },
        { MaterialListCaptionInAnimation, m_pageAnimationIn, &m_inAnimationList, true },
        { MaterialListCaptionOutAnimation, m_pageAnimationOut, &m_outAnimationList, true },
        { MaterialListCaptionLoopAnimation, m_pageAnimationLoop, &m_loopAnimationList, true },
    };
    for (const auto& entry : lists) {
        auto* layout = new QHBoxLayout(entry.page);
        if (entry.animation)
            layout->setContentsMargins(15, 0, 15, 0);
        else
            layout->setContentsMargins(10, 0, 0, 0);
        // Without the browser's lists the page stays empty and its list pointer null, which
        // selectPackageTile and on_animationBtnClicked allow for.
        if (!browserLists())
            continue;
        // The callbacks are built before the list exists, so they hold the address of the member
        // and read the list from it when a tile is clicked. The address stays good as long as the
        // panel lives.
        QWidget** list = entry.list;
        const auto onApply = [this, list, animation = entry.animation](const STNAssetItemInfo& info) {
            if (animation)
                onApplyCaptionAnimation(*list, info);
            else
                onApplyCaption(*list, info);
        };
        // Tiles can arrive after the caption was shown, when there was nothing to mark yet, so the
        // selection is made again once they are loaded.
        const auto onLoaded = [this] {
            if (isCaptionValid())
                refreshMaterialSelection();
        };
        *list = browserLists()->createMaterialList(entry.kind, entry.page, onApply, onLoaded, entry.animation);
        (*list)->setStyleSheet(QStringLiteral("QListWidget { background: transparent; border: none; }"));
        layout->addWidget(*list);
    }
    connect(m_sliderAnimationTime, &CTNDoubleSlider::valueChanged, this, &CTNCaptionEditPanel::onSliderAnimationTime);
}

void CTNCaptionEditPanel::selectPackageTile(QWidget* list, const QString& id)
{
    // The tiles may sit in a list widget inside the given widget, or the given widget may be that
    // list itself. A null list ends with no tiles and does nothing, and an id without a tile
    // leaves the selection as it was.
    auto* tiles = list ? list->findChild<QListWidget*>() : nullptr;
    if (!tiles)
        tiles = qobject_cast<QListWidget*>(list);
    for (int row = 0; tiles && browserLists() && row < tiles->count(); ++row) {
        auto* tile = qobject_cast<CTNBaseItem*>(tiles->itemWidget(tiles->item(row)));
        if (tile && isCaptionPackageTile(*tile, id)) {
            browserLists()->setSelectedItemWidget(tiles, tile);
            return;
        }
    }
}

void CTNCaptionEditPanel::onApplyCaption(QWidget* list, const STNAssetItemInfo& info)
{
    if (!isCaptionValid())
        return;
    // The state before the edit has to be taken ahead of applyStylePackage, which already changes
    // the caption. A false result ends here, without a signal or a step.
    takeBefore();
    if (list == m_wordartList || list == m_bubbleList) {
        if (!applyStylePackage(list, info))
            return;
    }
    finishStylePackage();
}

bool CTNCaptionEditPanel::applyStylePackage(QWidget* list, const STNAssetItemInfo& info)
{
    const bool none = info.type == ITEM_OPTION;
    if (list == m_wordartList)
        return applyWordart(info, none);
    if (!m_caption->isModular())
        return false;
    if (assetTypeOfPackageFile(info.filePath) != kCaptionContextAssetType) {
        // Only "none" takes a bubble off; another kind of package here applies nothing.
        if (none && m_caption->getCaptionContextId().isEmpty())
            return false;
        if (none)
            m_caption->applyCaptionContext(QString());
        return true;
    }
    const QString id = CTNEngineManager::instance()->installAsset(info.filePath, kCaptionContextAssetType);
    // An empty id would take the caption's bubble off: a package that does not install changes
    // nothing.
    if (id.isEmpty()) {
        logCaptionPackageFailure("applyCaptionContext failed srcPath: ", info);
        return false;
    }
    // A bubble replaces the wordart: the renderer and the caption's own colours are removed before
    // the bubble is applied, so that they do not cover its look.
    m_caption->applyCaptionRenderer(QString());
    resetCaptionColours(*m_caption);
    if (!m_caption->applyCaptionContext(id)) {
        logCaptionPackageFailure("applyCaptionContext failed srcPath: ", info);
        return false;
    }
    refreshColourButtons();
    return true;
}

bool CTNCaptionEditPanel::applyWordart(const STNAssetItemInfo& info, bool none)
{
    const CKeptCaptionSpacing spacing(*m_caption);
    QString id;
    if (!none) {
        id = CTNEngineManager::instance()->installAsset(info.filePath, kCaptionRendererAssetType);
        // An empty id would take the caption's wordart off: a package that does not install
        // changes nothing.
        if (id.isEmpty()) {
            logCaptionPackageFailure("applyCaptionRenderer failed srcPath: ", info);
            return false;
        }
    }
    resetCaptionColours(*m_caption);
    if (none && m_caption->getCaptionRendererId().isEmpty())
        return false;
    // For "none" the id is still empty here, and applying it takes the wordart off.
    if (!m_caption->applyCaptionRenderer(id)) {
        logCaptionPackageFailure("applyCaptionRenderer failed srcPath: ", info);
        return false;
    }
    spacing.restore(*m_caption);
    refreshColourButtons();
    return true;
}

void CTNCaptionEditPanel::finishStylePackage()
{
    const SVxColor outline = m_caption->getOutlineColor();
    m_caption->setDrawOutline(m_caption->getOutlineWidth() != 0 && outline.red != 0 && outline.green != 0
        && outline.blue != 0 && outline.alpha != 0);
    {
        // Setting these controls would otherwise run their slots, which would treat the package's
        // values as edits by the user. With the border box silent its slot does not show or hide
        // the section, so that is done here.
        const QSignalBlocker quietBorder(m_checkBorder);
        const QSignalBlocker quietLetter(m_spinLetterSpacing);
        const QSignalBlocker quietLine(m_spinLineSpacing);
        m_checkBorder->setChecked(m_caption->isDrawOutline());
        m_widgetBorder->setVisible(m_caption->isDrawOutline());
        // The box shows whole numbers: a spacing of 2.7 appears as 2, while the caption keeps 2.7
        // because the box is silent.
        m_spinLetterSpacing->setValue(int(m_caption->getLetterSpacing()));
        m_spinLineSpacing->setValue(int(m_caption->getLineSpacing()));
    }
    refreshMaterialSelection();
    m_editOperation = kCaptionStylePackageOperation;
    emit signalCaptionChange(m_caption, m_editOperation);
    commit();
}

void CTNCaptionEditPanel::onApplyCaptionAnimation(QWidget* list, const STNAssetItemInfo& info)
{
    if (!isCaptionValid() || !m_caption->isModular())
        return;
    const struct {
        QWidget* list;
        int animationType;
        int assetType;
        bool (CTNCaptionLook::*apply)(const QString&);
        const char* failure;
    } kinds[] = {
        { m_inAnimationList, 1, 11, &CTNCaptionLook::applyCaptionInAnimation,
            "applyCaptionInAnimation failed srcPath: " },
        { m_outAnimationList, 2, 12, &CTNCaptionLook::applyCaptionOutAnimation,
            "applyCaptionOutAnimation failed srcPath: " },
        { m_loopAnimationList, 3, 10, &CTNCaptionLook::applyCaptionAnimation,
            "applyCaptionAnimation failed srcPath: " },
    };
    // The list that was clicked decides the kind. For a list not in the table nothing is applied
    // and the animation type stays 0.
    const auto* kind
        = std::find_if(std::begin(kinds), std::end(kinds), [list](const auto& k) { return k.list == list; });
    takeBefore();
    // Spacing and outline are read before any package call, since they are written back from these
    // copies at the end.
    const CKeptCaptionSpacing spacing(*m_caption);
    const float outlineWidth = m_caption->getOutlineWidth();
    const SVxColor outlineColour = m_caption->getOutlineColor();
    const bool drawOutline = m_caption->isDrawOutline();
    const bool none = info.type == ITEM_OPTION;
    m_animationType = 0;
    if (kind != std::end(kinds)) {
        m_animationType = kind->animationType;
        const QString id
            = none ? QString() : CTNEngineManager::instance()->installAsset(info.filePath, kind->assetType);
        // An empty id would take the animation off: a package that does not install changes nothing.
        if ((!none && id.isEmpty()) || !((*m_caption).*(kind->apply))(id)) {
            logCaptionPackageFailure(kind->failure, info);
            return;
        }
        // An in or out animation and a loop animation never play together.
        if (kind->animationType == 3) {
            m_caption->applyCaptionOutAnimation(QString());
            m_caption->applyCaptionInAnimation(QString());
        } else {
            m_caption->applyCaptionAnimation(QString());
        }
    }
    refreshMaterialSelection();
    // Has to follow refreshMaterialSelection, which sets the visibility of the same widget itself.
    m_widgetAnimationTime->setVisible(!none);
    emit signalCaptionAnimatioChange(m_caption, none ? 0 : m_animationType);
    // The saved outline and spacing go back before commit, so that the recorded step ends with
    // them.
    m_caption->setOutlineWidth(outlineWidth);
    m_caption->setOutlineColor(outlineColour);
    m_caption->setDrawOutline(drawOutline);
    spacing.restore(*m_caption);
    commit();
}

// Follows the slider value by value and takes no snapshot itself. The page on show decides which
// length is written, so 1.5 on the out page sets an out animation of 1500 milliseconds.
void CTNCaptionEditPanel::onSliderAnimationTime(double value)
{
    if (!isCaptionValid())
        return;
    const CKeptCaptionSpacing spacing(*m_caption);
    m_animationType = 0;
    const int milliseconds = int(std::trunc(value * 1000));
    QWidget* shown = m_stackAnimation->currentWidget();
    if (shown == m_pageAnimationIn) {
        m_animationType = 1;
        m_caption->setInAnimationDuration(milliseconds);
    } else if (shown == m_pageAnimationOut) {
        m_animationType = 2;
        m_caption->setOutAnimationDuration(milliseconds);
    } else if (shown == m_pageAnimationLoop) {
        m_animationType = 3;
        m_caption->setAnimationPeriod(milliseconds);
    }
    spacing.restore(*m_caption);
    emit signalCaptionAnimatioChange(m_caption, m_animationType);
}

void CTNCaptionEditPanel::on_animationBtnClicked(QAbstractButton* btn)
{
    const QSignalBlocker quiet(m_sliderAnimationTime);
    const struct {
        QAbstractButton* button;
        QWidget* page;
        QWidget* list;
    } pages[] = { { m_btnAnimationIn, m_pageAnimationIn, m_inAnimationList },
        { m_btnAnimationOut, m_pageAnimationOut, m_outAnimationList },
        { m_btnAnimationLoop, m_pageAnimationLoop, m_loopAnimationList } };
    for (const auto& entry : pages) {
        if (entry.button != btn)
            continue;
        m_stackAnimation->setCurrentWidget(entry.page);
        // Only a list the user sees asks the server for its materials.
        if (browserLists() && entry.list)
            browserLists()->refreshMaterialList(entry.list);
        m_widgetAnimationTime->show();
    }
    // Comes last because it reads the page that was just made current: the tile, the slider's
    // range and value, and whether the slider shows at all depend on it.
    refreshMaterialSelection();
}

void CTNCaptionEditPanel::refreshMaterialSelection()
{
    if (!isCaptionValid())
        return;
    // Hidden first, so that the time slider stays away unless the animation page below finds a
    // package on the caption.
    m_widgetAnimationTime->hide();
    if (m_stackEdit->currentWidget() == m_pageBubble)
        selectPackageTile(m_bubbleList, m_caption->getCaptionContextId());
    else if (m_stackEdit->currentWidget() == m_pageWordart)
        selectPackageTile(m_wordartList, m_caption->getCaptionRendererId());
    if (m_stackEdit->currentWidget() != m_pageAnimation)
        return;
    // The range and value set below come from the caption; unblocked, they would run
    // onSliderAnimationTime and write a length back.
    const QSignalBlocker quiet(m_sliderAnimationTime);
    // Whole seconds of the caption, never below the shortest animation.
    m_sliderAnimationTime->setRange(0.1, std::max(0.1, double(m_caption->getDuration() / 1000000)));
    QWidget* shown = m_stackAnimation->currentWidget();
    int duration = 500;
    QString id;
    QWidget* list = nullptr;
    if (shown == m_pageAnimationIn) {
        duration = m_caption->getInAnimationDuration();
        id = m_caption->getCaptionInAnimationId();
        list = m_inAnimationList;
    } else if (shown == m_pageAnimationOut) {
        duration = m_caption->getOutAnimationDuration();
        id = m_caption->getCaptionOutAnimationId();
        list = m_outAnimationList;
    } else if (shown == m_pageAnimationLoop) {
        duration = m_caption->getAnimationPeriod();
        id = m_caption->getCaptionAnimationId();
        list = m_loopAnimationList;
    }
    // An empty id marks the "none" tile and hides the time slider, as there is no animation to
    // time.
    selectPackageTile(list, id);
    m_widgetAnimationTime->setVisible(!id.isEmpty());
    m_sliderAnimationTime->setValue(duration / 1000.0);
}
