/*
 * Shows one item of a compound caption and writes the user's changes to the caption as they are
 * made. Loading runs between disconnectValues and connectValues, so that filling a control does
 * not count as an edit. Text, font and colour changes take a snapshot, write, signal and push an
 * undo command in one go. Sliders and spin boxes write and signal on each value, while their
 * snapshots and command wait for the press and release of the gesture. Calls from the preview
 * update caption and controls but push no command.
 */
#include "CTNCompoundCaptionEditPanel.h"

#include "CTNClipData.h"
#include "CTNCmdCaptionEdit.h"
#include "CTNColorToolButton.h"
#include "CTNComboBox.h"
#include "CTNCommandManager.h"
#include "CTNIntSlider.h"
#include "CTNKeyFrameButton.h"
#include "CTNScrollArea.h"
#include "CTNSpinBox.h"
#include "CTNTimelineWidgetManager.h"
#include "CTNTrackListWidget.h"
#include "CTNTrackWidget.h"
#include "TNAppRegistries.h"
#include "TNNamedWidget_p.h"
#include "TNSelectedClipCopy.h"

#include <QButtonGroup>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The number travels in m_editOperation, out with signalCaptionChange and into the undo command.
// For a slider or spin box the last value change sets it and the release reads it.
constexpr int kZoomOperation = 17;
constexpr int kMoveOperation = 18;
constexpr int kRotateOperation = 19;
constexpr int kTextOperation = 20;
constexpr int kColourOperation = 21;
constexpr int kFontOperation = 22;
// The frame around all the items on the canvas.
constexpr int kWholeFrame = 2;

QLabel* compoundLabel(const char* name, const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setMinimumWidth(40);
    return label;
}

QColor colourOf(const SVxColor& colour)
{
    QColor shown;
    shown.setRgbF(colour.red, colour.green, colour.blue, colour.alpha);
    return shown;
}

// The family a font file of the application's list gives, as the font list read it.
QString familyOfListedFont(const QString& path)
{
    // The map runs from family to file, so this searches by value. If one file gives several
    // families, the first in the map's key order is returned; an empty path finds nothing.
    const QMap<QString, QString>& families = captionFontFamilyMap();
    for (auto entry = families.cbegin(); entry != families.cend(); ++entry)
        if (!path.isEmpty() && entry.value() == path)
            return entry.key();
    return QString();
}

} // namespace

CTNCompoundCaptionEditPanel::CTNCompoundCaptionEditPanel(QWidget* parent)
    : QFrame(parent)
{
    setupUi();
    connect(m_btnTextColor, &QToolButton::pressed, this, &CTNCompoundCaptionEditPanel::onColorBtnInit);
}

CTNCompoundCaptionEditPanel::~CTNCompoundCaptionEditPanel() = default;

