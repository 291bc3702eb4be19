#include "CVxGraphNode.h"

CVxGraphNode::CVxGraphNode(EKind kind, CVxGraph* graph)
    : m_kind(kind)
    , m_graph(graph)
{
}

CVxGraphNode::~CVxGraphNode() = default;

SVxGraphPin* CVxGraphNode::InputPin(const CVxString& name)
{
    return FindOrMakePin(&m_inputTable, name, SVxGraphPin::Input);
}

SVxGraphPin* CVxGraphNode::OutputPin(const CVxString& name)
{
    return FindOrMakePin(&m_outputTable, name, SVxGraphPin::Output);
}

SVxGraphPin* CVxGraphNode::InputPinAt(int number) const
{
    return number >= 1 && number <= int(m_inputTable.byNumber.size()) ? m_inputTable.byNumber[number - 1] : nullptr;
}

SVxGraphPin* CVxGraphNode::OutputPinAt(int number) const
{
    return number >= 1 && number <= int(m_outputTable.byNumber.size()) ? m_outputTable.byNumber[number - 1] : nullptr;
}

SVxGraphPin* CVxGraphNode::FindOrMakePin(SPinTable* table, const CVxString& name, SVxGraphPin::EDirection direction)
{
    const auto found = table->byName.find(name);
    if (found != table->byName.end())
        return &found->second;
    const CVxLatin1String word(direction == SVxGraphPin::Input ? "INPUT" : "OUTPUT");
    const int at = name.lastIndexOf(word);
    if (at < 0)
        return nullptr;
    const int digits = at + word.size();
    bool ok = false;
    const int number = CVxStringRef(&name, digits, name.size() - digits).toInt(&ok);
    if (!ok || number < 1 || number > kMaxPinNumber)
        return nullptr;
    SVxGraphPin* made = &table->byName.emplace(name, SVxGraphPin()).first->second;
    made->name = name;
    made->direction = direction;
    made->owner = this;
    if (int(table->byNumber.size()) < number)
        table->byNumber.resize(std::size_t(number), nullptr);
    table->byNumber[std::size_t(number - 1)] = made;
    return made;
}
