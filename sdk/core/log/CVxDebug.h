#pragma once

#include "CVxString.h"

class CVxByteArray;
class CVxStringRef;

// One record of the logger's stream form: CVxMessageLogger().error() << "text" << value. Copies of
// a handle share the record, which is emitted once, when the last handle goes, if the level still
// lets its severity pass then. A null handle, given out when the level filtered the severity at
// creation, ignores everything. The count of handles is not atomic: a record and its handles stay
// in the thread that made them.
class CVxDebug {
public:
    // The record behind the handles.
    struct Stream {
        Stream(int severity, int line, const char* file, const char* function, bool toFile)
            : severity(severity)
            , line(line)
            , file(file)
            , function(function)
            , toFile(toFile)
        {
        }

        int ref = 1;
        int severity;
        int line;
        const char* file;
        const char* function;
        bool toFile;
        CVxString text;
        bool messageOutput = true;
    };

    CVxDebug() noexcept = default;
    // A handle to a new record, or a null handle when the level does not let the severity pass.
    static CVxDebug record(int severity, int line, const char* file, const char* function, bool toFile);

    CVxDebug(const CVxDebug& other) noexcept;
    CVxDebug(CVxDebug&& other) noexcept;
    CVxDebug& operator=(CVxDebug other) noexcept;
    ~CVxDebug();

    bool isNull() const noexcept { return !m_stream; }

    // Each operand is appended as text, with nothing in between. const char* and byte arrays are
    // UTF-8; a char is the Latin-1 character of that byte; numbers are decimal, floating-point
    // values formatted as %g.
    CVxDebug& operator<<(const char* text);
    CVxDebug& operator<<(const CVxString& text);
    CVxDebug& operator<<(const CVxStringRef& text);
    CVxDebug& operator<<(const CVxByteArray& text);
    CVxDebug& operator<<(char ch);
    CVxDebug& operator<<(int n);
    CVxDebug& operator<<(unsigned int n);
    CVxDebug& operator<<(long n);
    CVxDebug& operator<<(long long n);
    CVxDebug& operator<<(unsigned long long n);
    CVxDebug& operator<<(float x);
    CVxDebug& operator<<(double x);

private:
    explicit CVxDebug(Stream* stream) noexcept
        : m_stream(stream)
    {
    }

    // Appends to a live record; a null handle ignores the text.
    template <typename Text> CVxDebug& append(const Text& text);
    // The same for a number, which a null handle does not even format.
    template <typename Format> CVxDebug& appendFormatted(Format format);

    Stream* m_stream = nullptr;
};
