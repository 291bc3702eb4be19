#include "VxGraphEvaluationDepth.h"

#include "CVxGraph.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

int VxGraphEvaluationDepth(const CVxGraph& graph, int limit)
{
    const SVxGraphPin* output = graph.defaultOutputPin();
    if (!output || output->owner->kind() != CVxGraphNode::Effect)
        return 0;
    enum class EState { Evaluating, Evaluated };
    std::unordered_map<const SVxGraphPin*, EState> states { { output, EState::Evaluating } };
    // The pins being evaluated, each with the number of the next input of its node to look at.
    struct SFrame {
        const SVxGraphPin* pin;
        int nextInput;
    };
    std::vector<SFrame> evaluating { { output, 1 } };
    int deepest = 1;
    while (!evaluating.empty()) {
        SFrame& frame = evaluating.back();
        const CVxGraphNode& node = *frame.pin->owner;
        if (frame.nextInput > node.inputPinCount()) {
            states[frame.pin] = EState::Evaluated;
            evaluating.pop_back();
            continue;
        }
        const SVxGraphPin* slot = node.InputPinAt(frame.nextInput++);
        const SVxGraphPin* source = slot ? slot->connection : nullptr;
        // Sources give their pictures, and an evaluated or evaluating pin is not evaluated again.
        if (!source || source->owner->kind() != CVxGraphNode::Effect
            || !states.emplace(source, EState::Evaluating).second)
            continue;
        evaluating.push_back({ source, 1 });
        deepest = std::max(deepest, int(evaluating.size()));
        if (deepest > limit)
            return limit + 1;
    }
    return deepest;
}
