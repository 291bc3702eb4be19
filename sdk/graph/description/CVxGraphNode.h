#pragma once

#include "CVxXmlStreamReader.h"
#include "SVxGraphPin.h"

#include <map>
#include <vector>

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
    // By number from 1; null for a slot no name made.
    SVxGraphPin* InputPinAt(int number) const;
    SVxGraphPin* OutputPinAt(int number) const;
    int inputPinCount() const { return int(m_inputTable.byNumber.size()); }

protected:
    void setId(const CVxString& id) { m_id = id; }

private:
    struct SPinTable {
        std::vector<SVxGraphPin*> byNumber;
        // Ordered: a node has few pins, which a tree holds without a bucket array or a hash.
        std::map<CVxString, SVxGraphPin> byName;
    };
    SVxGraphPin* FindOrMakePin(SPinTable* table, const CVxString& name, SVxGraphPin::EDirection direction);

    const EKind m_kind;
    CVxGraph* const m_graph;
    CVxString m_id;
    SPinTable m_inputTable;
    SPinTable m_outputTable;
};
