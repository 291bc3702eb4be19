/*
 * Builds the clip property panel, a strip of tabs over a stack of six pages, and turns edits made
 * on it into undo commands. The constructor only creates widgets; initUi must follow to make the
 * tabs, connect them and click the first ones. Tabs and pages are matched by index alone, so both
 * must be listed in the same order. The pages read the item selected on the timeline each time
 * they are refreshed. An edit takes a snapshot at the press and another at the release, and
 * on_generateClipEditCmd pairs them with the clip's place and the page it was made on.
 */
#include "CTNClipEditPanel.h"

#include "CTNAdjustEditPanel.h"
#include "CTNAudioEditPanel.h"
#include "CTNClipData.h"
#include "CTNCmdClipEdit.h"
#include "CTNCmdKeyFrame.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNDoubleSlider.h"
#include "CTNEngineManager.h"
#include "CTNFaceEditPanel.h"
#include "CTNFilter.h"
#include "CTNKeyFrameButton.h"
#include "CTNScrollareHoverScrollbar.h"
#include "CTNSpeedEditPanel.h"
#include "CTNTimelineFilter.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "CTNVideoClip.h"
#include "CTNVideoClipFilter.h"
#include "ITNBrowserLists.h"
#include "TNNeedleBoundControls.h"
#include "TNSelectedClipCopy.h"
#include "TNShownPageSize_p.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

// Made without a parent: the stacked widget the page is added to becomes its owner.
QWidget* namedPage(const char* name)
{
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(name));
    return page;
}

QPushButton* namedButton(const char* name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The text is untranslated source, marked with QT_TR_NOOP where the entries are listed and
// translated in subTabRow.
struct SSubTab {
    const char* name;
    const char* text;
};

// In a narrow property area a row of tabs scrolls under its hover bar rather than widen the area
// or crowd its tabs.
QScrollArea* scrollingStrip(QWidget* row, const char* name, int height)
{
    auto* strip = new CTNScrollareHoverScrollbar;
    strip->setObjectName(QLatin1String(name));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setFixedHeight(height);
    // With the width ignored, the layout takes no account of how wide the row of tabs would like
    // to be.
    strip->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The scroll area becomes the owner of the row, which callers create without a parent.
    strip->setWidget(row);
    return strip;
}

// The row of checkable sub-tab buttons over a page's own stack; the buttons join tabs.
QScrollArea* subTabRow(const char* name, std::initializer_list<SSubTab> entries, QList<QAbstractButton*>* tabs)
{
    auto* row = new QWidget;
    row->setObjectName(QLatin1String(name));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(15, 0, 20, 0);
    layout->setSpacing(0);
    for (const SSubTab& entry : entries) {
        // This is a free function, so the panel's translation context is named outright; the texts
        // were marked in that context.
        QPushButton* button = namedButton(entry.name, CTNClipEditPanel::tr(entry.text), row);
        button->setCheckable(true);
        button->setFlat(true);
        button->setMinimumHeight(28);
        layout->addWidget(button);
        *tabs << button;
    }
    layout->addStretch();
    return scrollingStrip(row, "subTabScrollArea", 28);
}

// Where the item stands in the editor: its list, row and index; false when any is gone.
bool placeOf(const CTNClipData* item, CTNTrackListWidget** list, CTNTrackWidget** row, int* listRow, int* index)
{
    *row = item ? item->ownerTrack.data() : nullptr;
    *list = *row ? (*row)->getTrackListWidget() : nullptr;
    if (!*list)
        return false;
    *listRow = (*list)->rowOfTrackWidget(*row);
    *index = (*row)->indexOfClipData(item);
    // The outputs are already written by now, even when the answer is false, so a caller has to
    // test the result before using them.
    return *listRow >= 0 && *index >= 0;
}

} // namespace

CTNClipEditPanel::CTNClipEditPanel(QWidget* parent)
    : CTNBasePanel(parent)
    , m_relay(CTNEditPanelWidgetManager::getInstance())
{
    setupUi();
    setObjectName(QStringLiteral("CTNClipEditPanel"));
}

