// The caption panel's form, its loading of a caption and its gestures' steps.
#include "CTNCaptionEditPanel.h"

#include "CTNCheckBox.h"
#include "CTNClipData.h"
#include "CTNCmdCaptionEdit.h"
#include "CTNColorToolButton.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNDoubleSlider.h"
#include "CTNIntSlider.h"
#include "CTNKeyFrameButton.h"
#include "CTNSpinBox.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "ITNBrowserLists.h"
#include "TNAnimationStack_p.h"
#include "TNBottomButtonBar_p.h"
#include "TNNamedWidget_p.h"
#include "TNSelectedClipCopy.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// At least the form's size; longer words get the room they need.
QLabel* sizedCaptionLabel(const char* name, QWidget* parent, int width, int height)
{
    auto* label = namedWidget<QLabel>(name, parent);
    label->setMinimumSize(width, height);
    return label;
}

// The picture is the base name of a PNG in the Qt resources: "bold" becomes
// ":/res/images/caption/bold.png". A name without a resource does not fail, it leaves the button
// with no visible icon.
void setButtonPicture(QAbstractButton* button, const char* picture)
{
    button->setIcon(QIcon(QStringLiteral(":/res/images/caption/%1.png").arg(QLatin1String(picture))));
    button->setIconSize(QSize(16, 16));
}

