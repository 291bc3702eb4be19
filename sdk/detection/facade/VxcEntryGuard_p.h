#pragma once

#include <exception>
#include <type_traits>

// The detection entries are called from C-style code that only reads result codes: nothing may
// leave an entry as an exception. The guard logs what was thrown, with the entry's name, at error
// level.
void VxcLogEntryException(const char* entry, const char* what) noexcept;

// Runs work and returns its result, or failureCode when it throws.
template <typename Work, typename Result = std::invoke_result_t<Work>>
Result VxcGuardEntry(const char* entry, Result failureCode, Work&& work) noexcept
{
    try {
        return work();
    } catch (const std::exception& error) {
        VxcLogEntryException(entry, error.what());
    } catch (...) {
        VxcLogEntryException(entry, "unknown exception");
    }
    return failureCode;
}

// The same for entries without a result.
template <typename Work> void VxcGuardEntry(const char* entry, Work&& work) noexcept
{
    try {
        work();
    } catch (const std::exception& error) {
        VxcLogEntryException(entry, error.what());
    } catch (...) {
        VxcLogEntryException(entry, "unknown exception");
    }
}