CTNClipEditPanel::~CTNClipEditPanel() = default;

void CTNClipEditPanel::setupUi()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titles = new QWidget;
    // The row is still empty here; initUi finds it by this name and gives it its layout and tabs.
    titles->setObjectName(QStringLiteral("widgetTitleClipEdit"));
    layout->addWidget(scrollingStrip(titles, "titleScrollArea", 40));

    // Its bars float over the page, which keeps its whole width in a narrow area.
    auto* scrollArea = new CTNScrollareHoverScrollbar(this);
    scrollArea->setObjectName(QStringLiteral("editScrollArea"));
    scrollArea->setWidgetResizable(true);
    scrollArea->setFrameShape(QFrame::NoFrame);
    auto* container = new QWidget;
    container->setObjectName(QStringLiteral("widget_container"));
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(container);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    containerLayout->addWidget(m_stack);
    scrollArea->setWidget(container);
    layout->addWidget(scrollArea, 1);

    m_pageFrame = namedPage("pageFrame");
    auto* frameLayout = new QVBoxLayout(m_pageFrame);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // The buttons stand in the order in which their pages join m_frameStack below;
    // on_frameBtnClicked uses a button's position as the page index.
    frameLayout->addWidget(subTabRow("widget_cllipsubtab",
        { { "btn_FrameBase", QT_TR_NOOP("Base") }, { "btn_FrameMatting", QT_TR_NOOP("Matting") },
            { "btn_FrameMask", QT_TR_NOOP("Mask") }, { "btn_FrameBackgound", QT_TR_NOOP("Background") } },
        &m_frameTabs));
    m_frameStack = new QStackedWidget(m_pageFrame);
    m_frameStack->setObjectName(QStringLiteral("stackedWidget_frame"));
    m_pageFrameBase = setupBasePage();
    m_pageFrameMatting = setupMattingPage();
    m_pageFrameMask = setupMaskPage();
    m_pageFrameBackground = setupBackgroundPage();
    for (QWidget* page : { m_pageFrameBase, m_pageFrameMatting, m_pageFrameMask, m_pageFrameBackground })
        m_frameStack->addWidget(page);
    frameLayout->addWidget(m_frameStack, 1);
    sizeByShownPage(m_frameStack);

    m_pageAudio = new CTNAudioEditPanel;
    m_pageAudio->setObjectName(QStringLiteral("pageAudio"));
    m_pageSpeed = new CTNSpeedEditPanel;
    m_pageSpeed->setObjectName(QStringLiteral("pageSpeed"));
    m_pageAnimation = setupAnimationPage();
    m_pageAdjust = new CTNAdjustEditPanel;
    m_pageAdjust->setObjectName(QStringLiteral("pageAdjust"));
    m_pageFace = new CTNFaceEditPanel;
    m_pageFace->setObjectName(QStringLiteral("pageFace"));
    // This order has to match the tab texts in initUi. A page put in between without its tab would
    // make each later tab open the wrong page.
    for (QWidget* page : std::initializer_list<QWidget*> {
             m_pageFrame, m_pageAudio, m_pageSpeed, m_pageAnimation, m_pageAdjust, m_pageFace })
        m_stack->addWidget(page);
    sizeByShownPage(m_stack);

    // The bar is outside the scroll area, so its buttons stay in view while the page scrolls.
    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("widget_bottonBtns"));
    m_bottomBar->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* bottomLayout = new QHBoxLayout(m_bottomBar);
    bottomLayout->setContentsMargins(15, 8, 20, 8);
    m_btnReversal = namedButton("btn_Reversal", tr("Reversal"), m_bottomBar);
    m_btnApply = namedButton("btn_apply", tr("Apply"), m_bottomBar);
    m_btnReset = namedButton("btn_reset", tr("Reset"), m_bottomBar);
    bottomLayout->addStretch();
    for (QPushButton* button : { m_btnReversal, m_btnApply, m_btnReset })
        bottomLayout->addWidget(button);
    layout->addWidget(m_bottomBar);
}

