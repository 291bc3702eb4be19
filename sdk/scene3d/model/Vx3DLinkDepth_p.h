#pragma once

#include <cstddef>
#include <vector>

// How deep links between a model's objects nest below the roots, as the readers that follow them
// recurse: the longest chain of links (a root alone is 1), or kVx3DLinksCycle when a chain comes
// back to an object on it. links[i] lists the objects below object i; indexes out of range are
// ignored. Walks with a stack of its own and stops once the depth passes limit (the answer is
// then limit + 1).
constexpr int kVx3DLinksCycle = -1;
int Vx3DLinkDepth(const std::vector<std::vector<int>>& links, const std::vector<int>& roots, int limit);
