/*
 * Reads literals and resolves the references in them, in content and in the DTD. Replacement text
 * is not appended to the result but handed back to the input: single characters as letter items,
 * which cannot act as markup, and entity values as expansion frames. The loop that met the
 * reference then reads it like any other input. What may stay undeclared is decided by
 * declarationsRequired(), from flags that the DTD code and parseParameterReference() set.
 */
#include "CVxXmlStreamReader_p.h"
#include "VxXmlCharacterClasses.h"
#include "VxXmlPlainRun_p.h"

using T = EVxXmlToken;

namespace {

// A carriage return counts as bad too. One written as "&#13;" arrives as a letter item, which
// parseLiteral() takes before this test.
bool isBadLiteralCharacter(int unit)
{
    return (unit < 0x20 && unit != '\t' && unit != '\n') || unit == 0xFFFE || unit == 0xFFFF;
}

// Units of a literal that are taken as they are whatever its kind.
constexpr auto plainLiteralRunEnd = VxXmlPlainRunEnd<false, '"', '\'', '<', '&', '%'>;

} // namespace

// A nested parser sees just one entity value and not the declarations, so it cannot demand any.
// Otherwise an unknown name is an error if the document is standalone, or if no external subset or
// parameter reference could have declared it.
bool CVxXmlStreamReaderPrivate::declarationsRequired() const
{
    if (nested)
        return false;
    return standalone || !(sawUnparsedOrExternalReference || sawParameterReference || hasExternalSubset);
}

// *start and *length leave out the quotes, although both quotes go into textBuffer. *length is set
// only on success.
bool CVxXmlStreamReaderPrivate::parseLiteral(ELiteral kind, int* start, int* length)
{
    const int quote = get();
    if (quote != '"' && quote != '\'') {
        if (quote != kXmlEndOfInput)
            unget(quote);
        return syntaxError({ T::Quote, T::DoubleQuote });
    }
    textBuffer.append(CVxChar(static_cast<unsigned short>(quote)));
    *start = textBuffer.size();
    bool atTokenStart = true; // where a "%" cannot be text
    for (;;) {
        if (appendRun<plainLiteralRunEnd>())
            atTokenStart = false;
        const int item = get();
        if (item == kXmlEndOfInput)
            return prematureEnd();
        // A quote from an expanded entity does not end the literal: in attribute mode its unit
        // carries kXmlLetterItem and so differs from quote.
        if (item == quote)
            break;
        // Has to come before the checks below: '<' from "&#60;" is allowed in an attribute value
        // while a bare '<' is not, and a line feed from "&#10;" is not turned into a space. The
        // cast drops the flag.
        if (item & kXmlLetterItem) {
            textBuffer.append(CVxChar(static_cast<unsigned short>(item)));
            atTokenStart = false;
            continue;
        }
        if (isBadLiteralCharacter(item) || (item == '<' && kind == ELiteral::AttributeValue)
            || (item == '%' && kind == ELiteral::EntityValue && atTokenStart)) {
            unget(item);
            return syntaxError({});
        }
        if (item == '&' && kind != ELiteral::SystemId) {
            const int referenceStart = textBuffer.size();
            const bool resolved = kind == ELiteral::AttributeValue ? parseReferenceInAttribute(referenceStart)
                                                                   : parseReferenceInEntityValue();
            if (!resolved)
                return false;
            atTokenStart = true;
            continue;
        }
        const bool space = item == ' ' || item == '\t' || item == '\n';
        textBuffer.append(CVxChar(static_cast<unsigned short>(space && normaliseLiterals ? ' ' : item)));
        atTokenStart = false;
    }
    *length = textBuffer.size() - *start;
    textBuffer.append(CVxChar(static_cast<unsigned short>(quote)));
    return true;
}

// Reads from behind the '&' or '%' up to and including the ';'. The name stays in textBuffer, and
// the callers decide whether to cut it off or keep it.
bool CVxXmlStreamReaderPrivate::parseEntityName(int* start, int* length)
{
    if (!isNameStart(peek()))
        return syntaxError({ T::Hash, T::Letter });
    *start = textBuffer.size();
    int prefixLength = 0;
    *length = scanName(true, &prefixLength);
    if (*length == 0)
        return prematureEnd();
    return expect(';');
}