QWidget* CTNClipEditPanel::setupAnimationPage()
{
    QWidget* page = namedPage("pageAnimation");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(subTabRow("widget_animationtab",
        { { "btnAnimation_In", QT_TR_NOOP("AnimationIn") }, { "btnAnimation_Out", QT_TR_NOOP("AnimationOut") },
            { "btnAnimation_Compound", QT_TR_NOOP("AnimationCompound") } },
        &m_animationTabs));
    m_animationStack = new QStackedWidget(page);
    m_animationStack->setObjectName(QStringLiteral("stackedWidget_Animation"));
    for (const char* name : { "pageAnimation_In", "pageAnimation_Out", "pageAnimation_Compound" })
        m_animationStack->addWidget(namedPage(name));
    sizeByShownPage(m_animationStack);
    // One time row above the stack serves all three animation sub-pages.
    layout->addWidget(setupAnimationTimeRow(page));
    layout->addWidget(m_animationStack, 1);
    return page;
}

// Needs m_tabGroup, which initUi creates first. The group is exclusive by Qt's default, so
// checking one tab releases the other.
QToolButton* CTNClipEditPanel::createTabButton(const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(QStringLiteral("btn_12px"));
    button->setText(text);
    button->setCheckable(true);
    // At least 60 wide, wider where a text needs it.
    button->setMinimumWidth(60);
    button->setFixedHeight(40);
    m_tabGroup->addButton(button);
    return button;
}

void CTNClipEditPanel::initUi()
{
    if (m_uiReady)
        return;
    // Set at the start, so a second call finds it and returns; running the rest twice would double
    // the tabs and the connections.
    m_uiReady = true;
    m_tabGroup = new QButtonGroup(this);
    auto* titles = findChild<QWidget*>(QStringLiteral("widgetTitleClipEdit"));
    auto* titleLayout = new QHBoxLayout(titles);
    titleLayout->setContentsMargins(0, 0, 0, 0);
    titleLayout->setSpacing(6);
    // Same order as the pages were added to m_stack in setupUi.
    for (const char* text : { QT_TR_NOOP("Frame"), QT_TR_NOOP("Audio"), QT_TR_NOOP("Speed"), QT_TR_NOOP("Animation"),
             QT_TR_NOOP("Adjust"), QT_TR_NOOP("Face") }) {
        m_tabs << createTabButton(tr(text));
        titleLayout->addWidget(m_tabs.last());
    }
    titleLayout->addStretch();
    m_frameTab = m_tabs.first();
    connect(m_tabGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNClipEditPanel::on_btnClicked);
    // A real click, not setChecked: only a click makes the group emit buttonClicked, which runs
    // on_btnClicked. The connection above therefore has to be in place first.
    m_frameTab->click();

    initKeyFrameParams();
    m_frameGroup = new QButtonGroup(this);
    for (QAbstractButton* button : qAsConst(m_frameTabs))
        m_frameGroup->addButton(button);
    connect(m_frameGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNClipEditPanel::on_frameBtnClicked);
    m_frameTabs.first()->click();
    // Unlike the Frame sub-tabs, these get no first click here; on_btnClicked gives it when the
    // Animation page is first opened.
    m_animationGroup = new QButtonGroup(this);
    for (QAbstractButton* button : qAsConst(m_animationTabs))
        m_animationGroup->addButton(button);
    connect(m_animationGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNClipEditPanel::on_animationBtnClicked);
    initBaseControls();
    connect(m_pageSpeed, &CTNSpeedEditPanel::signalUpdateBottomWidget, this, &CTNClipEditPanel::updatePageLayout);
    connect(m_pageAudio, &CTNAudioEditPanel::signalAudioChange, this, &CTNClipEditPanel::signalAudioChange);
    connect(m_pageSpeed, &CTNSpeedEditPanel::signalSpeedChange, this, &CTNClipEditPanel::signalSpeedChange);
    connect(m_pageFace, &CTNFaceEditPanel::signalFxFaceChange, this, &CTNClipEditPanel::signalFxFaceChange);
    connect(m_pageAdjust, &CTNAdjustEditPanel::signalAdjustChange, this, &CTNClipEditPanel::signalAdjustChange);
    connect(m_btnReset, &QPushButton::clicked, this, &CTNClipEditPanel::onclipBaseResetClicked);
    connect(m_btnApply, &QPushButton::clicked, this, &CTNClipEditPanel::onclipBaseApplyalllicked);
    connect(m_btnReversal, &QPushButton::clicked, this, &CTNClipEditPanel::on_btn_Reversal_clicked);
    m_engine = CTNEngineManager::instance();
    initMaskList();
    initKeyerControls();
    initBackgroundControls();
    initAnimationPage();
    initEffectRows();
}

