#pragma once

// One attribute of a start tag, and the attribute list of a start tag. An attribute holds shared
// references to the blocks its texts were read into, so attributes stay valid after the reader has
// moved on; the list itself is implicitly shared (a copy shares it, a writer detaches first).
// Values are used by one thread at a time but may be passed between threads.

#include "CVxLatin1String.h"
#include "CVxRefCountedObjBase.h"
#include "CVxString.h"
#include "CVxStringRef.h"

#include <vector>

// Where a text lies in a block: a start and a count of units.
struct SVxXmlSlice {
    int position = 0;
    int length = 0;
};

// The qualified name, local name and value of an attribute are slices of one shared text block
// (the reader's text buffer, or a block made for a default attribute), so that an attribute costs
// one shared reference rather than one per field. A default-constructed attribute reads as null.
class CVxXmlStreamAttribute {
public:
    CVxXmlStreamAttribute() = default;
    // The local name is what follows the first `prefixLength` units of the qualified name.
    CVxXmlStreamAttribute(const CVxString& text, SVxXmlSlice qualifiedName, int prefixLength, SVxXmlSlice value,
        const CVxString& namespaceUri, bool isDefault);

    CVxStringRef name() const
    {
        return CVxStringRef(
            &m_text, m_qualifiedName.position + m_prefixLength, m_qualifiedName.length - m_prefixLength);
    }
    CVxStringRef namespaceUri() const { return CVxStringRef(&m_namespaceUri, 0, m_namespaceUri.size()); }
    CVxStringRef qualifiedName() const
    {
        return CVxStringRef(&m_text, m_qualifiedName.position, m_qualifiedName.length);
    }
    CVxStringRef value() const { return CVxStringRef(&m_text, m_value.position, m_value.length); }
    bool isDefault() const { return m_isDefault; }

private:
    CVxString m_text;
    CVxString m_namespaceUri;
    SVxXmlSlice m_qualifiedName;
    SVxXmlSlice m_value;
    int m_prefixLength = 0;
    bool m_isDefault = false;
};

class CVxXmlStreamAttributes {
public:
    CVxXmlStreamAttributes();

    // The value of the first attribute whose qualified name is `qualifiedName`, or a null reference.
    CVxStringRef value(const CVxString& qualifiedName) const;
    CVxStringRef value(CVxLatin1String qualifiedName) const;
    bool hasAttribute(CVxLatin1String qualifiedName) const { return !value(qualifiedName).isNull(); }
    int size() const { return int(m_list->items.size()); }
    bool isEmpty() const { return m_list->items.empty(); }
    const CVxXmlStreamAttribute& at(int index) const { return m_list->items[std::size_t(index)]; }

    void append(CVxXmlStreamAttribute attribute);
    void reserve(int size);
    // Empties the list; a block held by no other list is kept for the next attributes.
    void clear();

private:
    struct SList : CVxRefCountedObjBase {
        std::vector<CVxXmlStreamAttribute> items;
    };
    // Every empty list shares this one block until something is appended.
    static const CVxRefPtr<SList>& sharedEmptyList();
    // True when this list may change its block in place.
    bool ownsBlockAlone() const;
    void detach();

    CVxRefPtr<SList> m_list;
};
