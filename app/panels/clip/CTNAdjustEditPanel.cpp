/*
 * Shows one labelled slider for each row of a table and ties it to the effect parameter named
 * there. The constructor lays the rows out, and buildPanel later finds the sliders by object name,
 * keys them by parameter and connects them. setFilters then shows the effects' values and
 * remembers which effect owns which parameter; a moved slider looks up its name and effect and
 * writes straight into it. Until buildPanel has run the slider map is empty, so setFilters can
 * only store the list.
 */
#include "CTNAdjustEditPanel.h"

#include "CTNDoubleSlider.h"
#include "CTNFilter.h"
#include "CTNTimelineFilter.h"
#include "CTNVideoClipFilter.h"
#include "CVxAppFxDesc.h"
#include "CVxAppFxInstance.h"
#include "TNNarrowRows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <vector>

namespace {

// The label is source text, translated when the row is built. The slider's object name joins the
// widget made in the constructor to the lookup in buildPanel, so the two uses must stay the same.
struct SAdjustRow {
    const char* label;
    const char* slider;
    const char* param;
    // The parameter's value for a slider value of 1.
    double sense;
};

// Top to bottom; a separator follows "Saturation" and "Fade". A black point raised deepens the
// blacks: "Fade", which lifts them, is the black point turned round.
const SAdjustRow kRows[] = {
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Temperature"), "slider_Temperature", "Temperature", 1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Tint"), "slider_Tint", "Tint", 1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Saturation"), "slider_Saturation", "Saturation", 1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Brightness"), "slider_Brightness", "Brightness", 1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Contrast"), "slider_Contrast", "Contrast", 1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Highlight"), "slider_Highlight", "Highlight", 1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Shadow"), "slider_Shadow", "Shadow", 1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Fade"), "slider_Fade", "Blackpoint", -1 },
    { QT_TRANSLATE_NOOP("CTNAdjustEditPanel", "Amount"), "slider_Amount", "Amount", 1 },
};

// The sense is 1 or -1 and so its own inverse: the same product turns a parameter into a slider
// value and back. "Fade" at 0.3 writes -0.3, and -0.3 read back shows 0.3. A name outside the
// table keeps its sign.
double senseOf(const QString& param)
{
    for (const SAdjustRow& row : kRows)
        if (param == QLatin1String(row.param))
            return row.sense;
    return 1;
}

// The slider over the parameter's range, its value the parameter's seen through the row's sense.
void showParam(CTNDoubleSlider* slider, const QString& param, const SVxParamDef& definition, double value)
{
    const double sense = senseOf(param);
    const double ends[] = { definition.floatMinimum * sense, definition.floatMaximum * sense };
    // A sense of -1 swaps the ends: a range of -0.2 to 1 turns into 0.2 and -1, which is put back
    // in order as -1 to 0.2.
    slider->setRange(qMin(ends[0], ends[1]), qMax(ends[0], ends[1]));
    slider->setValue(value * sense);
}

QFrame* separator(const char* name, QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QLatin1String(name));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(37,37,37);"));
    return line;
}

// Only the two end colours are given; the line they run along stays at Qt's default points.
QLinearGradient groove(const QColor& from, const QColor& to)
{
    QLinearGradient gradient;
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    return gradient;
}

} // namespace