// Checkable, so that the button groups made in initialise() can keep the current tab pressed. The
// expanding width lets the tabs of a row share the space, while their height stays fixed.
QPushButton* captionTabButton(const char* name, QWidget* parent)
{
    auto* button = namedWidget<QPushButton>(name, parent);
    button->setCheckable(true);
    button->setFlat(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

CTNKeyFrameButton* captionKeyFrameButton(const char* name, QWidget* parent)
{
    auto* button = namedWidget<CTNKeyFrameButton>(name, parent);
    button->setFixedSize(20, 20);
    button->setStyleSheet(QStringLiteral("background-color: transparent;"));
    return button;
}

// A plain horizontal line is drawn in the foreground colour, which is why the section lines pass a
// "color:" style. The line under the whole-caption opacity is one pixel high and is filled by a
// background colour instead.
QFrame* captionLine(const char* name, QWidget* parent, const QString& style)
{
    auto* line = namedWidget<QFrame>(name, parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(style);
    return line;
}

} // namespace

// Builds the form only. Ranges, button groups, material lists and gesture connections wait for
// initialise(), which the first setCaption() runs, and the edit slots are connected later still,
// by connectEdits().
CTNCaptionEditPanel::CTNCaptionEditPanel(QWidget* parent)
    : QFrame(parent)
{
    // The kinds travel by these names, also through queued connections and spies.
    qRegisterMetaType<EDITOPERATION>("EDITOPERATION");
    qRegisterMetaType<ANIMATIONTYPE>("ANIMATIONTYPE");
    setupUi();
    setFocusPolicy(Qt::StrongFocus);
    // The policy keeps the bar's place beside the rows, while eventFilter() shows and hides the
    // bar itself as the mouse enters and leaves.
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The pressed signal comes at mouse down, before the click is complete, so onColorBtnInit()
    // runs ahead of anything the click starts. This connection is made once and is not part of the
    // connectEdits() and disconnectEdits() pair.
    for (CTNColorToolButton* button : { m_btnTextColor, m_btnBorderColor, m_btnBackgroundColor })
        connect(button, &QToolButton::pressed, this, &CTNCaptionEditPanel::onColorBtnInit);
}

CTNCaptionEditPanel::~CTNCaptionEditPanel() = default;

// Grid rows from the top: 0 the tabs, 1 the page stack, 2 the animation time, 3 the bottom
// buttons. Rows 2 and 3 take turns, as on_editBtnClicked() shows one of them and hides the other.
void CTNCaptionEditPanel::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNCaptionEditPanel"));
    resize(704, 964);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* tabs = namedWidget<QWidget>("widget", this);
    tabs->setFixedHeight(40);
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(0, 0, 0, 0);
    m_btnText = captionTabButton("btn_Text", tabs);
    m_btnAnimation = captionTabButton("btn_Animation", tabs);
    m_btnWordart = captionTabButton("btn_Wordart", tabs);
    m_btnBubble = captionTabButton("btn_Bubble", tabs);
    m_btnArrange = captionTabButton("btn_Arrange", tabs);
    for (QPushButton* button : { m_btnText, m_btnAnimation, m_btnWordart, m_btnBubble, m_btnArrange }) {
        button->setMinimumWidth(75);
        tabRow->addWidget(button);
    }
    tabRow->addStretch();
    grid->addWidget(tabs, 0, 0);

    auto* container = namedWidget<QWidget>("widget_container", this);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    m_stackEdit = namedWidget<QStackedWidget>("stackedWidget_Edit", container);
    // The pages are made without a parent. The stack adopts them in the loop below and owns them
    // from then on, so a new page must be added to that loop as well. Pages are later chosen by
    // widget, not by index, which leaves their order free apart from the first one, shown at the
    // start.
    m_pageText = setupTextPage();
    m_pageAnimation = setupAnimationPage();
    m_pageArrange = setupArrangePage();
    m_pageBubble = namedWidget<QWidget>("pageEdit_Bubble", nullptr);
    m_pageWordart = namedWidget<QWidget>("pageEdit_Wordart", nullptr);
    for (QWidget* page : { m_pageText, m_pageAnimation, m_pageArrange, m_pageBubble, m_pageWordart })
        m_stackEdit->addWidget(page);
    m_stackEdit->setCurrentIndex(0);
    containerLayout->addWidget(m_stackEdit);
    grid->addWidget(container, 1, 0);

    m_widgetAnimationTime = namedWidget<QWidget>("widget_animationTime", this);
    m_widgetAnimationTime->setFixedHeight(44);
    auto* timeRow = new QHBoxLayout(m_widgetAnimationTime);
    timeRow->setContentsMargins(15, 0, 15, 0);
    m_labelAnimationTime = namedWidget<QLabel>("label_18", m_widgetAnimationTime);
    m_labelAnimationTime->setStyleSheet(QStringLiteral("color: rgb(255, 255, 255);"));
    m_sliderAnimationTime = namedWidget<CTNDoubleSlider>("slider_animationTime", m_widgetAnimationTime);
    m_sliderAnimationTime->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    timeRow->addWidget(m_labelAnimationTime);
    timeRow->addWidget(m_sliderAnimationTime);
    grid->addWidget(m_widgetAnimationTime, 2, 0);

    // The helper is handed m_btnReset to set, and retranslateUi() below already uses the button,
    // so the bar has to exist before that call.
    m_widgetBottomButtons = newBottomButtonBar(this, "btn_reset", m_btnReset);
    grid->addWidget(m_widgetBottomButtons, 3, 0);
    // Fits the text page being current at the start. From the first tab click on,
    // on_editBtnClicked() decides which of the two bars is visible.
    m_widgetAnimationTime->hide();

    retranslateUi();
    // Qt looks for children by object name to connect slots named on_<object name>_<signal>. It
    // comes last because the pages, made without a parent, belong to this widget's tree only once
    // the stack has taken them.
    QMetaObject::connectSlotsByName(this);
}

// The apply-all row sits above the scroll area and so stays in view while the rows below it
// scroll. Inside the scroll area come the text box, the whole-caption opacity, the property grid,
// and the border and background sections. Their labels stay empty until retranslateUi().
QWidget* CTNCaptionEditPanel::setupTextPage()
{
    auto* page = namedWidget<QWidget>("pageEdit_Text", nullptr);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 10, 0, 10);

    m_widgetApplyAll = namedWidget<QWidget>("widget_applyall", page);
    m_widgetApplyAll->setMinimumHeight(30);
    auto* applyRow = new QHBoxLayout(m_widgetApplyAll);
    applyRow->setContentsMargins(0, 0, 0, 0);
    m_checkApplyAll = namedWidget<CTNCheckBox>("checkBox_applyAll", m_widgetApplyAll);
    m_labelApplyAll = namedWidget<QLabel>("label_4", m_widgetApplyAll);
    applyRow->addWidget(m_checkApplyAll);
    applyRow->addWidget(m_labelApplyAll);
    applyRow->addStretch();
    layout->addWidget(m_widgetApplyAll);

    m_scrollArea = namedWidget<QScrollArea>("scrollArea", page);
    // The contents follow the viewport's width. With the horizontal bar switched off, the rows
    // therefore stretch and shrink with the panel, down to their minimum widths.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrollContents = namedWidget<QWidget>("scrollAreaWidgetContents", nullptr);
    m_scrollContents->resize(665, 886);
    auto* rows = new QVBoxLayout(m_scrollContents);
    rows->setSpacing(22);
    rows->setContentsMargins(0, 0, 15, 0);

    auto* textBox = namedWidget<QWidget>("widget_2", m_scrollContents);
    auto* textLayout = new QVBoxLayout(textBox);
    textLayout->setContentsMargins(0, 0, 0, 0);
    m_captionEdit = namedWidget<QTextEdit>("captionEdit", textBox);
    m_captionEdit->setFixedHeight(98);
    // Text pasted with formatting arrives as plain characters, since the look of a caption is set
    // by the controls below and not inside the editor.
    m_captionEdit->setAcceptRichText(false);
    textLayout->addWidget(m_captionEdit);
    rows->addWidget(textBox);

    auto* whole = namedWidget<QWidget>("widget_5", m_scrollContents);
    whole->setMinimumHeight(100);
    auto* wholeLayout = new QVBoxLayout(whole);
    wholeLayout->setContentsMargins(0, 0, 0, 0);
    m_labelWhole = sizedCaptionLabel("label_whole", whole, 30, 17);
    wholeLayout->addWidget(m_labelWhole);
    // This opacity has a keyframe button of its own. The second opacity slider, in the last row of
    // the property grid, has none.
    auto* mixture = namedWidget<QFrame>("frame_2", whole);
    auto* mixtureRow = new QHBoxLayout(mixture);
    mixtureRow->setContentsMargins(0, 0, 0, 0);
    m_labelMixtureOpacity = sizedCaptionLabel("label_mixture_Opacity", mixture, 60, 17);
    m_sliderMixtureOpacity = namedWidget<CTNIntSlider>("slider_mixture_Opacity", mixture);
    m_btnKeyFrameOpacity = captionKeyFrameButton("btn_keyFrame_opacity", mixture);
    mixtureRow->addWidget(m_labelMixtureOpacity);
    mixtureRow->addWidget(m_sliderMixtureOpacity);
    mixtureRow->addSpacing(18);
    mixtureRow->addWidget(m_btnKeyFrameOpacity);
    wholeLayout->addWidget(mixture);
    auto* line3 = captionLine("line_3", whole, QStringLiteral("background-color:rgba(255,255,255,10)"));
    line3->setFixedHeight(1);
    wholeLayout->addWidget(line3);
    rows->addWidget(whole);

    // Column 0 holds the labels, column 1 the controls and all of the stretch, and column 3 the
    // keyframe buttons. Font, style, colour and the last opacity row have no such button and leave
    // column 3 empty.
    auto* properties = new QGridLayout;
    properties->setHorizontalSpacing(15);
    properties->setVerticalSpacing(18);
    const auto label = [&](const char* name, int row) {
        auto* shown = namedWidget<QLabel>(name, m_scrollContents);
        shown->setMinimumWidth(60);
        properties->addWidget(shown, row, 0);
        return shown;
    };
    m_labelFont = label("label", 0);
    m_comboFont = namedWidget<CTNComboBox>("comBox_Font", m_scrollContents);
    m_comboFont->setMinimumHeight(24);
    properties->addWidget(m_comboFont, 0, 1);
    m_labelStyle = label("label_7", 1);
    auto* styles = namedWidget<QFrame>("frame", m_scrollContents);
    styles->setMinimumHeight(24);
    auto* styleRow = new QHBoxLayout(styles);
    styleRow->setContentsMargins(0, 0, 0, 0);
    m_btnBold = namedWidget<QPushButton>("btnBold", styles);
    m_btnUnderline = namedWidget<QPushButton>("btnUnderline", styles);
    m_btnItalic = namedWidget<QPushButton>("btnItalic", styles);
    setButtonPicture(m_btnBold, "bold");
    setButtonPicture(m_btnUnderline, "underline");
    setButtonPicture(m_btnItalic, "italic");
    for (QPushButton* button : { m_btnBold, m_btnUnderline, m_btnItalic }) {
        button->setCheckable(true);
        button->setFixedSize(24, 24);
        styleRow->addWidget(button);
    }
    styleRow->addStretch();
    properties->addWidget(styles, 1, 1);
    m_labelColor = label("label_2", 2);
    m_btnTextColor = namedWidget<CTNColorToolButton>("btn_TextColor", m_scrollContents);
    m_btnTextColor->setMinimumSize(90, 24);
    m_btnTextColor->setMaximumSize(72, 22);
    properties->addWidget(m_btnTextColor, 2, 1);
    m_labelPos = label("label_pos", 3);
    // The position box has a fixed width, so it gets a row layout with a stretch behind it. That
    // keeps it at the left edge while column 1 grows with the panel.
    auto* positionCell = new QHBoxLayout;
    m_widgetPosition = namedWidget<QWidget>("widget_position", m_scrollContents);
    m_widgetPosition->setFixedWidth(215);
    m_widgetPosition->setMinimumHeight(24);
    auto* positionRow = new QHBoxLayout(m_widgetPosition);
    positionRow->setContentsMargins(10, 0, 5, 0);
    m_labelX = namedWidget<QLabel>("label_X", m_widgetPosition);
    m_spinX = namedWidget<CTNSpinBox>("spinbox_X", m_widgetPosition);
    auto* cut = namedWidget<QFrame>("pos_cutline", m_widgetPosition);
    cut->setFrameShape(QFrame::VLine);
    cut->setFixedSize(1, 20);
    cut->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,50);"));
    m_labelY = namedWidget<QLabel>("label_Y", m_widgetPosition);
    m_spinY = namedWidget<CTNSpinBox>("spinbox_Y", m_widgetPosition);
    for (CTNSpinBox* box : { m_spinX, m_spinY }) {
        box->setMinimumWidth(70);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("background-color: transparent;"));
    }
    // The element type is spelled out because the list mixes labels, spin boxes and a frame, and a
    // bare braced list of different pointer types cannot be deduced.
    for (QWidget* widget : std::initializer_list<QWidget*> { m_labelX, m_spinX, cut, m_labelY, m_spinY })
        positionRow->addWidget(widget);
    positionCell->addWidget(m_widgetPosition);
    positionCell->addStretch();
    properties->addLayout(positionCell, 3, 1);
    m_btnKeyFrameTransform = captionKeyFrameButton("btn_keyFrame_transform", m_scrollContents);
    properties->addWidget(m_btnKeyFrameTransform, 3, 3);
    m_labelRotate = label("label_rotate", 4);
    m_sliderRotate = namedWidget<CTNIntSlider>("slider_rotate", m_scrollContents);
    properties->addWidget(m_sliderRotate, 4, 1);
    m_btnKeyFrameRotation = captionKeyFrameButton("btn_keyFrame_rotation", m_scrollContents);
    properties->addWidget(m_btnKeyFrameRotation, 4, 3);
    m_labelZoom = label("label_zoom", 5);
    m_sliderZoom = namedWidget<CTNIntSlider>("slider_zoom", m_scrollContents);
    properties->addWidget(m_sliderZoom, 5, 1);
    m_btnKeyFrameScale = captionKeyFrameButton("btn_keyFrame_scale", m_scrollContents);
    properties->addWidget(m_btnKeyFrameScale, 5, 3);
    m_labelOpacity = label("label_3", 6);
    m_sliderOpacity = namedWidget<CTNIntSlider>("slider_opacity", m_scrollContents);
    properties->addWidget(m_sliderOpacity, 6, 1);
    properties->setColumnStretch(1, 1);
    rows->addLayout(properties);

    const QString lineStyle = QStringLiteral("color:rgba(255,255,255,10)");
    // A switch over its grid, between the lines of the names given.
    const auto section = [&](const char* name, const char* checkName, CTNCheckBox** check, const char* gridName,
                             QWidget** widget, const char* topLine, const char* bottomLine) {
        auto* box = namedWidget<QWidget>(name, m_scrollContents);
        auto* boxLayout = new QVBoxLayout(box);
        boxLayout->setContentsMargins(0, 0, 0, 0);
        boxLayout->setSpacing(18);
        // A null name leaves the line out. The border section names a line for both sides, while
        // the background section passes nullptr twice and gets none.
        if (topLine)
            boxLayout->addWidget(captionLine(topLine, box, lineStyle));
        auto* checkRow = new QHBoxLayout;
        *check = namedWidget<CTNCheckBox>(checkName, box);
        (*check)->setMinimumWidth(60);
        (*check)->setChecked(true);
        checkRow->addWidget(*check);
        checkRow->addStretch();
        boxLayout->addLayout(checkRow);
        *widget = namedWidget<QWidget>(gridName, box);
        // The caller receives this grid to fill. It belongs to *widget, so whatever is done to
        // that widget, such as hiding it, affects the rows but not the switch above them.
        auto* sectionGrid = new QGridLayout(*widget);
        sectionGrid->setContentsMargins(0, 0, 0, 0);
        sectionGrid->setHorizontalSpacing(15);
        sectionGrid->setVerticalSpacing(18);
        sectionGrid->setColumnStretch(1, 1);
        boxLayout->addWidget(*widget);
        if (bottomLine)
            boxLayout->addWidget(captionLine(bottomLine, box, lineStyle));
        rows->addWidget(box);
        return sectionGrid;
    };
    // Puts a label in column 0 and the control, aligned left, in column 1, and returns the label
    // so that retranslateUi() can give it its text. The left alignment suits the colour buttons
    // with their fixed width of 90; the sliders have it cleared afterwards.
    const auto sectionRow = [](QGridLayout* sectionGrid, QWidget* parent, const char* name, QWidget* control, int row) {
        auto* shown = namedWidget<QLabel>(name, parent);
        shown->setMinimumWidth(60);
        sectionGrid->addWidget(shown, row, 0);
        sectionGrid->addWidget(control, row, 1, Qt::AlignLeft);
        return shown;
    };
    const auto colourButton = [](const char* name, QWidget* parent) {
        auto* button = namedWidget<CTNColorToolButton>(name, parent);
        button->setFixedWidth(90);
        button->setMaximumHeight(24);
        return button;
    };

    // section() has to run before the controls are made: it creates m_widgetBorder, which is null
    // until then and is the parent of everything in this section.
    QGridLayout* borderGrid
        = section("widget_3", "checkBox_Border", &m_checkBorder, "widget_Border", &m_widgetBorder, "line", "line_2");
    m_btnBorderColor = colourButton("btn_borderColor", m_widgetBorder);
    m_labelBorderColor = sectionRow(borderGrid, m_widgetBorder, "label_19", m_btnBorderColor, 0);
    m_sliderBorderWidth = namedWidget<CTNIntSlider>("slider_borderWidth", m_widgetBorder);
    m_labelBorderWidth = sectionRow(borderGrid, m_widgetBorder, "label_5", m_sliderBorderWidth, 1);
    // Left alignment would hold the slider at its preferred width. An empty alignment lets it fill
    // the stretching column. The position (1, 1) is row 1, column 1, where sectionRow() has just
    // put it, so this must follow that call and use the same row number.
    borderGrid->itemAtPosition(1, 1)->setAlignment(Qt::Alignment());
    m_sliderBorderOpacity = namedWidget<CTNIntSlider>("slider_borderOpacity", m_widgetBorder);
    m_labelBorderOpacity = sectionRow(borderGrid, m_widgetBorder, "label_6", m_sliderBorderOpacity, 2);
    borderGrid->itemAtPosition(2, 1)->setAlignment(Qt::Alignment());

    QGridLayout* backgroundGrid = section("widget_4", "checkBox_Backgound", &m_checkBackground, "widget_Backgound",
        &m_widgetBackground, nullptr, nullptr);
    m_btnBackgroundColor = colourButton("btn_backgroundColor", m_widgetBackground);
    m_labelBackgroundColor = sectionRow(backgroundGrid, m_widgetBackground, "label_20", m_btnBackgroundColor, 0);
    m_sliderBgRadius = namedWidget<CTNIntSlider>("slider_bgRadius", m_widgetBackground);
    m_labelBgRadius = sectionRow(backgroundGrid, m_widgetBackground, "label_8", m_sliderBgRadius, 1);
    backgroundGrid->itemAtPosition(1, 1)->setAlignment(Qt::Alignment());
    m_sliderBgOpacity = namedWidget<CTNIntSlider>("slider_bgOpacity", m_widgetBackground);
    m_labelBgOpacity = sectionRow(backgroundGrid, m_widgetBackground, "label_9", m_sliderBgOpacity, 2);
    backgroundGrid->itemAtPosition(2, 1)->setAlignment(Qt::Alignment());
    rows->addStretch();

    // The scroll area takes ownership of the contents, which were made without a parent. They are
    // handed over once their layout is complete.
    m_scrollArea->setWidget(m_scrollContents);
    layout->addWidget(m_scrollArea);
    return page;
}