void CTNCompoundCaptionEditPanel::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CTNCompoundCaptionEditPanel"));
    resize(473, 419);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* title = namedWidget<QWidget>("widgetEditTitle", this);
    title->setFixedHeight(40);
    auto* titleRow = new QHBoxLayout(title);
    titleRow->setContentsMargins(0, 0, 0, 0);
    titleRow->setSpacing(6);
    auto* titleGroup = new QButtonGroup(this);
    m_titleButton = namedWidget<QToolButton>("btn_12px", title);
    m_titleButton->setText(tr("CompoundCaption"));
    m_titleButton->setCheckable(true);
    m_titleButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Wide enough for its text in any language.
    m_titleButton->setMinimumWidth(88);
    m_titleButton->setFixedHeight(40);
    titleGroup->addButton(m_titleButton);
    titleRow->addWidget(m_titleButton);
    titleRow->addStretch();
    layout->addWidget(title);
    m_titleButton->click();

    auto* container = namedWidget<QWidget>("widget_container", this);
    auto* containerLayout = new QVBoxLayout(container);
    containerLayout->setSpacing(18);
    containerLayout->setContentsMargins(20, 15, 10, 10);
    auto* scroll = namedWidget<CTNScrollArea>("scrollArea", container);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* contents = namedWidget<QWidget>("scrollAreaWidgetContents", nullptr);
    auto* contentsLayout = new QVBoxLayout(contents);
    contentsLayout->setContentsMargins(0, 0, 10, 0);
    auto* body = namedWidget<QWidget>("widget", contents);
    body->setMinimumHeight(350);
    auto* rows = new QVBoxLayout(body);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(18);

    m_captionEdit = namedWidget<QTextEdit>("captionEdit", body);
    m_captionEdit->setFixedHeight(98);
    rows->addWidget(m_captionEdit);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(15);
    grid->setVerticalSpacing(18);
    m_comboFont = namedWidget<CTNComboBox>("comBox_Font", body);
    m_comboFont->setMinimumSize(215, 24);
    m_btnTextColor = namedWidget<CTNColorToolButton>("btn_TextColor", body);
    m_btnTextColor->setMinimumSize(90, 24);
    m_btnTextColor->setMaximumSize(72, 22);
    grid->addWidget(compoundLabel("label", tr("Font"), body), 0, 0);
    grid->addWidget(m_comboFont, 0, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 2);
    grid->addWidget(compoundLabel("label_2", tr("Color"), body), 1, 0);
    grid->addWidget(m_btnTextColor, 1, 1);
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
    rows->addLayout(grid);
    auto* line = namedWidget<QFrame>("line_compoundcaption", body);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    rows->addWidget(line);

    auto* positionRow = new QHBoxLayout;
    positionRow->setSpacing(15);
    positionRow->addWidget(compoundLabel("label_12", tr("Pos"), body));
    auto* position = namedWidget<QWidget>("widget_position", body);
    position->setFixedHeight(24);
    auto* positionLayout = new QHBoxLayout(position);
    positionLayout->setSpacing(10);
    positionLayout->setContentsMargins(10, 0, 5, 0);
    m_spinX = namedWidget<CTNSpinBox>("spinbox_X", position);
    m_spinY = namedWidget<CTNSpinBox>("spinbox_Y", position);
    auto* cut = namedWidget<QFrame>("pos_cutline", position);
    cut->setFixedSize(1, 20);
    cut->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255,50);"));
    positionLayout->addWidget(compoundLabel("label_X", tr("X"), position));
    positionLayout->addWidget(m_spinX);
    positionLayout->addWidget(cut);
    positionLayout->addWidget(compoundLabel("label_Y", tr("Y"), position));
    positionLayout->addWidget(m_spinY);
    for (CTNSpinBox* box : { m_spinX, m_spinY }) {
        box->setMinimumWidth(56);
        box->setAlignment(Qt::AlignCenter);
        box->setStyleSheet(QStringLiteral("background-color: transparent;"));
    }
    positionRow->addWidget(position);
    positionRow->addSpacing(40);
    m_btnKeyFrameTransform = namedWidget<CTNKeyFrameButton>("btn_keyFrame_transform", body);
    positionRow->addWidget(m_btnKeyFrameTransform);
    rows->addLayout(positionRow);

    // Hands the new slider and button back through pointers to the member fields, which initialise
    // and connectValues use later without a null check.
    const auto sliderRow = [&](const char* labelName, const QString& text, CTNIntSlider** slider,
                               const char* sliderName, CTNKeyFrameButton** button, const char* buttonName) {
        auto* row = new QHBoxLayout;
        row->setSpacing(15);
        QLabel* label = compoundLabel(labelName, text, body);
        label->setMinimumWidth(40);
        *slider = namedWidget<CTNIntSlider>(sliderName, body);
        *button = namedWidget<CTNKeyFrameButton>(buttonName, body);
        row->addWidget(label);
        row->addWidget(*slider);
        row->addWidget(*button);
        rows->addLayout(row);
    };
    sliderRow(
        "label_10", tr("Rotate"), &m_sliderRotate, "slider_rotate", &m_btnKeyFrameRotation, "btn_keyFrame_rotation");
    sliderRow("label_11", tr("Zoom"), &m_sliderZoom, "slider_zoom", &m_btnKeyFrameScale, "btn_keyFrame_scale");
    m_btnKeyFrameScale->setStyleSheet(QStringLiteral("background-color: transparent;"));
    rows->addSpacerItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    contentsLayout->addWidget(body);
    scroll->setWidget(contents);
    containerLayout->addWidget(scroll);
    layout->addWidget(container, 1);
}

