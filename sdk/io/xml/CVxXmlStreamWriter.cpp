#include "CVxXmlStreamWriter.h"

#include "CVxBuffer.h"
#include "CVxMessageLogger.h"
#include "CVxStringRef.h"
#include "CVxXmlStreamAttributes.h"
#include "VxTextCodec.h"
#include "VxXmlEscape_p.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using Unit = unsigned short;

// Texts are escaped a piece at a time, so that the room reserved for the worst case stays small.
constexpr int kPieceUnits = 4096;
// Output gathered past this size reaches the target before the call ends.
constexpr int kFlushBytes = 64 * 1024;
// What most calls gather fits without growing.
constexpr std::size_t kPendingReserve = 1024;

// Output gathered by the operations of one call: a plain block, so that gathering costs no more
// than the copy. Its room is kept when it is emptied, and never filled before it is written.
template <typename Item> class CPendingOutput {
public:
    CPendingOutput()
        : m_items(new Item[kPendingReserve])
        , m_capacity(kPendingReserve)
    {
    }
    // Room for count more items at the end; finish() takes what was written into it.
    Item* room(int count)
    {
        const std::size_t needed = std::size_t(m_size) + std::size_t(count);
        if (m_capacity < needed) {
            const std::size_t capacity = std::max(needed, 2 * m_capacity);
            std::unique_ptr<Item[]> items(new Item[capacity]);
            std::copy_n(m_items.get(), m_size, items.get());
            m_items = std::move(items);
            m_capacity = capacity;
        }
        return m_items.get() + m_size;
    }
    void finish(const Item* end) { m_size = int(end - m_items.get()); }
    const Item* data() const { return m_items.get(); }
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    void clear() { m_size = 0; }

private:
    std::unique_ptr<Item[]> m_items;
    std::size_t m_capacity = 0;
    int m_size = 0;
};

// Whether Latin-1 text goes out as it is: printable ASCII, which a name without escapes is.
bool isPrintableAscii(CVxLatin1String text)
{
    const char* const end = text.data() + text.size();
    return std::all_of(text.data(), end, [](char c) { return c >= 0x20 && c < 0x7F; });
}

struct SVxXmlWriterNamespace {
    CVxString prefix;
    CVxString uri;
};

// The names of the open elements lie one after another in one text, so that opening an element
// costs no text of its own.
struct SVxXmlWriterTag {
    int nameStart = 0;
    int nameLength = 0;
    std::size_t namespaceCount = 0; // declarations in scope outside the element
};

// The units of a piece of at most kPieceUnits from `from`, never cutting a surrogate pair.
int pieceLength(const Unit* units, int from, int size)
{
    int length = std::min(kPieceUnits, size - from);
    if (from + length < size && (units[from + length - 1] & 0xFC00) == 0xD800)
        ++length;
    return length;
}

} // namespace

class CVxXmlStreamWriterPrivate {
public:
    // Output: every operation gathers what it writes and hands it on in one go at its end.
    void writeAscii(const char* text, int size);
    void writeAscii(const char* text) { writeAscii(text, int(std::strlen(text))); }
    void writeText(const CVxChar* units, int size, EVxXmlEscape how);
    void writeText(const CVxString& text, EVxXmlEscape how) { writeText(text.unicode(), text.size(), how); }
    void writeText(const CVxStringRef& text, EVxXmlEscape how) { writeText(text.unicode(), text.size(), how); }
    void writeText(CVxLatin1String text, EVxXmlEscape how);
    void flush();
    bool hasTarget();

    // Document structure.
    bool finishStartTag(bool contentFollows);
    void indent(std::size_t level);
    // An empty prefix writes the name alone.
    void writeAttribute(const CVxString& prefix, const CVxStringRef& name, const CVxStringRef& value);
    void writeAttribute(CVxLatin1String name, const CVxChar* value, int size);
    void writeNamespaceDeclaration(const SVxXmlWriterNamespace& declaration);
    const SVxXmlWriterNamespace& declarationForUri(const CVxString& uri);
    template <typename Name> void writeStartElement(const Name& qualifiedName, bool empty)
    {
        finishEmptyElement();
        const int nameStart = openNames.size();
        openNames.append(qualifiedName);
        writeStartElement(nameStart);
        inEmptyElement = empty;
    }
    // The element's name was appended to the open names from nameStart on.
    void writeStartElement(int nameStart);
    // Before a name goes on the open names, an element without content still open comes off them.
    void finishEmptyElement()
    {
        if (inEmptyElement)
            finishStartTag(false);
    }
    void writeEndElement();

