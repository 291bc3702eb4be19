/*
 * Measures how deep an FBX file nests, with stacks of its own instead of recursion, and words the
 * fault it finds. Vx3DFbxFault picks a walk by the magic: binaryFault follows record offsets,
 * textFault splits the text into tokens for CFbxTextScan. Both count open scopes and hand the
 * child and parent ids they meet to one CFbxConnections. Its fault() comes last, when the walk has
 * collected the links, and is not asked when the scopes already failed.
 */
#include "Vx3DFbxChecks_p.h"

#include "Vx3DLinkDepth_p.h"
#include "Vx3DModelLimits_p.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace {

constexpr char kFbxBinaryMagic[] = "Kaydara FBX Binary  ";
constexpr std::uint64_t kFbxBinaryStart = 27; // the magic, 0x00 0x1A 0x00 and the version
// From this version on, the three numbers that open a record take 8 bytes each instead of 4.
constexpr std::uint32_t kFbxWideRecords = 7500;

// The connections of a file as links from parent to child, by object id.
class CFbxConnections {
public:
    void add(std::int64_t child, std::int64_t parent)
    {
        // Both ids get their index before m_links is subscripted: indexOf may grow the vector,
        // which would invalidate a reference into it.
        const int below = indexOf(child);
        m_links[std::size_t(indexOf(parent))].push_back(below);
    }

    std::string fault()
    {
        // The search starts at id 0, so a cycle among objects that the root does not reach is no
        // fault. If no connection names id 0, nothing hangs below the root.
        const auto root = m_index.find(0);
        if (root == m_index.end())
            return std::string();
        const int depth = Vx3DLinkDepth(m_links, { root->second }, kVx3DMaxNodeDepth);
        if (depth == kVx3DLinksCycle)
            return "its connections lead back to an object above them";
        if (depth > kVx3DMaxNodeDepth)
            return "its connections nest deeper than " + std::to_string(kVx3DMaxNodeDepth);
        return std::string();
    }

private:
    int indexOf(std::int64_t id)
    {
        // A new id takes the next free index and m_links grows by one list with it, so the two
        // stay in step; emplace leaves a known id's entry as it is.
        const auto [entry, added] = m_index.emplace(id, int(m_links.size()));
        if (added)
            m_links.emplace_back();
        return entry->second;
    }

    std::unordered_map<std::int64_t, int> m_index;
    std::vector<std::vector<int>> m_links;
};

std::string scopesTooDeep()
{
    return "its scopes nest deeper than " + std::to_string(kVx3DMaxScopeDepth);
}

// Reads the binary layout little-endian, as x86 stores it; false past the end.
class CFbxBytes {
public:
    CFbxBytes(const CVxByteArray& file, std::uint64_t begin, std::uint64_t end)
        : m_data(file.constData())
        , m_at(begin)
        , m_end(end)
    {
    }

    template <typename T> bool read(T* value)
    {
        // Comparing with the bytes left cannot overflow as m_at + sizeof(T) could, but it needs
        // m_at <= m_end from the start.
        if (m_end - m_at < sizeof(T))
            return false;
        std::memcpy(value, m_data + m_at, sizeof(T));
        m_at += sizeof(T);
        return true;
    }
    bool readWord(bool wide, std::uint64_t* value)
    {
        std::uint32_t narrow = 0;
        if (wide)
            return read(value);
        if (!read(&narrow))
            return false;
        *value = narrow;
        return true;
    }
    bool skip(std::uint64_t bytes)
    {
        if (m_end - m_at < bytes)
            return false;
        m_at += bytes;
        return true;
    }
    std::uint64_t at() const { return m_at; }

private:
    const char* m_data;
    std::uint64_t m_at;
    const std::uint64_t m_end;
};

// An integer property of a "C" record (the child's or the parent's id).
bool readFbxId(CFbxBytes& bytes, std::int64_t* id)
{
    char type = 0;
    if (!bytes.read(&type))
        return false;
    // 'L' marks a 64-bit id and 'I' a 32-bit one, which is widened with its sign.
    if (type == 'L')
        return bytes.read(id);
    std::int32_t narrow = 0;
    if (type != 'I' || !bytes.read(&narrow))
        return false;
    *id = narrow;
    return true;
}