QWidget* CTNCaptionEditPanel::setupAnimationPage()
{
    auto* page = namedWidget<QWidget>("pageEdit_Animation", nullptr);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 10, 0, 0);
    auto* tabs = namedWidget<QWidget>("subTabContains", page);
    tabs->setMinimumHeight(28);
    auto* tabRow = new QHBoxLayout(tabs);
    tabRow->setContentsMargins(20, 0, 20, 0);
    tabRow->setSpacing(0);
    m_btnAnimationIn = captionTabButton("btnAnimation_In", tabs);
    m_btnAnimationOut = captionTabButton("btnAnimation_Out", tabs);
    m_btnAnimationLoop = captionTabButton("btnAnimation_Loop", tabs);
    for (QPushButton* button : { m_btnAnimationIn, m_btnAnimationOut, m_btnAnimationLoop }) {
        button->setMinimumHeight(28);
        tabRow->addWidget(button);
    }
    layout->addWidget(tabs);
    // The helper sets the three page pointers. They are passed in the order in, loop, out, while
    // the tabs read in, out, loop, so do not take a tab's position for a page index.
    m_stackAnimation = animationStack(page, m_pageAnimationIn, m_pageAnimationLoop, m_pageAnimationOut);
    m_stackAnimation->setCurrentIndex(0);
    layout->addWidget(m_stackAnimation, 1);
    return page;
}

