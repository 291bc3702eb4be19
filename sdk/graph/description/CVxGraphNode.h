#pragma once

#include "CVxVarLengthArray.h"
#include "CVxXmlStreamReader.h"
#include "SVxGraphPin.h"

class CVxGraph;

// A node of a graph description: an image source or an effect, with the pins that references name.
class CVxGraphNode {
public:
    enum EKind : std::int32_t { Source = 0, Effect = 1 };

    // Pin numbers above this give no pin, so that a name cannot ask for a huge pin table.
    static constexpr int kMaxPinNumber = 1024;

    CVxGraphNode(EKind kind, CVxGraph* graph);
    virtual ~CVxGraphNode();
    CVxGraphNode(const CVxGraphNode&) = delete;
    CVxGraphNode& operator=(const CVxGraphNode&) = delete;

    // Reads the node's element, on whose start tag the reader stands, through its end tag.
    virtual void ReadFromXml(CVxXmlStreamReader& reader) = 0;
    virtual bool IsEmpty() const = 0;

    EKind kind() const { return m_kind; }
    CVxGraph* graph() const { return m_graph; }
    const CVxString& id() const { return m_id; }

    // The pin of that name, made on first use; its number is the integer after the last "INPUT"
    // (or "OUTPUT") of the name. Null without that word, for a number that does not parse, and for
    // one below 1 or above kMaxPinNumber.
    SVxGraphPin* InputPin(const CVxString& name);
    SVxGraphPin* OutputPin(const CVxString& name);
    // By number from 1, the pin made last for a number that several names give; null for a number
    // no name gave.
    SVxGraphPin* InputPinAt(int number) const;
    SVxGraphPin* OutputPinAt(int number) const;
    // The highest input pin number made, 0 before the first.
    int inputPinCount() const { return m_inputPinCount; }

protected:
    void setId(const CVxString& id) { m_id = id; }

private:
    SVxGraphPin* FindOrMakePin(const CVxString& name, SVxGraphPin::EDirection direction);
    SVxGraphPin* PinAt(int number, SVxGraphPin::EDirection direction) const;

    const EKind m_kind;
    CVxGraph* const m_graph;
    CVxString m_id;
    // Both directions in the order made. A node has a few pins, searched in place; the graph holds
    // them, so that tens of thousands of nodes do not give as many blocks again. Most nodes have an
    // input and an output, which stay in the node: a connection finds them without another block.
    CVxVarLengthArray<SVxGraphPin*, 2> m_pins;
    int m_inputPinCount = 0;
};
