// Panel values of captions and stickers, written as keyframes or as their plain look.
#include "CTNEditPanelWidgetManager.h"

#include "CTNTimelineCaption.h"
#include "CTNTimelineCompoundCaption.h"
#include "CTNTimelineSticker.h"

namespace {

constexpr int kStickerKind = 9;
constexpr int kCompoundCaptionKind = 6;

// The type is not checked, so a translation must arrive as a position; a plain float would be read
// as if it were a point.
CVxPointF lookPoint(const SVxFxParamVal& value)
{
    return CVxPointF { value.value.vector[0], value.value.vector[1] };
}

float lookFloat(const SVxFxParamVal& value)
{
    return float(value.value.floatValue);
}

bool isCaptionTranslation(const QString& name)
{
    return name == QLatin1String("Caption TransX") || name == QLatin1String("Caption TransY");
}

bool isStickerTranslation(const QString& name)
{
    return name == QLatin1String("Sticker TransX") || name == QLatin1String("Sticker TransY");
}

// The caption's look takes the value through its setters; true when the name is one of them.
bool writeCaptionLook(CTNTimelineCaption& caption, const SVxFxParamVal& value, const QString& name)
{
    if (name == QLatin1String("Caption RotZ"))
        caption.setRotationZ(lookFloat(value));
    else if (name == QLatin1String("Caption ScaleX") || name == QLatin1String("Caption ScaleY")) {
        // The caption has two scales but the panels keep them uniform, so either name sets both.
        caption.setScaleX(lookFloat(value));
        caption.setScaleY(lookFloat(value));
    } else if (isCaptionTranslation(name))
        caption.setCaptionTranslation(lookPoint(value));
    else
        return false;
    // "Track Opacity" is not handled here and gives false; the callers take that name before they
    // get this far.
    return true;
}

// Works like writeCaptionLook, but a sticker has a single scale. Whether the setters change the
// plain look or write a keyframe depends on the keyframe time set on the object.
bool writeStickerLook(CTNTimelineSticker& sticker, const SVxFxParamVal& value, const QString& name)
{
    if (name == QLatin1String("Sticker RotZ"))
        sticker.setRotationZ(lookFloat(value));
    else if (name == QLatin1String("Sticker Scale"))
        sticker.setScale(lookFloat(value));
    else if (isStickerTranslation(name))
        sticker.setTranslation(lookPoint(value));
    else
        return false;
    return true;
}

// The look's setters write keyframes while the object's keyframe time is set.
template <typename Object, typename Write> void atKeyFrameTime(Object& object, std::int64_t time, Write write)
{
    object.setCurrentKeyFrameTime(time);
    write();
    // Back to -1 at once, or the next plain write to the object would become a keyframe at this
    // time.
    object.setCurrentKeyFrameTime(-1);
}

} // namespace

void CTNEditPanelWidgetManager::setCaptionParamValue(QObject* object, const SVxFxParamVal& value, const QString& name)
{
    auto* caption = qobject_cast<CTNTimelineCaption*>(object);
    if (!caption)
        return;
    const QByteArray key = name.toUtf8();
    // Decided for the named parameter alone: a caption with keyframes on its rotation still takes
    // a new scale as its plain look.
    if (!caption->hasKeyframes(key.constData())) {
        if (name == QLatin1String("Track Opacity"))
            caption->setOpacity(lookFloat(value));
        else
            writeCaptionLook(*caption, value, name);
        return;
    }
    // The four caption kinds take the same branch there, so 4 stands for whichever this caption
    // is. The time is left at -1, which lands the write on keyFrameTime.
    setObjKeyFrameValue(caption, name, value, 4);
}

void CTNEditPanelWidgetManager::setStickerParamValue(QObject* object, const SVxFxParamVal& value, const QString& name)
{
    auto* sticker = qobject_cast<CTNTimelineSticker*>(object);
    if (!sticker)
        return;
    // Without keyframes the object's keyframe time is not set here, so the setters change the
    // plain look.
    if (!sticker->hasKeyframes(name.toUtf8().constData())) {
        writeStickerLook(*sticker, value, name);
        return;
    }
    setObjKeyFrameValue(sticker, name, value, kStickerKind);
}

void CTNEditPanelWidgetManager::setObjKeyFrameValue(
    QObject* object, const QString& name, const SVxFxParamVal& value, int kind, std::int64_t time)
{
    // Only -1 is replaced; 0 is a real time, the object's start.
    const std::int64_t at = time == -1 ? keyFrameTime() : time;
    if (isCaptionType(kind)) {
        auto* caption = qobject_cast<CTNTimelineCaption*>(object);
        if (!caption)
            return;
        // The opacity is written straight to its parameter at the time, so it needs no keyframe
        // time set on the caption.
        if (name == QLatin1String("Track Opacity"))
            caption->setFloatValAtTime("Track Opacity", lookFloat(value), at);
        else
            atKeyFrameTime(*caption, at, [&] { writeCaptionLook(*caption, value, name); });
    } else if (kind == kStickerKind) {
        if (auto* sticker = qobject_cast<CTNTimelineSticker*>(object))
            atKeyFrameTime(*sticker, at, [&] { writeStickerLook(*sticker, value, name); });
    }
}

