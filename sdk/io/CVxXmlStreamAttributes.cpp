#include "CVxXmlStreamAttributes.h"

#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// Every empty list shares this one block until something is appended.
const std::shared_ptr<std::vector<CVxXmlStreamAttribute>>& sharedEmptyList()
{
    static const auto empty = std::make_shared<std::vector<CVxXmlStreamAttribute>>();
    return empty;
}

} // namespace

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
    for (const CVxXmlStreamAttribute& attribute : *m_list) {
        if (attribute.qualifiedName() == qualifiedName)
            return attribute.value();
    }
    return CVxStringRef();
}

CVxStringRef CVxXmlStreamAttributes::value(CVxLatin1String qualifiedName) const
{
    for (const CVxXmlStreamAttribute& attribute : *m_list) {
        if (qualifiedName == attribute.qualifiedName())
            return attribute.value();
    }
    return CVxStringRef();
}

void CVxXmlStreamAttributes::append(CVxXmlStreamAttribute attribute)
{
    detach();
    m_list->push_back(std::move(attribute));
}

void CVxXmlStreamAttributes::reserve(int size)
{
    detach();
    m_list->reserve(std::size_t(std::max(size, 0)));
}

void CVxXmlStreamAttributes::clear()
{
    // A reader clears its list for every start tag: reusing the block saves two allocations.
    if (m_list.use_count() == 1 && m_list != sharedEmptyList()) {
        // A copy dropped by another thread was read there before its release: see those reads done.
        std::atomic_thread_fence(std::memory_order_acquire);
        m_list->clear();
        return;
    }
    m_list = sharedEmptyList();
}

void CVxXmlStreamAttributes::detach()
{
    if (m_list.use_count() > 1 || m_list == sharedEmptyList())
        m_list = std::make_shared<List>(*m_list);
}
