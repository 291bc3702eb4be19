#include "CVxRedBlackTree_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

struct SNumberNode : SVxRedBlackNode {
    int value = 0;
};

int valueOf(const SVxRedBlackNode* node)
{
    return static_cast<const SNumberNode*>(node)->value;
}

void insertByValue(CVxRedBlackTree& tree, SNumberNode* node)
{
    SVxRedBlackNode* parent = nullptr;
    CVxRedBlackTree::Side side = CVxRedBlackTree::Left;
    for (SVxRedBlackNode* at = tree.root(); at; at = at->child[side]) {
        parent = at;
        side = node->value < valueOf(at) ? CVxRedBlackTree::Left : CVxRedBlackTree::Right;
    }
    tree.insert(node, parent, side);
}

// Checks the red-black rules and the links below node; returns the black height, or -1.
int checkSubtree(const SVxRedBlackNode* node, const SVxRedBlackNode* parent, std::vector<int>& inOrder)
{
    if (!node)
        return 1;
    if (node->parent != parent)
        return -1;
    if (node->red && ((node->child[0] && node->child[0]->red) || (node->child[1] && node->child[1]->red)))
        return -1;
    const int left = checkSubtree(node->child[0], node, inOrder);
    inOrder.push_back(valueOf(node));
    const int right = checkSubtree(node->child[1], node, inOrder);
    if (left < 0 || left != right)
        return -1;
    return left + (node->red ? 0 : 1);
}

::testing::AssertionResult isValid(const CVxRedBlackTree& tree, std::vector<int> expected)
{
    if (tree.root() && tree.root()->red)
        return ::testing::AssertionFailure() << "red root";
    std::vector<int> inOrder;
    if (checkSubtree(tree.root(), nullptr, inOrder) < 0)
        return ::testing::AssertionFailure() << "broken links, red-red edge or unequal black heights";
    std::sort(expected.begin(), expected.end());
    if (inOrder != expected)
        return ::testing::AssertionFailure() << "nodes out of order or lost";
    return ::testing::AssertionSuccess();
}

TEST(CVxRedBlackTree, StaysBalancedThroughRandomInsertionsAndErasures)
{
    std::mt19937 random(11);
    std::vector<SNumberNode> nodes(500);
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i].value = int(i);
    std::shuffle(nodes.begin(), nodes.end(), random);

    CVxRedBlackTree tree;
    std::vector<SNumberNode*> inTree;
    std::vector<int> values;
    for (int round = 0; round < 3; ++round) {
        for (SNumberNode& node : nodes) {
            if (std::find(inTree.begin(), inTree.end(), &node) != inTree.end())
                continue;
            insertByValue(tree, &node);
            inTree.push_back(&node);
            values.push_back(node.value);
            ASSERT_TRUE(isValid(tree, values));
        }
        std::shuffle(inTree.begin(), inTree.end(), random);
        // Erase most, so that every shape of the repair runs, then refill in the next round.
        while (inTree.size() > 20) {
            SNumberNode* node = inTree.back();
            inTree.pop_back();
            tree.erase(node);
            values.erase(std::find(values.begin(), values.end(), node->value));
            EXPECT_EQ(node->parent, nullptr);
            ASSERT_TRUE(isValid(tree, values));
        }
    }
}

TEST(CVxRedBlackTree, ReplaceHandsOverThePlaceAndTheColour)
{
    CVxRedBlackTree tree;
    std::vector<SNumberNode> nodes(7);
    std::vector<int> values;
    for (int i = 0; i < 7; ++i) {
        nodes[i].value = i * 10;
        insertByValue(tree, &nodes[i]);
        values.push_back(i * 10);
    }
    for (int i : { 3, 0, 6 }) { // the root among them
        auto owned = std::make_unique<SNumberNode>();
        SNumberNode* replacement = owned.get();
        replacement->value = nodes[i].value;
        const bool wasRoot = tree.root() == &nodes[i];
        const bool wasRed = nodes[i].red;
        tree.replace(&nodes[i], replacement);
        EXPECT_EQ(tree.root() == replacement, wasRoot);
        EXPECT_EQ(replacement->red, wasRed);
        EXPECT_EQ(nodes[i].parent, nullptr);
        ASSERT_TRUE(isValid(tree, values));
        tree.erase(replacement);
        values.erase(std::find(values.begin(), values.end(), replacement->value));
        ASSERT_TRUE(isValid(tree, values));
    }
}

} // namespace
