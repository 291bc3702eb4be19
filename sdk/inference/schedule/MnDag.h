#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

// A directed graph for merging op paths: the graph owns its nodes and edges, nodes own the edges at
// their ends, and edges refer to their nodes weakly, so no ownership cycle forms. Nodes keep the
// order they were added in, which fixes the order of the sort among nodes ready at once.
namespace Dag {

template <typename T> struct Node;

template <typename T> struct Edge {
    std::weak_ptr<Node<T>> src;
    std::weak_ptr<Node<T>> dst;
};

template <typename T> struct Node {
    T data;
    std::vector<std::shared_ptr<Edge<T>>> inEdges;
    std::vector<std::shared_ptr<Edge<T>>> outEdges;
};

template <typename T> class Graph {
public:
    using NodePtr = std::shared_ptr<Node<T>>;

    NodePtr addNode(T data)
    {
        m_nodes.push_back(std::make_shared<Node<T>>(Node<T> { std::move(data), {}, {} }));
        return m_nodes.back();
    }

    void addEdge(const NodePtr& source, const NodePtr& destination)
    {
        auto edge = std::make_shared<Edge<T>>(Edge<T> { source, destination });
        source->outEdges.push_back(edge);
        destination->inEdges.push_back(edge);
        m_edges.push_back(edge);
    }

    // Appends the nodes so that every edge's source comes before its destination, depth first: after
    // a node, the node it made ready last. False when a cycle leaves nodes unplaced.
    bool topologicalSort(std::vector<NodePtr>& sorted) const
    {
        std::unordered_map<Node<T>*, std::size_t> waiting;
        std::vector<NodePtr> ready;
        for (const NodePtr& node : m_nodes) {
            if (node->inEdges.empty())
                ready.push_back(node);
            else
                waiting.emplace(node.get(), node->inEdges.size());
        }
        while (!ready.empty()) {
            const NodePtr node = ready.back();
            ready.pop_back();
            sorted.push_back(node);
            for (const auto& edge : node->outEdges) {
                const NodePtr destination = edge->dst.lock();
                const auto found = destination ? waiting.find(destination.get()) : waiting.end();
                if (found == waiting.end() || --found->second > 0)
                    continue;
                waiting.erase(found);
                ready.push_back(destination);
            }
        }
        return waiting.empty();
    }

private:
    std::vector<NodePtr> m_nodes;
    std::vector<std::shared_ptr<Edge<T>>> m_edges;
};

} // namespace Dag