// The QPointer turns null when the caption object is destroyed, so the slots that test this do
// nothing afterwards, even though their connections remain.
bool CTNCompoundCaptionEditPanel::isCaptionValid() const
{
    return m_caption && m_initialised;
}

// Runs once, from the first setCompoundCaption: these press and release connections carry no
// unique flag, so a second run would make one gesture call its slots twice.
void CTNCompoundCaptionEditPanel::initialise()
{
    for (CTNIntSlider* slider : { m_sliderRotate, m_sliderZoom }) {
        connect(slider, &CTNIntSlider::sliderMousePress, this, &CTNCompoundCaptionEditPanel::on_mouseBtnPress);
        connect(slider, &CTNIntSlider::sliderMouseRelease, this, &CTNCompoundCaptionEditPanel::on_mouseBtnRelease);
    }
    for (CTNSpinBox* box : { m_spinX, m_spinY }) {
        connect(box, &CTNSpinBox::startTracking, this, &CTNCompoundCaptionEditPanel::on_mouseBtnPress);
        connect(box, &CTNSpinBox::endTracking, this, &CTNCompoundCaptionEditPanel::on_mouseBtnRelease);
    }
    fillFontBox();
    m_captionEdit->clear();
    m_comboFont->setCurrentText(QString());
    m_btnTextColor->setColor(QColor(255, 255, 255, 255));
    m_sliderRotate->setValue(0);
    m_sliderRotate->setRange(0, 360);
    m_sliderRotate->setSuffix(tr("du"));
    m_sliderZoom->setValue(100);
    m_sliderZoom->setRange(1, 800);
    m_sliderZoom->setSuffix(QStringLiteral("%"));
    for (CTNSpinBox* box : { m_spinX, m_spinY })
        box->setRange(-9999, 9999);
    for (CTNKeyFrameButton* button : { m_btnKeyFrameRotation, m_btnKeyFrameScale, m_btnKeyFrameTransform })
        button->hide();
    m_initialised = true;
}

// Listed fonts come first, with their family as item data; the system's families follow without
// data. onComBoxFontChange tells the two kinds apart by that data.
void CTNCompoundCaptionEditPanel::fillFontBox()
{
    if (m_systemFontFamilies.isEmpty())
        m_systemFontFamilies = QFontDatabase().families();
    m_fontMap = captionFontMap();
    const QSignalBlocker quiet(m_comboFont);
    m_comboFont->clear();
    for (auto entry = m_fontMap.cbegin(); entry != m_fontMap.cend(); ++entry) {
        const QString family = familyOfListedFont(entry.value());
        m_fontNameFamilies.insert(entry.key(), family);
        m_comboFont->addItem(entry.key(), family);
    }
    for (const QString& family : qAsConst(m_systemFontFamilies))
        if (!family.isEmpty())
            m_comboFont->addItem(family);
}

void CTNCompoundCaptionEditPanel::connectValues()
{
    connect(m_captionEdit, &QTextEdit::textChanged, this, &CTNCompoundCaptionEditPanel::onTextEditTextChange,
        Qt::UniqueConnection);
    connect(m_comboFont, &QComboBox::currentTextChanged, this, &CTNCompoundCaptionEditPanel::onComBoxFontChange,
        Qt::UniqueConnection);
    connect(m_btnTextColor, &CTNColorToolButton::signalColorChange, this,
        &CTNCompoundCaptionEditPanel::onBtnColorChange, Qt::UniqueConnection);
    for (CTNIntSlider* slider : { m_sliderRotate, m_sliderZoom })
        connect(slider, &CTNIntSlider::valueChanged, this, &CTNCompoundCaptionEditPanel::onSliderValueChange,
            Qt::UniqueConnection);
    for (CTNSpinBox* box : { m_spinX, m_spinY })
        connect(box, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &CTNCompoundCaptionEditPanel::onSpinboxValueChange, Qt::UniqueConnection);
}

