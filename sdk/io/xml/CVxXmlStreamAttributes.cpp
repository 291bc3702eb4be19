/*
 * Keeps the attributes of a start tag in a reference-counted block that copies of a list share.
 * Lookups scan the block in order, so the first of two equal names wins. Writers first make the
 * block their own, and a new list starts on one common empty block, so it costs no allocation
 * until it is written to.
 */
#include "CVxXmlStreamAttributes.h"

#include <algorithm>
#include <utility>

CVxXmlStreamAttribute::CVxXmlStreamAttribute(const CVxString& text, SVxXmlSlice qualifiedName, int prefixLength,
    SVxXmlSlice value, const CVxString& namespaceUri, bool isDefault)
    : m_text(text)
    , m_namespaceUri(namespaceUri)
    , m_qualifiedName(qualifiedName)
    , m_value(value)
    , m_prefixLength(prefixLength)
    , m_isDefault(isDefault)
{
}

CVxXmlStreamAttributes::CVxXmlStreamAttributes()
    : m_list(sharedEmptyList())
{
}

CVxStringRef CVxXmlStreamAttributes::value(const CVxString& qualifiedName) const
{
    // Lengths first: most names differ in length, and that test needs no call.
    for (const CVxXmlStreamAttribute& attribute : m_list->items) {
        const CVxStringRef name = attribute.qualifiedName();
        if (name.size() == qualifiedName.size() && name == qualifiedName)
            return attribute.value();
    }
    // Null means absent; hasAttribute() relies on it.
    return CVxStringRef();
}

CVxStringRef CVxXmlStreamAttributes::value(CVxLatin1String qualifiedName) const
{
    for (const CVxXmlStreamAttribute& attribute : m_list->items) {
        const CVxStringRef name = attribute.qualifiedName();
        if (name.size() == qualifiedName.size() && qualifiedName == name)
            return attribute.value();
    }
    return CVxStringRef();
}

void CVxXmlStreamAttributes::append(CVxXmlStreamAttribute attribute)
{
    detach();
    m_list->items.push_back(std::move(attribute));
}

void CVxXmlStreamAttributes::reserve(int size)
{
    // Detach before reserving: copying a vector need not carry over spare capacity, so room made
    // in a shared block would be lost at the next append().
    detach();
    // A negative size counts as 0; cast directly, -1 would become the largest std::size_t and the
    // reservation would throw.
    m_list->items.reserve(std::size_t(std::max(size, 0)));
}

void CVxXmlStreamAttributes::clear()
{
    // A reader clears its list for every start tag: reusing the block saves two allocations.
    if (ownsBlockAlone()) {
        m_list->items.clear();
        return;
    }
    // Other holders keep the old block and its attributes.
    m_list = sharedEmptyList();
}

const CVxRefPtr<CVxXmlStreamAttributes::SList>& CVxXmlStreamAttributes::sharedEmptyList()
{
    static const CVxRefPtr<SList> empty(new SList);
    return empty;
}

bool CVxXmlStreamAttributes::ownsBlockAlone() const
{
    // The common empty block must not be written, whatever its holder count: an item added there
    // would appear in every empty list.
    return m_list.get() != sharedEmptyList().get() && m_list->hasOneHolder();
}

void CVxXmlStreamAttributes::detach()
{
    if (ownsBlockAlone())
        return;
    CVxRefPtr<SList> copy(new SList);
    copy->items = m_list->items;
    m_list = std::move(copy);
}
