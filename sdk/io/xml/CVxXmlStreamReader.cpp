/*
 * Drives the parser one token at a time. The first readNext() settles how the document starts,
 * with or without an XML declaration; later calls hand over to parseStep() and then check that
 * input and document end together. The token accessors read what the last step left in the private
 * object, and the helpers for element text and skipping are loops over readNext(). Running out of
 * input is an error that the next readNext() withdraws to try again, while other errors are final.
 */
#include "CVxXmlStreamReader.h"

#include "CVxIODevice.h"
#include "CVxXmlStreamReader_p.h"

namespace {

const char kXmlNamespaceUri[] = "http://www.w3.org/XML/1998/namespace";

// XML lets a document use these five entities without declaring them, so they are in the table
// before any input is read.
void addPredefinedEntities(std::unordered_map<CVxString, SVxXmlEntity>& table)
{
    const char* const entities[][2]
        = { { "lt", "<" }, { "gt", ">" }, { "amp", "&" }, { "apos", "'" }, { "quot", "\"" } };
    for (const auto& entity : entities) {
        SVxXmlEntity& record = table[CVxString(entity[0])];
        record.value = CVxString(entity[1]);
        record.literal = true;
        record.parsed = true;
    }
}

} // namespace

CVxXmlStreamReaderPrivate::CVxXmlStreamReaderPrivate(bool nestedParser)
{
    addPredefinedEntities(generalEntities);
    initialise();
    // Set after initialise(), which resets the flag to false.
    nested = nestedParser;
}

// Returns the parsing state to that of a fresh reader. It empties `pending` too, so input must be
// stored after this call, as the public constructors do. The general entities and the device are
// left alone.
void CVxXmlStreamReaderPrivate::initialise()
{
    putBack.clear();
    putBack.reserve(32);
    frames.clear();
    expandedUnits = 0;
    textBuffer = CVxString();
    textBuffer.reserve(256);
    tags.clear();
    // The prefix xml is bound without a declaration, so the namespace list starts with that one
    // entry.
    namespaces.assign(1, SVxXmlNamespace { CVxString("xml"), CVxString(kXmlNamespaceUri) });
    names = CVxString();
    namesCursor = 0;
    attributes.clear();
    collected.clear();
    collected.reserve(16);
    resume = EVxXmlResume::None;
    position = 0;
    rawCount = 0;
    decoder.reset();
    decoderMib = 0;
    nestedParser.reset();
    isEmptyElement = standalone = startExamined = normaliseLiterals = startTagSeen = tagsDone = false;
    nested = sawUnparsedOrExternalReference = sawParameterReference = hasExternalSubset = false;
    encodingLocked = inInternalSubset = atEndFlag = inputEnded = unsupportedBom = bomSeen = false;
    raw = CVxByteArray();
    pending = CVxByteArray();
    pendingOffset = 0;
    rawBeforeLock = CVxByteArray();
    chunk = CVxString();
    type = CVxXmlStreamReader::NoToken;
    errorKind = CVxXmlStreamReader::NoError;
    errorMessage = CVxString();
}

void CVxXmlStreamReaderPrivate::raise(CVxXmlStreamReader::Error kind, const CVxString& message)
{
    errorKind = kind;
    errorMessage = message;
    // Only a null message gets a default text; for the other kinds it stays null.
    if (message.isNull() && kind == CVxXmlStreamReader::PrematureEndOfDocumentError)
        errorMessage = "Premature end of document.";
    else if (message.isNull() && kind == CVxXmlStreamReader::CustomError)
        errorMessage = "Invalid document.";
    // This makes the error visible: error() and errorString() answer only while the type is
    // Invalid.
    type = CVxXmlStreamReader::Invalid;
}

void CVxXmlStreamReaderPrivate::raiseNotWellFormed(const CVxString& message)
{
    raise(CVxXmlStreamReader::NotWellFormedError, message);
}

// An error already raised is kept, so running out of input does not hide the earlier cause. The
// result is always false.
bool CVxXmlStreamReaderPrivate::prematureEnd()
{
    if (!failed())
        raise(CVxXmlStreamReader::PrematureEndOfDocumentError);
    return false;
}

