#include "CVxAbstractFileEngine.h"

#include "CVxAbstractFileEngine_p.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// An engine that reads from memory and fails its read at one chosen position, to drive the line
// reader that engines without a faster one inherit.
class CMemoryEngine : public CVxAbstractFileEngine {
public:
    explicit CMemoryEngine(std::string contents, std::size_t failAt = std::string::npos)
        : CVxAbstractFileEngine(std::make_unique<CVxAbstractFileEnginePrivate>())
        , m_contents(std::move(contents))
        , m_failAt(failAt)
    {
    }

    std::int64_t read(char* data, std::int64_t maxSize) override
    {
        if (m_position == m_failAt)
            return -1;
        const std::size_t n = std::min(std::size_t(maxSize), m_contents.size() - m_position);
        m_contents.copy(data, n, m_position);
        m_position += n;
        return std::int64_t(n);
    }

private:
    std::string m_contents;
    std::size_t m_position = 0;
    std::size_t m_failAt;
};

TEST(CVxAbstractFileEngineTest, BaseReadLineStopsAfterTheLineFeedOrAtTheLimit)
{
    struct SCase {
        const char* contents;
        std::size_t failAt;
        std::int64_t maxSize;
        std::vector<std::string> lines; // what successive calls give; then a call answers -1
    } cases[] = {
        { "ab\ncd\n", std::string::npos, 10, { "ab\n", "cd\n" } },
        { "ab\r\ncd", std::string::npos, 10, { "ab\r\n", "cd" } },
        { "\n\nx", std::string::npos, 10, { "\n", "\n", "x" } },
        { "abcdef\n", std::string::npos, 4, { "abcd", "ef\n" } },
        { "abc\n", std::string::npos, 4, { "abc\n" } },
        { "", std::string::npos, 4, {} },
        { "abcdef", 2, 10, { "ab" } }, // a failing read ends the line with what it has
        { "abcdef", 0, 10, {} },
    };
    for (const SCase& c : cases) {
        CMemoryEngine engine(c.contents, c.failAt);
        for (const std::string& line : c.lines) {
            char buffer[16] = {};
            ASSERT_EQ(engine.readLine(buffer, c.maxSize), std::int64_t(line.size())) << c.contents;
            EXPECT_EQ(std::string(buffer, line.size()), line) << c.contents;
        }
        char buffer[16];
        EXPECT_EQ(engine.readLine(buffer, c.maxSize), -1) << c.contents;
    }
}

} // namespace