// Has to cover the same pairs as connectValues: a control left out here would send its freshly
// loaded value back to the caption as an edit. The press and release connections stay.
void CTNCompoundCaptionEditPanel::disconnectValues()
{
    disconnect(m_captionEdit, &QTextEdit::textChanged, this, &CTNCompoundCaptionEditPanel::onTextEditTextChange);
    disconnect(m_comboFont, &QComboBox::currentTextChanged, this, &CTNCompoundCaptionEditPanel::onComBoxFontChange);
    disconnect(
        m_btnTextColor, &CTNColorToolButton::signalColorChange, this, &CTNCompoundCaptionEditPanel::onBtnColorChange);
    for (CTNIntSlider* slider : { m_sliderRotate, m_sliderZoom })
        disconnect(slider, &CTNIntSlider::valueChanged, this, &CTNCompoundCaptionEditPanel::onSliderValueChange);
    for (CTNSpinBox* box : { m_spinX, m_spinY })
        disconnect(
            box, QOverload<int>::of(&QSpinBox::valueChanged), this, &CTNCompoundCaptionEditPanel::onSpinboxValueChange);
}

void CTNCompoundCaptionEditPanel::setCompoundCaption(QObject* caption)
{
    if (!m_initialised)
        initialise();
    m_caption = qobject_cast<CTNTimelineCompoundCaption*>(caption);
    // An item index of another caption would name an item this one may not have.
    m_itemIndex = 0;
    if (!m_caption)
        return;
    disconnectValues();
    showItem(true);
    showTranslation();
    // The controls get whole numbers, so fractions are cut: a rotation of 45.9 shows as 45, a
    // scale of 1.5 as 150.
    m_sliderRotate->setValue(int(m_caption->getRotationZ()));
    m_sliderZoom->setValue(int(m_caption->getScaleY() * 100));
    connectValues();
}

void CTNCompoundCaptionEditPanel::selectCaptionItem(int nIndex)
{
    if (!isCaptionValid() || nIndex == -1)
        return;
    disconnectValues();
    // With three items an index of 7 becomes 2 and -5 becomes 0. The inner max matters for a
    // caption without items: the upper bound would be -1, below the lower one, which std::clamp
    // does not allow.
    m_itemIndex = std::clamp(nIndex, 0, std::max(0, m_caption->getItemCount() - 1));
    showItem(false);
    connectValues();
}

void CTNCompoundCaptionEditPanel::showItem(bool systemFamilies)
{
    m_textColor = colourOf(m_caption->getItemTextColor(m_itemIndex));
    // Plain text: an item's text that looks like markup keeps its tags.
    m_captionEdit->setPlainText(m_caption->getItemText(m_itemIndex));
    QString family = m_caption->getItemFontFamily(m_itemIndex);
    // Cuts a bracketed suffix from the family, so that "Sample [Maker]" is looked up as "Sample";
    // section yields the part before the first bracket and trimmed drops the space left over.
    if (systemFamilies && family.contains(QLatin1Char('[')))
        family = family.section(QLatin1Char('['), 0, 0).trimmed();
    selectFontOf(family, systemFamilies);
    m_btnTextColor->setColor(m_textColor);
}

// Looks among the listed fonts first, by family, then among the system's if asked to. Should two
// listed names share a family, key returns the first of them in name order.
void CTNCompoundCaptionEditPanel::selectFontOf(const QString& family, bool systemFamilies)
{
    const QList<QString> families = m_fontNameFamilies.values();
    if (!family.isEmpty() && families.contains(family)) {
        m_comboFont->setCurrentText(m_fontNameFamilies.key(family));
        return;
    }
    if (!family.isEmpty() && systemFamilies && m_systemFontFamilies.contains(family)) {
        m_comboFont->setCurrentText(family);
        return;
    }
    // An unmatched family shows the first entry but writes nothing to the item, as both paths to
    // this method have the box disconnected.
    if (m_comboFont->count() > 0)
        m_comboFont->setCurrentIndex(0);
}

// Blocks the boxes itself because it also runs while they are connected, after a rotation or a
// drag in the preview. Fractions are cut toward zero: -3.7 shows as -3.
void CTNCompoundCaptionEditPanel::showTranslation()
{
    const CVxPointF translation = m_caption->getCaptionTranslation();
    const QSignalBlocker quietX(m_spinX);
    const QSignalBlocker quietY(m_spinY);
    m_spinX->setValue(int(translation.x));
    m_spinY->setValue(int(translation.y));
}

