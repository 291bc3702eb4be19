#include "CMnSchedule_p.h"

#include "MnDag.h"
#include "NetModel_generated.h"
#include "VxcLog.h"

#include <algorithm>
#include <unordered_map>

namespace {

using OpList = std::vector<const MnNet::Op*>;

bool isInput(const MnNet::Op& op)
{
    return op.type() == MnNet::OpType::Input;
}

int findOp(const MnNet::Net& net, const std::string& name)
{
    const auto& ops = *net.oplists();
    for (flatbuffers::uoffset_t i = 0; i < ops.size(); ++i) {
        const flatbuffers::String* opName = ops.Get(i)->name();
        if (opName && opName->size() == name.size() && std::equal(name.begin(), name.end(), opName->c_str()))
            return static_cast<int>(i);
    }
    return -1;
}

OpList opsInRange(const MnNet::Net& net, int begin, int end)
{
    OpList ops;
    for (int i = begin; i < end; ++i) {
        const MnNet::Op* op = net.oplists()->Get(static_cast<flatbuffers::uoffset_t>(i));
        if (!isInput(*op) && op->name() && (op->inputIndexes() || op->outputIndexes()))
            ops.push_back(op);
    }
    return ops;
}

std::vector<OpList> extractPaths(const MnNet::Net& net, const CMnScheduleConfig& config)
{
    std::vector<std::string> begins = config.pathInputs;
    std::vector<std::string> ends = config.pathOutputs;
    const std::size_t count = std::max(begins.size(), ends.size());
    begins.resize(count);
    ends.resize(count);
    const int opCount = static_cast<int>(net.oplists()->size());
    std::vector<OpList> paths;
    for (std::size_t i = 0; i < count; ++i) {
        int begin = 0;
        if (!begins[i].empty()) {
            begin = findOp(net, begins[i]);
            if (begin < 0) {
                VxcLogf("Can't find op '%s' as start op!", begins[i].c_str());
                begin = 0;
            }
        }
        int end = opCount;
        if (!ends[i].empty()) {
            const int found = findOp(net, ends[i]);
            if (found < 0)
                VxcLogf("Can't find op '%s' as end op!", ends[i].c_str());
            else
                end = found + 1;
        }
        if (end < begin) {
            VxcLogf("op order incorrect end op '%s' before begin op '%s', please check!", ends[i].c_str(),
                begins[i].c_str());
            continue;
        }
        paths.push_back(opsInRange(net, begin, end));
    }
    return paths;
}

OpList mergePaths(const std::vector<OpList>& paths)
{
    Dag::Graph<const MnNet::Op*> graph;
    std::unordered_map<const MnNet::Op*, Dag::Graph<const MnNet::Op*>::NodePtr> nodes;
    for (const OpList& path : paths) {
        for (const MnNet::Op* op : path) {
            if (!nodes.count(op))
                nodes.emplace(op, graph.addNode(op));
        }
    }
    for (const OpList& path : paths) {
        for (std::size_t i = 1; i < path.size(); ++i)
            graph.addEdge(nodes.at(path[i - 1]), nodes.at(path[i]));
    }
    std::vector<Dag::Graph<const MnNet::Op*>::NodePtr> sorted;
    if (!graph.topologicalSort(sorted)) {
        VxcLogf("op graph have cycle, schedule failed!");
        return {};
    }
    OpList order;
    for (const auto& node : sorted)
        order.push_back(node->data);
    return order;
}

} // namespace

std::vector<const MnNet::Op*> orderScheduledOps(const MnNet::Net& net, const CMnScheduleConfig& config)
{
    if (!config.pathInputs.empty() || !config.pathOutputs.empty())
        return mergePaths(extractPaths(net, config));
    OpList order;
    for (const MnNet::Op* op : *net.oplists()) {
        if (!isInput(*op))
            order.push_back(op);
    }
    return order;
}
