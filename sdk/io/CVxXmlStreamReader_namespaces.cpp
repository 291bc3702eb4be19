/*
 * Resolves the names of a start tag and keeps the namespace scopes of open elements.
 * completeAttributes takes the declarations out of the collected attributes and leaves the rest in
 * collected; resolveStartTag then adds defaulted declarations, looks up prefixes and fills
 * attributes. This order lets a prefix be used ahead of its declaration in the same tag. Both need
 * the element already on tags, and writtenNames carries the names seen from the first to the
 * second. popTag undoes a tag's names and declarations.
 */
#include "CVxStringHash.h"
#include "CVxXmlStreamReader_p.h"

#include <unordered_set>

namespace {

const CVxLatin1String kXmlUri("http://www.w3.org/XML/1998/namespace");
const CVxLatin1String kXmlnsUri("http://www.w3.org/2000/xmlns/");

// prefixLength counts the colon: "a:b" has 2, so one character is kept. 0 means no prefix.
CVxString prefixOf(const CVxString& qualifiedName, int prefixLength)
{
    return prefixLength > 0 ? qualifiedName.left(prefixLength - 1) : CVxString();
}

// Drops the spaces at both ends and all but the first of each run of spaces.
CVxString collapseSpaces(const CVxString& value)
{
    CVxString result;
    result.reserve(value.size());
    for (CVxChar c : value) {
        if (c == CVxChar(' ') && (result.isEmpty() || result.endsWith(CVxChar(' '))))
            continue;
        result.append(c);
    }
    if (result.endsWith(CVxChar(' ')))
        result.chop(1);
    return result;
}

// Written attributes are compared pairwise while few; a tag with many uses a set.
class CDuplicateFinder {
public:
    bool add(const CVxString& namespaceUri, const CVxString& localName)
    {
        // The zero character keeps the parts apart: without it "ab" with "c" and "a" with "bc"
        // would give the same key.
        const CVxString key = namespaceUri + CVxChar(0) + localName;
        if (m_keys.size() < kLinearLimit) {
            for (const CVxString& seen : m_keys) {
                if (seen == key)
                    return false;
            }
            m_keys.push_back(key);
            return true;
        }
        // The 17th key copies the first 16 into the set, once; m_keys stays full, so later keys
        // come straight here.
        if (m_set.empty())
            m_set.insert(m_keys.begin(), m_keys.end());
        return m_set.insert(key).second;
    }

private:
    static constexpr std::size_t kLinearLimit = 16;
    std::vector<CVxString> m_keys;
    std::unordered_set<CVxString> m_set;
};

} // namespace

SVxXmlName CVxXmlStreamReaderPrivate::storeName(const CVxString& qualified, int prefixLength)
{
    // Drops the text of closed elements, which popTag leaves past the cursor. With the cursor at
    // 10, "a:b" is stored as { 10, 3, 2 } and the cursor moves to 13.
    names.truncate(namesCursor);
    names.append(qualified);
    const SVxXmlName stored { namesCursor, qualified.size(), prefixLength };
    namesCursor += qualified.size();
    return stored;
}

void CVxXmlStreamReaderPrivate::setElementNames(const SVxXmlName& qualified)
{
    qualifiedName = CVxStringRef(&names, qualified.position, qualified.length);
    prefix = CVxStringRef(&names, qualified.position, qualified.prefixLength > 0 ? qualified.prefixLength - 1 : 0);
    name = CVxStringRef(&names, qualified.position + qualified.prefixLength, qualified.length - qualified.prefixLength);
}

void CVxXmlStreamReaderPrivate::popTag()
{
    const SVxXmlTag tag = tags.back();
    tags.pop_back();
    // Moves just the cursor: the closed element's text stays in names until the next storeName, so
    // the references set below can still be read.
    namesCursor = tag.storageCursor;
    namespaces.resize(tag.namespaceCount);
    tagsDone = tags.empty();
    setElementNames(tag.qualifiedName);
    namespaceUriText = tag.namespaceUri;
}

bool CVxXmlStreamReaderPrivate::declareNamespace(const CVxString& declared, const CVxString& uri)
{
    namespaces.push_back(SVxXmlNamespace { declared, uri });
    bool illegal = false;
    // An empty prefix may be bound to an empty URI, which removes the default namespace; a named
    // prefix may not. "xml" and its URI go only with each other, and neither "xmlns" nor its URI
    // can be declared.
    if (declared.isEmpty())
        illegal = uri == kXmlUri || uri == kXmlnsUri;
    else
        illegal = (declared == CVxLatin1String("xml")) != (uri == kXmlUri) || uri == kXmlnsUri || uri.isEmpty()
            || declared == CVxLatin1String("xmlns");
    if (illegal)
        raiseNotWellFormed("Illegal namespace declaration.");
    return !illegal;
}

