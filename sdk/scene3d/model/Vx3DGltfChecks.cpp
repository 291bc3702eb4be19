/*
 * Turns the node hierarchy of a glTF document into lists of child indexes and has Vx3DLinkDepth
 * measure them. Vx3DGlbFault checks the binary header, cuts the JSON out and passes it to
 * Vx3DGltfFault, which text files enter directly. There the parser's own errors are reported
 * first, and the nodes are looked at once the JSON is known to parse.
 */
#include "Vx3DGltfChecks_p.h"

#include "CVxJsonArray.h"
#include "CVxJsonDocument.h"
#include "Vx3DLinkDepth_p.h"
#include "Vx3DModelLimits_p.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace {

constexpr char kGlbMagic[] = "glTF";
constexpr std::uint32_t kGlbJsonChunk = 0x4E4F534A; // "JSON"

std::uint32_t glbWord(const CVxByteArray& file, int offset)
{
    // Reads 4 bytes without a check of its own, so the caller makes sure that offset + 4 lies
    // inside the file.
    std::uint32_t word = 0;
    std::memcpy(&word, file.constData() + offset, sizeof word);
    return word; // little-endian, as x86 reads it
}

// Version 2 names nodes by their index in an array, version 1 by their key in an object.
std::vector<std::vector<int>> gltfNodeLinks(const CVxJsonValue& nodes)
{
    std::vector<std::vector<int>> links;
    if (nodes.type() == CVxJsonValue::Array) {
        const CVxJsonArray list = nodes.toArray();
        links.resize(std::size_t(list.size()));
        for (int i = 0; i < list.size(); ++i) {
            const CVxJsonArray children = list.at(i).toObject().value(CVxLatin1String("children")).toArray();
            for (int c = 0; c < children.size(); ++c)
                links[std::size_t(i)].push_back(children.at(c).toInt(-1));
        }
        return links;
    }
    const CVxJsonObject table = nodes.toObject();
    // The indexes of all ids are known before the first child is looked up, since a node may name
    // a child that comes later. With "a" at 0 listing "b" at 1, the links are { {1}, {} }; an
    // unknown id becomes -1, which Vx3DLinkDepth ignores.
    std::unordered_map<CVxString, int> indexOfId;
    for (int i = 0; i < table.size(); ++i)
        indexOfId.emplace(table.keyAt(i), i);
    links.resize(std::size_t(table.size()));
    for (int i = 0; i < table.size(); ++i) {
        const CVxJsonArray children = table.valueAt(i).toObject().value(CVxLatin1String("children")).toArray();
        for (int c = 0; c < children.size(); ++c) {
            const auto found = indexOfId.find(children.at(c).toString());
            links[std::size_t(i)].push_back(found == indexOfId.end() ? -1 : found->second);
        }
    }
    return links;
}

} // namespace

std::string Vx3DGltfFault(const CVxByteArray& json)
{
    CVxJsonParseError error;
    const CVxJsonDocument document = CVxJsonDocument::fromJson(json, &error);
    if (document.isNull()) {
        const std::string at = " (byte " + std::to_string(error.offset) + ")";
        if (error.error == CVxJsonParseError::TooDeeplyNested)
            return "its JSON nests too deeply" + at;
        return "its JSON is malformed" + at;
    }
    const std::vector<std::vector<int>> links = gltfNodeLinks(document.object().value(CVxLatin1String("nodes")));
    // Each node serves as a root, so a cycle or a deep chain is found even where no scene refers
    // to it.
    std::vector<int> everyNode(links.size());
    for (std::size_t i = 0; i < links.size(); ++i)
        everyNode[i] = int(i);
    const int depth = Vx3DLinkDepth(links, everyNode, kVx3DMaxNodeDepth);
    if (depth == kVx3DLinksCycle)
        return "its node children lead back to a node above them";
    if (depth > kVx3DMaxNodeDepth)
        return "its nodes nest deeper than " + std::to_string(kVx3DMaxNodeDepth);
    return std::string();
}

std::string Vx3DGlbFault(const CVxByteArray& file)
{
    // Magic, version and length; version 1 adds the content's length and format, version 2 the first
    // chunk's length and type.
    constexpr int kHeader = 20;
    if (file.size() < kHeader || std::memcmp(file.constData(), kGlbMagic, 4) != 0)
        return "it has no binary glTF header";
    const std::uint32_t version = glbWord(file, 4);
    // The word at 12 is the length of the JSON in both versions, and the JSON starts at byte 20 in
    // both; the total length at 8 is not used.
    const std::uint32_t length = glbWord(file, 12);
    const bool json = version == 1 ? glbWord(file, 16) == 0 : glbWord(file, 16) == kGlbJsonChunk;
    // The size is at least kHeader here, so the difference does not go negative before the cast.
    // In a file of 120 bytes a length of 100 passes and 101 is refused, which also keeps
    // int(length) in range below.
    if ((version != 1 && version != 2) || !json || length > std::uint32_t(file.size() - kHeader))
        return "its binary glTF header names no JSON inside the file";
    return Vx3DGltfFault(file.mid(kHeader, int(length)));
}
