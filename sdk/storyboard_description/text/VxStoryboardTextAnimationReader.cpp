#include "CVxMessageLogger.h"
#include "CVxStoryboardDescParser.h"
#include "CVxStoryboardTextDesc.h"
#include "VxStoryboardAttributes_p.h"
#include "VxStoryboardReaderSteps_p.h"
#include "VxStoryboardTextReader.h"

#include <algorithm>

namespace {

constexpr int kTransformIndex = 1;
constexpr int kTextBlurIndex = 17;

const char* const kPhaseModes[]
    = { "none", "leftToRight", "rightToLeft", "firstToLast", "lastToFirst", "towardHozCenter", "awayFromHozCenter",
          "topToBottom", "bottomToTop", "towardVerCenter", "awayFromVerCenter", "randomInLine", "globalRandom" };
const char* const kMatchRules[]
    = { "periodicIndex", "leftRegion", "rightRegion", "centerLine", "topLines", "bottomLines" };
const char* const kAnchorModes[]
    = { "charCenter", "charLeft", "charRight", "charBottom", "charTop", "lineCenter", "lineLeft", "lineRight",
          "lineBottom", "lineTop", "textTopLeft", "textBottomLeft", "textTopRight", "textBottomRight" };

// The index of a present word among the names; a present word that is none of them logs the
// message with the word and gives 0, as an absent one does silently.
template <std::size_t N> int namedIndex(const CVxStringRef& value, const char* const (&names)[N], const char* message)
{
    if (value.isNull())
        return 0;
    for (std::size_t i = 0; i < N; ++i) {
        if (value == CVxLatin1String(names[i]))
            return int(i);
    }
    CVxMessageLogger().error() << message << value.toString();
    return 0;
}

std::int32_t captionRoleOf(const CVxStringRef& value)
{
    if (value == CVxLatin1String("in"))
        return 1;
    if (value == CVxLatin1String("out"))
        return 2;
    return 0;
}

void readNonNegativeIntIfPresent(const CVxXmlStreamAttributes& attributes, const char* name, std::int32_t& field)
{
    const CVxStringRef value = VxAttribute(attributes, name);
    if (!value.isNull())
        field = std::max(0, value.toInt());
}

bool textAnimationAllowed(const CVxStoryboardTrack& track)
{
    return track.textDesc && track.textDesc->charAnimation;
}

// The attributes of a transform's "effect" element that shape how it moves each character.
void setCharTransformValues(CVxStoryboardParamSet& transform, const CVxXmlStreamAttributes& attributes)
{
    if (ParseBooleanString(VxAttribute(attributes, "applyToCharCenterPosition")))
        transform.SetExtraValue(CVxString("applyToCharCenterPosition"), CVxVariant(true));
    const CVxStringRef increment = VxAttribute(attributes, "valueMultiplierIncreament");
    if (!increment.isNull())
        transform.SetExtraValue(CVxString("valueMultiplierIncreament"), CVxVariant(increment.toFloat()));
    const CVxStringRef incrementMode = VxAttribute(attributes, "valueMultiplierIncreamentMode");
    if (!incrementMode.isNull()) {
        const int mode = incrementMode == CVxLatin1String("awayFromCenterCharInLine") ? 1 : 0;
        transform.SetExtraValue(CVxString("valueMultiplierIncreamentMode"), CVxVariant(mode));
    }
    const int anchor = namedIndex(VxAttribute(attributes, "anchorMode"), kAnchorModes, "Invalid anchor mode ");
    transform.SetExtraValue(CVxString("anchorMode"), CVxVariant(anchor));
}

void readCharAnimationEffect(
    CVxStoryboardTrack& track, CVxXmlStreamReader& reader, double ownerDuration, CVxStoryboardCharAnimation& animation)
{
    const CVxXmlStreamAttributes attributes = reader.attributes();
    std::unique_ptr<CVxStoryboardParamSet> effect = VxReadStoryboardEffect(*track.description, reader, ownerDuration);
    if (!effect)
        return;
    switch (effect->effectDef()->index()) {
    case kTransformIndex:
        setCharTransformValues(*effect, attributes);
        animation.transforms.push_back(std::move(effect));
        return;
    case kTextBlurIndex:
        animation.blurs.push_back(std::move(effect));
        return;
    default:
        CVxMessageLogger().error("Only transform or blur effect is allowed!");
    }
}

std::unique_ptr<CVxStoryboardCharAnimation> readCharAnimation(
    CVxStoryboardTrack& track, CVxXmlStreamReader& reader, double ownerDuration)
{
    auto animation = std::make_unique<CVxStoryboardCharAnimation>();
    const CVxXmlStreamAttributes attributes = reader.attributes();
    animation->matchRule
        = namedIndex(VxAttribute(attributes, "charMatchRule"), kMatchRules, "Invalid character match rule ");
    if (animation->matchRule == CVxStoryboardCharAnimation::PeriodicIndex) {
        animation->period = std::max(1, VxAttribute(attributes, "period").toInt());
        animation->firstIndex = std::clamp(VxAttribute(attributes, "firstIndex").toInt(), 0, animation->period - 1);
    }
    VxReadChildElements(reader, CVxLatin1String("charAnimation"), [&](const CVxStringRef& name) {
        if (name == CVxLatin1String("effect"))
            readCharAnimationEffect(track, reader, ownerDuration, *animation);
        else
            reader.skipCurrentElement();
    });
    return animation;
}

} // namespace