QWidget* CTNCaptionEditPanel::setupArrangePage()
{
    auto* page = namedWidget<QWidget>("pageEdit_Arrange", nullptr);
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(20, 20, 20, 0);
    layout->setVerticalSpacing(20);
    layout->setHorizontalSpacing(15);
    m_labelAlignment = sizedCaptionLabel("label_17", page, 50, 20);
    layout->addWidget(m_labelAlignment, 0, 0);
    auto* alignments = new QHBoxLayout;
    m_btnSortLeft = namedWidget<QToolButton>("btn_sortleft", page);
    m_btnSortHCenter = namedWidget<QToolButton>("btn_sortHCenter", page);
    m_btnSortRight = namedWidget<QToolButton>("btn_sortRight", page);
    m_btnSortUp = namedWidget<QToolButton>("btn_sortUp", page);
    m_btnSortVCenter = namedWidget<QToolButton>("btn_sortVCenter", page);
    m_btnSortDown = namedWidget<QToolButton>("btn_sortDown", page);
    // Ties each button to the base name of its picture for setButtonPicture(). The loop below also
    // places the buttons, so the order of this table is their order on screen.
    const std::pair<QToolButton*, const char*> pictures[]
        = { { m_btnSortLeft, "sort_left" }, { m_btnSortHCenter, "sort_hcenter" }, { m_btnSortRight, "sort_right" },
              { m_btnSortUp, "sort_up" }, { m_btnSortVCenter, "sort_vcenter" }, { m_btnSortDown, "sort_down" } };
    for (const auto& [button, picture] : pictures) {
        setButtonPicture(button, picture);
        button->setCheckable(true);
        button->setMinimumSize(24, 24);
        alignments->addWidget(button);
        if (button == m_btnSortRight)
            alignments->addSpacing(0);
    }
    alignments->addStretch();
    layout->addLayout(alignments, 0, 1);
    m_labelLetterSpacing = sizedCaptionLabel("label_15", page, 50, 20);
    m_spinLetterSpacing = namedWidget<CTNSpinBox>("spinbox_letterSpacing", page);
    m_labelLineSpacing = sizedCaptionLabel("label_16", page, 50, 20);
    m_spinLineSpacing = namedWidget<CTNSpinBox>("spinbox_lineSpacing", page);
    for (CTNSpinBox* box : { m_spinLetterSpacing, m_spinLineSpacing }) {
        box->setMinimumWidth(65);
        box->setAlignment(Qt::AlignCenter);
    }
    layout->addWidget(m_labelLetterSpacing, 1, 0);
    layout->addWidget(m_spinLetterSpacing, 1, 1, Qt::AlignLeft);
    layout->addWidget(m_labelLineSpacing, 2, 0);
    layout->addWidget(m_spinLineSpacing, 2, 1, Qt::AlignLeft);
    // The expanding spacer in row 3 takes up the spare height and keeps the three rows above it
    // together at the top of the page. The layout owns it.
    layout->addItem(new QSpacerItem(20, 296, QSizePolicy::Minimum, QSizePolicy::Expanding), 3, 0);
    layout->setColumnStretch(1, 1);
    return page;
}

