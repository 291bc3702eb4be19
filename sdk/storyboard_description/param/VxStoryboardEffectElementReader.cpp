/*
 * Turns an effect element of the XML stream into the contents of a parameter set. The effect's
 * name is resolved to its definition first, because the children look their parameter names up in
 * it. A param child then becomes a static value or an expression, and an animation child is
 * collected in an object of its own that the set receives only once it has keys. All readers share
 * one stream position: each must consume its element through the end tag, or the loop of its
 * caller loses its place.
 */
#include "VxStoryboardEffectElementReader.h"

#include "CVxMessageLogger.h"
#include "IVxStoryboardParamSchema.h"
#include "VxDescriptionValues.h"
#include "VxStoryboardAttributes_p.h"

#include <utility>

namespace {

bool isStartOf(CVxXmlStreamReader& reader, CVxXmlStreamReader::TokenType token, const char* name)
{
    return token == CVxXmlStreamReader::StartElement && reader.name() == CVxLatin1String(name);
}

// The value of a "param" by the parameter's type; false for a type without static values.
bool convertValue(CVxStoryboardParamSet* set, const SVxStoryboardParamDef& def, const CVxStringRef& text,
    SVxStoryboardParamValue* value)
{
    // The type is set even for a type that ends in false; the caller then drops the whole value.
    value->type = def.type;
    switch (def.type) {
    case VxStoryboardParamArbitrary:
        // The local 8-bit encoding is UTF-8 here.
        set->ParseArbitraryValue(def.name, text.toUtf8(), &value->object);
        // True even when the parser gave no object, so the parameter is still added, with a null
        // object.
        return true;
    case VxStoryboardParamFloat:
        // The number goes on as read; unlike a float key's, it is not clamped to the parameter's
        // range here.
        value->number = text.toDouble();
        return true;
    case VxStoryboardParamBoolean:
        value->boolean = ParseBooleanString(text);
        return true;
    case VxStoryboardParamString:
        value->string = text.toString();
        return true;
    case VxStoryboardParamColor: {
        const CVxVector4D rgba = ParseFloat4String(text);
        value->color = { rgba.x, rgba.y, rgba.z, rgba.w };
        return true;
    }
    default:
        return false;
    }
}

EVxStoryboardWrapMode wrapModeOf(const CVxStringRef& text)
{
    // The order must follow EVxStoryboardWrapMode, since the index is cast to the enum:
    // "mirroredRepeat" is found at index 2, which is VxStoryboardWrapMirroredRepeat. Absent or
    // unlisted text falls through to none.
    static const char* const names[]
        = { "none", "repeat", "mirroredRepeat", "intervalRepeat", "intervalMirroredRepeat" };
    for (int mode = 0; mode < int(sizeof names / sizeof names[0]); ++mode) {
        if (text == CVxLatin1String(names[mode]))
            return EVxStoryboardWrapMode(mode);
    }
    return VxStoryboardWrapNone;
}

void readKeys(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    // Needs the parameter to be set already. Everything but float and string goes to the arbitrary
    // reader below, which relies on ParseStoryboardAnimationElement having refused the other
    // types.
    const std::int32_t type = animation->paramDef()->type;
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // Keys and unknown children are consumed whole, so an "animation" end tag seen here closes
        // the element being read, not one nested in a child.
        if (token == CVxXmlStreamReader::EndElement && reader.name() == CVxLatin1String("animation"))
            return;
        if (token != CVxXmlStreamReader::StartElement)
            continue;
        if (!(reader.name() == CVxLatin1String("key")))
            reader.skipCurrentElement();
        else if (type == VxStoryboardParamFloat)
            ParseStoryboardFloatKey(animation, reader);
        else if (type == VxStoryboardParamString)
            ParseStoryboardStringKey(animation, reader);
        else
            ParseStoryboardArbitraryKey(animation, reader);
    }
}

void readAnimation(CVxStoryboardParamSet* set, CVxXmlStreamReader& reader, double ownerDuration)
{
    // Built apart from the set, so that a refused element changes nothing: its reader returns
    // before SetParam, and the test below discards the object.
    auto animation = std::make_unique<CVxStoryboardParamAnimation>(set, ownerDuration);
    ParseStoryboardAnimationElement(animation.get(), reader);
    // An animation without keys leaves an earlier one of its parameter in place.
    if (animation->paramDef() && animation->HasKeys())
        set->SetAnimation(std::move(animation));
}

void readParam(CVxStoryboardParamSet* set, const CVxXmlStreamAttributes& attributes)
{
    const CVxStringRef nameText = VxAttribute(attributes, "name");
    const CVxStringRef valueText = VxAttribute(attributes, "value");
    const SVxStoryboardParamDef* def = nullptr;
    if (nameText.isNull())
        CVxMessageLogger().error("name attribute is missing!");
    else if (valueText.isNull())
        CVxMessageLogger().error("value attribute is missing!");
    else if (!(def = set->effectDef()->FindParamDef(nameText)))
        CVxMessageLogger().error() << "Invalid param name " << nameText;
    if (def) {
        bool isExpression = false;
        std::unique_ptr<CVxStoryboardExpression> expression = VxReadExpressionValue(valueText, 0, &isExpression);
        SVxStoryboardParamValue value;
        value.name = def->name;
        // Text with the prefix never falls back to a static value. If it did not parse,
        // AddExpression is called with a null expression.
        if (isExpression)
            set->AddExpression(*def, std::move(expression));
        else if (convertValue(set, *def, valueText, &value))
            set->AddValue(*def, value);
    }
}

} // namespace

