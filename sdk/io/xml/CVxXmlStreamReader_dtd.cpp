/*
 * Parses the document type declaration and stores the entities and attribute defaults it declares.
 * parseDoctype() either finishes the declaration or, at '[', sets inInternalSubset; each later
 * call of parseInternalSubset() handles one item of the subset, until ']' and '>' give the DTD
 * token. What is read gathers in textBuffer across these calls, so names and literals are
 * positions in it and the token's text is the whole buffer. Element and notation declarations are
 * checked and dropped. Entity and attribute-list declarations are stored, unless an unread
 * external reference came before them and the document is not standalone.
 */
#include "CVxXmlStreamReader_p.h"
#include "VxXmlCharacterClasses.h"

using T = EVxXmlToken;

namespace {

bool isQuote(int item)
{
    return item == '"' || item == '\'';
}

} // namespace

bool CVxXmlStreamReaderPrivate::requireSpace()
{
    return scanSpace() > 0 || syntaxError({ T::Space });
}

// The name stays in textBuffer as part of the DTD text. prefixLength may be null; otherwise it
// counts the colon too, so "xml:lang" gives 4. A length of 0 after a valid first character is
// taken as input that ended inside the name.
bool CVxXmlStreamReaderPrivate::parseName(CVxString* result, int* prefixLength)
{
    if (!isNameStart(peek()))
        return syntaxError({ T::Letter });
    const int start = textBuffer.size();
    int ignored = 0;
    const int length = scanName(true, prefixLength ? prefixLength : &ignored);
    if (length == 0)
        return prematureEnd();
    *result = textAt(start, length);
    return true;
}

bool CVxXmlStreamReaderPrivate::parseDoctype()
{
    CVxString doctypeName;
    if (!parseName(&doctypeName, nullptr))
        return false;
    const int spaces = scanSpace();
    int item = peek();
    if (spaces > 0 && (item == 'S' || item == 'P')) {
        if (!parseExternalId(false))
            return false;
        // Nothing of the external subset is read here, so a name unknown later may have been
        // declared there; declarationsRequired() uses this flag to let such names pass.
        hasExternalSubset = true;
        scanSpace();
        item = peek();
    }
    if (item == '[') {
        get();
        textBuffer.append(CVxChar('['));
        // type is left alone here, since the DTD token is complete only at the closing ']' and
        // '>'.
        inInternalSubset = true;
        return true;
    }
    if (!expect('>'))
        return false;
    type = CVxXmlStreamReader::DTD;
    text = textRef(0, textBuffer.size());
    return true;
}

// With systemLiteralOptional, PUBLIC "id" may stand without a system literal, as notations allow;
// a doctype or an entity needs both. The literals are checked but not handed back to the caller.
bool CVxXmlStreamReaderPrivate::parseExternalId(bool systemLiteralOptional)
{
    int start = 0;
    int length = 0;
    if (scanString("SYSTEM", true))
        return parseLiteral(ELiteral::SystemId, &start, &length);
    if (!scanString("PUBLIC", true))
        return syntaxError({ T::System, T::Public });
    // Reading the public identifier as a SystemId makes parseLiteral() take '&' and '<' as text;
    // the stricter character set is checked afterwards.
    if (!parseLiteral(ELiteral::SystemId, &start, &length))
        return false;
    const CVxString publicId = textAt(start, length);
    if (!VxXmlIsPublicId(publicId)) {
        raiseNotWellFormed(CVxString("%1 is an invalid PUBLIC identifier.").arg(publicId));
        return false;
    }
    if (systemLiteralOptional) {
        // Space read here is not put back. That is fine for the caller, because
        // parseDeclarationEnd() accepts any amount of space, including none.
        if (scanSpace() == 0 || !isQuote(peek()))
            return true;
    } else if (!requireSpace()) {
        return false;
    }
    return parseLiteral(ELiteral::SystemId, &start, &length);
}