// Holds the translated texts of the form, so a new label needs a line here to show anything.
// Slider suffixes are not covered: they are set in initialise().
void CTNCaptionEditPanel::retranslateUi()
{
    m_btnText->setText(tr("Text"));
    m_btnAnimation->setText(tr("Animation"));
    m_btnWordart->setText(tr("Wordart"));
    m_btnBubble->setText(tr("Bubble"));
    m_btnArrange->setText(tr("Arrange"));
    m_labelAnimationTime->setText(tr("AnimationTime"));
    m_btnReset->setText(tr("Reset"));
    m_labelApplyAll->setText(tr("text.sort.buble.wordart applyall caption"));
    // This empties the editor. It does no harm in setupUi(), where no caption is loaded and
    // textChanged has no edit slot yet; a call with a caption shown would remove its text from the
    // editor and run onTextEditTextChange().
    m_captionEdit->setPlainText(QString());
    m_labelWhole->setText(tr("Whole"));
    m_labelMixtureOpacity->setText(tr("mixture_Opacity"));
    m_labelFont->setText(tr("Font"));
    m_labelStyle->setText(tr("Style"));
    m_labelColor->setText(tr("Color"));
    m_labelPos->setText(tr("Pos"));
    m_labelX->setText(tr("X"));
    m_labelY->setText(tr("Y"));
    m_labelRotate->setText(tr("Rotate"));
    m_labelZoom->setText(tr("Zoom"));
    m_labelOpacity->setText(tr("Opacity"));
    m_checkBorder->setText(tr("Border"));
    m_labelBorderColor->setText(tr("borderColor"));
    m_labelBorderWidth->setText(tr("Width"));
    m_labelBorderOpacity->setText(tr("Opacity"));
    m_checkBackground->setText(tr("Background"));
    m_labelBackgroundColor->setText(tr("RadiusColor"));
    m_labelBgRadius->setText(tr("Radius"));
    m_labelBgOpacity->setText(tr("Opacity"));
    m_btnAnimationIn->setText(tr("AnimationIn"));
    m_btnAnimationOut->setText(tr("AnimationOut"));
    m_btnAnimationLoop->setText(tr("AnimationLoop"));
    m_labelAlignment->setText(tr("Alignment"));
    m_labelLetterSpacing->setText(tr("letterSpacing"));
    m_labelLineSpacing->setText(tr("lineSpacing"));
}