// Asked of the timeline at each use, so a refresh or an edit goes to the item selected at that
// moment.
CTNClipData* CTNClipEditPanel::currentClipData()
{
    return CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
}

// Null when nothing is selected or the selected item is no clip, so callers must expect it.
CTNClip* CTNClipEditPanel::currentEditClip()
{
    CTNClipData* item = currentClipData();
    return item && item->isClip() ? item->getModelClip() : nullptr;
}

// The item given is only compared with the one shown before. The refreshes below read the
// timeline's selection, so the item has to be selected before this is called.
void CTNClipEditPanel::setClip(CTNClipData* item)
{
    // Brings back the tabs that setAudioItem or showAdjustFilters hid.
    for (QToolButton* tab : qAsConst(m_tabs))
        tab->show();
    updatePages();
    refreshBasePage();
    updateEffectRows();
    refreshMaskPage();
    refreshMattingPage();
    refreshBackgroundPage();
    // The clip shown again (after its own edit, an undo or a refresh of the timeline) keeps the
    // user on the page they are on; another clip opens on the Frame tab.
    if (m_frameTab && item != m_shownItem)
        m_frameTab->click();
    m_shownItem = item;
    updatePageLayout();
}

void CTNClipEditPanel::showAdjustFilters(const QVector<CTNFilter*>& filters, bool timelineAdjustment)
{
    if (timelineAdjustment) {
        // Forgetting the shown item makes the next clip count as another one, so setClip opens it
        // on the Frame tab.
        m_shownItem = nullptr;
        QToolButton* adjustTab = m_tabs.at(m_stack->indexOf(m_pageAdjust));
        for (QToolButton* tab : qAsConst(m_tabs))
            tab->setVisible(tab == adjustTab);
        // The click also sets the page up if it was not open before. That has to happen before
        // setFilters below, because the page knows none of its sliders until then.
        adjustTab->click();
    }
    // For a clip whose Adjust page was not opened yet, this shows nothing; opening the tab later
    // sets the page up and fills it through refreshAdjustPage.
    m_pageAdjust->setFilters(filters, timelineAdjustment);
}

void CTNClipEditPanel::setAudioItem(CTNClipData* item)
{
    Q_UNUSED(item);
    // A sound clip has only its Audio tab; a video clip shown next opens on the Frame tab.
    m_shownItem = nullptr;
    // The page's index in the stack is its tab's index in m_tabs.
    QToolButton* audioTab = m_tabs.at(m_stack->indexOf(m_pageAudio));
    for (QToolButton* tab : qAsConst(m_tabs))
        tab->setVisible(tab == audioTab);
    audioTab->click();
    updatePageLayout();
}

// Each of these returns at once while its page has not been set up; on_btnClicked refreshes a page
// when its tab is opened, so nothing is missed.
void CTNClipEditPanel::updatePages()
{
    refreshAudioPage();
    refreshSpeedPage();
    refreshAdjustPage();
    refreshFacePage();
}

void CTNClipEditPanel::on_btnClicked(QAbstractButton* button)
{
    const int tab = m_tabs.indexOf(qobject_cast<QToolButton*>(button));
    if (tab < 0)
        return;
    m_stack->setCurrentIndex(tab);
    QWidget* shown = m_stack->currentWidget();
    // The page is set up before refreshPage below, since the refreshes skip a page that is not
    // initialised.
    if (auto* page = qobject_cast<CTNClipPagePanel*>(shown))
        openPage(page);
    if (shown == m_pageAnimation && !m_animationReady) {
        // Set once, so coming back to the Animation page keeps the sub-tab the user left there.
        m_animationReady = true;
        m_animationTabs.first()->click();
    }
    refreshPage(shown);
    updatePageLayout();
    updateMaskDisplay();
}