bool CVxXmlStreamReaderPrivate::parseInternalSubset()
{
    scanSpace();
    const int item = get();
    if (item == ']') {
        textBuffer.append(CVxChar(']'));
        scanSpace();
        if (!expect('>'))
            return false;
        inInternalSubset = false;
        type = CVxXmlStreamReader::DTD;
        text = textRef(0, textBuffer.size());
        return true;
    }
    if (item == '%')
        return parseParameterReference();
    if (item != '<') {
        // The end marker is not a character, so it must not be put back as one.
        if (item != kXmlEndOfInput)
            unget(item);
        return syntaxError({ T::LeftAngle, T::RightBracket, T::Percent });
    }
    textBuffer.append(CVxChar('<'));
    const int next = get();
    if (next == '?')
        return parseProcessingInstruction();
    if (next != '!') {
        if (next != kXmlEndOfInput)
            unget(next);
        return syntaxError({ T::QuestionMark, T::Bang });
    }
    textBuffer.append(CVxChar('!'));
    // Both dashes are consumed before parseComment() runs, so it starts right behind "<!--".
    if (peek() == '-') {
        get();
        textBuffer.append(CVxChar('-'));
        return expect('-') && parseComment();
    }
    // Each keyword is tried from the same place, which relies on a failed scanString() leaving the
    // input where it was.
    if (scanString("ELEMENT", true))
        return parseElementDeclaration();
    if (scanString("ATTLIST", true))
        return parseAttlistDeclaration();
    if (scanString("ENTITY", true))
        return parseEntityDeclaration();
    if (scanString("NOTATION", true))
        return parseNotationDeclaration();
    return syntaxError({ T::Dash, T::Element, T::Attlist, T::Entity, T::Notation });
}

bool CVxXmlStreamReaderPrivate::parseDeclarationEnd()
{
    scanSpace();
    return expect('>');
}

bool CVxXmlStreamReaderPrivate::parseElementDeclaration()
{
    CVxString element;
    if (!parseName(&element, nullptr) || !requireSpace())
        return false;
    // Another word, such as "EXTRA", matches neither keyword and ends in the syntax error below,
    // because it does not start with '('.
    const int item = peek();
    if (item == 'E' && scanString("EMPTY", false))
        return parseDeclarationEnd();
    if (item == 'A' && scanString("ANY", false))
        return parseDeclarationEnd();
    if (item != '(')
        return syntaxError({ T::LeftParen, T::Empty, T::Any });
    return parseContentModel() && parseDeclarationEnd();
}

// Content models follow the XML grammar although nothing of them is kept: a reader that let a
// malformed declaration pass would accept documents that every other reader refuses.
bool CVxXmlStreamReaderPrivate::parseContentModel()
{
    if (!expect('('))
        return false;
    scanSpace();
    const int item = peek();
    if (item == '#')
        return parseMixedContent();
    if (item == '(' || isNameStart(item))
        return parseChildrenContent();
    return syntaxError({ T::Hash, T::LeftParen, T::Letter });
}

// "(#PCDATA)", "(#PCDATA)*" or "(#PCDATA|a|b)*", from the '#' on.
bool CVxXmlStreamReaderPrivate::parseMixedContent()
{
    expect('#');
    if (!scanString("PCDATA", false))
        return syntaxError({ T::PCData });
    bool named = false;
    for (;;) {
        scanSpace();
        const int item = peek();
        if (item == ')') {
            expect(')');
            // Once an element is named the '*' is mandatory: "(#PCDATA|a)" is refused, while
            // "(#PCDATA)" may go without it.
            if (named)
                return expect('*');
            if (peek() == '*')
                expect('*');
            return true;
        }
        if (item != '|')
            return syntaxError({ T::RightParen, T::Pipe });
        expect('|');
        scanSpace();
        CVxString ignored;
        if (!parseName(&ignored, nullptr))
            return false;
        named = true;
    }
}

// Names, choices and sequences, from the first particle inside the opening '(' on. Groups nest
// without recursion, so that deep nesting costs memory rather than stack.
bool CVxXmlStreamReaderPrivate::parseChildrenContent()
{
    // One entry per open group: its separator, or 0 before the first one.
    std::vector<char> separators { 0 };
    // For "(a,(b|c)*)" the stack goes from {0} to {','} after a, {',', 0} at the inner '(', {',',
    // '|'} after b, back to {','} at the inner ')' and empty at the outer one, which ends the
    // model. An empty group fails, since a name or another '(' has to follow each '('.
    for (;;) {
        scanSpace();
        const int item = peek();
        if (item == '(') {
            expect('(');
            separators.push_back(0);
            continue;
        }
        if (!isNameStart(item))
            return syntaxError({ T::LeftParen, T::Letter });
        CVxString ignored;
        if (!parseName(&ignored, nullptr))
            return false;
        parseOccurrence();
        // Group ends and a separator, up to the next particle.
        for (;;) {
            scanSpace();
            const int next = peek();
            // Taken anew on every turn, because pop_back() below leaves the earlier reference
            // dangling.
            char& separator = separators.back();
            if (next == ')') {
                expect(')');
                parseOccurrence();
                separators.pop_back();
                if (separators.empty())
                    return true;
                continue;
            }
            // The first separator fixes the kind of the group: "(a,b|c)" fails at the '|', and a
            // mix needs its own parentheses, as in "(a,(b|c))".
            if ((next == '|' || next == ',') && (separator == 0 || separator == next)) {
                separator = char(next);
                expect(separator);
                break;
            }
            if (separator == 0)
                return syntaxError({ T::RightParen, T::Pipe, T::Comma });
            return syntaxError({ T::RightParen, separator == '|' ? T::Pipe : T::Comma });
        }
    }
}