// Runs once, from the first setCaption(), and sets m_initialised at its end. connectEdits() has
// not run yet, so the ranges and starting values given to the controls here do not reach the edit
// slots and change no caption.
void CTNCaptionEditPanel::initialise()
{
    initKeyFrameButtons();
    const std::initializer_list<CTNIntSlider*> sliders = { m_sliderOpacity, m_sliderMixtureOpacity, m_sliderRotate,
        m_sliderZoom, m_sliderBorderWidth, m_sliderBorderOpacity, m_sliderBgRadius, m_sliderBgOpacity };
    installEventFilter(this);
    m_sliderAnimationTime->installEventFilter(this);
    m_scrollArea->installEventFilter(this);
    // A drag on one of these sliders is a single gesture: the press takes the before snapshot, and
    // the release reports the end of the change and commits. Value changes in between are handled
    // by onSliderValueChange(), connected in connectEdits().
    for (CTNIntSlider* slider : sliders) {
        slider->installEventFilter(this);
        connect(slider, &CTNIntSlider::sliderMousePress, this, &CTNCaptionEditPanel::on_mouseBtnPress);
        connect(slider, &CTNIntSlider::sliderMouseRelease, this, &CTNCaptionEditPanel::onSliderMouseRelease);
    }
    // The animation time uses the same press, but its release goes straight to the commit, without
    // the end report that onSliderMouseRelease() makes first.
    connect(m_sliderAnimationTime, &CTNDoubleSlider::sliderMousePress, this, &CTNCaptionEditPanel::on_mouseBtnPress);
    connect(
        m_sliderAnimationTime, &CTNDoubleSlider::sliderMouseRelease, this, &CTNCaptionEditPanel::on_mouseBtnRelease);
    for (CTNSpinBox* box : { m_spinX, m_spinY, m_spinLetterSpacing, m_spinLineSpacing }) {
        box->installEventFilter(this);
        // The two position boxes start with the plain snapshot. The letter and line spacing boxes
        // start with onSpinboxMousePress(), which also stops the recording of style changes for
        // the length of the drag. The four share one release slot, which switches that recording
        // on.
        const bool position = box == m_spinX || box == m_spinY;
        connect(box, &CTNSpinBox::startTracking, this,
            position ? &CTNCaptionEditPanel::on_mouseBtnPress : &CTNCaptionEditPanel::onSpinboxMousePress);
        connect(box, &CTNSpinBox::endTracking, this, &CTNCaptionEditPanel::onSpinboxMouseRelease);
    }
    initMaterialLists();

    m_tabGroup = new QButtonGroup(this);
    for (QPushButton* button : { m_btnText, m_btnAnimation, m_btnWordart, m_btnBubble, m_btnArrange })
        m_tabGroup->addButton(button);
    connect(m_tabGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNCaptionEditPanel::on_editBtnClicked);
    // One exclusive group holds all six alignment buttons, so choosing a vertical alignment
    // releases a horizontal one and the other way round.
    m_alignmentGroup = new QButtonGroup(this);
    for (QToolButton* button :
        { m_btnSortVCenter, m_btnSortDown, m_btnSortHCenter, m_btnSortRight, m_btnSortUp, m_btnSortLeft })
        m_alignmentGroup->addButton(button);
    m_animationGroup = new QButtonGroup(this);
    for (QPushButton* button : { m_btnAnimationIn, m_btnAnimationOut, m_btnAnimationLoop })
        m_animationGroup->addButton(button);
    connect(m_animationGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNCaptionEditPanel::on_animationBtnClicked);
    // The tab group is connected by now, so this click really switches the page and the bars. The
    // alignment group is not connected until connectEdits(), so the next click merely checks the
    // left button.
    m_btnText->click();
    m_btnSortLeft->click();

    // The two opacities of the caption itself stop at 1 and cannot be dragged to 0, while the
    // border and background opacities can. Zoom is in percent, with 100 as its start and 500 as
    // its limit. The rotation suffix is translated, so the table is built at run time.
    const struct {
        CTNIntSlider* slider;
        int minimum;
        int maximum;
        int value;
        QString suffix;
    } ranges[] = {
        { m_sliderOpacity, 1, 100, 100, QStringLiteral("%") },
        { m_sliderMixtureOpacity, 1, 100, 100, QStringLiteral("%") },
        { m_sliderRotate, 0, 360, 0, tr("du") },
        { m_sliderZoom, 1, 500, 100, QStringLiteral("%") },
        { m_sliderBorderWidth, 0, 10, 5, QString() },
        { m_sliderBorderOpacity, 0, 100, 100, QString() },
        { m_sliderBgRadius, 0, 40, 5, QString() },
        { m_sliderBgOpacity, 0, 100, 100, QString() },
    };
    // The range goes in before the value, so that the starting value is judged against its own
    // range and not against the one the slider was created with.
    for (const auto& range : ranges) {
        range.slider->setRange(range.minimum, range.maximum);
        range.slider->setValue(range.value);
        range.slider->setSuffix(range.suffix);
    }
    // A spin box holds a value to its range, so a position of 10050 would be shown as 9999. The
    // spacing boxes below likewise show nothing under 0 or over 200.
    for (CTNSpinBox* box : { m_spinX, m_spinY })
        box->setRange(-9999, 9999);
    for (CTNSpinBox* box : { m_spinLetterSpacing, m_spinLineSpacing }) {
        box->setRange(0, 200);
        box->setFixedSize(65, 20);
    }
    m_captionEdit->clear();
    m_comboFont->setCurrentText(QString());
    m_btnTextColor->setColor(QColor(255, 255, 255, 255));
    m_checkBorder->setChecked(true);
    m_checkBackground->setChecked(true);
    fillFontBox();
    m_btnSortDown->setCheckable(true);
    m_initialised = true;
}

// The counterpart of disconnectEdits(); setCaption() fills the controls between the two. Unique
// connections keep a repeated call from attaching a slot twice, which would run an edit two times
// for one change.
void CTNCaptionEditPanel::connectEdits()
{
    connect(
        m_captionEdit, &QTextEdit::textChanged, this, &CTNCaptionEditPanel::onTextEditTextChange, Qt::UniqueConnection);
    connect(m_comboFont, &QComboBox::currentTextChanged, this, &CTNCaptionEditPanel::onComBoxFontChange,
        Qt::UniqueConnection);
    for (CTNColorToolButton* button : { m_btnTextColor, m_btnBorderColor, m_btnBackgroundColor })
        connect(button, &CTNColorToolButton::signalColorChange, this, &CTNCaptionEditPanel::onBtnColorChange,
            Qt::UniqueConnection);
    for (CTNIntSlider* slider : { m_sliderOpacity, m_sliderMixtureOpacity, m_sliderRotate, m_sliderZoom,
             m_sliderBorderWidth, m_sliderBorderOpacity, m_sliderBgRadius, m_sliderBgOpacity })
        connect(
            slider, &CTNIntSlider::valueChanged, this, &CTNCaptionEditPanel::onSliderValueChange, Qt::UniqueConnection);
    for (CTNSpinBox* box : { m_spinX, m_spinY, m_spinLetterSpacing, m_spinLineSpacing })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CTNCaptionEditPanel::onSpinboxValueChange,
            Qt::UniqueConnection);
    connect(m_alignmentGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNCaptionEditPanel::on_sortBtnClicked, Qt::UniqueConnection);
    // These widgets are muted by blocking and not by disconnecting, so connections made elsewhere
    // survive, such as the animation slider's press and release from initialise(). The block is a
    // flag and not a counter: one call with false ends it, however often it was set.
    for (QObject* quiet : std::initializer_list<QObject*> { m_checkApplyAll, m_checkBackground, m_checkBorder,
             m_btnTextColor, m_btnBorderColor, m_btnBackgroundColor, m_sliderAnimationTime })
        quiet->blockSignals(false);
}