    std::unique_ptr<CVxIODevice> ownedDevice;
    CVxIODevice* device = nullptr;
    CVxString* target = nullptr;
    CPendingOutput<char> pendingBytes; // for the device, UTF-8
    CPendingOutput<Unit> pendingUnits; // for the string

    std::vector<SVxXmlWriterNamespace> namespaces {
        { CVxString("xml"), CVxString("http://www.w3.org/XML/1998/namespace") },
    };
    std::vector<SVxXmlWriterTag> tags;
    CVxString openNames;
    CVxString latin1Units; // a Latin-1 text widened for writing
    std::size_t lastDeclaration = 1; // the first declaration not written yet
    int namespacePrefixCount = 0;

    bool inStartTag = false; // the ">" of the current start tag is still to come
    bool inEmptyElement = false; // and it is the "/>" of an element without content
    bool lastWasStartElement = false;
    bool wroteSomething = false; // character data went into the current element
    bool ioError = false;
    bool autoFormatting = false;
};

bool CVxXmlStreamWriterPrivate::hasTarget()
{
    if (device || target)
        return true;
    CVxMessageLogger().warning("CVxXmlStreamWriter: No device");
    return false;
}

void CVxXmlStreamWriterPrivate::writeAscii(const char* text, int size)
{
    if (!hasTarget() || ioError)
        return;
    if (device) {
        char* const at = pendingBytes.room(size);
        std::memcpy(at, text, std::size_t(size));
        pendingBytes.finish(at + size);
        return;
    }
    Unit* const at = pendingUnits.room(size);
    VxLatin1ToUtf16(at, text, size);
    pendingUnits.finish(at + size);
}

void CVxXmlStreamWriterPrivate::writeText(const CVxChar* text, int size, EVxXmlEscape how)
{
    if (!hasTarget() || ioError)
        return;
    const Unit* const units = reinterpret_cast<const Unit*>(text);
    for (int from = 0; from < size;) {
        const int length = pieceLength(units, from, size);
        if (device)
            pendingBytes.finish(
                VxXmlEscapeToUtf8(pendingBytes.room(kVxXmlEscapeGrowth * length), units + from, length, how));
        else
            pendingUnits.finish(
                VxXmlEscapeToUtf16(pendingUnits.room(kVxXmlEscapeGrowth * length), units + from, length, how));
        from += length;
        if (pendingBytes.size() + pendingUnits.size() > kFlushBytes)
            flush();
    }
}

void CVxXmlStreamWriterPrivate::writeText(CVxLatin1String text, EVxXmlEscape how)
{
    if (how == EVxXmlEscape::None && isPrintableAscii(text)) {
        writeAscii(text.data(), text.size());
        return;
    }
    latin1Units.resize(text.size());
    VxLatin1ToUtf16(reinterpret_cast<Unit*>(latin1Units.data()), text.data(), text.size());
    writeText(latin1Units, how);
}

void CVxXmlStreamWriterPrivate::flush()
{
    if (!pendingBytes.isEmpty()) {
        if (!ioError && device->write(pendingBytes.data(), pendingBytes.size()) != pendingBytes.size())
            ioError = true;
        pendingBytes.clear();
    }
    if (!pendingUnits.isEmpty()) {
        target->append(reinterpret_cast<const CVxChar*>(pendingUnits.data()), pendingUnits.size());
        pendingUnits.clear();
    }
}

bool CVxXmlStreamWriterPrivate::finishStartTag(bool contentFollows)
{
    const bool wrote = wroteSomething;
    wroteSomething = contentFollows;
    if (!inStartTag)
        return wrote;
    if (inEmptyElement) {
        writeAscii("/>");
        const SVxXmlWriterTag tag = tags.back();
        tags.pop_back();
        openNames.resize(tag.nameStart);
        namespaces.resize(std::min(namespaces.size(), tag.namespaceCount));
        lastWasStartElement = false;
    } else {
        writeAscii(">");
    }
    inStartTag = inEmptyElement = false;
    lastDeclaration = namespaces.size();
    return wrote;
}