// A missing mark is no error, so there is nothing to return.
void CVxXmlStreamReaderPrivate::parseOccurrence()
{
    const int item = peek();
    if (item == '?' || item == '*' || item == '+')
        expect(char(item));
}

bool CVxXmlStreamReaderPrivate::parseAttlistDeclaration()
{
    CVxString element;
    if (!parseName(&element, nullptr))
        return false;
    // Definitions wait here until the closing '>', so a list that breaks off with an error adds no
    // defaults at all.
    std::vector<SVxXmlAttributeDefault> pending;
    for (;;) {
        const int spaces = scanSpace();
        const int item = peek();
        if (item == '>') {
            get();
            textBuffer.append(CVxChar('>'));
            break;
        }
        if (spaces == 0 || !isNameStart(item))
            return spaces > 0 ? syntaxError({ T::RightAngle, T::Letter }) : syntaxError({ T::Space, T::RightAngle });
        if (!parseAttributeDefinition(&pending))
            return false;
    }
    // An external reference that was not read could have held earlier definitions, which would win
    // over these. XML therefore has such later lists ignored unless the document is standalone;
    // the syntax has been checked all the same.
    if (!sawUnparsedOrExternalReference || standalone)
        assignAttributeDefaults(element, &pending);
    return true;
}

bool CVxXmlStreamReaderPrivate::parseAttributeType(bool* isCData)
{
    *isCData = false;
    switch (peek()) {
    case 'C':
        *isCData = scanString("CDATA", true);
        return *isCData || syntaxError({ T::CData });
    case 'I':
        // "ID" also begins the two longer keywords, so its match has to fail on "IDREF" without
        // consuming anything for the next attempt to work.
        return scanString("ID", true) || scanString("IDREF", true) || scanString("IDREFS", true) || syntaxError({});
    case 'E':
        return scanString("ENTITY", true) || scanString("ENTITIES", true) || syntaxError({});
    case 'N':
        if (scanString("NOTATION", true))
            return parseEnumeration(false) && requireSpace();
        return scanString("NMTOKEN", true) || scanString("NMTOKENS", true) || syntaxError({});
    case '(':
        return parseEnumeration(true) && requireSpace();
    default:
        return syntaxError({});
    }
}

bool CVxXmlStreamReaderPrivate::parseEnumeration(bool nameTokens)
{
    if (!expect('('))
        return false;
    for (;;) {
        scanSpace();
        CVxString ignored;
        // Name tokens may begin with a digit, so "(1|2)" passes as a plain enumeration but not
        // after NOTATION, where parseName() wants a name.
        if (nameTokens && scanNmtoken() == 0)
            return peek() == kXmlEndOfInput ? prematureEnd() : syntaxError({});
        if (!nameTokens && !parseName(&ignored, nullptr))
            return false;
        scanSpace();
        const int item = get();
        if (item == ')' || item == '|') {
            textBuffer.append(CVxChar(static_cast<unsigned short>(item)));
            if (item == ')')
                return true;
            continue;
        }
        if (item != kXmlEndOfInput)
            unget(item);
        return syntaxError({ T::RightParen, T::Pipe });
    }
}

bool CVxXmlStreamReaderPrivate::parseAttributeDefinition(std::vector<SVxXmlAttributeDefault>* pending)
{
    SVxXmlAttributeDefault definition;
    int prefixLength = 0;
    if (!parseName(&definition.qualifiedName, &prefixLength) || !requireSpace())
        return false;
    // prefixLength includes the colon: for "xml:lang" it is 4, giving the prefix "xml" and the
    // local name "lang". Without a prefix it is 0 and the local name is the whole name.
    definition.prefix = prefixLength > 0 ? definition.qualifiedName.left(prefixLength - 1) : CVxString();
    definition.localName = definition.qualifiedName.mid(prefixLength);
    definition.isNamespaceDeclaration = definition.prefix == CVxLatin1String("xmlns")
        || (prefixLength == 0 && definition.localName == CVxLatin1String("xmlns"));
    if (!parseAttributeType(&definition.isCData))
        return false;
    // A literal is expected both without a keyword and after #FIXED. #REQUIRED and #IMPLIED have
    // none, yet their definition is still stored, so findAttributeDefault() can tell the type and
    // a later definition of the same attribute is ignored.
    bool hasValue = true;
    if (peek() == '#') {
        get();
        textBuffer.append(CVxChar('#'));
        const int keyword = peek();
        if (keyword == 'R' && scanString("REQUIRED", false)) {
            hasValue = false;
        } else if (keyword == 'I' && scanString("IMPLIED", false)) {
            hasValue = false;
        } else if (!(keyword == 'F' && scanString("FIXED", false))) {
            return syntaxError({ T::Required, T::Implied, T::Fixed });
        } else if (!requireSpace()) {
            return false;
        }
    }
    if (hasValue) {
        int start = 0;
        int length = 0;
        if (!parseLiteral(ELiteral::AttributeValue, &start, &length))
            return false;
        const CVxString value = textAt(start, length);
        // Attributes of type CDATA keep their white space; the values of all other types go
        // through simplified().
        definition.value = definition.isCData ? value : value.simplified();
        definition.attributeText = definition.qualifiedName + definition.value;
    }
    pending->push_back(std::move(definition));
    return true;
}