// A "C" record's properties: the kind as a string, then the child's and the parent's ids.
void readFbxConnection(CFbxBytes bytes, CFbxConnections& connections)
{
    // A record of another shape adds no link and is no fault. The kind's text is skipped unread,
    // so connections of each kind count alike.
    char type = 0;
    std::uint32_t length = 0;
    std::int64_t child = 0;
    std::int64_t parent = 0;
    if (bytes.read(&type) && type == 'S' && bytes.read(&length) && bytes.skip(length) && readFbxId(bytes, &child)
        && readFbxId(bytes, &parent))
        connections.add(child, parent);
}

// Follows the records by their end offsets as the reader does: a record's nested records lie
// between its properties and a block of zero bytes as long as a record header at its end.
std::string binaryFault(const CVxByteArray& file, CFbxConnections& connections)
{
    // nestedEnd is where the closing zero block starts, end is where the next record starts, and
    // connections marks the scope whose "C" records are links.
    struct SScope {
        std::uint64_t nestedEnd;
        std::uint64_t end;
        bool connections;
    };
    const auto size = std::uint64_t(file.size());
    std::uint32_t version = 0;
    CFbxBytes(file, kFbxBinaryStart - 4, size).read(&version);
    const bool wide = version >= kFbxWideRecords;
    // Three numbers and the byte with the name's length: 3 x 8 + 1 = 25, or 3 x 4 + 1 = 13.
    const std::uint64_t header = wide ? 25 : 13;
    std::vector<SScope> scopes;
    std::uint64_t at = kFbxBinaryStart;
    for (;;) {
        // Tested again after each pop, since the parent's nested records may end where this record
        // does.
        if (!scopes.empty() && at >= scopes.back().nestedEnd) {
            at = scopes.back().end;
            scopes.pop_back();
            continue;
        }
        const std::uint64_t limit = scopes.empty() ? size : scopes.back().nestedEnd;
        CFbxBytes record(file, at, limit);
        std::uint64_t end = 0;
        std::uint64_t properties = 0;
        std::uint64_t propertyBytes = 0;
        std::uint8_t nameLength = 0;
        if (!record.readWord(wide, &end) || !record.readWord(wide, &properties)
            || !record.readWord(wide, &propertyBytes) || !record.read(&nameLength))
            return std::string();
        // A zero end offset ends the walk at the top level; inside a scope the walk steps over the
        // empty header and goes on to nestedEnd.
        if (end == 0) {
            if (scopes.empty())
                return std::string();
            at += header;
            continue;
        }
        const std::uint64_t propertiesStart = at + header + nameLength;
        // The order matters: end < propertiesStart is ruled out before the unsigned subtraction,
        // which would otherwise wrap. Passing also means that end lies past at, so the walk moves
        // forward with each record.
        if (end > limit || end < propertiesStart || propertyBytes > end - propertiesStart)
            return std::string();
        const std::string name(file.constData() + at + header, nameLength);
        const std::uint64_t propertiesEnd = propertiesStart + propertyBytes;
        if (!scopes.empty() && scopes.back().connections && name == "C")
            readFbxConnection(CFbxBytes(file, propertiesStart, propertiesEnd), connections);
        // Too few bytes are left for a zero block, so nothing is nested. With 13-byte headers and
        // end 200, propertiesEnd 190 leaves 10 and the walk goes on at 200; propertiesEnd 150
        // opens a scope whose nested records end at 187.
        if (end - propertiesEnd < header) {
            at = end;
            continue;
        }
        scopes.push_back({ end - header, end, scopes.empty() && name == "Connections" });
        if (int(scopes.size()) > kVx3DMaxScopeDepth)
            return scopesTooDeep();
        at = propertiesEnd;
    }
}

bool isFbxSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',';
}

bool endsFbxWord(char c)
{
    // A ':' does not end a word, so a key keeps its colon as the last character, by which
    // textFault tells it from a value.
    return isFbxSpace(c) || c == '{' || c == '}' || c == '"' || c == ';';
}

// The text form: keys end with ':', values follow them, '{' and '}' open and close scopes, strings
// are quoted and ';' starts a comment. Only what names connections is kept: the top-level keys and,
// inside "Connections", the first values of each "C".
class CFbxTextScan {
public:
    explicit CFbxTextScan(CFbxConnections& connections)
        : m_connections(connections)
    {
    }

