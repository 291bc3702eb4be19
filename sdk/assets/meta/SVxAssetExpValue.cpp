/*
 * Turns one declared expression value, given as a JSON object or as XML attributes, into the same
 * SVxAssetExpValue. Both readers take the name, map the type text through typeNamed and then fill
 * only the fields of that type, so the others keep their initial zeros. JSON numbers and bools are
 * read as such, while XML holds them as text that has to be parsed. A colour is text in both forms
 * and goes through readColor.
 */
#include "SVxAssetExpValue.h"

#include "CVxJsonObject.h"
#include "CVxJsonValue.h"
#include "CVxLatin1String.h"
#include "CVxStringList.h"
#include "CVxXmlStreamAttributes.h"

namespace {

const CVxLatin1String kName("name");
const CVxLatin1String kType("type");
const CVxLatin1String kDefault("defValue");
const CVxLatin1String kMinimum("minValue");
const CVxLatin1String kMaximum("maxValue");

// The type numbers jump from 3 to 6, so an entry's position in the table is not its type and each
// row has to name both. A text such as "Float" matches no row, and neither reader's switch has a
// case for the Unset it gets.
int typeNamed(const CVxString& name)
{
    const struct {
        const char* name;
        int type;
    } kTypes[] = {
        { "int", SVxAssetExpValue::Int },
        { "float", SVxAssetExpValue::Float },
        { "bool", SVxAssetExpValue::Bool },
        { "color", SVxAssetExpValue::Color },
    };
    for (const auto& entry : kTypes) {
        if (name == CVxLatin1String(entry.name))
            return entry.type;
    }
    return SVxAssetExpValue::Unset;
}

// Text that does not parse, the empty text of an absent attribute included, gives 0 whatever
// toFloat itself returns for it.
float floatOf(const CVxString& text)
{
    bool ok = false;
    const float value = text.toFloat(&ok);
    return ok ? value : 0.0f;
}

// Empty parts count, so "1,,1,1" is a colour and "1,1,1" is not.
void readColor(const CVxString& text, SVxAssetExpValue& value)
{
    const CVxStringList parts = text.split(CVxChar(','));
    // Returning here leaves the colour at the four zeros the new value started with, which a
    // caller cannot tell from a declared "0,0,0,0".
    if (parts.size() != 4)
        return;
    // Each part is parsed by itself, so a bad one costs only its own channel: "1,,0.5,1" gives 1,
    // 0, 0.5, 1.
    for (int i = 0; i < 4; ++i)
        value.color[i] = floatOf(parts[std::size_t(i)]);
}

} // namespace

SVxAssetExpValue readJsonAssetExpValue(const CVxJsonObject& element)
{
    SVxAssetExpValue value;
    value.name = element.value(kName).toString();
    value.type = typeNamed(element.value(kType).toString());
    switch (value.type) {
    case SVxAssetExpValue::Int:
        value.intDefault = element.value(kDefault).toInt();
        value.intMinimum = element.value(kMinimum).toInt();
        value.intMaximum = element.value(kMaximum).toInt();
        break;
    case SVxAssetExpValue::Float:
        value.floatDefault = element.value(kDefault).toDouble();
        value.floatMinimum = element.value(kMinimum).toDouble();
        value.floatMaximum = element.value(kMaximum).toDouble();
        break;
    case SVxAssetExpValue::Bool:
        value.boolDefault = element.value(kDefault).toBool();
        break;
    case SVxAssetExpValue::Color:
        readColor(element.value(kDefault).toString(), value);
        break;
    }
    return value;
}

SVxAssetExpValue readXmlAssetExpValue(const CVxXmlStreamAttributes& attributes)
{
    SVxAssetExpValue value;
    value.name = attributes.value(kName).toString();
    value.type = typeNamed(attributes.value(kType).toString());
    const CVxString defaultText = attributes.value(kDefault).toString();
    switch (value.type) {
    case SVxAssetExpValue::Int:
        value.intDefault = defaultText.toInt();
        value.intMinimum = attributes.value(kMinimum).toInt();
        value.intMaximum = attributes.value(kMaximum).toInt();
        break;
    case SVxAssetExpValue::Float:
        // The text goes through a float before it lands in the double field, so "0.1" is stored as
        // about 0.1000000015, whereas the JSON reader keeps the full double.
        value.floatDefault = floatOf(defaultText);
        value.floatMinimum = floatOf(attributes.value(kMinimum).toString());
        value.floatMaximum = floatOf(attributes.value(kMaximum).toString());
        break;
    case SVxAssetExpValue::Bool:
        // The comparison is exact, so "0", "False" and an absent default all give true; the JSON
        // reader answers false for an absent one.
        value.boolDefault = defaultText != CVxLatin1String("false");
        break;
    case SVxAssetExpValue::Color:
        readColor(defaultText, value);
        break;
    }
    return value;
}