// The early return also keeps the connection single. A second one would run on_generateClipEditCmd
// twice for one edit and record two undo steps.
void CTNClipEditPanel::openPage(CTNClipPagePanel* page)
{
    if (page->isInitialised())
        return;
    page->initPanel();
    connect(page, &CTNClipPagePanel::signalGenerateCmd, this, &CTNClipEditPanel::on_generateClipEditCmd);
}

void CTNClipEditPanel::on_frameBtnClicked(QAbstractButton* button)
{
    const int subPage = m_frameTabs.indexOf(button);
    if (subPage < 0)
        return;
    // Leaving the Matting sub-page ends a colour pick.
    if (m_frameStack->currentWidget() == m_pageFrameMatting && m_btnColorPicker->isEnabled()
        && m_btnColorPicker->isChecked())
        m_btnColorPicker->click();
    // Switching comes after the test above, which needs the sub-page being left to be still the
    // current one.
    m_frameStack->setCurrentIndex(subPage);
    updateMaskDisplay();
    updatePageLayout();
}

void CTNClipEditPanel::on_animationBtnClicked(QAbstractButton* button)
{
    const int subPage = m_animationTabs.indexOf(button);
    if (subPage < 0)
        return;
    m_animationStack->setCurrentIndex(subPage);
    // The material lists are matched to the sub-tabs by index; with no browser, or no list for
    // this tab, only the page changes.
    if (browserLists() && subPage < m_animationLists.size())
        browserLists()->refreshMaterialList(m_animationLists.at(subPage));
    refreshAnimationPage();
}

// Shows the bottom buttons that mean something on the current page. Base and Audio have Apply and
// Reset, Background only Apply, Matting only Reset, Mask only Reversal. The Animation page hides
// the whole bar.
void CTNClipEditPanel::updatePageLayout()
{
    QObject* page = nullptr;
    QObject* subPage = nullptr;
    getCurrentPages(&page, &subPage);
    const bool onBase = subPage == m_pageFrameBase;
    const bool onOwnPage = page == m_pageAudio || page == m_pageSpeed || page == m_pageAdjust || page == m_pageFace;
    m_btnApply->setVisible(onBase || subPage == m_pageFrameBackground || page == m_pageAudio);
    m_btnReset->setVisible(onBase || subPage == m_pageFrameMatting || onOwnPage);
    m_btnReversal->setVisible(subPage == m_pageFrameMask);
    m_bottomBar->setVisible(page != m_pageAnimation);
}

void CTNClipEditPanel::updateMaskDisplay()
{
    QObject* page = nullptr;
    QObject* subPage = nullptr;
    getCurrentPages(&page, &subPage);
    if (subPage != m_pageFrameMask) {
        // The relay's flag changes before the signal goes out, so a receiver that asks the relay
        // sees the new state.
        m_relay->setMaskTabShown(false);
        emit m_relay->signalMaskchange(0, false);
        return;
    }
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    m_relay->setMaskTabShown(true);
    // The mask's kind is kept on the clip as an attachment; one that holds no number counts as 0.
    emit m_relay->signalMaskchange(clip->getAttachment(QStringLiteral("mask")).toInt(), false);
}

void CTNClipEditPanel::refreshAudioPage()
{
    if (m_pageAudio->isInitialised())
        m_pageAudio->setClipInfo(currentEditClip());
}

void CTNClipEditPanel::refreshSpeedPage()
{
    if (m_pageSpeed->isInitialised())
        m_pageSpeed->setClipInfo(currentEditClip());
}