    void key(const char* name, std::size_t length)
    {
        endKey();
        if (m_depth == 0)
            m_topKey.assign(name, length);
        // Depth 1 means directly inside "Connections"; a "C" in a deeper scope or under another
        // top-level key is no link.
        m_connection = m_inConnections && m_depth == 1 && length == 1 && *name == 'C';
    }
    void value(const char* text, std::size_t length)
    {
        if (m_connection && m_values.size() < kConnectionValues)
            m_values.emplace_back(text, length);
    }
    bool open()
    {
        endKey();
        if (++m_depth > kVx3DMaxScopeDepth)
            return false;
        if (m_depth == 1)
            m_inConnections = m_topKey == "Connections";
        return true;
    }
    void close()
    {
        endKey();
        // A '}' without its '{' leaves the depth at 0 instead of taking it below.
        if (m_depth > 0 && --m_depth == 0)
            m_inConnections = false;
    }
    void end() { endKey(); }

private:
    // The kind, the child's id and the parent's id.
    static constexpr std::size_t kConnectionValues = 3;

    static bool toId(const std::string& text, std::int64_t* id)
    {
        char* stop = nullptr;
        *id = std::strtoll(text.c_str(), &stop, 10);
        // The number must fill the whole text: "12x" and an empty text are no ids.
        return !text.empty() && *stop == 0;
    }
    void endKey()
    {
        // Runs at each key, brace and the end of the text, when the key before is complete. After
        // C: "OO",12,0 the values "OO", "12" and "0" make 12 a child of 0; with fewer than three
        // values no link is added.
        std::int64_t child = 0;
        std::int64_t parent = 0;
        if (m_values.size() == kConnectionValues && toId(m_values[1], &child) && toId(m_values[2], &parent))
            m_connections.add(child, parent);
        m_connection = false;
        m_values.clear();
    }

    CFbxConnections& m_connections;
    int m_depth = 0;
    bool m_inConnections = false;
    bool m_connection = false;
    std::string m_topKey;
    std::vector<std::string> m_values;
};

std::string textFault(const CVxByteArray& file, CFbxConnections& connections)
{
    CFbxTextScan scan(connections);
    const char* text = file.constData();
    const int size = file.size();
    for (int at = 0; at < size;) {
        const char c = text[at];
        if (c == ';') {
            while (at < size && text[at] != '\n')
                ++at;
        } else if (c == '"') {
            // Braces and semicolons inside quotes are passed over as text. Without a closing quote
            // the string runs to the end of the file, and at becomes size + 1, which ends the
            // loop.
            const void* close = std::memchr(text + at + 1, '"', std::size_t(size - at - 1));
            const int stop = close ? int(static_cast<const char*>(close) - text) : size;
            scan.value(text + at + 1, std::size_t(stop - at - 1));
            at = stop + 1;
        } else if (c == '{') {
            if (!scan.open())
                return scopesTooDeep();
            ++at;
        } else if (c == '}') {
            scan.close();
            ++at;
        } else if (isFbxSpace(c)) {
            ++at;
        } else {
            // The character at start does not end a word, so the word is never empty: at moves on,
            // and text[at - 1] belongs to it.
            const int start = at;
            while (at < size && !endsFbxWord(text[at]))
                ++at;
            if (text[at - 1] == ':')
                scan.key(text + start, std::size_t(at - 1 - start));
            else
                scan.value(text + start, std::size_t(at - start));
        }
    }
    // No token follows the last key to store its link.
    scan.end();
    return std::string();
}

} // namespace

std::string Vx3DFbxFault(const CVxByteArray& file)
{
    CFbxConnections connections;
    // The size is tested first, so that memcmp stays inside a short file, which then goes to the
    // text scan.
    const bool binary = file.size() >= int(kFbxBinaryStart)
        && std::memcmp(file.constData(), kFbxBinaryMagic, sizeof kFbxBinaryMagic - 1) == 0;
    const std::string scopes = binary ? binaryFault(file, connections) : textFault(file, connections);
    return scopes.empty() ? connections.fault() : scopes;
}