void CTNEditPanelWidgetManager::setObjKeyFrameValues(
    QObject* object, const QMap<QString, SVxFxParamVal>& values, std::int64_t time, int kind)
{
    const bool caption = isCaptionType(kind);
    if (!caption && kind != kStickerKind)
        return;
    // The parameters that can be written one by one. Names outside this list and the translation
    // pair are skipped.
    const QStringList singles = caption
        ? QStringList { QStringLiteral("Caption RotZ"), QStringLiteral("Caption ScaleX"),
              QStringLiteral("Track Opacity") }
        : QStringList { QStringLiteral("Sticker RotZ"), QStringLiteral("Sticker Scale") };
    const QString xName = caption ? QStringLiteral("Caption TransX") : QStringLiteral("Sticker TransX");
    const QString yName = caption ? QStringLiteral("Caption TransY") : QStringLiteral("Sticker TransY");
    // The halves of a position come as two floats under their own names, but the setter takes a
    // whole point, so they are collected during the walk. "Caption TransX" 30 and "Caption TransY"
    // -40 end in one write of (30, -40).
    bool hasPosition = false;
    double x = 0;
    double y = 0;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (singles.contains(it.key()))
            setObjKeyFrameValue(object, it.key(), it.value(), kind, time);
        else if (it.key() == xName || it.key() == yName) {
            (it.key() == xName ? x : y) = it.value().value.floatValue;
            hasPosition = true;
        }
    }
    if (hasPosition)
        setObjKeyFrameValue(object, xName, positionParam(x, y), kind, time);
}

void CTNEditPanelWidgetManager::removeObjKeyFrame(QObject* object, const QString& name, int kind)
{
    // The cast goes from the QObject side of the object to its effect side, and gives null for a
    // null object or one that has no such side.
    auto* filter = dynamic_cast<CTNTimelineFxFilter*>(object);
    if (!filter)
        return;
    QStringList names { name };
    // Wider than isCaptionType: 4 to 8 takes in the compound caption, 6, as well.
    if (kind >= 4 && kind <= 8) {
        if (name == QLatin1String("Caption ScaleX") || name == QLatin1String("Caption ScaleY"))
            names = QStringList { QStringLiteral("Caption ScaleX"), QStringLiteral("Caption ScaleY") };
        else if (isCaptionTranslation(name))
            names = QStringList { QStringLiteral("Caption TransX"), QStringLiteral("Caption TransY") };
    } else if (kind == kStickerKind) {
        if (isStickerTranslation(name))
            names = QStringList { QStringLiteral("Sticker TransX"), QStringLiteral("Sticker TransY") };
    } else {
        return;
    }
    const std::int64_t time = keyFrameTime();
    // Names without a partner, such as "Caption RotZ", are removed alone. The same time serves
    // both names of a pair.
    for (const QString& each : qAsConst(names))
        filter->removeParamKeyframeAtTime(each.toUtf8().constData(), time);
}

bool CTNEditPanelWidgetManager::removeObjKeyFrameAtTime(
    QObject* object, const QString& name, std::int64_t time, int kind)
{
    // Unlike removeObjKeyFrame, this removes only the parameter named, so a caller that wants the
    // pair gone calls it for each half. The time is used as given, and -1 does not stand for
    // keyFrameTime here.
    const bool known = isCaptionType(kind) || kind == kStickerKind || kind == kCompoundCaptionKind;
    auto* filter = known ? dynamic_cast<CTNTimelineFxFilter*>(object) : nullptr;
    return filter && filter->removeParamKeyframeAtTime(name.toUtf8().constData(), time);
}

bool CTNEditPanelWidgetManager::getObjTransform(
    int kind, QObject* object, float& scale, float& negRotation, QPointF& translation)
{
    // The needle time, not keyFrameTime: the object is read where the needle is, even when a
    // keyframe close by is the one that writes land on.
    const std::int64_t time = getNeedleTime();
    if (isCaptionType(kind)) {
        auto* caption = qobject_cast<CTNTimelineCaption*>(object);
        if (!caption)
            return false;
        // The getters are read while the keyframe time is set, so they answer for that time. A
        // rotation of 30 comes out as -30.
        atKeyFrameTime(*caption, time, [&] {
            const CVxPointF at = caption->getCaptionTranslation();
            translation = QPointF(at.x, at.y);
            scale = caption->getScaleX();
            negRotation = -caption->getRotationZ();
        });
        return true;
    }
    if (kind == kStickerKind) {
        auto* sticker = qobject_cast<CTNTimelineSticker*>(object);
        if (!sticker)
            return false;
        atKeyFrameTime(*sticker, time, [&] {
            const CVxPointF at = sticker->getTranslation();
            translation = QPointF(at.x, at.y);
            scale = sticker->getScale();
            negRotation = -sticker->getRotationZ();
        });
        return true;
    }
    // For a compound caption only the translation is filled in; scale and negRotation keep what
    // the caller put there.
    if (kind == kCompoundCaptionKind)
        return getObjTranslation(kind, object, translation);
    return false;
}

bool CTNEditPanelWidgetManager::getObjTranslation(int kind, QObject* object, QPointF& translation)
{
    const std::int64_t time = getNeedleTime();
    CVxPointF at;
    // Each cast is tried only for its own kind, so kind and object must agree: a caption handed in
    // as kind 9 ends in false.
    if (auto* caption = isCaptionType(kind) ? qobject_cast<CTNTimelineCaption*>(object) : nullptr)
        atKeyFrameTime(*caption, time, [&] { at = caption->getCaptionTranslation(); });
    else if (auto* sticker = kind == kStickerKind ? qobject_cast<CTNTimelineSticker*>(object) : nullptr)
        atKeyFrameTime(*sticker, time, [&] { at = sticker->getTranslation(); });
    else if (auto* compound
        = kind == kCompoundCaptionKind ? qobject_cast<CTNTimelineCompoundCaption*>(object) : nullptr)
        atKeyFrameTime(*compound, time, [&] { at = compound->getCaptionTranslation(); });
    else
        return false;
    // Reached only after a match, so the caller's point is untouched when the answer is false.
    translation = QPointF(at.x, at.y);
    return true;
}