void CTNClipEditPanel::refreshFacePage()
{
    if (!m_pageFace->isInitialised())
        return;
    // The engine is fetched late in initUi; while it is unset, the face model counts as not
    // loaded.
    m_pageFace->setFaceModelLoaded(m_engine && m_engine->isFaceModelLoaded());
    m_pageFace->setClip(qobject_cast<CTNVideoClip*>(currentEditClip()));
}

void CTNClipEditPanel::refreshAdjustPage()
{
    if (!m_pageAdjust->isInitialised())
        return;
    QVector<CTNFilter*> effects;
    CTNClipData* item = currentClipData();
    // An adjustment item has no clip behind it: its effects come from the item itself and are
    // timeline effects, hence the true below.
    if (item && item->kind == STNClipViewFields::kAdjustment) {
        for (CTNTimelineFilter* effect : item->modelEffects())
            effects << effect;
        m_pageAdjust->setFilters(effects, true);
        return;
    }
    auto* clip = qobject_cast<CTNVideoClip*>(currentEditClip());
    if (!clip)
        return;
    // Only the colour effects every clip is given; the user's own effects stay out of reach.
    const auto take = [&effects](CTNVideoClipFilter* fx) {
        if (fx && fx->getAttachment(QStringLiteral("default")) == QLatin1String("true"))
            effects << fx;
    };
    // The clip keeps its effects in two lists and both are searched. The raw ones come second, so
    // they win in setFilters if a parameter name occurs in both.
    for (int index = 0; index < clip->getFxCount(); ++index)
        take(clip->getFxByIndex(index));
    for (int index = 0; index < clip->getRawFxCount(); ++index)
        take(clip->getRawFxByIndex(index));
    m_pageAdjust->setFilters(effects, false);
}

// The sub-page stays null for pages that have none, so comparing it with a Frame sub-page is false
// whenever another tab is open. showPage accepts the same pair to return there.
void CTNClipEditPanel::getCurrentPages(QObject** page, QObject** subPage) const
{
    QWidget* shown = m_stack->currentWidget();
    *page = shown;
    *subPage = nullptr;
    if (shown == m_pageFrame)
        *subPage = m_frameStack->currentWidget();
    else if (shown == m_pageSpeed)
        *subPage = m_pageSpeed->currentPage();
    else if (shown == m_pageAnimation)
        *subPage = m_animationStack->currentWidget();
}

// Goes back to a page by clicking its tabs, so setup, refresh and button layout run just as they
// do for the user. A page that is not in the stack moves no tab.
void CTNClipEditPanel::showPage(QObject* page, QObject* subPage)
{
    const int tab = m_stack->indexOf(qobject_cast<QWidget*>(page));
    if (tab >= 0 && tab < m_tabs.size())
        m_tabs.at(tab)->click();
    auto* subWidget = qobject_cast<QWidget*>(subPage);
    if (page == m_pageFrame) {
        const int frameTab = m_frameStack->indexOf(subWidget);
        if (frameTab >= 0)
            m_frameTabs.at(frameTab)->click();
    } else if (page == m_pageSpeed && subWidget) {
        m_pageSpeed->showPage(subWidget);
    } else if (page == m_pageAnimation) {
        // Any page but In and Out is the compound one's.
        const int animationTab = m_animationStack->indexOf(subWidget);
        // A sub-page the stack does not hold gives -1 and so the last tab, index 2 of the three.
        m_animationTabs.at(animationTab >= 0 ? animationTab : m_animationTabs.size() - 1)->click();
    }
}

// Takes a page or a sub-page. The Frame page itself matches no branch: only its sub-pages have
// something to refresh, and setClip does that for all four.
void CTNClipEditPanel::refreshPage(QObject* page)
{
    if (page == m_pageFrameBase) {
        refreshBasePage();
        updateEffectRows();
    } else if (page == m_pageFrameMask)
        refreshMaskPage();
    else if (page == m_pageFrameMatting)
        refreshMattingPage();
    else if (page == m_pageFrameBackground)
        refreshBackgroundPage();
    else if (page == m_pageAudio)
        refreshAudioPage();
    else if (page == m_pageSpeed)
        refreshSpeedPage();
    else if (page == m_pageAdjust)
        refreshAdjustPage();
    else if (page == m_pageFace)
        refreshFacePage();
    else if (page == m_pageAnimation || m_animationStack->indexOf(qobject_cast<QWidget*>(page)) >= 0)
        refreshAnimationPage();
}