// Must name the same widgets as connectEdits(). A control missing here would treat the values that
// setCaption() loads as the user's own edits and write them back.
void CTNCaptionEditPanel::disconnectEdits()
{
    disconnect(m_captionEdit, &QTextEdit::textChanged, this, &CTNCaptionEditPanel::onTextEditTextChange);
    disconnect(m_comboFont, &QComboBox::currentTextChanged, this, &CTNCaptionEditPanel::onComBoxFontChange);
    for (CTNColorToolButton* button : { m_btnTextColor, m_btnBorderColor, m_btnBackgroundColor })
        disconnect(button, &CTNColorToolButton::signalColorChange, this, &CTNCaptionEditPanel::onBtnColorChange);
    for (CTNIntSlider* slider : { m_sliderOpacity, m_sliderMixtureOpacity, m_sliderRotate, m_sliderZoom,
             m_sliderBorderWidth, m_sliderBorderOpacity, m_sliderBgRadius, m_sliderBgOpacity })
        disconnect(slider, &CTNIntSlider::valueChanged, this, &CTNCaptionEditPanel::onSliderValueChange);
    for (CTNSpinBox* box : { m_spinX, m_spinY, m_spinLetterSpacing, m_spinLineSpacing })
        disconnect(box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CTNCaptionEditPanel::onSpinboxValueChange);
    disconnect(m_alignmentGroup, QOverload<QAbstractButton*>::of(&QButtonGroup::buttonClicked), this,
        &CTNCaptionEditPanel::on_sortBtnClicked);
    // A blocked widget emits no signal whatever, so until connectEdits() runs the colour buttons
    // do not report a press either.
    for (QObject* quiet : std::initializer_list<QObject*> { m_checkApplyAll, m_checkBackground, m_checkBorder,
             m_btnTextColor, m_btnBorderColor, m_btnBackgroundColor, m_sliderAnimationTime })
        quiet->blockSignals(true);
}

// Null drops the caption and returns before anything is disconnected or refilled, so the controls
// keep their last values.
void CTNCaptionEditPanel::setCaption(CTNTimelineCaption* caption)
{
    if (!m_initialised)
        initialise();
    m_caption = caption;
    if (!m_caption)
        return;
    // From here to connectEdits() the controls are filled silently. A return added in between
    // would leave the panel without its edit connections and with blocked widgets.
    disconnectEdits();
    updateTransformFromKeyframes();
    refreshApplyAll();
    showCaptionLook();
    // The animation and bubble tabs are offered for modular captions only.
    m_btnAnimation->setVisible(m_caption->isModular());
    m_btnBubble->setVisible(m_caption->isModular());
    // A caption with a style id opens on the text page; for others the current page stays. The
    // click works although the edits are disconnected, because the tab group's connection is not
    // among those taken down.
    if (!m_caption->getCaptionStyleId().isEmpty())
        m_btnText->click();
    selectPackageTile(m_wordartList, m_caption->getCaptionRendererId());
    selectPackageTile(m_bubbleList, m_caption->getCaptionContextId());
    refreshMaterialSelection();
    connectEdits();
}

// Lets go of the pointer and nothing else. The shown values, the connections and the current page
// stay until the next setCaption().
void CTNCaptionEditPanel::clearCaption()
{
    if (m_caption && m_initialised)
        m_caption.clear();
}

// Tells where the user is, as the pair that commitEdit() stores in a step and that showPage()
// accepts. The sub page is null unless the animation page is current. Both pointers must be valid,
// and *page is written first because the second line reads it.
void CTNCaptionEditPanel::currentPages(QObject** page, QObject** subPage) const
{
    *page = m_stackEdit->currentWidget();
    *subPage = *page == m_pageAnimation ? m_stackAnimation->currentWidget() : nullptr;
}

// Clicks the tab buttons and does not switch the stacks directly, so the checked tab, the bars and
// the material lists follow as they do for the user. A page that matches none of the five leaves
// the current tab alone.
void CTNCaptionEditPanel::showPage(QObject* page, QObject* subPage)
{
    const std::pair<QObject*, QPushButton*> tabs[] = { { m_pageText, m_btnText }, { m_pageAnimation, m_btnAnimation },
        { m_pageWordart, m_btnWordart }, { m_pageBubble, m_btnBubble }, { m_pageArrange, m_btnArrange } };
    for (const auto& [shown, button] : tabs)
        if (shown == page)
            button->click();
    if (page != m_pageAnimation)
        return;
    // The main tab has to be clicked first. To return to the loop page, the click on Animation
    // opens the "in" page through on_editBtnClicked(), and the click on the loop tab then replaces
    // it. In the reverse order the "in" page would win.
    const std::pair<QObject*, QPushButton*> subTabs[] = { { m_pageAnimationIn, m_btnAnimationIn },
        { m_pageAnimationOut, m_btnAnimationOut }, { m_pageAnimationLoop, m_btnAnimationLoop } };
    for (const auto& [shown, button] : subTabs)
        if (shown == subPage)
            button->click();
}

