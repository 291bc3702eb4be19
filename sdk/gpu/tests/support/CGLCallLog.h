#pragma once

#include "CVxOpenGLFunctionTable.h"

#include <cstdio>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// Notes the calls that go through chosen entries of a function table, in a form such as
// "glEnable(0xbe2)" (unsigned values in hexadecimal, signed ones in decimal), and forwards each to
// the driver; or swaps an entry for a fake. The table is put back when the log goes. One log at a
// time, on the thread that uses the table.
class CGLCallLog {
public:
    explicit CGLCallLog(CVxOpenGLFunctionTable& table);
    ~CGLCallLog();
    CGLCallLog(const CGLCallLog&) = delete;
    CGLCallLog& operator=(const CGLCallLog&) = delete;

    template <auto Entry> void Watch(const char* name);
    template <auto Entry, typename Fake> void Replace(Fake fake);

    // The calls noted since the last take.
    std::vector<std::string> Take();
    static void Note(std::string call);

private:
    template <auto Entry> struct SThunk;
    template <typename T> static std::string Format(T value);

    CVxOpenGLFunctionTable& m_table;
    std::vector<std::function<void()>> m_restore;
};

template <typename T> std::string CGLCallLog::Format(T value)
{
    char text[64];
    if constexpr (std::is_pointer_v<T>)
        return value ? "p" : "null";
    else if constexpr (std::is_floating_point_v<T>)
        std::snprintf(text, sizeof(text), "%g", double(value));
    else if constexpr (std::is_unsigned_v<T>)
        std::snprintf(text, sizeof(text), "0x%llx", static_cast<unsigned long long>(value));
    else
        std::snprintf(text, sizeof(text), "%lld", static_cast<long long>(value));
    return text;
}

template <typename R, typename... A, bool Waits, TVxOpenGLEntry<R (*)(A...), Waits> CVxOpenGLFunctionTable::*Entry>
struct CGLCallLog::SThunk<Entry> {
    static inline TVxOpenGLEntry<R (*)(A...), Waits> real;
    static inline const char* name = nullptr;

    static R Call(A... args)
    {
        std::string call = std::string(name) + "(";
        [[maybe_unused]] const char* separator = "";
        ((call += separator + Format(args), separator = ","), ...);
        Note(call + ")");
        return real(args...);
    }
};

template <auto Entry> void CGLCallLog::Watch(const char* name)
{
    using Thunk = SThunk<Entry>;
    auto& entry = m_table.*Entry;
    m_restore.push_back([&entry, saved = entry] { entry = saved; });
    Thunk::real = entry;
    Thunk::name = name;
    entry = Thunk::Call;
}

template <auto Entry, typename Fake> void CGLCallLog::Replace(Fake fake)
{
    auto& entry = m_table.*Entry;
    m_restore.push_back([&entry, saved = entry] { entry = saved; });
    entry = fake;
}

// Watches the entry under its own name.
#define VX_WATCH_GL(log, name) (log).Watch<&CVxOpenGLFunctionTable::name>(#name)