// The signal carries null when the clip is not a video clip.
void CTNClipEditPanel::emitClipBoundingChange(CTNClip* clip, int editOperation)
{
    emit signalClipBoundingChange(qobject_cast<CTNVideoClip*>(clip), editOperation);
}

void CTNClipEditPanel::emitClipAnimationChange(CTNClip* clip, int animationKind)
{
    emit signalClipAnimatioChange(qobject_cast<CTNVideoClip*>(clip), animationKind);
}

STNCopyData CTNClipEditPanel::selectedSnapshot() const
{
    STNCopyData snapshot;
    getSelectedClipCopyData(&snapshot);
    return snapshot;
}

void CTNClipEditPanel::on_mouseBtnPress()
{
    m_editIdle = false;
    // Taken before the control changes anything; on_mouseBtnRelease pairs it with the state
    // afterwards.
    m_snapshotBefore = selectedSnapshot();
}

void CTNClipEditPanel::on_mouseBtnRelease()
{
    // Called straight from the slot, so sender() in there is still the control that was released.
    on_clipParamChangeEnd();
    m_snapshotAfter = selectedSnapshot();
    on_generateClipEditCmd();
    // Idle again only once the command has been executed, so what the command sets off still sees
    // the edit as running.
    m_editIdle = true;
}

// Fills in only the place and the pages; the two snapshots are left to the caller.
bool CTNClipEditPanel::placeOfSelected(CTNTrackListWidget** list, STNPanelEdit* edit) const
{
    CTNTrackWidget* row = nullptr;
    if (!placeOf(currentClipData(), list, &row, &edit->row, &edit->index))
        return false;
    getCurrentPages(&edit->page, &edit->subPage);
    return true;
}

void CTNClipEditPanel::on_generateClipEditCmd()
{
    CTNTrackListWidget* list = nullptr;
    CTNTrackWidget* row = nullptr;
    STNPanelEdit edit;
    if (!placeOf(currentClipData(), &list, &row, &edit.row, &edit.index))
        return;
    getCurrentPages(&edit.page, &edit.subPage);
    // Snapshots are kept where the edit is made: by the panel for the Frame sub-pages, by the page
    // itself for a CTNClipPagePanel. On the Animation page neither applies, so both stay empty,
    // compare equal below and record nothing.
    if (edit.page == m_pageFrame) {
        edit.before = m_snapshotBefore;
        edit.after = m_snapshotAfter;
    } else if (auto* ownSteps = qobject_cast<CTNClipPagePanel*>(edit.page)) {
        edit.before = ownSteps->before();
        edit.after = ownSteps->after();
    }
    // A press that changed nothing (a click into a field) is no step to undo.
    if (edit.before.xml == edit.after.xml)
        return;
    // The operation counts only for an edit on the Base sub-page and the mask kinds only on the
    // Mask sub-page; elsewhere 0 is passed, so a value left from an earlier edit does not slip
    // into this step.
    const int operation = edit.subPage == m_pageFrameBase ? m_editOperation : 0;
    const bool onMask = edit.subPage == m_pageFrameMask;
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdClipEdit>::create(
        list, this, edit, operation, onMask ? m_maskTypeBefore : 0, onMask ? m_maskType : 0));
}

void CTNClipEditPanel::beginMaskDrag()
{
    m_snapshotBefore = selectedSnapshot();
}

void CTNClipEditPanel::endMaskDrag()
{
    // A release whose press the panel never saw records nothing.
    if (m_snapshotBefore.xml.isEmpty())
        return;
    m_snapshotAfter = selectedSnapshot();
    // A drag moves the shape; its kind stays.
    m_maskType = m_maskTypeBefore;
    // The kinds before and after are now equal, so the command holds a change of the snapshot
    // alone.
    on_generateClipEditCmd();
    // Emptied so that another release without a press stops at the check above.
    m_snapshotBefore = STNCopyData();
}

