#pragma once

// The reader's state and its parse step, shared by the files CVxXmlStreamReader*.cpp: the current
// token and errors (CVxXmlStreamReader.cpp), input and decoding (_input), the token grammar and its
// scanners (_parse, _scan), the XML declaration (_declaration), document type declarations (_dtd),
// entity and character references (_entities) and namespace processing (_namespaces). The member
// functions and the data are grouped by that split.

#include "CVxXmlStreamReader.h"
#include "VxStringHash.h"
#include "VxTextCodec.h"
#include "VxXmlTokens_p.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// Bounds on entity expansion, so that a small document cannot expand without end, nor take seconds
// to reach the end of its bound (each expanded unit passes the whole parse step).
constexpr std::int64_t kXmlMaxExpandedUnits = 256 * 1024;
constexpr std::size_t kXmlMaxExpansionDepth = 64;

struct SVxXmlEntity {
    CVxString value; // null for an external entity
    bool external = false;
    bool unparsed = false;
    bool literal = false; // inserted as text, never parsed as markup
    bool parsed = false; // the value passed the nested parser
};

// How the units of an expansion are read back.
enum class EVxXmlExpansion {
    Content, // markup is parsed; line ends are text
    Attribute, // only references are parsed; line ends become spaces
    Parameter, // markup of the internal subset
};

struct SVxXmlExpansionFrame {
    CVxString text;
    int position = 0;
    EVxXmlExpansion mode = EVxXmlExpansion::Content;
    const SVxXmlEntity* entity = nullptr;
};

// Where reading stands; going back to it undoes everything read since.
struct SVxXmlInputMark {
    int position = 0;
    std::vector<int> putBack;
    std::vector<SVxXmlExpansionFrame> frames;
    std::int64_t expandedUnits = 0;
    int textLength = 0;
};

// A name in the text buffer; prefixLength is the colon's index plus one, or 0 without a colon.
struct SVxXmlName {
    int position = 0;
    int length = 0;
    int prefixLength = 0;
};

struct SVxXmlTag {
    int storageCursor = 0;
    std::size_t namespaceCount = 0;
    SVxXmlName qualifiedName; // in the name storage
    CVxString namespaceUri;
};

struct SVxXmlNamespace {
    CVxString prefix;
    CVxString uri;
};

struct SVxXmlCollectedAttribute {
    SVxXmlName name;
    int valuePosition = 0;
    int valueLength = 0;
};

struct SVxXmlAttributeDefault {
    CVxString qualifiedName;
    CVxString prefix;
    CVxString localName;
    CVxString value; // null for #REQUIRED and #IMPLIED
    CVxString attributeText; // the qualified name and then the value: the block of its default attributes
    bool isCData = false;
    bool isNamespaceDeclaration = false;
};

struct SVxXmlElementDefaults {
    std::vector<SVxXmlAttributeDefault> attributes; // the first definition of each name
    std::unordered_map<CVxString, std::size_t> indexByName;
};

// A long run that may be cut by the end of the input and goes on when more arrives.
enum class EVxXmlResume { None, Characters, Comment, CData, ProcessingInstruction };

class CVxXmlStreamReaderPrivate {
public:
    using TokenType = CVxXmlStreamReader::TokenType;

    explicit CVxXmlStreamReaderPrivate(bool nested);
    void initialise();

    // Errors (CVxXmlStreamReader.cpp).
    void raise(CVxXmlStreamReader::Error kind, const CVxString& message = CVxString());
    void raiseNotWellFormed(const CVxString& message);
    bool prematureEnd(); // raises a premature end unless an error is set; false
    bool failed() const { return type == CVxXmlStreamReader::Invalid; }

