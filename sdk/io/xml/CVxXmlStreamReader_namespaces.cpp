#include "CVxXmlStreamReader_p.h"

#include <algorithm>
#include <vector>

namespace {

const CVxLatin1String kXmlUri("http://www.w3.org/XML/1998/namespace");
const CVxLatin1String kXmlnsUri("http://www.w3.org/2000/xmlns/");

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

// Inline, length first: every attribute of every tag asks, and almost none is a declaration.
bool isXmlns(const CVxStringRef& name)
{
    const CVxLatin1String xmlns("xmlns");
    return name.size() == xmlns.size() && name == xmlns;
}

// A written attribute is compared with the earlier ones of its tag while they are few; a tag with
// many finds them through a table of their indices by hash, whose room the reader keeps from tag to
// tag, so that no attribute costs a text or an allocation of its own.
class CDuplicateFinder {
public:
    CDuplicateFinder(const CVxXmlStreamAttributes& earlier, int expected, std::vector<int>& table)
        : m_earlier(earlier)
        , m_expected(expected)
        , m_slots(table)
    {
    }

    // False when an earlier attribute has the same local name and namespace URI. A new one is
    // taken as the next attribute the list will hold.
    bool isNew(const CVxString& namespaceUri, const CVxStringRef& localName)
    {
        if (m_expected < kLinearLimit) {
            for (int i = 0; i < m_earlier.size(); ++i) {
                if (isSame(m_earlier.at(i), namespaceUri, localName))
                    return false;
            }
            return true;
        }
        if (!m_indexed)
            index();
        return place(namespaceUri, localName, m_earlier.size());
    }

private:
    static bool isSame(const CVxXmlStreamAttribute& seen, const CVxString& namespaceUri, const CVxStringRef& localName)
    {
        const CVxStringRef seenName = seen.name();
        // Lengths first: most names differ in length, and that test costs no comparison.
        return seenName.size() == localName.size() && seenName == localName && seen.namespaceUri() == namespaceUri;
    }

    static unsigned hashOf(const CVxChar* units, int size, unsigned hash)
    {
        for (int i = 0; i < size; ++i)
            hash = hash * 31u + units[i].unicode();
        return hash;
    }

    // Room for twice the attributes the tag can have, in a power of two, every slot empty; then the
    // attributes already in the list.
    void index()
    {
        std::size_t size = 16;
        while (size < 2 * std::size_t(m_expected + m_earlier.size()))
            size *= 2;
        m_slots.assign(size, -1);
        for (int i = 0; i < m_earlier.size(); ++i) {
            const CVxXmlStreamAttribute& seen = m_earlier.at(i);
            place(seen.namespaceUri().toString(), seen.name(), i);
        }
        m_indexed = true;
    }

    // Puts the index in the first free slot of the name's probe sequence; false, leaving the table
    // as it was, when the sequence meets the same name first.
    bool place(const CVxString& namespaceUri, const CVxStringRef& localName, int index)
    {
        const unsigned hash
            = hashOf(namespaceUri.unicode(), namespaceUri.size(), hashOf(localName.unicode(), localName.size(), 0));
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            if (m_slots[slot] < 0) {
                m_slots[slot] = index;
                return true;
            }
            if (isSame(m_earlier.at(m_slots[slot]), namespaceUri, localName))
                return false;
        }
    }

    static constexpr int kLinearLimit = 16;
    const CVxXmlStreamAttributes& m_earlier;
    const int m_expected;
    std::vector<int>& m_slots;
    bool m_indexed = false;
};

} // namespace