bool CVxXmlStreamReaderPrivate::parseCharacterReference()
{
    const int start = textBuffer.size();
    int prefixLength = 0;
    const int length = scanName(false, &prefixLength);
    if (length == 0)
        return peek() == kXmlEndOfInput ? prematureEnd() : syntaxError({ T::Letter, T::Digit });
    if (!expect(';'))
        return false;
    const CVxString digits = textAt(start, length);
    bool ok = false;
    // "&#x41;" arrives here as "x41", because the '#' has been consumed without being stored.
    const bool hex = digits.startsWith(CVxChar('x'));
    const unsigned value = hex ? digits.mid(1).toUInt(&ok, 16) : digits.toUInt(&ok, 10);
    textBuffer.truncate(start);
    // Success of toUInt() is not enough: an empty number, a sign or a second prefix, as in
    // "&#x0x41;", is refused as well.
    const bool plainDigits = !digits.mid(hex ? 1 : 0).isEmpty() && !digits.contains(CVxChar('+'))
        && !digits.contains(CVxChar('-')) && !digits.mid(hex ? 1 : 0).startsWith(CVxLatin1String("0x"));
    if (!ok || !plainDigits || !VxXmlIsChar(value)) {
        raiseNotWellFormed("Invalid character reference.");
        return false;
    }
    CVxString units;
    // Above 0xFFFF a surrogate pair is needed. 0x1F600 less 0x10000 is 0xF600; its upper bits 0x3D
    // give 0xD83D and its lower ten bits 0x200 give 0xDE00.
    if (value > 0xFFFF) {
        units.append(CVxChar(static_cast<unsigned short>(0xD800 + ((value - 0x10000) >> 10))));
        units.append(CVxChar(static_cast<unsigned short>(0xDC00 + ((value - 0x10000) & 0x3FF))));
    } else {
        units.append(CVxChar(static_cast<unsigned short>(value)));
    }
    pushLetters(units);
    return true;
}

bool CVxXmlStreamReaderPrivate::referenceEntity(
    const SVxXmlEntity* entity, const CVxString& value, EVxXmlExpansion mode)
{
    // If a holds "&b;" and b holds "&a;", the frame of a is still open when b refers to it, so the
    // loop is caught at the second a.
    if (isEntityInUse(entity)) {
        raiseNotWellFormed("Recursive entity detected.");
        return false;
    }
    return pushExpansion(value, mode, entity);
}

bool CVxXmlStreamReaderPrivate::checkEntityValue(SVxXmlEntity* entity)
{
    if (entity->parsed)
        return true;
    // Set before the work, so each value is parsed at most once however often it is referenced.
    entity->parsed = true;
    if (entity->value.isEmpty())
        return true;
    if (!nestedParser)
        nestedParser = std::make_unique<CVxXmlStreamReaderPrivate>(true);
    CVxXmlStreamReaderPrivate& inner = *nestedParser;
    // The nested parser is kept for further values, so it has to be reset before each one.
    inner.initialise();
    inner.nested = true;
    inner.encodingLocked = true;
    inner.setText(entity->value);
    while (!inner.failed() && inner.type != CVxXmlStreamReader::EndDocument)
        inner.parseStep();
    // A value must be balanced by itself: "<a>" leaves an open tag behind and is refused even if
    // the document closes it later.
    if (inner.failed() || !inner.tags.empty()) {
        raiseNotWellFormed("Invalid entity value.");
        return false;
    }
    return true;
}

bool CVxXmlStreamReaderPrivate::parseReferenceInContent(bool* textEnds)
{
    const int referenceStart = textBuffer.size();
    CVxString entity;
    // entity is still null after a character reference, whose letters are already back in the
    // input.
    if (!parseReferenceStart(&entity) || entity.isNull())
        return !failed();
    textBuffer.truncate(referenceStart);
    const auto found = generalEntities.find(entity);
    if (found == generalEntities.end()) {
        // Text collected so far must go out before an unresolved reference can be a token of its
        // own. In "a&b;" referenceStart is 1, so the text ends here and the name is not judged
        // yet.
        if (referenceStart > 0) {
            *textEnds = true;
            return true;
        }
        if (declarationsRequired()) {
            raiseNotWellFormed(CVxString("Entity '%1' not declared.").arg(entity));
            return false;
        }
        type = CVxXmlStreamReader::EntityReference;
        entityName = entity;
        return true;
    }
    SVxXmlEntity& record = found->second;
    if (record.unparsed) {
        raiseNotWellFormed(CVxString("Reference to unparsed entity '%1'.").arg(entity));
        return false;
    }
    return expandEntity(&record, EVxXmlExpansion::Content);
}

