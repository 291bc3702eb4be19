#pragma once

#include <cstddef>

// Text put together in a fixed buffer, without allocating or locking, for the crash handler, which
// may only make async-signal-safe calls. What does not fit is cut off.
template <std::size_t Capacity> class CTNCrashText {
public:
    void clear() { m_size = 0; }
    void append(const char* text)
    {
        while (*text && m_size + 1 < Capacity)
            m_buffer[m_size++] = *text++;
        m_buffer[m_size] = '\0';
    }
    void appendChar(char c)
    {
        const char text[2] = { c, '\0' };
        append(text);
    }
    // At least width digits, zeros in front.
    void appendDecimal(unsigned long long value, int width = 1)
    {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = char('0' + value % 10);
            value /= 10;
        } while (value);
        for (; count < width; ++count)
            digits[count] = '0';
        while (count)
            appendChar(digits[--count]);
    }
    void appendHex(unsigned long long value)
    {
        append("0x");
        char digits[16];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % 16];
            value /= 16;
        } while (value);
        while (count)
            appendChar(digits[--count]);
    }

    const char* data() const { return m_buffer; }
    std::size_t size() const { return m_size; }

private:
    char m_buffer[Capacity] = {};
    std::size_t m_size = 0;
};

// The calendar fields of a count of seconds since 1970-01-01 00:00:00 on the same clock.
struct STNCrashTime {
    long long year;
    int month;
    int day;
    int hour;
    int minute;
    int second;
};
STNCrashTime crashTimeOf(long long seconds);

// "/yyyy-MM-dd-HH-mm-ss" + "TarneloCrash.dmp", the dump file's name in its folder.
template <std::size_t Capacity> void appendCrashDumpName(CTNCrashText<Capacity>& text, long long localSeconds)
{
    const STNCrashTime time = crashTimeOf(localSeconds);
    text.appendChar('/');
    text.appendDecimal((unsigned long long)time.year, 4);
    text.appendChar('-');
    text.appendDecimal(time.month, 2);
    text.appendChar('-');
    text.appendDecimal(time.day, 2);
    text.appendChar('-');
    text.appendDecimal(time.hour, 2);
    text.appendChar('-');
    text.appendDecimal(time.minute, 2);
    text.appendChar('-');
    text.appendDecimal(time.second, 2);
    text.append("TarneloCrash.dmp");
}
