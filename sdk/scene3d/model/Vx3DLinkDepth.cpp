/*
 * Measures the longest chain of links by a depth-first walk that keeps its path in a vector, so
 * deep input cannot exhaust the call stack. An object is finished after the objects below it, and
 * its depth is kept for later parents and roots, so shared objects are walked once.
 */
#include "Vx3DLinkDepth_p.h"

#include <algorithm>
#include <utility>

namespace {

// Meeting an OnChain object again closes a cycle, while a Done one is merely shared: two parents
// of one child are no fault.
enum class EVisit : unsigned char { New, OnChain, Done };

} // namespace

int Vx3DLinkDepth(const std::vector<std::vector<int>>& links, const std::vector<int>& roots, int limit)
{
    const auto known = [&links](int index) { return index >= 0 && std::size_t(index) < links.size(); };
    std::vector<EVisit> visits(links.size(), EVisit::New);
    // Below a finished object: the longest chain that starts at it.
    std::vector<int> depthBelow(links.size(), 0);
    // The chain walked now: an object and the next of its links to follow.
    std::vector<std::pair<int, std::size_t>> chain;
    int deepest = 0;
    for (const int root : roots) {
        if (!known(root) || visits[std::size_t(root)] == EVisit::Done)
            continue;
        chain.emplace_back(root, 0);
        visits[std::size_t(root)] = EVisit::OnChain;
        while (!chain.empty()) {
            // These refer into the chain's last entry, so next++ is remembered there; the
            // emplace_back below may move the entries, after which neither may be used.
            auto& [object, next] = chain.back();
            const std::vector<int>& below = links[std::size_t(object)];
            // The known children are Done by now, so their depths are final.
            if (next == below.size()) {
                int longest = 0;
                for (const int child : below) {
                    if (known(child))
                        longest = std::max(longest, depthBelow[std::size_t(child)]);
                }
                depthBelow[std::size_t(object)] = longest + 1;
                visits[std::size_t(object)] = EVisit::Done;
                chain.pop_back();
                continue;
            }
            const int child = below[next++];
            if (!known(child))
                continue;
            if (visits[std::size_t(child)] == EVisit::OnChain)
                return kVx3DLinksCycle;
            if (visits[std::size_t(child)] == EVisit::Done)
                continue;
            // With limit 3 and three objects on the chain, a new child would be the fourth, so the
            // answer is 4. A cycle that closes only further down is thus reported as too deep.
            if (int(chain.size()) >= limit)
                return limit + 1;
            visits[std::size_t(child)] = EVisit::OnChain;
            chain.emplace_back(child, 0);
        }
        deepest = std::max(deepest, depthBelow[std::size_t(root)]);
        // Finished objects are not walked again, so the chain can stay short while the sum passes
        // the limit: under limit 3, a root above a finished object of depth 3 has depth 4.
        if (deepest > limit)
            return limit + 1;
    }
    return deepest;
}
