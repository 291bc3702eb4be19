/*
 * Turns decoded input into tokens, at most one per call of parseStep. A step clears the old token,
 * marks the input and lets parseConstruct resume a cut run or pick the internal subset, content or
 * the top level; parseMarkup then chooses the construct by what follows "<". Scanned text gathers
 * in textBuffer, which tokens refer to by position, so their references are dropped before it is
 * emptied. When input runs out, a short construct is read again from the mark, while a long run
 * keeps its text and goes on through resume. A start tag pushes its element and namespaces, and
 * popTag takes them back.
 */
#include "CVxXmlStreamReader_p.h"
#include "VxXmlCharacterClasses.h"
#include "VxXmlPlainRun_p.h"

using T = EVxXmlToken;

namespace {

bool isBadCharacter(int unit)
{
    return (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') || unit == 0xFFFE || unit == 0xFFFF;
}

// Character data runs up to a unit that ends it or needs a look of its own.
constexpr auto plainTextRunEnd = VxXmlPlainRunEnd<true, '<', '&', ']', '>'>;

} // namespace

void CVxXmlStreamReaderPrivate::emptyTextBuffer()
{
    // Inside the internal subset the text gathered so far is kept from step to step.
    if (inInternalSubset)
        return;
    // An attribute list still holds the old block: start a new one rather than copy it.
    if (!textBuffer.isDetached()) {
        textBuffer = CVxString();
        textBuffer.reserve(256);
        return;
    }
    textBuffer.truncate(0);
}

// Always returns false, so callers can return its result directly. Running out of input is
// reported as a premature end rather than as a wrong token, which lets parseStep go back and try
// again.
bool CVxXmlStreamReaderPrivate::syntaxError(std::initializer_list<EVxXmlToken> expected)
{
    const int item = peek();
    if (item == kXmlEndOfInput || inputEnded)
        return prematureEnd();
    raiseNotWellFormed(VxXmlSyntaxErrorMessage(expected, VxXmlTokenOf(item)));
    return false;
}

bool CVxXmlStreamReaderPrivate::expect(char ch)
{
    const int item = get();
    if (item == ch) {
        textBuffer.append(CVxChar(ch));
        return true;
    }
    // The wrong item goes back so that the peek in syntaxError finds it and can name it in the
    // message.
    if (item != kXmlEndOfInput)
        unget(item);
    return syntaxError({ VxXmlTokenOf(ch) });
}

// Leaves type at NoToken when a construct must be parsed. Any other type on return means that the
// step already has its result: the end of an empty element, or an error.
void CVxXmlStreamReaderPrivate::clearPreviousToken()
{
    const TokenType previous = type;
    type = CVxXmlStreamReader::NoToken;
    switch (previous) {
    case CVxXmlStreamReader::StartElement:
        name = qualifiedName = prefix = CVxStringRef();
        // Written attributes are built on the text buffer, so they go before it is emptied. If a
        // copy of the list lives on elsewhere, emptyTextBuffer sees a shared block and starts a
        // new one.
        attributes.clear();
        // For "<a/>" the end element is made here without reading input. popTag sets the element's
        // names again, from the name storage, and the text buffer is emptied one step later.
        if (isEmptyElement) {
            isEmptyElement = false;
            type = CVxXmlStreamReader::EndElement;
            popTag();
            return;
        }
        break;
    case CVxXmlStreamReader::EndElement:
        name = qualifiedName = prefix = CVxStringRef();
        break;
    case CVxXmlStreamReader::EntityReference:
        entityName = CVxString();
        text = CVxStringRef();
        break;
    case CVxXmlStreamReader::DTD:
    case CVxXmlStreamReader::Characters:
    case CVxXmlStreamReader::Comment:
        text = CVxStringRef();
        break;
    case CVxXmlStreamReader::ProcessingInstruction:
        piTarget = piData = CVxStringRef();
        break;
    case CVxXmlStreamReader::StartDocument:
        // Once the start of the document has been handed out, the encoding is settled and the
        // bytes kept from before are dropped. A decoding failure noted so far is reported here,
        // and the chunk is discarded so that none of it is parsed.
        encodingLocked = true;
        rawBeforeLock = CVxByteArray();
        documentVersion = documentEncoding = CVxString();
        if (decoder && decoder->hasFailure()) {
            raiseNotWellFormed("Encountered incorrectly encoded content.");
            chunk = CVxString();
            position = 0;
            return;
        }
        break;
    case CVxXmlStreamReader::EndDocument:
        break;
    default:
        // After an error the text buffer stays as it is: a run cut by the end of the input appends
        // to what it had already read.
        return;
    }
    emptyTextBuffer();
}

void CVxXmlStreamReaderPrivate::parseStep()
{
    clearPreviousToken();
    if (type != CVxXmlStreamReader::NoToken)
        return;
    // Must come before the mark is taken, because a mark holds a position in the chunk and
    // dropping units from its front shifts positions.
    dropConsumedInput();
    // A construct may end without a token; the loop then marks the new place and parses the next
    // one.
    for (;;) {
        inputEnded = false;
        const SVxXmlInputMark start = mark();
        parseConstruct();
        // With no resume set, the cut construct is undone and will be read again from its start.
        // With one set, going back would lose the text that the resumed run builds on.
        if (failed() && errorKind == CVxXmlStreamReader::PrematureEndOfDocumentError && resume == EVxXmlResume::None)
            restore(start);
        if (type != CVxXmlStreamReader::NoToken)
            return;
    }
}

bool CVxXmlStreamReaderPrivate::parseConstruct()
{
    // A cut run comes first: its opening characters are already consumed, so the input now stands
    // in its middle and would be misread as something else.
    switch (resume) {
    case EVxXmlResume::None:
        break;
    case EVxXmlResume::Characters:
        return parseCharacters();
    case EVxXmlResume::Comment:
        return parseComment();
    case EVxXmlResume::CData:
        return parseCData();
    case EVxXmlResume::ProcessingInstruction:
        return parseProcessingInstruction();
    }
    if (inInternalSubset)
        return parseInternalSubset();
    // A nested parser reads the text of an entity, which may hold character data with no element
    // around it, so it never uses the top-level grammar.
    if (nested || !tags.empty())
        return parseContent();
    return parseTopLevel();
}

bool CVxXmlStreamReaderPrivate::parseTopLevel()
{
    scanSpace();
    const int item = peek();
    if (item == kXmlEndOfInput) {
        // tagsDone is set by popTag when the last open element closes, so an empty document or one
        // with only a prolog ends too early.
        if (!tagsDone)
            return prematureEnd();
        type = CVxXmlStreamReader::EndDocument;
        return true;
    }
    if (item == '<') {
        get();
        textBuffer.append(CVxChar('<'));
        return parseMarkup(true);
    }
    if (!startTagSeen) {
        raiseNotWellFormed("Start tag expected.");
        return false;
    }
    // Whatever follows the root element is left unread: readNext reports it.
    type = CVxXmlStreamReader::EndDocument;
    return true;
}

bool CVxXmlStreamReaderPrivate::parseContent()
{
    const int item = peek();
    if (item == kXmlEndOfInput) {
        if (!nested)
            return prematureEnd();
        // For a nested parser the end of its text is the normal end, not a shortage of input.
        type = CVxXmlStreamReader::EndDocument;
        return true;
    }
    if (item != '<')
        return parseCharacters();
    get();
    return parseMarkup(false);
}

// Expects "<" to be taken already. The top level allows a document type but no end tag or CDATA
// section; content is the other way round.
bool CVxXmlStreamReaderPrivate::parseMarkup(bool topLevel)
{
    const int item = peek();
    if (item == '?') {
        get();
        return parseProcessingInstruction();
    }
    if (item == '!') {
        get();
        textBuffer.append(CVxChar('!'));
        const int next = peek();
        if (next == '-') {
            get();
            return expect('-') && parseComment();
        }
        if (!topLevel && next == '[' && scanString("[CDATA[", false))
            return parseCData();
        if (topLevel && next == 'D' && scanString("DOCTYPE", true))
            return parseDoctype();
        return topLevel ? syntaxError({ T::Dash, T::Doctype }) : syntaxError({ T::Dash, T::CDataStart });
    }
    if (!topLevel && item == '/') {
        get();
        return parseEndTag();
    }
    if (isNameStart(item))
        return parseStartTag();
    if (topLevel)
        return syntaxError({ T::QuestionMark, T::Bang, T::Letter });
    return syntaxError({ T::Slash, T::QuestionMark, T::Bang, T::Letter });
}

bool CVxXmlStreamReaderPrivate::parseCharacters()
{
    // A resumed run keeps its bracket count, so "]]" at the end of one piece of input and ">" at
    // the start of the next are still caught.
    if (resume == EVxXmlResume::None)
        contentBrackets = 0;
    resume = EVxXmlResume::None;
    for (;;) {
        // The run stops before any "]", so a run that took something breaks a sequence of
        // brackets.
        if (appendRun<plainTextRunEnd>())
            contentBrackets = 0;
        // Most text ends at markup, which is left where it is rather than taken and given back.
        if (plainUnit() == '<')
            break;
        const int item = get();
        if (item == kXmlEndOfInput) {
            if (nested)
                break;
            // The text read so far stays in the buffer, and the next step goes on appending to it.
            resume = EVxXmlResume::Characters;
            return prematureEnd();
        }
        // A letter item is text whatever its unit, so it is tested before the markup characters: a
        // "<" that comes this way opens no tag, and a "]" does not count towards "]]>".
        if (item & kXmlLetterItem) {
            textBuffer.append(CVxChar(static_cast<unsigned short>(item)));
            contentBrackets = 0;
            continue;
        }
        // Text before a bad character is handed out first. The next step then finds that character
        // with an empty buffer and reports it below.
        if (item == '<' || isBadCharacter(item)) {
            unget(item);
            break;
        }
        if (item == '&') {
            // The "&" is put back for a moment so that the mark stands before it; restoring the
            // mark then brings back the whole reference.
            unget(item);
            const SVxXmlInputMark beforeReference = mark();
            get();
            bool textEnds = false;
            if (!parseReferenceInContent(&textEnds)) {
                // With "ab&am" read so far, "ab" stays in the buffer and the reference is read
                // again from its "&" when more input arrives.
                if (failed() && errorKind == CVxXmlStreamReader::PrematureEndOfDocumentError && !nested) {
                    restore(beforeReference);
                    resume = EVxXmlResume::Characters;
                }
                return false;
            }
            if (type == CVxXmlStreamReader::EntityReference)
                return true;
            // The text before the reference becomes a token of its own, and the next step starts
            // again at the "&".
            if (textEnds) {
                restore(beforeReference);
                break;
            }
            contentBrackets = 0;
            continue;
        }
        // In "a]]>" the count goes 0, 1, 2 and the ">" is refused; in "a]>" it is only 1, so the
        // ">" is plain text and sets the count back to 0.
        if (item == '>' && contentBrackets >= 2) {
            raiseNotWellFormed("Sequence ']]>' not allowed in content.");
            return false;
        }
        contentBrackets = item == ']' ? contentBrackets + 1 : 0;
        textBuffer.append(CVxChar(static_cast<unsigned short>(item)));
    }
    if (textBuffer.isEmpty()) {
        // The references read expanded to nothing, or to markup.
        const int next = peek();
        if (next == '<' || (nested && next == kXmlEndOfInput))
            return parseContent();
        return syntaxError({});
    }
    type = CVxXmlStreamReader::Characters;
    text = textRef(0, textBuffer.size());
    return true;
}

bool CVxXmlStreamReaderPrivate::parseStartTag()
{
    normaliseLiterals = true;
    const int start = textBuffer.size();
    int prefixLength = 0;
    const int length = scanName(true, &prefixLength);
    // The caller has already seen a name start, so a length of zero means that the scan was cut
    // short.
    if (length == 0)
        return prematureEnd();
    // Kept as positions, which stay valid while the buffer grows with the attributes. For "a:bc"
    // the length is 4 and prefixLength 2, so the prefix is the 1 unit before the colon and the
    // local name the 2 units after it.
    tagName = SVxXmlName { start, length, prefixLength };
    const CVxStringRef tagPrefix = textRef(start, prefixLength > 0 ? prefixLength - 1 : 0);
    const CVxStringRef localName = textRef(start + prefixLength, length - prefixLength);
    if ((prefixLength > 0 && !VxXmlIsNCName(tagPrefix)) || !VxXmlIsNCName(localName)) {
        raiseNotWellFormed("Invalid XML name.");
        return false;
    }
    // Also drops attributes left by an earlier attempt at this tag that the end of the input cut
    // short.
    collected.clear();
    bool afterValue = false;
    int spaces = scanSpace();
    for (;;) {
        const int item = peek();
        if (item == '>' || item == '/') {
            get();
            if (item == '/' && !expect('>'))
                return false;
            isEmptyElement = item == '/';
            return finishStartTag();
        }
        // An attribute needs white space before it: in <a b="1"c="2"> the count is 0 at "c", and
        // the tag is refused with ">" or "/" expected.
        if (spaces > 0 && isNameStart(item)) {
            if (!parseAttribute())
                return false;
            afterValue = true;
            spaces = scanSpace();
            continue;
        }
        if (spaces > 0)
            return syntaxError({ T::RightAngle, T::Slash, T::Letter });
        if (afterValue)
            return syntaxError({ T::RightAngle, T::Slash });
        return syntaxError({ T::Space, T::RightAngle, T::Slash });
    }
}

// Records only where the name and value lie. Prefixes and duplicates wait for finishStartTag,
// since a namespace declaration may come later in the same tag.
bool CVxXmlStreamReaderPrivate::parseAttribute()
{
    SVxXmlCollectedAttribute attribute;
    attribute.name.position = textBuffer.size();
    attribute.name.length = scanName(true, &attribute.name.prefixLength);
    if (attribute.name.length == 0)
        return prematureEnd();
    scanSpace();
    if (!expect('='))
        return false;
    scanSpace();
    if (!parseLiteral(ELiteral::AttributeValue, &attribute.valuePosition, &attribute.valueLength))
        return false;
    collected.push_back(attribute);
    return true;
}

bool CVxXmlStreamReaderPrivate::finishStartTag()
{
    SVxXmlTag tag;
    // Both values are taken before the name is stored and the declarations are added, because
    // popTag returns to them when the element closes.
    tag.storageCursor = namesCursor;
    tag.namespaceCount = namespaces.size();
    tag.qualifiedName = storeName(tagName);
    tags.push_back(tag);
    setElementNames(tags.back().qualifiedName);
    // Needs the tag pushed already, as value normalisation looks up the element through
    // tags.back(). It also puts the tag's declarations in scope before resolveStartTag looks up
    // any prefix.
    if (!completeAttributes())
        return false;
    // Set before the names are resolved, so that an error raised there replaces it instead of
    // being overwritten.
    type = CVxXmlStreamReader::StartElement;
    resolveStartTag();
    // A second outermost element is an error in a document, but the text of an entity may hold
    // several side by side.
    if (tags.size() == 1 && startTagSeen && !nested)
        raiseNotWellFormed("Extra content at end of document.");
    startTagSeen = true;
    return !failed();
}

bool CVxXmlStreamReaderPrivate::parseEndTag()
{
    const int start = textBuffer.size();
    int prefixLength = 0;
    if (!isNameStart(peek()))
        return syntaxError({ T::Letter });
    const int length = scanName(true, &prefixLength);
    if (length == 0)
        return prematureEnd();
    scanSpace();
    if (!expect('>'))
        return false;
    type = CVxXmlStreamReader::EndElement;
    // Can happen in a nested parser, whose text may close an element that it did not open.
    if (tags.empty()) {
        raiseNotWellFormed("Opening and ending tag mismatch.");
        return false;
    }
    // Copied because popTag removes the entry. The name's characters are still readable
    // afterwards: popTag only moves the cursor back, and storeName cuts the storage at the next
    // start tag.
    const SVxXmlName opened = tags.back().qualifiedName;
    popTag();
    if (!(CVxStringRef(&names, opened.position, opened.length) == textRef(start, length))) {
        raiseNotWellFormed("Opening and ending tag mismatch.");
        return false;
    }
    return true;
}

bool CVxXmlStreamReaderPrivate::parseComment()
{
    if (resume == EVxXmlResume::None)
        resumeBodyStart = textBuffer.size();
    resume = EVxXmlResume::None;
    const int bodyStart = resumeBodyStart;
    // True when an earlier step stopped between "--" and ">". The length test leaves out the
    // opening: "<!-" is in the buffer before the body, so a body of a single "-" also makes it end
    // in "--".
    const bool terminated = textBuffer.size() - bodyStart >= 2 && textBuffer.endsWith(CVxLatin1String("--"));
    const EUntil scan = terminated ? EUntil::Done : scanUntil("--", bodyStart);
    if (scan == EUntil::Failed)
        return false;
    // An end right after "--" must set resume too. Otherwise expect would fail without it and
    // parseStep would go back to the start of this step, which in a resumed comment lies inside
    // the body.
    if (scan == EUntil::NeedMore || peek() == kXmlEndOfInput) {
        resume = EVxXmlResume::Comment;
        return prematureEnd();
    }
    // Taken before expect appends the ">". For "<!--ab-->" at the top level the body starts at 3
    // and the buffer holds 7 units, so the length is 7 - 2 - 3 = 2.
    const int bodyLength = textBuffer.size() - 2 - bodyStart;
    if (!expect('>'))
        return false;
    type = CVxXmlStreamReader::Comment;
    text = textRef(bodyStart, bodyLength);
    return true;
}

bool CVxXmlStreamReaderPrivate::parseCData()
{
    if (resume == EVxXmlResume::None)
        resumeBodyStart = textBuffer.size();
    resume = EVxXmlResume::None;
    const EUntil scan = scanUntil("]]>", resumeBodyStart);
    if (scan == EUntil::Failed)
        return false;
    if (scan == EUntil::NeedMore) {
        resume = EVxXmlResume::CData;
        return prematureEnd();
    }
    type = CVxXmlStreamReader::Characters;
    // The scan leaves the terminator in the buffer, so its 3 units are taken off the length.
    text = textRef(resumeBodyStart, textBuffer.size() - 3 - resumeBodyStart);
    return true;
}

bool CVxXmlStreamReaderPrivate::parseProcessingInstruction()
{
    if (resume == EVxXmlResume::ProcessingInstruction) {
        resume = EVxXmlResume::None;
        return finishProcessingInstruction();
    }
    if (!isNameStart(peek()))
        return syntaxError({ T::Letter });
    // Target and body start are members because the data may be cut and finished in a later step.
    resumeTarget.position = textBuffer.size();
    resumeTarget.length = scanName(true, &resumeTarget.prefixLength);
    if (resumeTarget.length == 0)
        return prematureEnd();
    const int item = peek();
    if (item == '?') {
        get();
        if (!expect('>'))
            return false;
        // The type comes before the name check so that an error can replace it. There is no data
        // here, and piData stays null.
        type = CVxXmlStreamReader::ProcessingInstruction;
        piTarget = textRef(resumeTarget.position, resumeTarget.length);
        if (piTarget.toString().compare(CVxLatin1String("xml"), Vx::IgnoreCase) == 0)
            raiseNotWellFormed("Invalid processing instruction name.");
        return !failed();
    }
    if (scanSpace() == 0)
        return syntaxError({ T::Space, T::QuestionMark });
    // The white space after the target is not part of the data.
    resumeBodyStart = textBuffer.size();
    return finishProcessingInstruction();
}

bool CVxXmlStreamReaderPrivate::finishProcessingInstruction()
{
    const EUntil scan = scanUntil("?>", resumeBodyStart);
    const CVxStringRef target = textRef(resumeTarget.position, resumeTarget.length);
    // The target is checked before the outcome of the scan is looked at, so a bad name is reported
    // even while the end of the instruction has not arrived.
    if (target.toString().compare(CVxLatin1String("xml"), Vx::IgnoreCase) == 0) {
        raiseNotWellFormed("XML declaration not at start of document.");
        return false;
    }
    if (!VxXmlIsNCName(target)) {
        raiseNotWellFormed(CVxString("%1 is an invalid processing instruction name.").arg(target.toString()));
        return false;
    }
    if (scan == EUntil::Failed)
        return false;
    if (scan == EUntil::NeedMore) {
        resume = EVxXmlResume::ProcessingInstruction;
        return prematureEnd();
    }
    type = CVxXmlStreamReader::ProcessingInstruction;
    piTarget = target;
    // For "<?t a b?>" in content the buffer holds "t a b?>": the body starts at 2 and its length
    // is 7 - 2 - 2 = 3, which gives "a b".
    piData = textRef(resumeBodyStart, textBuffer.size() - 2 - resumeBodyStart);
    return true;
}