CTNAdjustEditPanel::CTNAdjustEditPanel(QWidget* parent)
    : CTNClipPagePanel(parent)
{
    setObjectName(QStringLiteral("CTNAdjustEditPanel"));
    setWindowTitle(tr("Frame"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(20);
    layout->setContentsMargins(20, 15, 20, 0);
    // One grid for all rows, so that the label column is as wide as its longest text and the
    // sliders line up.
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(20);
    rows->setColumnStretch(1, 1);
    auto* narrow = new TNNarrowRows(this);
    for (const SAdjustRow& row : kRows) {
        auto* label = new QLabel(tr(row.label), this);
        // A name of two words takes two lines in a narrow area.
        label->setMinimumWidth(50);
        label->setWordWrap(true);
        auto* slider = new CTNDoubleSlider(this);
        slider->setObjectName(QLatin1String(row.slider));
        narrow->addRow(rows, label, slider);
        // The separators go by the parameter, not the label: the "Fade" row is found here as
        // "Blackpoint".
        if (qstrcmp(row.param, "Saturation") == 0)
            narrow->addRow(rows, nullptr, separator("line", this));
        else if (qstrcmp(row.param, "Blackpoint") == 0)
            narrow->addRow(rows, nullptr, separator("line_2", this));
    }
    layout->addLayout(rows);
    layout->addStretch();
}

CTNAdjustEditPanel::~CTNAdjustEditPanel() = default;

// The lookups are used unchecked, so each slider name here and in the table must be one the
// constructor gave out.
void CTNAdjustEditPanel::buildPanel()
{
    auto* tint = findChild<CTNDoubleSlider*>(QStringLiteral("slider_Tint"));
    // Gives the slider a range centred on 0 until setFilters puts the parameter's own in its
    // place. It is done before the connections below, so it reaches no slot.
    tint->setRange(-1, 1);
    tint->setValue(0);
    findChild<CTNDoubleSlider*>(QStringLiteral("slider_Temperature"))
        ->setGradient(groove(QColor(19, 41, 243, 255), QColor(233, 215, 71, 255)));
    tint->setGradient(groove(QColor(73, 144, 41, 255), QColor(213, 46, 243, 255)));
    findChild<CTNDoubleSlider*>(QStringLiteral("slider_Saturation"))
        ->setGradient(groove(QColor(255, 255, 255, 51), QColor(255, 0, 0, 255)));
    for (const SAdjustRow& row : kRows) {
        auto* slider = findChild<CTNDoubleSlider*>(QLatin1String(row.slider));
        // Keyed by parameter, so setFilters can go from a parameter to its slider and
        // on_slideValudeChange back from the slider to its parameter.
        m_sliders.insert(QLatin1String(row.param), slider);
        connect(slider, &CTNDoubleSlider::valueChanged, this, &CTNAdjustEditPanel::on_slideValudeChange);
        connect(slider, &CTNDoubleSlider::sliderMousePress, this, &CTNAdjustEditPanel::on_mouseBtnPress);
        connect(slider, &CTNDoubleSlider::sliderMouseRelease, this, &CTNAdjustEditPanel::on_mouseBtnRelease);
    }
}

bool CTNAdjustEditPanel::qualifies(const CTNFilter* effect) const
{
    return m_isTimeline ? qobject_cast<const CTNTimelineFilter*>(effect) != nullptr
                        : qobject_cast<const CTNVideoClipFilter*>(effect) != nullptr;
}

void CTNAdjustEditPanel::setFilters(const QVector<CTNFilter*>& effects, bool isTimeline)
{
    // The blockers live until the method returns. Without them each showParam would come back
    // through on_slideValudeChange and write into the effects that are only being shown.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (CTNDoubleSlider* slider : qAsConst(m_sliders))
        blockers.push_back(std::make_unique<QSignalBlocker>(slider));
    // Forgetting the old owners makes their sliders inert: a slider that no new effect claims
    // keeps its last look, but moving it finds no effect and writes nothing.
    m_effectsByName.clear();
    m_effects = effects;
    m_isTimeline = isTimeline;
    for (CTNFilter* effect : effects) {
        CVxAppFxInstance* instance = effect && qualifies(effect) ? effect->getInstance() : nullptr;
        if (!instance)
            continue;
        std::vector<SVxAppFxParamInfo> definitions;
        instance->descriptor()->getAllParamsDef(&definitions);
        for (const SVxAppFxParamInfo& definition : definitions) {
            CTNDoubleSlider* slider = m_sliders.value(QLatin1String(definition.name));
            if (!slider)
                continue;
            const QString name = QLatin1String(definition.name);
            showParam(slider, name, definition.definition, effect->getFloatVal(definition.name));
            // Should two effects have a parameter of the same name, the later one is both shown
            // and written to.
            m_effectsByName.insert(name, effect);
        }
    }
}

// False, with out left untouched, when no shown effect has the parameter, the effect is of the
// other kind, or it has no instance.
bool CTNAdjustEditPanel::findParamDef(const QString& name, SVxParamDef* out) const
{
    CTNFilter* effect = m_effectsByName.value(name);
    CVxAppFxInstance* instance = effect && qualifies(effect) ? effect->getInstance() : nullptr;
    SVxAppFxParamInfo info;
    if (!instance || !instance->descriptor()->getParamDef(CVxByteArray(name.toUtf8().constData()), &info))
        return false;
    *out = info.definition;
    return true;
}

void CTNAdjustEditPanel::on_slideValudeChange(double dValue)
{
    // An unknown sender gives an empty name, which has no effect in the map, so the slot returns
    // below.
    const QString name = m_sliders.key(qobject_cast<CTNDoubleSlider*>(sender()));
    CTNFilter* effect = m_effectsByName.value(name);
    if (!effect)
        return;
    effect->setFloatVal(name.toUtf8().constData(), dValue * senseOf(name));
    emit signalAdjustChange();
}

void CTNAdjustEditPanel::on_mouseBtnPress()
{
    beginEdit();
}

void CTNAdjustEditPanel::on_mouseBtnRelease()
{
    endEdit();
}

void CTNAdjustEditPanel::resetParams()
{
    beginEdit();
    for (auto it = m_sliders.cbegin(); it != m_sliders.cend(); ++it) {
        SVxParamDef definition;
        // A slider without an effect behind it is left as it stands.
        if (!findParamDef(it.key(), &definition))
            continue;
        // Sharpening starts off, whatever the effect declares.
        const double reset = it.key() == QLatin1String("Amount") ? 0.0 : definition.floatDefault;
        // No blocker here, unlike in setFilters: the slider's own change signal is what carries
        // the reset value into the effect.
        showParam(it.value(), it.key(), definition, reset);
        emit signalAdjustChange();
    }
    endEdit();
}

void CTNAdjustEditPanel::on_btnApplyAllClicked()
{
    // Passes on the list as setFilters got it, including entries that qualifies turned down.
    emit signalAdjustApplyAll(m_effects);
}