    // Input (_input).
    void setText(const CVxString& text); // input already decoded, for the nested parser
    int getItem();
    // getItem with line ends read as one line feed.
    int get()
    {
        const int unit = plainUnit();
        if (unit == kXmlEndOfInput)
            return getSlowly();
        ++position;
        return unit;
    }
    int peek()
    {
        const int unit = plainUnit();
        return unit == kXmlEndOfInput ? peekSlowly() : unit;
    }
    // The next unit of the main input when nothing stands before it and it needs no care; else
    // kXmlEndOfInput. Most items are read this way, without a call.
    int plainUnit() const
    {
        if (!putBack.empty() || !frames.empty() || position >= chunk.size())
            return kXmlEndOfInput;
        const int unit = chunk.at(position).unicode();
        return unit == '\r' ? kXmlEndOfInput : unit;
    }
    int getSlowly();
    // Appends the run of main-input units from the read position to runEnd(units, position, size),
    // read at once; false if none. The run's end is a template argument so that it is inlined.
    template <int (*runEnd)(const unsigned short*, int, int)> bool appendRun()
    {
        if (!putBack.empty() || !frames.empty())
            return false;
        const int end = runEnd(reinterpret_cast<const unsigned short*>(chunk.constData()), position, chunk.size());
        if (end == position)
            return false;
        textBuffer.append(chunk.constData() + position, end - position);
        position = end;
        return true;
    }
    template <bool (*isPlain)(unsigned short)> static int unitRunEnd(const unsigned short* units, int from, int size)
    {
        while (from < size && isPlain(units[from]))
            ++from;
        return from;
    }
    // The same for the units that `isPlain` accepts, tested one by one.
    template <bool (*isPlain)(unsigned short)> bool appendPlainRun() { return appendRun<unitRunEnd<isPlain>>(); }
    int peekSlowly();
    void unget(int item) { putBack.push_back(item); }
    void ungetText(int from); // gives back the text buffer from `from` and cuts it there
    SVxXmlInputMark mark() const;
    void restore(const SVxXmlInputMark& mark);
    bool pushExpansion(const CVxString& text, EVxXmlExpansion mode, const SVxXmlEntity* entity);
    bool isEntityInUse(const SVxXmlEntity* entity) const;
    void pushLetters(const CVxString& units);
    void switchEncoding(int mib);
    void countLines() const;
    void dropConsumedInput();

    // The parse step (_parse).
    void parseStep();
    void clearPreviousToken();
    bool parseConstruct();
    bool parseTopLevel();
    bool parseContent();
    bool parseMarkup(bool topLevel);
    bool parseStartTag();
    bool parseAttribute();
    bool finishStartTag();
    bool parseEndTag();
    bool parseComment();
    bool parseCData();
    bool parseProcessingInstruction();
    bool finishProcessingInstruction();
    bool parseCharacters();
    bool expect(char ch);
    bool syntaxError(std::initializer_list<EVxXmlToken> expected);
    void emptyTextBuffer();

    // The XML declaration (_declaration).
    bool parseXmlDeclaration();
    bool parsePseudoAttributes();
    bool checkXmlDeclaration();

    // Scanners (_scan): each appends what it takes to the text buffer and returns the count.
    int scanSpace();
    int scanName(bool qualified, int* prefixLength);
    int scanNmtoken();
    bool scanString(const char* string, bool requireSpace);
    enum class EUntil { Done, Failed, NeedMore };
    EUntil scanUntil(const char* terminator, int bodyStart);
    bool scanContentRun();
    bool isNameStart(int item) const;

    // Literals and references (_entities).
    enum class ELiteral { AttributeValue, EntityValue, SystemId };
    bool parseLiteral(ELiteral kind, int* position, int* length);
    bool parseReferenceInContent(bool* stopForText);
    bool parseReferenceInAttribute(int valueStart);
    bool parseCharacterReference();
    bool parseEntityName(int* position, int* length);
    bool parseParameterReference();
    bool parseReferenceInEntityValue();
    // After "&": a character reference is resolved at once (entity stays null), or the name is read.
    bool parseReferenceStart(CVxString* entity);
    bool checkEntityValue(SVxXmlEntity* entity);
    bool expandEntity(SVxXmlEntity* record, EVxXmlExpansion mode);
    bool referenceEntity(const SVxXmlEntity* entity, const CVxString& text, EVxXmlExpansion mode);
    bool declarationsRequired() const;

    // Document type (_dtd).
    bool parseDoctype();
    bool parseInternalSubset();
    bool parseExternalId(bool systemLiteralOptional);
    bool parseName(CVxString* result, int* prefixLength);
    bool parseContentModel();
    bool parseMixedContent();
    bool parseChildrenContent();
    void parseOccurrence();
    bool parseAttributeType(bool* isCData);
    bool parseEnumeration(bool nameTokens);
    bool parseNotationReference(bool isParameter, bool* named);
    bool parseElementDeclaration();
    bool parseAttlistDeclaration();
    bool parseAttributeDefinition(std::vector<SVxXmlAttributeDefault>* pending);
    bool parseEntityDeclaration();
    bool parseNotationDeclaration();
    bool parseDeclarationEnd();
    bool requireSpace();
    void assignAttributeDefaults(const CVxString& element, std::vector<SVxXmlAttributeDefault>* pending);
    const SVxXmlAttributeDefault* findAttributeDefault(const CVxString& element, const CVxString& name) const;

