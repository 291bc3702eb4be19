#pragma once

// A pull parser for XML 1.0 documents with namespaces. The caller creates a reader over bytes, a
// string or a device and calls readNext() until atEnd(); each call delivers one token, inspected
// through name(), text() and attributes(). The reader checks well-formedness, resolves namespaces
// and internal entities, never loads external entities, and decodes UTF-8 and ISO-8859-1 only.
//
// A reader belongs to one thread and is neither copied nor assigned. The references returned by
// name(), text() and the other token accessors are valid until the next readNext(); attribute lists
// stay valid as long as they are held.

#include "CVxByteArray.h"
#include "CVxString.h"
#include "CVxStringRef.h"
#include "CVxXmlStreamAttributes.h"

#include <cstdint>
#include <memory>

class CVxIODevice;
class CVxXmlStreamReaderPrivate;

class CVxXmlStreamReader {
public:
    enum TokenType {
        NoToken = 0,
        Invalid = 1,
        StartDocument = 2,
        EndDocument = 3,
        StartElement = 4,
        EndElement = 5,
        Characters = 6,
        Comment = 7,
        DTD = 8,
        EntityReference = 9,
        ProcessingInstruction = 10,
    };
    enum Error {
        NoError = 0,
        UnexpectedElementError = 1,
        CustomError = 2,
        NotWellFormedError = 3,
        PrematureEndOfDocumentError = 4,
    };
    enum ReadElementTextBehaviour {
        ErrorOnUnexpectedElement = 0,
        IncludeChildElements = 1,
        SkipChildElements = 2,
    };

    explicit CVxXmlStreamReader(const CVxByteArray& data);
    // The text is read as UTF-8: an encoding named in its XML declaration is checked, never applied.
    explicit CVxXmlStreamReader(const CVxString& data);
    // The device stays the caller's and must stay open while the reader reads from it.
    explicit CVxXmlStreamReader(CVxIODevice* device);
    ~CVxXmlStreamReader();
    CVxXmlStreamReader(const CVxXmlStreamReader&) = delete;
    CVxXmlStreamReader& operator=(const CVxXmlStreamReader&) = delete;

    TokenType readNext();
    bool atEnd() const;
    TokenType tokenType() const;

    CVxStringRef name() const;
    CVxStringRef namespaceUri() const;
    CVxStringRef qualifiedName() const;
    CVxStringRef prefix() const;
    CVxStringRef text() const;
    CVxXmlStreamAttributes attributes() const;
    CVxStringRef processingInstructionTarget() const;
    CVxStringRef processingInstructionData() const;
    CVxStringRef documentVersion() const;
    CVxStringRef documentEncoding() const;
    bool isStandaloneDocument() const;

    // The text content of the current start element; the reader then stands on its end tag.
    CVxString readElementText(ReadElementTextBehaviour behaviour = ErrorOnUnexpectedElement);
    void skipCurrentElement();
    // Reads on to the next start element: true there; false at an end tag, at the end of the
    // document or on an error.
    bool readNextStartElement();

    Error error() const;
    bool hasError() const { return error() != NoError; }
    CVxString errorString() const;
    // Where reading stands in the decoded input: lines from 1, columns (units into the line) from 0.
    std::int64_t lineNumber() const;
    std::int64_t columnNumber() const;

private:
    std::unique_ptr<CVxXmlStreamReaderPrivate> d;
};