// Vertices 0 and 2 are taken as opposite corners and their midpoint as the centre: (-100, 50) and
// (300, -50) give (100, 0). With fewer than three vertices there is no centre, and the callers
// skip the rotation or scaling.
std::optional<CVxPointF> CTNCompoundCaptionEditPanel::frameCentre() const
{
    QVector<CVxPointF> vertices;
    m_caption->getBoundingVertices(kWholeFrame, &vertices);
    if (vertices.size() < 3)
        return std::nullopt;
    return CVxPointF { (vertices[0].x + vertices[2].x) / 2, (vertices[0].y + vertices[2].y) / 2 };
}

// The record comes from the item selected in the timeline, not from one found through m_caption,
// so selection and caption must belong together when this runs.
void CTNCompoundCaptionEditPanel::takeSnapshot(STNCopyData* record) const
{
    getSelectedClipCopyData(record);
}

// Records the two snapshots as one step. The item is named by its row and its index in that row,
// both read from the selection at this moment.
void CTNCompoundCaptionEditPanel::pushCommand()
{
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    CTNTrackWidget* row = item ? item->ownerTrack.data() : nullptr;
    CTNTrackListWidget* list = row ? row->getTrackListWidget() : nullptr;
    // Nothing changed (a click into a field) is no step to undo.
    if (!list || m_beforeData.xml == m_afterData.xml)
        return;
    STNItemPanels panels;
    panels.compoundCaption = this;
    STNPanelEdit edit;
    edit.index = row->indexOfClipData(item);
    edit.row = list->rowOfTrackWidget(row);
    edit.before = m_beforeData;
    edit.after = m_afterData;
    CTNCommandManager::instance()->execute(
        QSharedPointer<CTNCmdCaptionEdit>::create(list, panels, edit, 0, m_editOperation, nullptr));
    m_beforeData = m_afterData;
}

// Callers have filled m_beforeData and written to the caption. The signal goes out before the
// second snapshot, so changes made by directly connected slots land in the same step.
void CTNCompoundCaptionEditPanel::finishChange(int editOperation)
{
    m_editOperation = editOperation;
    emit signalCaptionChange(m_caption, m_editOperation);
    takeSnapshot(&m_afterData);
    pushCommand();
}

void CTNCompoundCaptionEditPanel::onTextEditTextChange()
{
    if (!isCaptionValid())
        return;
    // Taken before the write; the other way round both snapshots would match and pushCommand would
    // drop the edit. Typing thus gives a step per text change.
    takeSnapshot(&m_beforeData);
    m_caption->setItemText(m_itemIndex, m_captionEdit->toPlainText());
    finishChange(kTextOperation);
}

void CTNCompoundCaptionEditPanel::onComBoxFontChange(QString curText)
{
    if (!isCaptionValid())
        return;
    takeSnapshot(&m_beforeData);
    // The shown text of a listed font is its name in the list, not its family, so the family comes
    // from the item data. An entry without data goes by its text if the system has that family;
    // otherwise the font stays.
    const QString family = m_comboFont->currentData().toString();
    if (!family.isEmpty())
        m_caption->setItemFontFamily(m_itemIndex, family);
    else if (!curText.isEmpty() && m_systemFontFamilies.contains(curText))
        m_caption->setItemFontFamily(m_itemIndex, curText);
    finishChange(kFontOperation);
}

void CTNCompoundCaptionEditPanel::onBtnColorChange(QColor color)
{
    if (!isCaptionValid())
        return;
    takeSnapshot(&m_beforeData);
    if (sender() == m_btnTextColor) {
        // The item's own alpha: the menu's colours are opaque.
        const double alpha = m_textColor.isValid() ? m_textColor.alphaF() : 1.0;
        // Choosing opaque red for an item whose alpha is 0.5 writes 1, 0, 0, 0.5. Reading the
        // colour back gives the next choice the alpha the caption then holds.
        m_caption->setItemTextColor(
            m_itemIndex, SVxColor { float(color.redF()), float(color.greenF()), float(color.blueF()), float(alpha) });
        m_textColor = colourOf(m_caption->getItemTextColor(m_itemIndex));
    }
    finishChange(kColourOperation);
}