bool CVxXmlStreamReaderPrivate::completeAttributes()
{
    const CVxString element = names.mid(tags.back().qualifiedName.position, tags.back().qualifiedName.length);
    const std::vector<SVxXmlCollectedAttribute> written = std::move(collected);
    collected.clear();
    for (const SVxXmlCollectedAttribute& attribute : written) {
        const CVxString qualified = textAt(attribute.name.position, attribute.name.length);
        const CVxString attributePrefix = prefixOf(qualified, attribute.name.prefixLength);
        const CVxString value = textAt(attribute.valuePosition, attribute.valueLength);
        if (attribute.name.prefixLength == 0 && qualified == CVxLatin1String("xmlns")) {
            if (!declareNamespace(CVxString(""), value))
                return false;
            // Recorded so that a default for the same declaration is not applied over it.
            writtenNames.push_back(qualified);
            continue;
        }
        if (attributePrefix == CVxLatin1String("xmlns")) {
            if (!declareNamespace(qualified.mid(attribute.name.prefixLength), value))
                return false;
            writtenNames.push_back(qualified);
            continue;
        }
        SVxXmlCollectedAttribute kept = attribute;
        const SVxXmlAttributeDefault* declared = findAttributeDefault(element, qualified);
        // Values not of CDATA type lose extra spaces. The result goes to the end of textBuffer and
        // the attribute is pointed there: with 40 characters in the buffer, " x  y " becomes "x y"
        // at position 40, length 3.
        if (declared && !declared->isCData) {
            kept.valuePosition = textBuffer.size();
            textBuffer.append(collapseSpaces(value));
            kept.valueLength = textBuffer.size() - kept.valuePosition;
        }
        collected.push_back(kept);
        writtenNames.push_back(qualified);
    }
    return true;
}

CVxString CVxXmlStreamReaderPrivate::namespaceForPrefix(const CVxString& wanted)
{
    // Searches backwards, so the innermost declaration of a prefix wins.
    for (auto it = namespaces.rbegin(); it != namespaces.rend(); ++it) {
        if (it->prefix == wanted)
            return it->uri;
    }
    if (!wanted.isEmpty())
        raiseNotWellFormed(CVxString("Namespace prefix '%1' not declared").arg(wanted));
    return CVxString();
}

void CVxXmlStreamReaderPrivate::applyDefaultNamespaces(const SVxXmlElementDefaults& defaults)
{
    for (const SVxXmlAttributeDefault& declared : defaults.attributes) {
        // A null value means the declaration gives no default, and a written attribute wins over
        // one that does.
        if (!declared.isNamespaceDeclaration || declared.value.isNull() || isWritten(declared.qualifiedName))
            continue;
        declareNamespace(declared.prefix.isEmpty() ? CVxString("") : declared.localName, declared.value);
    }
}

void CVxXmlStreamReaderPrivate::appendDefaultAttributes(const SVxXmlElementDefaults& defaults)
{
    for (const SVxXmlAttributeDefault& declared : defaults.attributes) {
        if (declared.isNamespaceDeclaration || declared.value.isNull() || isWritten(declared.qualifiedName))
            continue;
        const CVxString uri = declared.prefix.isEmpty() ? CVxString() : namespaceForPrefix(declared.prefix);
        // For "a:b" this is 1 + 1 = 2, so the local name is the slice at 2 of length 1.
        const int prefixLength = declared.prefix.isEmpty() ? 0 : declared.prefix.size() + 1;
        attributes.append(CVxXmlStreamAttribute(
            SVxXmlRetainedText { declared.qualifiedName, prefixLength, declared.qualifiedName.size() - prefixLength },
            SVxXmlRetainedText { uri, 0, uri.size() },
            SVxXmlRetainedText { declared.qualifiedName, 0, declared.qualifiedName.size() },
            SVxXmlRetainedText { declared.value, 0, declared.value.size() }, true));
    }
}

bool CVxXmlStreamReaderPrivate::isWritten(const CVxString& qualified) const
{
    for (const CVxString& written : writtenNames) {
        if (written == qualified)
            return true;
    }
    return false;
}

void CVxXmlStreamReaderPrivate::resolveStartTag()
{
    SVxXmlTag& tag = tags.back();
    const CVxString element = names.mid(tag.qualifiedName.position, tag.qualifiedName.length);
    const auto defaults = attributeDefaults.find(element);
    // Must come before the lookups below, as the element's own prefix may be declared by a
    // default.
    if (defaults != attributeDefaults.end())
        applyDefaultNamespaces(defaults->second);
    tag.namespaceUri = namespaceForPrefix(prefixOf(element, tag.qualifiedName.prefixLength));
    namespaceUriText = tag.namespaceUri;

    CDuplicateFinder duplicates;
    for (const SVxXmlCollectedAttribute& attribute : collected) {
        const SVxXmlName& n = attribute.name;
        // An attribute without a prefix has no namespace, even where a default namespace is in
        // force.
        const CVxString uri
            = n.prefixLength == 0 ? CVxString() : namespaceForPrefix(textAt(n.position, n.prefixLength - 1));
        const CVxString local = textAt(n.position + n.prefixLength, n.length - n.prefixLength);
        // Compares resolved names, so a:x and b:x clash when both prefixes stand for the same URI.
        if (!duplicates.add(uri, local))
            raiseNotWellFormed(CVxString("Attribute '%1' redefined.").arg(textAt(n.position, n.length)));
        attributes.append(CVxXmlStreamAttribute(
            SVxXmlRetainedText { textBuffer, n.position + n.prefixLength, n.length - n.prefixLength },
            SVxXmlRetainedText { uri, 0, uri.size() }, SVxXmlRetainedText { textBuffer, n.position, n.length },
            SVxXmlRetainedText { textBuffer, attribute.valuePosition, attribute.valueLength }, false));
    }
    if (defaults != attributeDefaults.end())
        appendDefaultAttributes(defaults->second);
    // Both lists describe one tag; left filled, they would add its attributes to the next and hold
    // back that tag's defaults.
    collected.clear();
    writtenNames.clear();
}
