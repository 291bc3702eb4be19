/*
 * Reads a text animator element and its children from a forward-only XML stream into parameter
 * sets checked against the registry. The outer parser loops over the children and hands each known
 * one to its own parser, which consumes it up to its end tag. That is what lets each loop stop at
 * the first end tag bearing its own element's name. A child that is refused comes back as null and
 * is left out, and a description that ends up with no animators is dropped as a whole.
 */
#include "CVxStoryboardTextAnimatorDesc.h"

#include "CVxMessageLogger.h"
#include "VxDescriptionValues.h"
#include "VxStoryboardAttributes_p.h"
#include "VxStoryboardEffectElementReader.h"

namespace {

// The definition numbers of the text animator's parameter groups.
constexpr std::int32_t kTextAnimOptionIndex = 14;
constexpr std::int32_t kTextAnimPropertyIndex = 15;
constexpr std::int32_t kTextAnimRangeSelectorIndex = 16;

// The token is tested along with the name, because a start tag of the same name must not end a
// loop.
bool isEndOf(CVxXmlStreamReader& reader, CVxXmlStreamReader::TokenType token, const char* name)
{
    return token == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String(name);
}

// The element read as the effect of that name, ending at endName; null, with message logged, when
// the registry gives that name another definition.
std::unique_ptr<CVxStoryboardParamSet> readGroup(CVxStoryboardParamRegistry& registry, CVxXmlStreamReader& reader,
    double ownerDuration, const char* effectName, const char* endName, std::int32_t index, const char* message)
{
    // The set begins empty and is filled by the element reader, so still being empty afterwards
    // means that nothing was recognised.
    auto set = std::make_unique<CVxStoryboardParamSet>(&registry);
    ParseStoryboardEffectElement(
        set.get(), reader, ownerDuration, CVxString(CVxLatin1String(effectName)), CVxString(CVxLatin1String(endName)));
    // A name the registry lacks has been reported by the element reader.
    if (set->IsEmpty())
        return nullptr;
    // The name alone is not enough: callers rely on the parameters of one particular definition,
    // so its number must match too.
    if (set->effectDef()->index() != index) {
        // The global option passes no message, so a mismatch there is dropped silently.
        if (message)
            CVxMessageLogger().error() << message;
        return nullptr;
    }
    return set;
}

} // namespace

std::unique_ptr<CVxStoryboardTextAnimatorDesc> ParseStoryboardTextAnimatorDesc(
    CVxStoryboardParamRegistry& registry, CVxXmlStreamReader& reader, double ownerDuration)
{
    auto description = std::make_unique<CVxStoryboardTextAnimatorDesc>();
    // Taken before the loop, since readNext moves the reader off the start tag that holds the
    // attributes.
    description->enablePerChar3D = ParseBooleanString(VxAttribute(reader.attributes(), "enablePerChar3D"));
    // The end of the input also stops the loop, and what was read by then is still used.
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (isEndOf(reader, token, "textAnimatorDesc"))
            break;
        if (token != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("textGlobalOption")) {
            // Assigned only when accepted, so a refused option does not clear an earlier one. Of
            // several accepted options the last stays, unlike an animator's property, where the
            // first does.
            if (auto option = ParseStoryboardTextGlobalOption(registry, reader, ownerDuration))
                description->globalOption = std::move(option);
        } else if (reader.name() == CVxLatin1String("charAnimation")) {
            std::unique_ptr<CVxStoryboardTextAnimator> animator
                = ParseStoryboardTextAnimator(registry, reader, ownerDuration);
            // The animator itself is never null. Only selectors decide whether it is kept: one
            // with a property but no selector is dropped, and one with selectors but no property
            // stays.
            if (!animator->selectors.empty())
                description->animators.push_back(std::move(animator));
        } else {
            // Skips the element with its descendants, so a known name nested inside an unknown
            // element is not picked up.
            reader.skipCurrentElement();
        }
    }
    if (description->animators.empty())
        return nullptr;
    return description;
}

std::unique_ptr<CVxStoryboardTextAnimator> ParseStoryboardTextAnimator(
    CVxStoryboardParamRegistry& registry, CVxXmlStreamReader& reader, double ownerDuration)
{
    auto animator = std::make_unique<CVxStoryboardTextAnimator>();
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        if (isEndOf(reader, token, "charAnimation"))
            break;
        if (token != CVxXmlStreamReader::StartElement)
            continue;
        if (reader.name() == CVxLatin1String("effect")) {
            std::unique_ptr<CVxStoryboardParamSet> property
                = readGroup(registry, reader, ownerDuration, "textAnimProperty", "effect", kTextAnimPropertyIndex,
                    "Only text selection animation property effect is allowed!");
            // The first property stays; later ones go without a word.
            if (property && !animator->property)
                animator->property = std::move(property);
        } else if (reader.name() == CVxLatin1String("selector")) {
            // Every accepted selector is appended, which keeps document order.
            std::unique_ptr<CVxStoryboardParamSet> selector
                = readGroup(registry, reader, ownerDuration, "textAnimRangeSelector", "selector",
                    kTextAnimRangeSelectorIndex, "Only text animation range selector is allowed!");
            if (selector)
                animator->selectors.push_back(std::move(selector));
        } else {
            reader.skipCurrentElement();
        }
    }
    return animator;
}

std::unique_ptr<CVxStoryboardParamSet> ParseStoryboardTextGlobalOption(
    CVxStoryboardParamRegistry& registry, CVxXmlStreamReader& reader, double ownerDuration)
{
    // Checked before anything is consumed, so the reader has not moved when this fails.
    if (!(reader.name() == CVxLatin1String("textGlobalOption"))) {
        CVxMessageLogger().error("Current node is not a text global option!");
        return nullptr;
    }
    return readGroup(
        registry, reader, ownerDuration, "textAnimOption", "textGlobalOption", kTextAnimOptionIndex, nullptr);
}