void CVxXmlStreamWriterPrivate::indent(std::size_t level)
{
    writeAscii("\n");
    for (std::size_t i = 0; i < level; ++i)
        writeAscii("    ");
}

void CVxXmlStreamWriterPrivate::writeAttribute(
    const CVxString& prefix, const CVxStringRef& name, const CVxStringRef& value)
{
    writeAscii(" ");
    if (!prefix.isEmpty()) {
        writeText(prefix, EVxXmlEscape::None);
        writeAscii(":");
    }
    writeText(name, EVxXmlEscape::None);
    writeAscii("=\"");
    writeText(value, EVxXmlEscape::AttributeValue);
    writeAscii("\"");
}

void CVxXmlStreamWriterPrivate::writeAttribute(CVxLatin1String name, const CVxChar* value, int size)
{
    writeAscii(" ");
    writeText(name, EVxXmlEscape::None);
    writeAscii("=\"");
    writeText(value, size, EVxXmlEscape::AttributeValue);
    writeAscii("\"");
}

void CVxXmlStreamWriterPrivate::writeNamespaceDeclaration(const SVxXmlWriterNamespace& declaration)
{
    if (declaration.prefix.isEmpty()) {
        writeAscii(" xmlns=\"");
    } else {
        writeAscii(" xmlns:");
        writeText(declaration.prefix, EVxXmlEscape::None);
        writeAscii("=\"");
    }
    // A URI taken from a reader may hold "&" or a double quote again.
    writeText(declaration.uri, EVxXmlEscape::AttributeValue);
    writeAscii("\"");
}

// A declaration with a prefix for a non-empty URI, declared and written here when none is in scope.
const SVxXmlWriterNamespace& CVxXmlStreamWriterPrivate::declarationForUri(const CVxString& uri)
{
    for (auto it = namespaces.rbegin(); it != namespaces.rend(); ++it) {
        if (it->uri == uri && !it->prefix.isEmpty())
            return *it;
    }
    CVxString prefix;
    const auto hasPrefix = [&](const SVxXmlWriterNamespace& declaration) { return declaration.prefix == prefix; };
    do {
        prefix = CVxString("n") + CVxString::number(++namespacePrefixCount);
    } while (std::any_of(namespaces.begin(), namespaces.end(), hasPrefix));
    namespaces.push_back({ prefix, uri });
    writeNamespaceDeclaration(namespaces.back());
    return namespaces.back();
}

void CVxXmlStreamWriterPrivate::writeStartElement(int nameStart)
{
    if (!finishStartTag(false) && autoFormatting)
        indent(tags.size());
    tags.push_back({ nameStart, openNames.size() - nameStart, lastDeclaration });
    writeAscii("<");
    writeText(openNames.unicode() + nameStart, openNames.size() - nameStart, EVxXmlEscape::None);
    inStartTag = true;
    lastWasStartElement = true;
    // Declarations made after the last start tag was closed belong to this element.
    for (std::size_t i = lastDeclaration; i < namespaces.size(); ++i)
        writeNamespaceDeclaration(namespaces[i]);
}

void CVxXmlStreamWriterPrivate::writeEndElement()
{
    finishEmptyElement();
    if (tags.empty())
        return;
    const SVxXmlWriterTag tag = tags.back();
    tags.pop_back();
    // The name stays on the open names until its end tag is written.
    namespaces.resize(std::min(namespaces.size(), tag.namespaceCount));
    lastDeclaration = tag.namespaceCount;
    if (inStartTag) {
        writeAscii("/>");
        inStartTag = false;
        lastWasStartElement = false;
        openNames.resize(tag.nameStart);
        return;
    }
    if (!finishStartTag(false) && !lastWasStartElement && autoFormatting)
        indent(tags.size());
    lastWasStartElement = false;
    writeAscii("</");
    writeText(openNames.unicode() + tag.nameStart, tag.nameLength, EVxXmlEscape::None);
    writeAscii(">");
    openNames.resize(tag.nameStart);
}