void ParseStoryboardCharAnimationDesc(CVxStoryboardTrack& track, CVxXmlStreamReader& reader, double ownerDuration)
{
    if (!textAnimationAllowed(track)) {
        reader.skipCurrentElement();
        return;
    }
    auto description = std::make_unique<CVxStoryboardCharAnimationDesc>();
    const CVxXmlStreamAttributes attributes = reader.attributes();
    description->captionRole = captionRoleOf(VxAttribute(attributes, "captionRole"));
    description->phaseMode = namedIndex(VxAttribute(attributes, "phaseMode"), kPhaseModes, "Invalid phase mode ");
    if (description->phaseMode != 0) {
        description->phaseTime = std::max(0, VxAttribute(attributes, "phaseTime").toInt());
        readNonNegativeIntIfPresent(attributes, "maxPhaseDiff", description->maxPhaseDiff);
        if (!VxAttribute(attributes, "applyMode").isNull())
            description->applyMode = VxAttribute(attributes, "applyMode") == CVxLatin1String("single") ? 1 : 0;
        readNonNegativeIntIfPresent(attributes, "animationRefDuration", description->animationRefDuration);
        readNonNegativeIntIfPresent(attributes, "paddingTime", description->paddingTime);
    }
    VxReadChildElements(reader, CVxLatin1String("charAnimationDesc"), [&](const CVxStringRef& name) {
        if (!(name == CVxLatin1String("charAnimation"))) {
            reader.skipCurrentElement();
            return;
        }
        std::unique_ptr<CVxStoryboardCharAnimation> animation = readCharAnimation(track, reader, ownerDuration);
        if (!animation->transforms.empty())
            description->charAnimations.push_back(std::move(animation));
    });
    SVxStoryboardTextAnimationEntry entry;
    entry.charAnimation = std::move(description);
    track.textDesc->animations.push_back(std::move(entry));
}

void ParseStoryboardTextAnimatorDesc(CVxStoryboardTrack& track, CVxXmlStreamReader& reader, double ownerDuration)
{
    if (!textAnimationAllowed(track)) {
        reader.skipCurrentElement();
        return;
    }
    std::unique_ptr<CVxStoryboardTextAnimatorDesc> description
        = ParseStoryboardTextAnimatorDesc(track.description->parser->registry(), reader, ownerDuration);
    if (!description)
        return;
    SVxStoryboardTextAnimationEntry entry;
    entry.textAnimator = std::move(description);
    track.textDesc->animations.push_back(std::move(entry));
}
