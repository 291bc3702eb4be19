#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

// A pointer that holds one count of an intrusively counted object, or null. Counting says how the
// count is taken and dropped (see CVxRefPtr and CVxComPtr). Built from a raw pointer it takes over the
// count the caller holds; a copy takes one more; reset and destruction drop the held one. A pointer
// object is used by one thread at a time; copies may live in any threads.
template <typename T, typename Counting> class CVxIntrusivePtr {
public:
    CVxIntrusivePtr() noexcept = default;
    CVxIntrusivePtr(std::nullptr_t) noexcept { }
    // Takes over the caller's count: nothing is added.
    explicit CVxIntrusivePtr(T* object) noexcept
        : m_object(object)
    {
    }
    CVxIntrusivePtr(const CVxIntrusivePtr& other) noexcept
        : m_object(other.m_object)
    {
        addRef();
    }
    CVxIntrusivePtr(CVxIntrusivePtr&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr))
    {
    }
    // From a pointer to a derived class or interface.
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    CVxIntrusivePtr(const CVxIntrusivePtr<U, Counting>& other) noexcept
        : m_object(other.get())
    {
        addRef();
    }
    ~CVxIntrusivePtr() { reset(); }

    CVxIntrusivePtr& operator=(CVxIntrusivePtr other) noexcept
    {
        swap(other);
        return *this;
    }

    // Drops the held count (when not null), then holds `object` taking over the caller's count.
    void reset(T* object = nullptr)
    {
        T* previous = std::exchange(m_object, object);
        if (previous)
            Counting::release(previous);
    }
    void swap(CVxIntrusivePtr& other) noexcept { std::swap(m_object, other.m_object); }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

private:
    void addRef()
    {
        if (m_object)
            Counting::addRef(m_object);
    }

    T* m_object = nullptr;
};