void CTNCompoundCaptionEditPanel::onColorBtnInit()
{
    if (sender() == m_btnTextColor)
        m_btnTextColor->initColorMenu();
}

void CTNCompoundCaptionEditPanel::onSliderValueChange(int value)
{
    if (!isCaptionValid())
        return;
    const std::optional<CVxPointF> centre = frameCentre();
    // The signal's value is divided by 100 here, whereas setValue is given whole degrees and
    // percent. Integer division cuts the rest: 4599 becomes 45.
    const int whole = value / 100;
    if (sender() == m_sliderRotate) {
        // rotateCaption takes a change, not a target: from 30 degrees, a slider at 45 turns the
        // caption by 15.
        if (centre)
            m_caption->rotateCaption(float(whole) - m_caption->getRotationZ(), *centre);
        m_editOperation = kRotateOperation;
        // Turning about the frame's centre can shift the caption's translation, so the position
        // boxes are read again.
        showTranslation();
    } else if (sender() == m_sliderZoom) {
        // The factor is target over current: 150 percent is 1.5, and from a scale of 1.2 that
        // multiplies by 1.25. A current scale of 0 would divide by zero and is passed over.
        if (centre && m_caption->getScaleX() != 0)
            m_caption->scaleCaption(float(whole / 100.0 / m_caption->getScaleX()), *centre);
        m_editOperation = kZoomOperation;
    }
    emit signalCaptionChange(m_caption, m_editOperation);
}

void CTNCompoundCaptionEditPanel::onSpinboxValueChange(int value)
{
    if (!isCaptionValid())
        return;
    // translateCaption takes an offset, so the box's value is compared with the whole part of the
    // position, as showTranslation shows it. At 10.7 the box reads 10; entering 15 moves by 5 to
    // 15.7, and the fraction survives.
    const CVxPointF translation = m_caption->getCaptionTranslation();
    if (sender() == m_spinX)
        m_caption->translateCaption(CVxPointF { float(value - int(translation.x)), 0 });
    else
        m_caption->translateCaption(CVxPointF { 0, float(value - int(translation.y)) });
    m_editOperation = kMoveOperation;
    emit signalCaptionChange(m_caption, m_editOperation);
}

// The value slots between here and the release take no snapshots, so a whole drag becomes one
// step.
void CTNCompoundCaptionEditPanel::on_mouseBtnPress()
{
    takeSnapshot(&m_beforeData);
}

// m_editOperation still holds what the last value change of the gesture set. A press and release
// without a change leaves equal snapshots and no step.
void CTNCompoundCaptionEditPanel::on_mouseBtnRelease()
{
    takeSnapshot(&m_afterData);
    pushCommand();
}

void CTNCompoundCaptionEditPanel::setRotationFromPreview(float rotate)
{
    if (!isCaptionValid())
        return;
    if (const std::optional<CVxPointF> centre = frameCentre())
        m_caption->rotateCaption(rotate - float(int(m_caption->getRotationZ())), *centre);
    // The slider's own slot would turn the caption a second time, to whole degrees, and signal a
    // rotation edit; hence no connections while it is set.
    disconnectValues();
    m_sliderRotate->setValue(rotate);
    showTranslation();
    connectValues();
}

void CTNCompoundCaptionEditPanel::setTranslationFromPreview(CVxPointF offset)
{
    if (!isCaptionValid())
        return;
    m_caption->translateCaption(offset);
    showTranslation();
}

void CTNCompoundCaptionEditPanel::setScaleFromPreview(float scaleX, float scaleY)
{
    if (!isCaptionValid() || std::abs(scaleX - m_caption->getScaleX()) < 0.1f)
        return;
    if (const std::optional<CVxPointF> centre = frameCentre(); centre && m_caption->getScaleX() != 0)
        m_caption->scaleCaption(scaleX / m_caption->getScaleX(), *centre);
    const QSignalBlocker quiet(m_sliderZoom);
    m_sliderZoom->setValue(std::max(scaleX, scaleY) * 100);
}