CVxXmlStreamReader::CVxXmlStreamReader(const CVxByteArray& data)
    : d(std::make_unique<CVxXmlStreamReaderPrivate>(false))
{
    d->pending = data;
}

CVxXmlStreamReader::CVxXmlStreamReader(const CVxString& data)
    : d(std::make_unique<CVxXmlStreamReaderPrivate>(false))
{
    d->pending = data.toUtf8();
    d->decoder = std::make_unique<CVxTextDecoder>(VxMibUtf8);
    d->decoderMib = VxMibUtf8;
    // The bytes above are UTF-8 whatever the declaration says. If encoding="ISO-8859-1" were
    // applied, an é, stored as C3 A9, would be read as two characters.
    d->encodingLocked = true;
}

CVxXmlStreamReader::CVxXmlStreamReader(CVxIODevice* device)
    : d(std::make_unique<CVxXmlStreamReaderPrivate>(false))
{
    d->device = device;
}

CVxXmlStreamReader::~CVxXmlStreamReader() = default;

CVxXmlStreamReader::TokenType CVxXmlStreamReader::readNext()
{
    if (d->type == Invalid) {
        // Only a premature end can be retried: the error is withdrawn and parsing goes on from the
        // kept state. After any other error each call returns Invalid again.
        if (d->errorKind != PrematureEndOfDocumentError)
            return Invalid;
        d->type = NoToken;
        d->errorKind = NoError;
        d->errorMessage = CVxString();
        d->atEndFlag = false;
    }
    if (!d->startExamined) {
        d->startExamined = true;
        d->inputEnded = false;
        const SVxXmlInputMark start = d->mark();
        if (!d->scanString("<?xml", true)) {
            // Input that ran out here cannot show whether a declaration follows, so the start is
            // examined again on the next call.
            if (d->atEndFlag) {
                d->startExamined = false;
                d->raise(PrematureEndOfDocumentError);
                return Invalid;
            }
            if (d->unsupportedBom) {
                d->raiseNotWellFormed("Unsupported bom!");
                return Invalid;
            }
            // A document without a declaration still begins with a StartDocument token.
            d->type = StartDocument;
            return StartDocument;
        }
        d->parseXmlDeclaration();
        if (d->failed() && d->errorKind == PrematureEndOfDocumentError) {
            // A declaration cut off by the end of input is read again from its first character on
            // the next call; going on from the middle would not recognise it.
            d->restore(start);
            d->startExamined = false;
        }
        return d->type;
    }
    d->parseStep();
    // Input that ends before EndDocument may be completed later, so that error can be retried;
    // EndDocument with input left over is final. The test for Invalid keeps an error that
    // parseStep() raised itself.
    if (d->atEndFlag && d->type != EndDocument && d->type != Invalid)
        d->raise(PrematureEndOfDocumentError);
    else if (!d->atEndFlag && d->type == EndDocument)
        d->raiseNotWellFormed("Extra content at end of document.");
    return d->type;
}

bool CVxXmlStreamReader::atEnd() const
{
    const bool premature = d->type == Invalid && d->errorKind == PrematureEndOfDocumentError;
    // At these two points the source decides: if a device has received more data, the answer is
    // false, and a caller looping until atEnd() goes on to readNext(), which resumes after a
    // premature end.
    if (d->atEndFlag && (d->type == EndDocument || premature))
        return d->device ? d->device->atEnd() : d->pending.isEmpty();
    return d->atEndFlag || d->type == Invalid;
}

CVxXmlStreamReader::TokenType CVxXmlStreamReader::tokenType() const
{
    return d->type;
}

CVxStringRef CVxXmlStreamReader::name() const
{
    if (d->type == EntityReference)
        return CVxStringRef(&d->entityName, 0, d->entityName.size());
    return d->name;
}

CVxStringRef CVxXmlStreamReader::namespaceUri() const
{
    if (d->type != StartElement && d->type != EndElement)
        return CVxStringRef();
    return CVxStringRef(&d->namespaceUriText, 0, d->namespaceUriText.size());
}

CVxStringRef CVxXmlStreamReader::qualifiedName() const
{
    return d->qualifiedName;
}

CVxStringRef CVxXmlStreamReader::prefix() const
{
    return d->prefix;
}

