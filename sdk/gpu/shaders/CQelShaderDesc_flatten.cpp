// Flattening of struct-style uniform blocks into plain uniforms, for contexts whose drivers cannot
// set the members of a struct uniform by name.
#include "CQelShaderDesc.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct SBlockStruct {
    std::string name;
    std::string instance; // empty until its uniform line is found
    std::vector<std::pair<std::string, std::string>> members; // type, name with its semicolon
};

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

bool isIdentifierChar(char c)
{
    return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

bool textEndsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string trimmed(const std::string& line)
{
    std::size_t first = 0;
    std::size_t last = line.size();
    while (first < last && isSpace(line[first]))
        ++first;
    while (last > first && isSpace(line[last - 1]))
        --last;
    return line.substr(first, last - first);
}

// The name after "struct": the first word that follows white space.
std::string structNameOf(const std::string& text)
{
    std::size_t pos = 6;
    while (pos < text.size() && !isSpace(text[pos]))
        ++pos;
    while (pos < text.size() && isSpace(text[pos]))
        ++pos;
    std::size_t end = pos;
    while (end < text.size() && !isSpace(text[end]))
        ++end;
    return text.substr(pos, end - pos);
}

std::vector<std::string> linesOf(const std::string& source)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < source.size()) {
        std::size_t end = source.find('\n', start);
        if (end == std::string::npos)
            end = source.size();
        lines.push_back(source.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Renames instance.member to instance_member, but only where the instance name is a whole word:
// another identifier that merely ends with it keeps its accesses.
void renameAccesses(std::string& text, const std::string& instance)
{
    const std::string access = instance + ".";
    for (std::size_t pos = text.find(access); pos != std::string::npos; pos = text.find(access, pos + 1)) {
        if (pos == 0 || !isIdentifierChar(text[pos - 1]))
            text[pos + instance.size()] = '_';
    }
}

class CFlattener {
public:
    CFlattener(const std::vector<SQelShaderUniformBlock>& blocks, bool keepFormatting)
        : m_keepFormatting(keepFormatting)
    {
        for (const SQelShaderUniformBlock& block : blocks)
            m_blockNames.emplace(block.blockName.constData(), std::size_t(block.blockName.size()));
    }

    std::string Run(const std::string& source)
    {
        m_output.reserve(source.size() + 1);
        for (const std::string& line : linesOf(source))
            HandleLine(line);
        for (const SBlockStruct& record : m_structs) {
            if (!record.instance.empty())
                renameAccesses(m_output, record.instance);
        }
        return std::move(m_output);
    }

private:
    void HandleLine(const std::string& line)
    {
        if (line.empty()) {
            if (m_keepFormatting)
                m_output += '\n';
            return;
        }
        const std::string text = trimmed(line);
        if (startsWith(text, "struct") && m_blockNames.count(structNameOf(text))) {
            m_structs.push_back({ structNameOf(text), {}, {} });
            m_inStruct = true;
            return;
        }
        if (m_inStruct) {
            AddMember(text);
            return;
        }
        if (startsWith(text, "uniform") && DeclareInstance(text))
            return;
        if (m_keepFormatting)
            m_output += line.substr(0, line.find_first_not_of(" \t"));
        m_output += text;
        m_output += '\n';
    }

    // The lines of a block struct are never output: its members come back as plain uniforms.
    void AddMember(const std::string& text)
    {
        if (textEndsWith(text, "};")) {
            m_inStruct = false;
            return;
        }
        const std::size_t space = text.rfind(' ');
        if (!textEndsWith(text, ";") || space == std::string::npos)
            return;
        m_structs.back().members.emplace_back(text.substr(0, space), text.substr(space + 1));
    }

    // The uniform of a block struct becomes one uniform per member; false for any other uniform.
    bool DeclareInstance(const std::string& text)
    {
        for (SBlockStruct& record : m_structs) {
            if (!record.instance.empty() || text.find(record.name) == std::string::npos)
                continue;
            const std::size_t space = text.rfind(' ');
            if (space == std::string::npos)
                return true;
            record.instance = text.substr(space + 1, text.size() - space - 2);
            for (const auto& [type, name] : record.members)
                m_output += "uniform " + type + " " + record.instance + "_" + name + "\n";
            return true;
        }
        return false;
    }

    bool m_keepFormatting;
    std::set<std::string> m_blockNames;
    std::vector<SBlockStruct> m_structs;
    bool m_inStruct = false;
    std::string m_output;
};

} // namespace

CVxByteArray CQelShaderDesc::FlattenUniformBlocks(const CVxByteArray& source, bool keepFormatting) const
{
    if (m_uniformBlocks.empty())
        return source;
    const std::string flattened
        = CFlattener(m_uniformBlocks, keepFormatting).Run(std::string(source.constData(), std::size_t(source.size())));
    return CVxByteArray(flattened.data(), int(flattened.size()));
}