    // Namespaces (_namespaces).
    bool completeAttributes();
    SVxXmlCollectedAttribute normalisedAttribute(const SVxXmlCollectedAttribute& attribute);
    bool declareNamespace(const CVxString& prefix, const CVxString& uri);
    void setElementNames(const SVxXmlName& qualified);
    void resolveStartTag();
    void applyDefaultNamespaces(const SVxXmlElementDefaults& defaults);
    void appendDefaultAttributes(const SVxXmlElementDefaults& defaults);
    bool isWritten(const CVxString& qualified) const;
    CVxString namespaceForPrefix(const CVxString& prefix);
    void popTag();
    SVxXmlName storeName(const SVxXmlName& read); // a name in the text buffer, copied to the name storage

    CVxString textAt(int position, int length) const { return textBuffer.mid(position, length); }
    CVxStringRef textRef(int position, int length) const { return CVxStringRef(&textBuffer, position, length); }

    // The current token and the error (CVxXmlStreamReader.cpp), as the parse step leaves them. The
    // references point into the text buffer or the name storage.
    TokenType type = CVxXmlStreamReader::NoToken;
    CVxXmlStreamReader::Error errorKind = CVxXmlStreamReader::NoError;
    CVxString errorMessage;
    CVxStringRef name;
    CVxStringRef qualifiedName;
    CVxStringRef prefix;
    CVxString namespaceUriText;
    CVxStringRef text;
    CVxXmlStreamAttributes attributes;
    bool isEmptyElement = false; // the start tag ended in "/>": its end element comes next
    CVxStringRef piTarget;
    CVxStringRef piData;
    CVxString entityName;

    // Input and decoding (_input): the bytes not yet decoded, the decoder and the decoded chunk that
    // the parser reads, and in front of the chunk the units given back and the expansions open.
    CVxIODevice* device = nullptr;
    CVxByteArray pending;
    int pendingOffset = 0; // bytes of `pending` already taken
    bool pendingInSlices = false;
    CVxByteArray raw;
    int rawCount = 0;
    std::unique_ptr<CVxTextDecoder> decoder;
    int decoderMib = 0;
    CVxByteArray rawBeforeLock; // what was decoded before the encoding was locked
    bool encodingLocked = false;
    bool bomSeen = false;
    bool unsupportedBom = false;
    CVxString chunk;
    std::int64_t chunkOffset = 0; // units dropped from the front of the chunk
    int position = 0;
    std::vector<int> putBack;
    std::vector<SVxXmlExpansionFrame> frames;
    std::int64_t expandedUnits = 0;
    bool atEndFlag = false;
    bool inputEnded = false; // this step met the end of the input
    // Line counting over the main input, brought up to date on demand.
    mutable std::int64_t lines = 1;
    mutable std::int64_t lineStart = 0;
    mutable std::int64_t countedTo = 0;
    mutable bool lastWasCarriageReturn = false;

    // The parse step and its scanners (_parse, _scan): what the scanners took, a long run cut by the
    // end of the input, and the start tag being read until its names are resolved.
    CVxString textBuffer;
    EVxXmlResume resume = EVxXmlResume::None;
    int resumeBodyStart = 0;
    int contentBrackets = 0; // "]" just read in character data
    SVxXmlName resumeTarget;
    SVxXmlName tagName; // of the start tag being read, in the text buffer
    std::vector<SVxXmlCollectedAttribute> collected; // its attributes, or the declaration's
    std::vector<int> attributeSlots; // the duplicate check's table, kept for the next tag
    bool startTagSeen = false; // the root element has begun

    // The XML declaration (_declaration), looked for at the start of the document.
    bool startExamined = false;
    CVxString documentVersion;
    CVxString documentEncoding;
    bool standalone = false;

    // Document type declarations (_dtd).
    std::unordered_map<CVxString, SVxXmlEntity> generalEntities;
    std::unordered_map<CVxString, SVxXmlEntity> parameterEntities;
    std::unordered_map<CVxString, SVxXmlElementDefaults> attributeDefaults;
    bool hasExternalSubset = false;
    bool inInternalSubset = false;

    // Entity and character references (_entities). A nested parser reads the replacement text of
    // one entity, with no document around it.
    std::unique_ptr<CVxXmlStreamReaderPrivate> nestedParser;
    bool nested = false; // this is such a parser
    bool normaliseLiterals = false; // from the first start tag on, white space in literals is a space
    bool sawUnparsedOrExternalReference = false;
    bool sawParameterReference = false;

    // Namespace processing (_namespaces): the open elements, their names and the namespaces in
    // scope.
    CVxString names; // the name storage
    int namesCursor = 0;
    std::vector<SVxXmlTag> tags;
    bool tagsDone = false; // the root element has ended
    std::vector<SVxXmlNamespace> namespaces;
    std::vector<CVxStringRef> writtenNames; // qualified names written in the start tag being resolved
};
