// The keyframe bridge: panel values written as keyframes or plain values, and the keyframe buttons.
#include "CTNEditPanelWidgetManager.h"

#include "CTNClipData.h"
#include "CTNFilter.h"
#include "CTNKeyFrameButton.h"
#include "CTNTimelineWidgetManager.h"
#include "CVxFxArbitraryData.h"

#include <QVarLengthArray>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// Marks a value as a position. positionParam sets it, while floatOf, setParamValue and
// setFilterKeyFrameValue branch on it.
constexpr std::int32_t kPositionType = 7;
constexpr int kFilterItemKind = 10;
constexpr int kEffectItemKind = 11;

bool isPosition(const SVxFxParamVal& value)
{
    return value.type == kPositionType;
}

// A position keeps its x first; any other value is read as the float the panels send.
double floatOf(const SVxFxParamVal& value)
{
    return isPosition(value) ? value.value.vector[0] : value.value.floatValue;
}

bool isTranslation(const QString& name)
{
    return name == QLatin1String("Trans X") || name == QLatin1String("Trans Y");
}

bool isScale(const QString& name)
{
    return name == QLatin1String("Scale X") || name == QLatin1String("Scale Y");
}

// The curve menu's names in menu order; a name's place plus one is its curve type.
const char* const kCurveNames[] = { QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "line"),
    QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "slowly in"),
    QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "slowly out"),
    QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "slowly inOut"),
    QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "quick inOut"),
    QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "slowly inOut1"),
    QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "quick out"),
    QT_TRANSLATE_NOOP("CTNEditPanelWidgetManager", "quick in") };

} // namespace

// The type is left as SVxFxParamVal makes it, so floatOf reads the float back only while that
// default is not the position type.
SVxFxParamVal CTNEditPanelWidgetManager::floatParam(double v)
{
    SVxFxParamVal value;
    value.value.floatValue = v;
    return value;
}

SVxFxParamVal CTNEditPanelWidgetManager::positionParam(double x, double y)
{
    SVxFxParamVal value;
    value.type = kPositionType;
    value.value.vector[0] = float(x);
    value.value.vector[1] = float(y);
    return value;
}

std::int64_t CTNEditPanelWidgetManager::keyFrameTime() const
{
    // Only -1 means that no keyframe is selected; 0 is a real time, a keyframe at the item's
    // start. With 2000000 selected and the needle at 2010000, writes land on 2000000 and change
    // that keyframe instead of adding another 10 ms beside it.
    return m_selectedKeyframeTime != -1 ? m_selectedKeyframeTime : getNeedleTime();
}

void CTNEditPanelWidgetManager::setParamValue(CTNFilter* effect, const SVxFxParamVal& value, const QString& name)
{
    if (!effect)
        return;
    const QByteArray key = name.toUtf8();
    // Asked of the named parameter only, and the answer then holds for its partner too: with
    // keyframes on "Trans X", a position writes both axes as keyframes at one time.
    const bool keyframed = effect->hasKeyframes(key.constData());
    const std::int64_t time = keyframed ? keyFrameTime() : 0;
    const auto write = [&](const char* param, double v) {
        if (keyframed)
            effect->setFloatValAtTime(param, v, time);
        else
            effect->setFloatVal(param, v);
    };
    const double v = floatOf(value);
    if (isTranslation(name)) {
        if (isPosition(value)) {
            write("Trans X", value.value.vector[0]);
            write("Trans Y", value.value.vector[1]);
        } else {
            // A translation sent as a plain float moves only the axis it names.
            write(key.constData(), v);
        }
    } else if (name == QLatin1String("Scale X")) {
        write("Scale X", v);
        write("Scale Y", v);
    } else if (name == QLatin1String("Scale Y")) {
        // The scale's second axis follows "Scale X"; only its own keyframe is written alone.
        if (keyframed)
            write("Scale Y", v);
    } else if (name == QLatin1String("Rotation") || name == QLatin1String("Opacity")) {
        write(key.constData(), v);
    } else if (isFilterIntensityParam(name)) {
        // Without keyframes the intensity goes through the effect's own setter, not through a
        // parameter of that name.
        if (keyframed)
            write(key.constData(), v);
        else
            effect->setFilterIntensity(float(v));
    } else if (name == QLatin1String("Left Gain") && keyframed) {
        // Without keyframes the audio page sets the clip's volume itself.
        write("Left Gain", v);
        write("Right Gain", v);
    }
}

// Unlike setParamValue, this writes exactly the one parameter named, without its partner, at the
// caller's time. The time counts only when the parameter already has keyframes; otherwise the
// plain value is set and no first keyframe is made.
void CTNEditPanelWidgetManager::setParamAtTime(CTNFilter* effect, const QString& name, double value, std::int64_t time)
{
    if (!effect)
        return;
    const QByteArray key = name.toUtf8();
    if (effect->hasKeyframes(key.constData()))
        effect->setFloatValAtTime(key.constData(), value, time);
    else
        effect->setFloatVal(key.constData(), value);
}