CVxXmlStreamWriter::CVxXmlStreamWriter(CVxByteArray* array)
    : d(new CVxXmlStreamWriterPrivate)
{
    auto buffer = std::make_unique<CVxBuffer>(array);
    buffer->open(CVxIODevice::WriteOnly);
    d->device = buffer.get();
    d->ownedDevice = std::move(buffer);
}

CVxXmlStreamWriter::CVxXmlStreamWriter(CVxString* string)
    : d(new CVxXmlStreamWriterPrivate)
{
    d->target = string;
}

CVxXmlStreamWriter::CVxXmlStreamWriter(CVxIODevice* device)
    : d(new CVxXmlStreamWriterPrivate)
{
    d->device = device;
}

CVxXmlStreamWriter::~CVxXmlStreamWriter() = default;

void CVxXmlStreamWriter::setAutoFormatting(bool on)
{
    d->autoFormatting = on;
}

void CVxXmlStreamWriter::writeStartDocument()
{
    d->finishStartTag(false);
    d->writeAscii("<?xml version=\"1.0\"");
    if (d->device)
        d->writeAscii(" encoding=\"UTF-8\"");
    d->writeAscii("?>");
    d->flush();
}

void CVxXmlStreamWriter::writeStartElement(const CVxString& qualifiedName)
{
    d->writeStartElement(qualifiedName, false);
    d->flush();
}

void CVxXmlStreamWriter::writeStartElement(CVxLatin1String qualifiedName)
{
    d->writeStartElement(qualifiedName, false);
    d->flush();
}

void CVxXmlStreamWriter::writeEmptyElement(const CVxString& qualifiedName)
{
    d->writeStartElement(qualifiedName, true);
    d->flush();
}

void CVxXmlStreamWriter::writeEmptyElement(CVxLatin1String qualifiedName)
{
    d->writeStartElement(qualifiedName, true);
    d->flush();
}

void CVxXmlStreamWriter::writeAttribute(const CVxString& qualifiedName, const CVxString& value)
{
    d->writeAttribute(
        CVxString(), CVxStringRef(&qualifiedName, 0, qualifiedName.size()), CVxStringRef(&value, 0, value.size()));
    d->flush();
}

void CVxXmlStreamWriter::writeAttribute(CVxLatin1String qualifiedName, const CVxChar* value, int size)
{
    d->writeAttribute(qualifiedName, value, size);
    d->flush();
}

void CVxXmlStreamWriter::writeAttribute(CVxLatin1String qualifiedName, const CVxString& value)
{
    d->writeAttribute(qualifiedName, value.unicode(), value.size());
    d->flush();
}

void CVxXmlStreamWriter::writeAttribute(const CVxXmlStreamAttribute& attribute)
{
    if (attribute.namespaceUri().isEmpty()) {
        d->writeAttribute(CVxString(), attribute.qualifiedName(), attribute.value());
    } else {
        const CVxString prefix = d->declarationForUri(attribute.namespaceUri().toString()).prefix;
        d->writeAttribute(prefix, attribute.name(), attribute.value());
    }
    d->flush();
}

void CVxXmlStreamWriter::writeAttributes(const CVxXmlStreamAttributes& attributes)
{
    for (int i = 0; i < attributes.size(); ++i)
        writeAttribute(attributes.at(i));
}

void CVxXmlStreamWriter::writeCharacters(const CVxString& text)
{
    d->finishStartTag(true);
    d->writeText(text, EVxXmlEscape::CharacterData);
    d->flush();
}

void CVxXmlStreamWriter::writeComment(const CVxString& text)
{
    if (!d->finishStartTag(false) && d->autoFormatting)
        d->indent(d->tags.size());
    d->writeAscii("<!--");
    d->writeText(VxXmlCommentText(text), EVxXmlEscape::None);
    d->writeAscii("-->");
    d->lastWasStartElement = false;
    d->flush();
}

void CVxXmlStreamWriter::writeEndElement()
{
    d->writeEndElement();
    d->flush();
}

void CVxXmlStreamWriter::writeEndDocument()
{
    while (!d->tags.empty())
        d->writeEndElement();
    d->writeAscii("\n");
    d->flush();
}

bool CVxXmlStreamWriter::hasError() const
{
    return d->ioError;
}
