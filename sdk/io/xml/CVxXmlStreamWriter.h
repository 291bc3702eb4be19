#pragma once

// Writes an XML document sequentially: the caller issues a start-document call, then start-element,
// attribute, character and end-element calls in document order and an end-document call. The
// writer escapes text, closes empty elements with "/>", remembers the open elements so that end
// tags need no name, and can indent. It does not check that the calls make a well-formed document,
// but it drops every character that XML 1.0 forbids, so that its output reads back.
//
// Output to a device is UTF-8; output to a string is UTF-16 appended unchanged. Each call reaches
// the target before it returns. A writer belongs to one thread, is used once per target and is
// neither copied nor assigned.

#include "CVxByteArray.h"
#include "CVxChar.h"
#include "CVxLatin1String.h"
#include "CVxString.h"

#include <memory>

class CVxIODevice;
class CVxXmlStreamAttribute;
class CVxXmlStreamAttributes;
class CVxXmlStreamWriterPrivate;

class CVxXmlStreamWriter {
public:
    // Writes from the array's first byte on through a buffer the writer owns; nothing is removed.
    explicit CVxXmlStreamWriter(CVxByteArray* array);
    // Appends to the string.
    explicit CVxXmlStreamWriter(CVxString* string);
    // The device stays the caller's and must be open for writing while the writer writes to it.
    explicit CVxXmlStreamWriter(CVxIODevice* device);
    // Writes nothing: open elements stay open.
    ~CVxXmlStreamWriter();
    CVxXmlStreamWriter(const CVxXmlStreamWriter&) = delete;
    CVxXmlStreamWriter& operator=(const CVxXmlStreamWriter&) = delete;

    // Indentation by four blanks a level; off at first.
    void setAutoFormatting(bool on);

    void writeStartDocument();
    void writeStartElement(const CVxString& qualifiedName);
    void writeStartElement(CVxLatin1String qualifiedName);
    // An element without content: attributes may follow, and the next call closes it with "/>".
    void writeEmptyElement(const CVxString& qualifiedName);
    void writeEmptyElement(CVxLatin1String qualifiedName);
    // Attributes belong right after writeStartElement, writeEmptyElement or other attributes.
    void writeAttribute(const CVxString& qualifiedName, const CVxString& value);
    // The value's `size` units are read during the call only, so that a caller's text of another
    // string class needs no copy.
    void writeAttribute(CVxLatin1String qualifiedName, const CVxChar* value, int size);
    void writeAttribute(CVxLatin1String qualifiedName, const CVxString& value);
    // An attribute with a namespace URI is written with a prefix declared for that URI, declaring
    // one ("n1", "n2", ...) when none is in scope.
    void writeAttribute(const CVxXmlStreamAttribute& attribute);
    void writeAttributes(const CVxXmlStreamAttributes& attributes);
    void writeCharacters(const CVxString& text);
    void writeComment(const CVxString& text);
    void writeEndElement();
    // Closes every open element and ends with a line feed.
    void writeEndDocument();

    // A write to the device came out short. Nothing more reaches the device after it.
    bool hasError() const;

private:
    std::unique_ptr<CVxXmlStreamWriterPrivate> d;
};