void CTNEditPanelWidgetManager::addFilterKeyFrame(CTNFilter* effect, const QString& name)
{
    if (!effect)
        return;
    SVxFxParamVal value;
    if (isTranslation(name)) {
        // Typed as a position so that setFilterKeyFrameValue writes both axes; as a plain float
        // only the named one would get a keyframe.
        value.type = kPositionType;
        value.value.vector[0] = float(getParamValue(effect, "Trans X"));
        value.value.vector[1] = float(getParamValue(effect, "Trans Y"));
    } else if (name == QLatin1String("Region Info")) {
        // A region is an object, not a float, so getParamValue cannot carry it. The effect hands
        // it out at the write time and the same object is set back there as a keyframe, the ref
        // pointer holding it in between.
        CVxRefPtr<CVxFxArbitraryData> region;
        effect->getArbDataValAtTime("Region Info", &region, keyFrameTime());
        effect->setArbDataValAtTime("Region Info", region.get(), keyFrameTime());
        return;
    } else {
        value.value.floatValue = getParamValue(effect, name.toUtf8().constData());
    }
    setFilterKeyFrameValue(effect, name, value);
}

void CTNEditPanelWidgetManager::setFilterKeyFrameValue(
    CTNFilter* effect, const QString& name, const SVxFxParamVal& value)
{
    if (!effect)
        return;
    // Nothing here asks for existing keyframes, so this is also how a parameter gets its first
    // one. The time is read once, so both halves of a pair share it.
    const std::int64_t time = keyFrameTime();
    const double v = floatOf(value);
    const QByteArray key = name.toUtf8();
    if (isTranslation(name) && isPosition(value)) {
        effect->setFloatValAtTime("Trans X", value.value.vector[0], time);
        effect->setFloatValAtTime("Trans Y", value.value.vector[1], time);
    } else if (isScale(name)) {
        effect->setFloatValAtTime(key.constData(), v, time);
        // For "Scale X" this keeps the axes equal, 1.5 giving 1.5 on both. For "Scale Y" it
        // repeats the write just made and "Scale X" stays untouched.
        effect->setFloatValAtTime("Scale Y", v, time);
    } else if (isAudioGainParam(name)) {
        effect->setFloatValAtTime("Left Gain", v, time);
        effect->setFloatValAtTime("Right Gain", v, time);
    } else if (name == QLatin1String("Region Info")) {
        // The cast is unchecked: for this name the value's object must be a CVxFxArbitraryData.
        effect->setArbDataValAtTime("Region Info", static_cast<CVxFxArbitraryData*>(value.objectValue.get()), time);
    } else {
        effect->setFloatValAtTime(key.constData(), v, time);
    }
}

void CTNEditPanelWidgetManager::removeFilterKeyFrame(CTNFilter* effect, const QString& name)
{
    if (!effect)
        return;
    // The selected keyframe time stays as it is after the removal; updateKeyFrameButtons works it
    // out again from the table it is given.
    const std::int64_t time = keyFrameTime();
    if (isTranslation(name)) {
        effect->removeParamKeyframeAtTime("Trans X", time);
        effect->removeParamKeyframeAtTime("Trans Y", time);
    } else if (isScale(name)) {
        effect->removeParamKeyframeAtTime(name.toUtf8().constData(), time);
        // Removing "Scale X" takes "Scale Y" along, while removing "Scale Y" leaves "Scale X"
        // alone. The test keeps the latter from being removed twice.
        if (name != QLatin1String("Scale Y"))
            effect->removeParamKeyframeAtTime("Scale Y", time);
    } else if (isAudioGainParam(name)) {
        effect->removeParamKeyframeAtTime("Left Gain", time);
        effect->removeParamKeyframeAtTime("Right Gain", time);
    } else {
        effect->removeParamKeyframeAtTime(name.toUtf8().constData(), time);
    }
}

// The registry holds plain pointers and owns no button. A button may stand under several names, so
// the destroyed handler walks the whole registry, and it only compares addresses because the
// button's own class is already torn down by then. The manager is the connection's context, so the
// handler goes with it.
void CTNEditPanelWidgetManager::registerKeyFrameButton(const QString& name, CTNKeyFrameButton* button)
{
    if (!button)
        return;
    m_keyFrameButtons.insert(name, button);
    // A panel rebuilt with its window must not leave its old buttons behind.
    connect(button, &QObject::destroyed, this, [this, button] {
        for (auto it = m_keyFrameButtons.begin(); it != m_keyFrameButtons.end();)
            it = it.value() == button ? m_keyFrameButtons.erase(it) : std::next(it);
    });
}