SVxXmlName CVxXmlStreamReaderPrivate::storeName(const SVxXmlName& read)
{
    names.truncate(namesCursor);
    // Straight from the text buffer: a string of its own would be made and freed at every tag.
    names.append(textBuffer.constData() + read.position, read.length);
    const SVxXmlName stored { namesCursor, read.length, read.prefixLength };
    namesCursor += read.length;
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
    // Namespace declarations leave the collection; the attributes left close up in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < collected.size(); ++i) {
        // A declaration's URI is its normalised value, as for any attribute of a declared type.
        const SVxXmlCollectedAttribute attribute = normalisedAttribute(collected[i]);
        const SVxXmlName& n = attribute.name;
        // Slices of the text buffer: most attributes need no string of their own.
        const CVxStringRef qualified = textRef(n.position, n.length);
        const CVxStringRef attributePrefix = textRef(n.position, n.prefixLength > 0 ? n.prefixLength - 1 : 0);
        const bool isDefaultDeclaration = n.prefixLength == 0 && isXmlns(qualified);
        if (isDefaultDeclaration || isXmlns(attributePrefix)) {
            const CVxString declared
                = isDefaultDeclaration ? CVxString("") : textAt(n.position + n.prefixLength, n.length - n.prefixLength);
            if (!declareNamespace(declared, textAt(attribute.valuePosition, attribute.valueLength)))
                return false;
            writtenNames.push_back(qualified);
            continue;
        }
        collected[kept++] = attribute;
        writtenNames.push_back(qualified);
    }
    collected.resize(kept);
    return true;
}

SVxXmlCollectedAttribute CVxXmlStreamReaderPrivate::normalisedAttribute(const SVxXmlCollectedAttribute& attribute)
{
    if (attributeDefaults.empty())
        return attribute;
    const SVxXmlName& element = tags.back().qualifiedName;
    const SVxXmlAttributeDefault* declared = findAttributeDefault(
        names.mid(element.position, element.length), textAt(attribute.name.position, attribute.name.length));
    if (!declared || declared->isCData)
        return attribute;
    SVxXmlCollectedAttribute kept = attribute;
    kept.valuePosition = textBuffer.size();
    textBuffer.append(collapseSpaces(textAt(attribute.valuePosition, attribute.valueLength)));
    kept.valueLength = textBuffer.size() - kept.valuePosition;
    return kept;
}

CVxString CVxXmlStreamReaderPrivate::namespaceForPrefix(const CVxString& wanted)
{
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
        const int prefixLength = declared.prefix.isEmpty() ? 0 : declared.prefix.size() + 1;
        const int nameLength = declared.qualifiedName.size();
        attributes.append(CVxXmlStreamAttribute(declared.attributeText, SVxXmlSlice { 0, nameLength }, prefixLength,
            SVxXmlSlice { nameLength, declared.value.size() }, uri, true));
    }
}

bool CVxXmlStreamReaderPrivate::isWritten(const CVxString& qualified) const
{
    for (const CVxStringRef& written : writtenNames) {
        if (written == qualified)
            return true;
    }
    return false;
}

void CVxXmlStreamReaderPrivate::resolveStartTag()
{
    SVxXmlTag& tag = tags.back();
    const SVxXmlName& element = tag.qualifiedName;
    // Without declared defaults the element's name need not be copied out to look them up.
    const auto defaults = attributeDefaults.empty()
        ? attributeDefaults.end()
        : attributeDefaults.find(names.mid(element.position, element.length));
    if (defaults != attributeDefaults.end())
        applyDefaultNamespaces(defaults->second);
    tag.namespaceUri = namespaceForPrefix(
        element.prefixLength > 0 ? names.mid(element.position, element.prefixLength - 1) : CVxString());
    namespaceUriText = tag.namespaceUri;

    CDuplicateFinder duplicates(attributes, int(collected.size()), attributeSlots);
    if (!collected.empty())
        attributes.reserve(int(collected.size()));
    // Most attributes have no prefix: they share one null URI rather than make and free their own.
    static const CVxString noNamespace;
    CVxString prefixedUri;
    for (const SVxXmlCollectedAttribute& attribute : collected) {
        const SVxXmlName& n = attribute.name;
        const CVxString& uri = n.prefixLength == 0
            ? noNamespace
            : (prefixedUri = namespaceForPrefix(textAt(n.position, n.prefixLength - 1)));
        if (!duplicates.isNew(uri, textRef(n.position + n.prefixLength, n.length - n.prefixLength)))
            raiseNotWellFormed(CVxString("Attribute '%1' redefined.").arg(textAt(n.position, n.length)));
        attributes.append(CVxXmlStreamAttribute(textBuffer, SVxXmlSlice { n.position, n.length }, n.prefixLength,
            SVxXmlSlice { attribute.valuePosition, attribute.valueLength }, uri, false));
    }
    if (defaults != attributeDefaults.end())
        appendDefaultAttributes(defaults->second);
    collected.clear();
    writtenNames.clear();
}
