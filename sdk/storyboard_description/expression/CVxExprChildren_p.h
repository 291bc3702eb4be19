#pragma once

#include "CVxStoryboardExpression.h"

#include <cstddef>
#include <memory>
#include <vector>

// The owned children of an expression node, in source order. The first two live in the node
// itself, since operators and most calls have no more and evaluation reads them at every frame:
// reaching them costs no load through a separate block. Any further arguments go to a vector.
class CVxExprChildren {
public:
    using Slot = std::unique_ptr<CVxStoryboardExpression::ExprNode>;

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    Slot& operator[](std::size_t i) { return i < kInPlace ? m_inPlace[i] : m_more[i - kInPlace]; }
    const Slot& operator[](std::size_t i) const { return i < kInPlace ? m_inPlace[i] : m_more[i - kInPlace]; }
    void push_back(Slot child)
    {
        if (m_size < kInPlace)
            m_inPlace[m_size] = std::move(child);
        else
            m_more.push_back(std::move(child));
        ++m_size;
    }

    // Walks the slots in order, for range-based for.
    template <typename Children, typename Item> class Cursor {
    public:
        Cursor(Children& children, std::size_t index)
            : m_children(children)
            , m_index(index)
        {
        }
        Item& operator*() const { return m_children[m_index]; }
        Cursor& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator!=(const Cursor& other) const { return m_index != other.m_index; }

    private:
        Children& m_children;
        std::size_t m_index;
    };
    Cursor<CVxExprChildren, Slot> begin() { return { *this, 0 }; }
    Cursor<CVxExprChildren, Slot> end() { return { *this, m_size }; }
    Cursor<const CVxExprChildren, const Slot> begin() const { return { *this, 0 }; }
    Cursor<const CVxExprChildren, const Slot> end() const { return { *this, m_size }; }

private:
    static constexpr std::size_t kInPlace = 2;

    Slot m_inPlace[kInPlace];
    std::vector<Slot> m_more;
    std::size_t m_size = 0;
};
