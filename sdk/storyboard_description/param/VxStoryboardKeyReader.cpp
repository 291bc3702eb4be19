#include "VxStoryboardEffectElementReader.h"

#include "CVxMessageLogger.h"
#include "IVxStoryboardParamSchema.h"
#include "VxStoryboardAttributes_p.h"

#include <algorithm>
#include <utility>

namespace {

// The attributes a key may carry, read in one pass over its start tag: a key has a few attributes,
// and looking each name up walked them all once per name.
struct SKeyAttributes {
    CVxStringRef time;
    CVxStringRef value;
    CVxStringRef curveMode;
    CVxStringRef curvePeriod;
    CVxStringRef curveAmplitude;
    CVxStringRef curveOvershoot;
    CVxStringRef backwardTime;
    CVxStringRef forwardTime;
    CVxStringRef backwardValue;
    CVxStringRef forwardValue;
};

SKeyAttributes keyAttributes(const CVxXmlStreamAttributes& attributes)
{
    static constexpr std::pair<CVxLatin1String, CVxStringRef SKeyAttributes::*> fields[] = {
        { CVxLatin1String("time"), &SKeyAttributes::time },
        { CVxLatin1String("value"), &SKeyAttributes::value },
        { CVxLatin1String("curveMode"), &SKeyAttributes::curveMode },
        { CVxLatin1String("curvePeriod"), &SKeyAttributes::curvePeriod },
        { CVxLatin1String("curveAmplitude"), &SKeyAttributes::curveAmplitude },
        { CVxLatin1String("curveOvershoot"), &SKeyAttributes::curveOvershoot },
        { CVxLatin1String("backwardTime"), &SKeyAttributes::backwardTime },
        { CVxLatin1String("forwardTime"), &SKeyAttributes::forwardTime },
        { CVxLatin1String("backwardValue"), &SKeyAttributes::backwardValue },
        { CVxLatin1String("forwardValue"), &SKeyAttributes::forwardValue },
    };
    SKeyAttributes found;
    for (int i = 0; i < attributes.size(); ++i) {
        const CVxXmlStreamAttribute& attribute = attributes.at(i);
        const CVxStringRef name = attribute.qualifiedName();
        for (const auto& [text, field] : fields) {
            // Of a name given twice the first value counts, as in a lookup by name.
            if (name.size() == text.size() && name == text) {
                if ((found.*field).isNull())
                    found.*field = attribute.value();
                break;
            }
        }
    }
    return found;
}

double doubleOr(const CVxStringRef& text, double missing)
{
    return VxIsMissing(text) ? missing : text.toDouble();
}

// The time of a key; false, with the error, when it has none.
bool readKeyTime(const SKeyAttributes& attributes, double* time)
{
    if (VxIsMissing(attributes.time)) {
        CVxMessageLogger().error("time attribute is missing!");
        return false;
    }
    *time = attributes.time.toInt();
    return true;
}

// The curve mode and its parameters, the same for float and arbitrary keys. Bezier keys take the
// fixed parameters; the others read theirs and have no control points.
template <typename Key>
void readCurve(const CVxStoryboardEasingCurves& curves, const SKeyAttributes& attributes, Key* key)
{
    const CVxStringRef mode = attributes.curveMode;
    key->curveMode = VxIsMissing(mode) ? VxStoryboardCurveLinear : curves.ParseEasingCurve(mode.toString());
    if (key->curveMode == VxStoryboardCurveBezier) {
        key->backwardTime = doubleOr(attributes.backwardTime, 0);
        key->forwardTime = doubleOr(attributes.forwardTime, 0);
        return;
    }
    key->period = doubleOr(attributes.curvePeriod, 0.5);
    key->amplitude = doubleOr(attributes.curveAmplitude, 1);
    key->overshoot = doubleOr(attributes.curveOvershoot, 1.7);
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

void readFloatKey(CVxStoryboardParamAnimation* animation, const SKeyAttributes& attributes)
{
    double time = 0;
    if (!readKeyTime(attributes, &time))
        return;
    SVxStoryboardFloatKey key;
    readCurve(animation->registry()->easingCurves(), attributes, &key);
    if (key.curveMode == VxStoryboardCurveBezier) {
        key.backwardValue = doubleOr(attributes.backwardValue, 0);
        key.forwardValue = doubleOr(attributes.forwardValue, 0);
    }
    const CVxStringRef value = attributes.value;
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

void readStringKey(CVxStoryboardParamAnimation* animation, const SKeyAttributes& attributes)
{
    double time = 0;
    if (!readKeyTime(attributes, &time))
        return;
    animation->InsertStringKey(time, attributes.value.toString());
}

void readArbitraryKey(CVxStoryboardParamAnimation* animation, const SKeyAttributes& attributes)
{
    double time = 0;
    if (!readKeyTime(attributes, &time))
        return;
    SVxStoryboardArbitraryKey key;
    readCurve(animation->registry()->easingCurves(), attributes, &key);
    if (key.curveMode == VxStoryboardCurveBezier) {
        key.backwardValue = readControlObject(animation, attributes.backwardValue);
        key.forwardValue = readControlObject(animation, attributes.forwardValue);
    }
    key.value = readObject(animation, attributes.value);
    if (key.value)
        animation->InsertArbitraryKey(time, std::move(key));
}

} // namespace

// The attributes are let go before the element is skipped: a list still held makes the reader copy
// its buffers at every later tag.
void ParseStoryboardFloatKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    readFloatKey(animation, keyAttributes(reader.attributes()));
    reader.skipCurrentElement();
}

void ParseStoryboardStringKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    readStringKey(animation, keyAttributes(reader.attributes()));
    reader.skipCurrentElement();
}

void ParseStoryboardArbitraryKey(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    readArbitraryKey(animation, keyAttributes(reader.attributes()));
    reader.skipCurrentElement();
}
