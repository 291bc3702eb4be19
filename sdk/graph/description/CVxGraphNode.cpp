#include "CVxGraphNode.h"

#include "CVxGraph.h"

#include <algorithm>

CVxGraphNode::CVxGraphNode(EKind kind, CVxGraph* graph)
    : m_kind(kind)
    , m_graph(graph)
{
}

CVxGraphNode::~CVxGraphNode() = default;

SVxGraphPin* CVxGraphNode::InputPin(const CVxString& name)
{
    return FindOrMakePin(name, SVxGraphPin::Input);
}

SVxGraphPin* CVxGraphNode::OutputPin(const CVxString& name)
{
    return FindOrMakePin(name, SVxGraphPin::Output);
}

SVxGraphPin* CVxGraphNode::InputPinAt(int number) const
{
    return PinAt(number, SVxGraphPin::Input);
}

SVxGraphPin* CVxGraphNode::OutputPinAt(int number) const
{
    return PinAt(number, SVxGraphPin::Output);
}

SVxGraphPin* CVxGraphNode::PinAt(int number, SVxGraphPin::EDirection direction) const
{
    for (auto pin = m_pins.rbegin(); pin != m_pins.rend(); ++pin) {
        if ((*pin)->direction == direction && (*pin)->number == number)
            return *pin;
    }
    return nullptr;
}

SVxGraphPin* CVxGraphNode::FindOrMakePin(const CVxString& name, SVxGraphPin::EDirection direction)
{
    for (SVxGraphPin* pin : m_pins) {
        if (pin->direction == direction && pin->name == name)
            return pin;
    }
    const CVxLatin1String word(direction == SVxGraphPin::Input ? "INPUT" : "OUTPUT");
    const int at = name.lastIndexOf(word);
    if (at < 0)
        return nullptr;
    const int digits = at + word.size();
    bool ok = false;
    const int number = CVxStringRef(&name, digits, name.size() - digits).toInt(&ok);
    if (!ok || number < 1 || number > kMaxPinNumber)
        return nullptr;
    SVxGraphPin* made = m_graph->NewPin();
    made->name = name;
    made->direction = direction;
    made->number = number;
    made->owner = this;
    if (m_pins.empty())
        m_pins.reserve(kFirstPins);
    m_pins.push_back(made);
    if (direction == SVxGraphPin::Input)
        m_inputPinCount = std::max(m_inputPinCount, number);
    return made;
}
