#pragma once

// The links of a node of an intrusive red-black tree: a type derives from it to be kept in one.
struct SVxRedBlackNode {
    SVxRedBlackNode* parent = nullptr;
    SVxRedBlackNode* child[2] = { nullptr, nullptr }; // left, right
    bool red = false;
};

// The balancing half of an intrusive red-black tree. The tree owns no nodes and never compares
// them: its user walks from root() to find where a node belongs and hands over the position.
// Not thread-safe; the user serialises access.
class CVxRedBlackTree {
public:
    enum Side { Left = 0, Right = 1 };

    SVxRedBlackNode* root() const { return m_root; }
    bool isEmpty() const { return m_root == nullptr; }
    void clear() { m_root = nullptr; }

    // Links node as parent's child on that side, which must be free; a null parent makes node the
    // root of an empty tree. Then rebalances.
    void insert(SVxRedBlackNode* node, SVxRedBlackNode* parent, Side side);
    void erase(SVxRedBlackNode* node);
    // Puts replacement, which is in no tree, in node's place with node's links and colour.
    void replace(SVxRedBlackNode* node, SVxRedBlackNode* replacement);

private:
    // Turns node down towards side: its child on the other side takes its place.
    void rotate(SVxRedBlackNode* node, int side);
    void setChildOfParent(SVxRedBlackNode* oldChild, SVxRedBlackNode* newChild);
    void transplant(SVxRedBlackNode* node, SVxRedBlackNode* replacement);
    void repairAfterInsert(SVxRedBlackNode* node);
    void repairAfterErase(SVxRedBlackNode* node, SVxRedBlackNode* parent);

    SVxRedBlackNode* m_root = nullptr;
};
