/*
 * Runs parseOpenGLVersionString over a table of desktop, ES and vendor-decorated strings and
 * compares its result, the two numbers and the exact debug output, so that an added, lost or
 * repeated message fails a row just as a wrong number does.
 */
#include "VxOpenGLVersion.h"
#include "LoggerTest.h"

#include <gtest/gtest.h>

namespace {

struct SVersionCase {
    const char* text;
    bool parsed;
    int major;
    int minor;
    const char* log;
};

} // namespace

using VxOpenGLVersionTest = LoggerTest;

TEST_F(VxOpenGLVersionTest, ReadsDesktopESAndVendorForms)
{
    const SVersionCase cases[] = {
        { "4.6.0 NVIDIA 531.41", true, 4, 6, "" },
        { "4.5 (Compatibility Profile) Mesa 22.3.6", true, 4, 5, "" },
        { "2.1 Mesa 22.3.6", true, 2, 1, "" },
        { "OpenGL ES 3.2 Mesa 22.3.6", true, 3, 2, "" },
        { "OpenGL ES 3.0V@415.0 (GIT@d39f783, I79de86aa2c, 1591296226) (Date:06/04/20)", true, 3, 0, "" },
        { "OpenGL ES 2.0 build 1.9@2487026", true, 2, 0, "" },
        { "OpenGL ES 3.2", true, 3, 2, "" },
        { "OpenGL ES", false, 0, 0, "Unrecognised OpenGL ES version\nUnrecognized OpenGL version\n" },
        { "OpenGL ES 3", false, 0, 0, "Unrecognized OpenGL ES version\nUnrecognized OpenGL version\n" },
        { "OpenGL ES 3.V2", false, 0, 0, "Unrecognized OpenGL version\n" },
        { "4 Mesa", false, 0, 0, "Unrecognized OpenGL version\nUnrecognized OpenGL version\n" },
        { "four.six", false, 0, 0, "Unrecognized OpenGL version\n" },
        { "", false, 0, 0, "Unrecognized OpenGL version\nUnrecognized OpenGL version\n" },
    };
    for (const SVersionCase& c : cases) {
        // No row expects -1, so a parse that returns true without storing a number fails the
        // comparison below.
        int major = -1;
        int minor = -1;
        bool parsed = false;
        const std::string log
            = debugOutputOf([&] { parsed = parseOpenGLVersionString(CVxByteArray(c.text), major, minor); });
        EXPECT_EQ(parsed, c.parsed) << c.text;
        EXPECT_EQ(log, c.log) << c.text;
        // For a refused string the numbers are not compared, so the zeros in those rows are only
        // fillers and nothing is fixed about what major and minor hold after a failure.
        if (!c.parsed)
            continue;
        EXPECT_EQ(major, c.major) << c.text;
        EXPECT_EQ(minor, c.minor) << c.text;
    }
}