CTNKeyFrameButton* CTNEditPanelWidgetManager::buttonFor(const QString& name, int kind) const
{
    if (!isFilterIntensityParam(name))
        return m_keyFrameButtons.value(name, nullptr);
    // A filter item, kind 10, looks for a button whose "cliptype" is 11; other kinds are looked up
    // unchanged.
    const int clipType = kind == kFilterItemKind ? kEffectItemKind : kind;
    // Entries of one name lie next to each other in the hash, so the walk can end at the first
    // other key.
    for (auto it = m_keyFrameButtons.constFind(name); it != m_keyFrameButtons.constEnd() && it.key() == name; ++it)
        if (it.value()->property("cliptype").toInt() == clipType)
            return it.value();
    return nullptr;
}

void CTNEditPanelWidgetManager::setKeyFrameButtonState(bool on, const QString& name, int kind)
{
    if (CTNKeyFrameButton* button = buttonFor(name, kind))
        button->setState(on);
}

const QMap<QString, SVxFxParamVal>* CTNEditPanelWidgetManager::keyframeAtNeedle(const TNKeyframeTable& keyframes)
{
    // Cleared first, so that an exit without a match makes keyFrameTime fall back to the needle
    // instead of a keyframe the needle has left.
    m_selectedKeyframeTime = -1;
    if (keyframes.isEmpty())
        return nullptr;
    // Only keyframes within reach of the needle can stand on it: within 14 ms, or within one
    // pixel column of the timeline's scale. Searched, since a needle step in playback asks again.
    const CTNTimelineWidgetManager* state = CTNTimelineWidgetManager::getInstance();
    const double scale = state->getScale();
    // One pixel spans 1 / scale milliseconds: a scale of 0.0625 gives 16, so the column is 17 and
    // beats the 14 ms minimum. Without a usable scale the last keyframe's time sets the reach
    // instead.
    const std::int64_t column = scale > 0 ? std::int64_t(std::ceil(1.0 / scale)) + 1 : keyframes.lastKey() / 1000 + 1;
    const std::int64_t reach = std::max<std::int64_t>(14, column);
    // The needle is in milliseconds, the item's start in microseconds. While no item is shown the
    // start is -1, which divides to 0 and leaves the needle time unchanged.
    const std::int64_t needle = state->m_needleTime - m_objectStart / 1000;
    // The 999 takes in keys that round down to the last millisecond in reach. With the needle at
    // 1000 and a reach of 17, keys from 983000 to 1017999 are tried.
    const auto last = keyframes.upperBound((needle + reach) * 1000 + 999);
    for (auto it = keyframes.lowerBound((needle - reach) * 1000); it != last; ++it) {
        if (!isNeedleAtTime(it.key() / 1000))
            continue;
        // The key is kept in full microseconds, so later writes meet the keyframe exactly. If
        // several pass the test the earliest wins, not the nearest.
        m_selectedKeyframeTime = it.key();
        // Points into the caller's table, so it holds only while that table is alive and
        // unchanged.
        return &it.value();
    }
    return nullptr;
}

void CTNEditPanelWidgetManager::updateKeyFrameButtons(const TNKeyframeTable& keyframes, int kind)
{
    // Gathered by button, not by name, so a button registered under several names lights when any
    // of them has a keyframe here. An empty table turns every button off.
    QVarLengthArray<CTNKeyFrameButton*, 16> lit;
    if (const QMap<QString, SVxFxParamVal>* params = keyframeAtNeedle(keyframes))
        for (auto param = params->constBegin(); param != params->constEnd(); ++param)
            if (CTNKeyFrameButton* button = buttonFor(param.key(), kind))
                lit.append(button);
    // Each button set once: a button lit from one step to the next keeps its picture.
    for (CTNKeyFrameButton* button : qAsConst(m_keyFrameButtons))
        button->setState(std::find(lit.cbegin(), lit.cend(), button) != lit.cend());
}

void CTNEditPanelWidgetManager::clearClipKeyFrames()
{
    CTNClipData* item = CTNTimelineWidgetManager::getInstance()->getSelectedClipData(nullptr);
    if (!item || item->keyframes.isEmpty())
        return;
    item->removeAllKeyframes();
    emit signalKeyFrameChange();
}

bool CTNEditPanelWidgetManager::isAudioGainParam(const QString& name)
{
    return name == QLatin1String("Left Gain") || name == QLatin1String("Right Gain");
}

bool CTNEditPanelWidgetManager::isFilterIntensityParam(const QString& name)
{
    return name == QLatin1String("Filter Intensity");
}

bool CTNEditPanelWidgetManager::isMaskParam(const QString& name)
{
    return name == QLatin1String("Region Info") || name == QLatin1String("Feather Width");
}

QStringList CTNEditPanelWidgetManager::getKeyFrameCurveNames()
{
    QStringList names;
    for (const char* name : kCurveNames)
        names << tr(name);
    return names;
}

int CTNEditPanelWidgetManager::getKeyFrameCurveType(const QString& name)
{
    // The names are compared as translated, so the name must come from the menu in the current
    // language. Untranslated, "slowly out" is at index 2 and gives 3.
    const QStringList names = getKeyFrameCurveNames();
    const int place = names.indexOf(name);
    return place < 0 ? 0 : place + 1;
}