CVxStringRef CVxXmlStreamReader::text() const
{
    return d->text;
}

CVxXmlStreamAttributes CVxXmlStreamReader::attributes() const
{
    // The copy shares the reader's block. While the caller holds it, clear() on the reader's list
    // moves to another block instead of emptying this one.
    return d->attributes;
}

CVxStringRef CVxXmlStreamReader::processingInstructionTarget() const
{
    return d->piTarget;
}

CVxStringRef CVxXmlStreamReader::processingInstructionData() const
{
    return d->piData;
}

CVxStringRef CVxXmlStreamReader::documentVersion() const
{
    return CVxStringRef(&d->documentVersion, 0, d->documentVersion.size());
}

CVxStringRef CVxXmlStreamReader::documentEncoding() const
{
    return CVxStringRef(&d->documentEncoding, 0, d->documentEncoding.size());
}

bool CVxXmlStreamReader::isStandaloneDocument() const
{
    return d->standalone;
}

// Gives a null string unless the reader stands on a start tag. For <a>x<b>y</b>z</a>,
// IncludeChildElements gives "xyz", SkipChildElements gives "xz", and ErrorOnUnexpectedElement
// raises an error at <b> and returns "x".
CVxString CVxXmlStreamReader::readElementText(ReadElementTextBehaviour behaviour)
{
    if (d->type != StartElement)
        return CVxString();
    CVxString result;
    // Child elements are followed by depth rather than recursion, so deep documents cannot
    // exhaust the stack.
    int depth = 0;
    for (;;) {
        switch (readNext()) {
        case Characters:
        case EntityReference:
            result.append(text());
            continue;
        case EndElement:
            // At depth 0 this is the element's own end tag; deeper, it closes an included child.
            if (depth == 0)
                return result;
            --depth;
            continue;
        case Comment:
        case ProcessingInstruction:
            continue;
        case StartElement:
            if (behaviour == SkipChildElements) {
                // This consumes the child's end tag as well, so `depth` stays unchanged.
                skipCurrentElement();
                continue;
            }
            if (behaviour == IncludeChildElements) {
                ++depth;
                continue;
            }
            break;
        default:
            break;
        }
        // The text gathered so far is returned even on an error; only hasError() tells a partial
        // text from a whole one.
        if (d->errorKind != NoError || d->type == EndDocument)
            return result;
        if (behaviour != ErrorOnUnexpectedElement)
            continue;
        d->raise(UnexpectedElementError, "Expected character data.");
        return result;
    }
}

void CVxXmlStreamReader::skipCurrentElement()
{
    // Starts at 1 for the element already open. From <a> in <a><b></b></a> the depth goes 2, 1, 0
    // and the reader stops on </a>.
    int depth = 1;
    while (depth > 0) {
        const TokenType token = readNext();
        // Neither token can bring the depth to 0, so without this exit a final error would loop
        // forever.
        if (token == Invalid || token == EndDocument)
            return;
        if (token == EndElement)
            --depth;
        else if (token == StartElement)
            ++depth;
    }
}

// Made for visiting children in a loop: false at an end tag means the parent is finished. Each
// child must be consumed first, by skipCurrentElement() or readElementText(), or the next call
// descends into it.
bool CVxXmlStreamReader::readNextStartElement()
{
    for (;;) {
        switch (readNext()) {
        case StartElement:
            return true;
        case EndElement:
        case EndDocument:
        case Invalid:
            return false;
        default:
            continue;
        }
    }
}

CVxXmlStreamReader::Error CVxXmlStreamReader::error() const
{
    return d->type == Invalid ? d->errorKind : NoError;
}

CVxString CVxXmlStreamReader::errorString() const
{
    return d->type == Invalid ? d->errorMessage : CVxString();
}

std::int64_t CVxXmlStreamReader::lineNumber() const
{
    d->countLines();
    return d->lines;
}

std::int64_t CVxXmlStreamReader::columnNumber() const
{
    // Lines are counted on request, so this must run before `lineStart` is used. With chunkOffset
    // 4096, position 10 and lineStart 4100, the column is 6.
    d->countLines();
    return d->chunkOffset + d->position - d->lineStart;
}