bool CVxXmlStreamReaderPrivate::parseReferenceInAttribute(int referenceStart)
{
    CVxString entity;
    if (!parseReferenceStart(&entity) || entity.isNull())
        return !failed();
    const auto found = generalEntities.find(entity);
    if (found == generalEntities.end()) {
        if (declarationsRequired()) {
            raiseNotWellFormed(CVxString("Entity '%1' not declared.").arg(entity));
            return false;
        }
        // Left in the value as written.
        textBuffer.insert(referenceStart, CVxChar('&'));
        return true;
    }
    textBuffer.truncate(referenceStart);
    SVxXmlEntity& record = found->second;
    // XML forbids external entities in attribute values, so here they are an error, whereas
    // expandEntity() lets them vanish in content.
    if (record.unparsed || record.value.isNull()) {
        raiseNotWellFormed(CVxString("Reference to external entity '%1' in attribute value.").arg(entity));
        return false;
    }
    return expandEntity(&record, EVxXmlExpansion::Attribute);
}

bool CVxXmlStreamReaderPrivate::expandEntity(SVxXmlEntity* record, EVxXmlExpansion mode)
{
    if (!checkEntityValue(record))
        return false;
    // Literal values are pushed as letters and need no frame, so they count neither towards
    // recursion nor towards the expansion limit.
    if (record->literal) {
        pushLetters(record->value);
        return true;
    }
    // An external entity is never loaded: it expands to nothing.
    if (record->value.isNull())
        return true;
    return referenceEntity(record, record->value, mode);
}

// Success with *entity left null means a character reference that is already dealt with; callers
// test for that.
bool CVxXmlStreamReaderPrivate::parseReferenceStart(CVxString* entity)
{
    if (peek() == '#') {
        get();
        return parseCharacterReference();
    }
    int start = 0;
    int length = 0;
    if (!parseEntityName(&start, &length))
        return false;
    *entity = textAt(start, length);
    return true;
}

bool CVxXmlStreamReaderPrivate::parseReferenceInEntityValue()
{
    // General entities in an entity value are expanded where the value is used.
    const int referenceStart = textBuffer.size();
    CVxString entity;
    if (!parseReferenceStart(&entity))
        return false;
    // The buffer holds the name without its '&', so "&b;" is restored as written and b is not
    // looked up. "&#60;" by contrast is stored as a plain '<', which is markup once the value is
    // used in content.
    if (!entity.isNull())
        textBuffer.insert(referenceStart, CVxChar('&'));
    return true;
}

bool CVxXmlStreamReaderPrivate::parseParameterReference()
{
    const int referenceStart = textBuffer.size();
    textBuffer.append(CVxChar('%'));
    // Checked here because parseEntityName() would offer '#' as well, which cannot follow '%'.
    if (!isNameStart(peek()))
        return syntaxError({ T::Letter });
    int start = 0;
    int length = 0;
    if (!parseEntityName(&start, &length))
        return false;
    const CVxString entity = textAt(start, length);
    const auto found = parameterEntities.find(entity);
    if (found == parameterEntities.end()) {
        if (declarationsRequired()) {
            raiseNotWellFormed(CVxString("Entity '%1' not declared.").arg(entity));
            return false;
        }
        return true;
    }
    sawParameterReference = true;
    const SVxXmlEntity& record = found->second;
    if (record.unparsed || record.external) {
        // From here on, entity and attribute-list declarations are no longer stored unless the
        // document is standalone.
        sawUnparsedOrExternalReference = true;
        return true;
    }
    // The reference gives way to its replacement, which parseInternalSubset() reads as
    // declarations. checkEntityValue() is not used, since it would parse the value as content.
    textBuffer.truncate(referenceStart);
    return referenceEntity(&record, record.value, EVxXmlExpansion::Parameter);
}