std::unique_ptr<CVxStoryboardExpression> VxReadExpressionValue(const CVxStringRef& value, int flags, bool* isExpression)
{
    *isExpression = value.startsWith(CVxLatin1String("expr:"));
    if (!*isExpression)
        return nullptr;
    // Drops the five characters of the prefix: "expr:TIME" leaves "TIME". The rest is passed as
    // Latin-1, so characters outside that range do not survive.
    const CVxByteArray text = value.mid(5).toLatin1();
    std::unique_ptr<CVxStoryboardExpression> expression = CVxStoryboardExpression::Create(text, flags);
    if (!expression)
        CVxMessageLogger().warning() << "Invalid expression: " << text;
    return expression;
}

void ParseStoryboardEffectElement(CVxStoryboardParamSet* set, CVxXmlStreamReader& reader, double ownerDuration,
    const CVxString& nameOverride, const CVxString& endElementName)
{
    {
        // Let go before the children are read: a list still held makes the reader copy its buffers
        // at every later tag.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxString name = nameOverride.isEmpty() ? VxAttribute(attributes, "name").toString() : nameOverride;
        // An absent and an empty name end the same way, with the set untouched and the reader on
        // the end tag, ready for the caller's next read.
        if (name.isEmpty()) {
            CVxMessageLogger().error("name is empty!");
            reader.skipCurrentElement();
            return;
        }
        const CVxStoryboardEffectDef* def = set->registry()->FindEffectDef(name);
        if (!def) {
            CVxMessageLogger().error() << "Invalid effect name " << name;
            reader.skipCurrentElement();
            return;
        }
        // Must come before the child loop: both param and animation children find their
        // declarations through the set's effectDef().
        set->SetEffectDef(def);
        // Any other text, or none, leaves the set's role as it was.
        const CVxStringRef role = VxAttribute(attributes, "captionRole");
        if (role == CVxLatin1String("in"))
            set->SetCaptionRole(CVxStoryboardParamSet::CaptionIn);
        else if (role == CVxLatin1String("out"))
            set->SetCaptionRole(CVxStoryboardParamSet::CaptionOut);
    }

    static const CVxString effectEnd("effect");
    // Must be the tag of the element being read. With another name the loop would run past the
    // element's end and take in what follows, up to the next such end tag or the end of the input.
    const CVxString& endName = endElementName.isEmpty() ? effectEnd : endElementName;
    while (!reader.atEnd()) {
        const CVxXmlStreamReader::TokenType token = reader.readNext();
        // Tested before the children, each of which is consumed through its own end tag; a nested
        // element of the same name therefore cannot end the loop early.
        if (token == CVxXmlStreamReader::EndElement && reader.name() == endName)
            return;
        if (isStartOf(reader, token, "param"))
            ParseStoryboardParamElement(set, reader);
        else if (isStartOf(reader, token, "animation"))
            readAnimation(set, reader, ownerDuration);
        else if (token == CVxXmlStreamReader::StartElement)
            reader.skipCurrentElement();
    }
}

// The attributes are let go before the element is skipped: a list still held makes the reader copy
// its buffers at every later tag.
void ParseStoryboardParamElement(CVxStoryboardParamSet* set, CVxXmlStreamReader& reader)
{
    readParam(set, reader.attributes());
    reader.skipCurrentElement();
}

// The order matters: SetParam comes before the keys, whose readers take the type and the value
// range from the declaration, and FinishKeys follows the last key. The owner must already have its
// effect definition, since the parameter is looked up there.
void ParseStoryboardAnimationElement(CVxStoryboardParamAnimation* animation, CVxXmlStreamReader& reader)
{
    {
        // Let go before the keys are read: a list still held makes the reader copy its buffers at
        // every later tag.
        const CVxXmlStreamAttributes attributes = reader.attributes();
        const CVxStringRef nameText = VxAttribute(attributes, "paramName");
        if (VxIsMissing(nameText)) {
            CVxMessageLogger().error("paramName is empty!");
            reader.skipCurrentElement();
            return;
        }
        const SVxStoryboardParamDef* def = animation->owner()->effectDef()->FindParamDef(nameText);
        if (!def) {
            CVxMessageLogger().error() << "Invalid paramName " << nameText;
            reader.skipCurrentElement();
            return;
        }
        // Keys exist for these three types only, so an animation of a boolean or colour parameter
        // is refused here with all its keys.
        if (def->type != VxStoryboardParamFloat && def->type != VxStoryboardParamString
            && def->type != VxStoryboardParamArbitrary) {
            CVxMessageLogger().error() << "paramName " << nameText << " is not of type float, string or arbitrary!";
            reader.skipCurrentElement();
            return;
        }
        // The declaration's name shares its text; the element's would be a copy of the same.
        animation->SetParam(def->name, def);
        animation->SetWrapMode(wrapModeOf(VxAttribute(attributes, "wrapMode")),
            VxAttribute(attributes, "intervalLength").toInt(), VxAttribute(attributes, "intervalEndOffset").toInt());
    }
    readKeys(animation, reader);
    // Also reached when the element had no keys or the input broke off; readAnimation then checks
    // HasKeys() before handing the animation over.
    animation->FinishKeys();
}