void CVxXmlStreamReaderPrivate::assignAttributeDefaults(
    const CVxString& element, std::vector<SVxXmlAttributeDefault>* pending)
{
    // Creates the entry on first use, so several lists for one element add to the same defaults.
    SVxXmlElementDefaults& defaults = attributeDefaults[element];
    // The first definition of an attribute wins.
    for (SVxXmlAttributeDefault& definition : *pending) {
        if (defaults.indexByName.count(definition.qualifiedName))
            continue;
        // The size before push_back() is the index the definition is about to get. This has to
        // come before the move, which may empty the name.
        defaults.indexByName.emplace(definition.qualifiedName, defaults.attributes.size());
        defaults.attributes.push_back(std::move(definition));
    }
}

// Returns null when the element or the attribute has no definition. The result points into
// attributeDefaults, so the caller does not own it.
const SVxXmlAttributeDefault* CVxXmlStreamReaderPrivate::findAttributeDefault(
    const CVxString& element, const CVxString& attribute) const
{
    const auto defaults = attributeDefaults.find(element);
    if (defaults == attributeDefaults.end())
        return nullptr;
    const auto index = defaults->second.indexByName.find(attribute);
    return index == defaults->second.indexByName.end() ? nullptr : &defaults->second.attributes[index->second];
}

bool CVxXmlStreamReaderPrivate::parseEntityDeclaration()
{
    bool isParameter = false;
    if (peek() == '%') {
        get();
        textBuffer.append(CVxChar('%'));
        if (!requireSpace())
            return false;
        // Parameter and general entities live in separate maps, so "%a;" and "&a;" can have
        // different declarations.
        isParameter = true;
    }
    CVxString entity;
    if (!parseName(&entity, nullptr) || !requireSpace())
        return false;
    SVxXmlEntity record;
    const int item = peek();
    if (item == 'S' || item == 'P') {
        if (!parseExternalId(false))
            return false;
        record.external = true;
        if (!parseNotationReference(isParameter, &record.unparsed))
            return false;
    } else if (isQuote(item)) {
        int start = 0;
        int length = 0;
        if (!parseLiteral(ELiteral::EntityValue, &start, &length))
            return false;
        record.value = textAt(start, length);
    } else {
        return syntaxError({ T::Quote, T::DoubleQuote, T::System, T::Public });
    }
    if (!parseDeclarationEnd())
        return false;
    // The same rule as for attribute lists: an unread external reference may have declared this
    // name first, so the record is checked but not stored.
    if (sawUnparsedOrExternalReference && !standalone)
        return true;
    // The first declaration of a name wins, so the predefined entities stay as they are.
    (isParameter ? parameterEntities : generalEntities).emplace(entity, std::move(record));
    return true;
}

// Returns true with *named unset when no NDATA follows. A missing space before it also ends up
// there; parseDeclarationEnd() then meets the 'N' instead of '>' and reports it.
bool CVxXmlStreamReaderPrivate::parseNotationReference(bool isParameter, bool* named)
{
    *named = false;
    if (scanSpace() == 0 || peek() != 'N')
        return true;
    if (!scanString("NDATA", true))
        return syntaxError({ T::NData });
    CVxString notation;
    if (!parseName(&notation, nullptr))
        return false;
    *named = true;
    // Only general entities can be unparsed, so the error is raised once the notation name has
    // been read in full.
    if (isParameter)
        raiseNotWellFormed("NDATA in parameter entity declaration.");
    return !isParameter;
}

bool CVxXmlStreamReaderPrivate::parseNotationDeclaration()
{
    CVxString notation;
    return parseName(&notation, nullptr) && requireSpace() && parseExternalId(true) && parseDeclarationEnd();
}
