#include "VxStoryboardEffectElementReader.h"

#include "CVxMessageLogger.h"
#include "IVxStoryboardParamSchema.h"
#include "VxStoryboardAttributes_p.h"

#include <algorithm>

namespace {

double doubleOr(const CVxStringRef& text, double missing)
{
    return VxIsMissing(text) ? missing : text.toDouble();
}

// The time of a key; false, with the error, when it has none.
bool readKeyTime(const CVxXmlStreamAttributes& attributes, double* time)
{
    const CVxStringRef text = VxAttribute(attributes, "time");
    if (VxIsMissing(text)) {
        CVxMessageLogger().error("time attribute is missing!");
        return false;
    }
    *time = text.toInt();
    return true;
}

// The curve mode and its parameters, the same for float and arbitrary keys. Bezier keys take the
// fixed parameters; the others read theirs and have no control points.
template <typename Key>
void readCurve(const CVxStoryboardEasingCurves& curves, const CVxXmlStreamAttributes& attributes, Key* key)
{
    const CVxStringRef mode = VxAttribute(attributes, "curveMode");
    key->curveMode = VxIsMissing(mode) ? VxStoryboardCurveLinear : curves.ParseEasingCurve(mode.toString());
    if (key->curveMode == VxStoryboardCurveBezier) {
        key->backwardTime = doubleOr(VxAttribute(attributes, "backwardTime"), 0);
        key->forwardTime = doubleOr(VxAttribute(attributes, "forwardTime"), 0);
        return;
    }
    key->period = doubleOr(VxAttribute(attributes, "curvePeriod"), 0.5);
    key->amplitude = doubleOr(VxAttribute(attributes, "curveAmplitude"), 1);
    key->overshoot = doubleOr(VxAttribute(attributes, "curveOvershoot"), 1.7);
}

CVxRefPtr<CVxFxArbitraryData> readObject(CVxStoryboardParamAnimation* animation, const CVxStringRef& text)
{
    CVxRefPtr<CVxFxArbitraryData> object;
    animation->owner()->ParseArbitraryValue(animation->paramName(), text.toUtf8(), &object);
    return object;
}

// A control point's object, read only where the key gives one.
CVxRefPtr<CVxFxArbitraryData> readControlObject(CVxStoryboardParamAnimation* animation, const CVxStringRef& text)
{
    return VxIsMissing(text) ? nullptr : readObject(animation, text);
}

void readFloatKey(CVxStoryboardParamAnimation* animation, const CVxXmlStreamAttributes& attributes)
{
    double time = 0;
    if (!readKeyTime(attributes, &time))
        return;
    SVxStoryboardFloatKey key;
    readCurve(animation->registry()->easingCurves(), attributes, &key);
    if (key.curveMode == VxStoryboardCurveBezier) {
        key.backwardValue = doubleOr(VxAttribute(attributes, "backwardValue"), 0);
        key.forwardValue = doubleOr(VxAttribute(attributes, "forwardValue"), 0);
    }
    const CVxStringRef value = VxAttribute(attributes, "value");
    bool isExpression = false;
    key.expression = VxReadExpressionValue(value, CVxStoryboardExpression::StableRandom, &isExpression);
    if (isExpression && !key.expression)
        return;
    if (isExpression)
        animation->owner()->MarkHasExpressions();
    const SVxStoryboardParamDef& def = *animation->paramDef();
    const double number = isExpression ? 0.0 : doubleOr(value, 0);
    key.value = number < def.minValue ? def.minValue : number > def.maxValue ? def.maxValue : number;
    animation->InsertFloatKey(time, std::move(key));
}

void readStringKey(CVxStoryboardParamAnimation* animation, const CVxXmlStreamAttributes& attributes)
{
    double time = 0;
    if (!readKeyTime(attributes, &time))
        return;
    animation->InsertStringKey(time, VxAttribute(attributes, "value").toString());
}

void readArbitraryKey(CVxStoryboardParamAnimation* animation, const CVxXmlStreamAttributes& attributes)
{
    double time = 0;
    if (!readKeyTime(attributes, &time))
        return;
    SVxStoryboardArbitraryKey key;
    readCurve(animation->registry()->easingCurves(), attributes, &key);
    if (key.curveMode == VxStoryboardCurveBezier) {
        key.backwardValue = readControlObject(animation, VxAttribute(attributes, "backwardValue"));
        key.forwardValue = readControlObject(animation, VxAttribute(attributes, "forwardValue"));
    }
    key.value = readObject(animation, VxAttribute(attributes, "value"));
    if (key.value)
        animation->InsertArbitraryKey(time, std::move(key));
}

} // namespace

// The attributes are let go before the element is skipped: a list still held makes the reader copy
// its buffers at every later tag.
void ParseStoryboardFloatKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    readFloatKey(animation, reader.attributes());
    reader.skipCurrentElement();
}

void ParseStoryboardStringKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    readStringKey(animation, reader.attributes());
    reader.skipCurrentElement();
}

void ParseStoryboardArbitraryKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    readArbitraryKey(animation, reader.attributes());
    reader.skipCurrentElement();
}
