/*
 * Finds a node's pins by name or number and makes them on demand. A lookup by name returns the pin
 * already listed or parses the name, takes a new pin from the graph and appends it to the node's
 * list. A lookup by number only searches that list, so it finds nothing until some name has asked
 * for the pin.
 */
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
    // Runs backwards so that the newest pin wins: after a:INPUT1 and then b:INPUT1, number 1 gives
    // the second.
    for (int at = m_pins.size() - 1; at >= 0; --at) {
        if (m_pins[at]->direction == direction && m_pins[at]->number == number)
            return m_pins[at];
    }
    return nullptr;
}

SVxGraphPin* CVxGraphNode::FindOrMakePin(const CVxString& name, SVxGraphPin::EDirection direction)
{
    for (int at = 0; at < m_pins.size(); ++at) {
        if (m_pins[at]->direction == direction && m_pins[at]->name == name)
            return m_pins[at];
    }
    const CVxLatin1String word(direction == SVxGraphPin::Input ? "INPUT" : "OUTPUT");
    // The last occurrence counts, so an id may contain the word: MYINPUT:INPUT2 gives 2.
    const int at = name.lastIndexOf(word);
    if (at < 0)
        return nullptr;
    const int digits = at + word.size();
    bool ok = false;
    const int number = CVxStringRef(&name, digits, name.size() - digits).toInt(&ok);
    // Tested before NewPin, so that a rejected name leaves no pin in the graph.
    if (!ok || number < 1 || number > kMaxPinNumber)
        return nullptr;
    SVxGraphPin* made = m_graph->NewPin();
    made->name = name;
    made->direction = direction;
    made->number = number;
    made->owner = this;
    m_pins.resize(m_pins.size() + 1);
    m_pins[m_pins.size() - 1] = made;
    // A maximum, not a count: INPUT3 alone gives 3, with numbers 1 and 2 still null.
    if (direction == SVxGraphPin::Input)
        m_inputPinCount = std::max(m_inputPinCount, number);
    return made;
}
