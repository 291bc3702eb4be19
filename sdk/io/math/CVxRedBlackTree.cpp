#include "CVxRedBlackTree_p.h"

namespace {

bool isRed(const SVxRedBlackNode* node)
{
    return node && node->red;
}

int sideOf(const SVxRedBlackNode* node, const SVxRedBlackNode* parent)
{
    return parent->child[CVxRedBlackTree::Left] == node ? CVxRedBlackTree::Left : CVxRedBlackTree::Right;
}

SVxRedBlackNode* leftmost(SVxRedBlackNode* node)
{
    while (node->child[CVxRedBlackTree::Left])
        node = node->child[CVxRedBlackTree::Left];
    return node;
}

void unlinkAll(SVxRedBlackNode* node)
{
    node->parent = nullptr;
    node->child[0] = node->child[1] = nullptr;
    node->red = false;
}

} // namespace

void CVxRedBlackTree::insert(SVxRedBlackNode* node, SVxRedBlackNode* parent, Side side)
{
    node->parent = parent;
    node->child[0] = node->child[1] = nullptr;
    node->red = true;
    if (parent)
        parent->child[side] = node;
    else
        m_root = node;
    repairAfterInsert(node);
}

void CVxRedBlackTree::repairAfterInsert(SVxRedBlackNode* node)
{
    while (isRed(node->parent)) {
        SVxRedBlackNode* parent = node->parent;
        SVxRedBlackNode* grandparent = parent->parent; // exists: a red node is never the root
        const int side = sideOf(parent, grandparent);
        SVxRedBlackNode* uncle = grandparent->child[1 - side];
        if (isRed(uncle)) {
            parent->red = false;
            uncle->red = false;
            grandparent->red = true;
            node = grandparent;
            continue;
        }
        if (node == parent->child[1 - side]) {
            node = parent;
            rotate(node, side);
            parent = node->parent;
        }
        parent->red = false;
        grandparent->red = true;
        rotate(grandparent, 1 - side);
    }
    m_root->red = false;
}

void CVxRedBlackTree::erase(SVxRedBlackNode* node)
{
    bool removedBlack = !node->red;
    SVxRedBlackNode* moved; // the node that takes the removed place
    SVxRedBlackNode* movedParent; // its parent, needed when it is null
    if (!node->child[Left] || !node->child[Right]) {
        moved = node->child[Left] ? node->child[Left] : node->child[Right];
        movedParent = node->parent;
        transplant(node, moved);
    } else {
        SVxRedBlackNode* successor = leftmost(node->child[Right]);
        removedBlack = !successor->red;
        moved = successor->child[Right];
        if (successor->parent == node) {
            movedParent = successor;
        } else {
            movedParent = successor->parent;
            transplant(successor, moved);
            successor->child[Right] = node->child[Right];
            successor->child[Right]->parent = successor;
        }
        transplant(node, successor);
        successor->child[Left] = node->child[Left];
        successor->child[Left]->parent = successor;
        successor->red = node->red;
    }
    if (removedBlack)
        repairAfterErase(moved, movedParent);
    unlinkAll(node);
}

void CVxRedBlackTree::repairAfterErase(SVxRedBlackNode* node, SVxRedBlackNode* parent)
{
    // node carries one black too many; its sibling exists because that side is one black deeper.
    while (node != m_root && !isRed(node)) {
        const int side = sideOf(node, parent);
        SVxRedBlackNode* sibling = parent->child[1 - side];
        if (isRed(sibling)) {
            sibling->red = false;
            parent->red = true;
            rotate(parent, side);
            sibling = parent->child[1 - side];
        }
        if (!isRed(sibling->child[Left]) && !isRed(sibling->child[Right])) {
            sibling->red = true;
            node = parent;
            parent = node->parent;
            continue;
        }
        if (!isRed(sibling->child[1 - side])) {
            sibling->child[side]->red = false;
            sibling->red = true;
            rotate(sibling, 1 - side);
            sibling = parent->child[1 - side];
        }
        sibling->red = parent->red;
        parent->red = false;
        sibling->child[1 - side]->red = false;
        rotate(parent, side);
        node = m_root;
    }
    if (node)
        node->red = false;
}

void CVxRedBlackTree::replace(SVxRedBlackNode* node, SVxRedBlackNode* replacement)
{
    *replacement = *node;
    setChildOfParent(node, replacement);
    for (SVxRedBlackNode* child : replacement->child) {
        if (child)
            child->parent = replacement;
    }
    unlinkAll(node);
}

void CVxRedBlackTree::rotate(SVxRedBlackNode* node, int side)
{
    SVxRedBlackNode* riser = node->child[1 - side];
    node->child[1 - side] = riser->child[side];
    if (riser->child[side])
        riser->child[side]->parent = node;
    riser->parent = node->parent;
    setChildOfParent(node, riser);
    riser->child[side] = node;
    node->parent = riser;
}

void CVxRedBlackTree::setChildOfParent(SVxRedBlackNode* oldChild, SVxRedBlackNode* newChild)
{
    SVxRedBlackNode* parent = oldChild->parent;
    if (!parent)
        m_root = newChild;
    else
        parent->child[sideOf(oldChild, parent)] = newChild;
}

void CVxRedBlackTree::transplant(SVxRedBlackNode* node, SVxRedBlackNode* replacement)
{
    setChildOfParent(node, replacement);
    if (replacement)
        replacement->parent = node->parent;
}