void CTNCaptionEditPanel::on_editBtnClicked(QAbstractButton* btn)
{
    // The reset bar and the animation time exclude each other: the animation tab shows the time
    // slider, the other tabs show the reset button.
    m_widgetBottomButtons->setVisible(btn != m_btnAnimation);
    m_widgetAnimationTime->setVisible(btn == m_btnAnimation);
    if (btn == m_btnText)
        m_stackEdit->setCurrentWidget(m_pageText);
    else if (btn == m_btnArrange)
        m_stackEdit->setCurrentWidget(m_pageArrange);
    else if (btn == m_btnBubble || btn == m_btnWordart) {
        // Both the installed browser lists and the list widget are tested before the refresh,
        // since browserLists() is null until start-up has installed it. The page is switched in
        // either case.
        QWidget* list = btn == m_btnBubble ? m_bubbleList : m_wordartList;
        m_stackEdit->setCurrentWidget(btn == m_btnBubble ? m_pageBubble : m_pageWordart);
        // Only a list the user sees asks the server for its materials.
        if (browserLists() && list)
            browserLists()->refreshMaterialList(list);
        // Opening a material page also brings its marked tile in line with the caption, after the
        // refresh has been asked for.
        refreshMaterialSelection();
    } else if (btn == m_btnAnimation) {
        m_stackEdit->setCurrentWidget(m_pageAnimation);
        // Opening the animation tab starts on its "in" page. showPage() relies on being able to
        // click another sub tab after this.
        m_btnAnimationIn->click();
    }
}

// Outside a reset, each call replaces the snapshot, so a step starts from the latest press. During
// a reset only the first call counts: if it changes three values in a row, the second and third
// calls return here, and the step still starts from the state before the first change. commit()
// clears m_beforeTaken for the next gesture.
void CTNCaptionEditPanel::takeBefore()
{
    if (m_resetting && m_beforeTaken)
        return;
    m_beforeTaken = true;
    getSelectedClipCopyData(&m_beforeData);
}

// Ends a gesture. The spread for apply-all comes before the after snapshot, so that the snapshot
// and the step describe the state once it is done. takeBefore() must have run earlier, because
// only the after side is taken here.
void CTNCaptionEditPanel::commit()
{
    m_beforeTaken = false;
    spreadWhenOn();
    getSelectedClipCopyData(&m_afterData);
    commitEdit();
}

// Turns the two snapshots into one undo step. The step needs the selected clip, its track row and
// the track list, and if one of them is missing nothing is recorded. With spread set, a step is
// made even when the selected clip's two snapshots are equal.
void CTNCaptionEditPanel::commitEdit(bool spread)
{
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    // A press that changed nothing is no step to undo.
    if (!list || (m_beforeData.xml == m_afterData.xml && !spread))
        return;
    STNItemPanels panels;
    panels.caption = this;
    STNPanelEdit edit;
    // The clip is named by its index within the row and by the row's number in the list, both read
    // now, so they describe the timeline as it stands at the commit.
    edit.index = row->indexOfClipData(item);
    edit.row = list->rowOfTrackWidget(row);
    edit.before = m_beforeData;
    edit.after = m_afterData;
    // The open page travels with the step, in the form showPage() takes.
    currentPages(&edit.page, &edit.subPage);
    // Stays null while apply-all is off, and the command receives it as null. With apply-all on,
    // it carries the old and the new styles next to the selected caption's own snapshots. That
    // branch dereferences m_caption, so it needs a caption to be set.
    QSharedPointer<CTNSubCmdCaptionProportyApplyAll> subCommand;
    if (isApplyAll()) {
        subCommand = QSharedPointer<CTNSubCmdCaptionProportyApplyAll>::create();
        subCommand->setSource(*m_caption);
        subCommand->setPreviousProperties(m_oldStyles);
        subCommand->setProperties(m_currentStyle);
    }
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdCaptionEdit>::create(list, panels, edit, m_animationType, m_editOperation, subCommand));
    // A second end of the same gesture finds nothing changed.
    m_beforeData = m_afterData;
}

// For edits made in one go, without a press and a release. The kind of edit is stored first
// because commitEdit() hands m_editOperation to the command. During a reset the change is still
// announced but not committed, so the single edits of a reset do not become steps of their own.
// The before snapshot must already have been taken.
void CTNCaptionEditPanel::finishDiscrete(int editOperation)
{
    m_editOperation = editOperation;
    emit signalCaptionChange(m_caption, m_editOperation);
    if (!m_resetting)
        commit();
}

void CTNCaptionEditPanel::on_mouseBtnPress()
{
    takeBefore();
}

void CTNCaptionEditPanel::on_mouseBtnRelease()
{
    commit();
}

// The end of the change is reported before the commit, so that whatever it still alters is in the
// after snapshot. sender() is null when the slot is called directly and not through a signal; no
// step is committed then.
void CTNCaptionEditPanel::onSliderMouseRelease()
{
    on_clipParamChangeEnd(sender());
    if (!sender())
        return;
    commit();
}

// Recording of style changes is off from here until onSpinboxMouseRelease(), so the values passed
// through while dragging are not recorded one by one. The two slots must stay paired, or the
// caption would be left with recording off.
void CTNCaptionEditPanel::onSpinboxMousePress()
{
    if (isCaptionValid())
        m_caption->setRecordStyleChanges(false);
    takeBefore();
}

// Recording is switched back on before the end of the change is reported, so the final value
// counts as a recorded one. For the position boxes, whose press does not switch it off, this
// simply confirms it. The validity test is repeated because the caption may have gone during the
// drag.
void CTNCaptionEditPanel::onSpinboxMouseRelease()
{
    if (isCaptionValid())
        m_caption->setRecordStyleChanges(true);
    on_clipParamChangeEnd(sender());
    commit();
}

// Shows the vertical bar while the mouse is over the scroll area and hides it when the mouse
// leaves. The event is not consumed here: the base class gives the answer, so the scroll area
// still gets its own enter and leave handling.
bool CTNCaptionEditPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_scrollArea && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool show = event->type() == QEvent::Enter && m_scrollArea->height() < m_pageText->height();
        m_scrollArea->verticalScrollBar()->setVisible(show);
    }
    return QFrame::eventFilter(watched, event);
}
