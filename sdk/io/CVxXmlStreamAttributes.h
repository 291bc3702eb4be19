#pragma once

// One attribute of a start tag, and the attribute list of a start tag. Each text field holds a
// shared reference to the block it was read into, so attributes stay valid after the reader has
// moved on; the list itself is implicitly shared (a copy shares it, a writer detaches first).
// Values are used by one thread at a time but may be passed between threads.

#include "CVxLatin1String.h"
#include "CVxString.h"
#include "CVxStringRef.h"

#include <memory>
#include <vector>

// A slice of a shared text block; a null block gives a null reference.
struct SVxXmlRetainedText {
    CVxString block;
    int position = 0;
    int length = 0;

    CVxStringRef ref() const { return CVxStringRef(&block, position, length); }
};

class CVxXmlStreamAttribute {
public:
    CVxXmlStreamAttribute() = default;
    CVxXmlStreamAttribute(SVxXmlRetainedText name, SVxXmlRetainedText namespaceUri, SVxXmlRetainedText qualifiedName,
        SVxXmlRetainedText value, bool isDefault);

    CVxStringRef name() const { return m_name.ref(); }
    CVxStringRef namespaceUri() const { return m_namespaceUri.ref(); }
    CVxStringRef qualifiedName() const { return m_qualifiedName.ref(); }
    CVxStringRef value() const { return m_value.ref(); }
    bool isDefault() const { return m_isDefault; }

private:
    SVxXmlRetainedText m_name;
    SVxXmlRetainedText m_namespaceUri;
    SVxXmlRetainedText m_qualifiedName;
    SVxXmlRetainedText m_value;
    bool m_isDefault = false;
};

class CVxXmlStreamAttributes {
public:
    CVxXmlStreamAttributes();

    // The value of the first attribute whose qualified name is `qualifiedName`, or a null reference.
    CVxStringRef value(const CVxString& qualifiedName) const;
    CVxStringRef value(CVxLatin1String qualifiedName) const;
    int size() const { return int(m_list->size()); }
    bool isEmpty() const { return m_list->empty(); }
    const CVxXmlStreamAttribute& at(int index) const { return (*m_list)[std::size_t(index)]; }

    void append(CVxXmlStreamAttribute attribute);
    void reserve(int size);
    void clear();

private:
    using List = std::vector<CVxXmlStreamAttribute>;
    void detach();

    std::shared_ptr<List> m_list;
};