// Uses the m_snapshotBefore taken earlier, so a snapshot has to be taken before the keyframe
// changes. Unlike on_generateClipEditCmd, this does not compare the two snapshots: a command is
// executed whenever the clip has a place on the timeline.
void CTNClipEditPanel::on_keyFrameFinished()
{
    on_clipParamChangeEnd();
    m_snapshotAfter = selectedSnapshot();
    CTNTrackListWidget* list = nullptr;
    CTNTrackWidget* row = nullptr;
    int listRow = -1;
    int index = -1;
    if (!placeOf(currentClipData(), &list, &row, &listRow, &index))
        return;
    CTNCommandManager::instance()->execute(QSharedPointer<CTNCmdKeyFrame>::create(
        list, listRow, index, row->isFrozen(), m_snapshotBefore, m_snapshotAfter));
}

void CTNClipEditPanel::on_clipParamChangeEnd()
{
    // Called outside a signal there is no sender and the name is empty; then only the general
    // key-frame signal goes out.
    const QString param = sender() ? sender()->property("fxName").toString() : QString();
    if (!param.isEmpty()) {
        CTNFilter* owner = ownerOf(param);
        // The button is switched on only where the parameter has keyframes; otherwise it is left
        // alone.
        if (owner && owner->hasKeyframes(param.toUtf8().constData()))
            m_relay->setKeyFrameButtonState(true, param, 0);
    }
    emit m_relay->signalKeyFrameChange();
}

void CTNClipEditPanel::onclipBaseApplyalllicked()
{
    QObject* page = nullptr;
    QObject* subPage = nullptr;
    getCurrentPages(&page, &subPage);
    // The branches are the three places where updatePageLayout shows the Apply button.
    if (subPage == m_pageFrameBase)
        emit signalclipBaseApplyall(currentEditClip());
    else if (subPage == m_pageFrameBackground)
        applyBackgroundToAll();
    else if (page == m_pageAudio)
        m_pageAudio->applyToAll();
}

void CTNClipEditPanel::setNeedleOnClip(bool onClip)
{
    m_needleOnClip = onClip;
    updateNeedleBoundControls();
}

// Decides what must wait while the needle is off the clip. A value waits only if it has keyframes:
// with Opacity keyframed and Rotation not, the opacity slider waits and the rotation slider stays
// usable. Key-frame buttons and mask controls wait in any case.
void CTNClipEditPanel::updateNeedleBoundControls()
{
    using namespace TNNeedleBoundControls;
    const bool off = !m_needleOnClip;
    bool baseWaits = false;
    // The position's keyframes are kept under "Trans X", for Y as well.
    const std::pair<QWidget*, const char*> values[]
        = { { m_sliderOpacity, "Opacity" }, { m_sliderRotation, "Rotation" }, { m_sliderZoom, "Scale X" },
              { m_spinX, "Trans X" }, { m_spinY, "Trans X" }, { m_sliderFilterStrength, "Filter Intensity" } };
    for (const auto& [control, param] : values) {
        const CTNFilter* owner = ownerOf(QLatin1String(param));
        // A parameter that no effect owns does not wait.
        const bool waits = off && owner && owner->hasKeyframes(param);
        setWaiting(control, waits, EReason::KeyframedValue);
        baseWaits |= waits;
    }
    for (CTNKeyFrameButton* button : qAsConst(m_keyFrameButtons))
        setWaiting(button, off, EReason::Keyframe);
    // One note stands for all the value controls, shown as soon as one of them waits.
    showNote(m_baseNeedleNote, baseWaits, EReason::KeyframedValue);
    for (QWidget* mask : std::initializer_list<QWidget*> { m_maskList, m_maskAdjust, m_btnReversal })
        setWaiting(mask, off, EReason::Mask);
    showNote(m_maskNeedleNote, off, EReason::Mask);
    // The Audio page is told each time, whichever page is open, so it has the right state when its
    // tab is clicked.
    m_pageAudio->setNeedleOnClip(m_needleOnClip);
}
