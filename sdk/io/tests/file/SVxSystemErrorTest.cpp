/*
 * Checks how an error record, a code with a scope, becomes text. The scope decides how the code is
 * read, so the same number can give different texts. A table covers the known scopes, and single
 * tests cover a fresh record, the reading of errno and a scope that is not known.
 */
#include "SVxSystemError.h"

#include "VxTestText.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

struct STextCase {
    SVxSystemError error;
    const char16_t* text;
};

// Without a scope the code is ignored, so even ENOENT means no error. Code 0 in the runtime scope
// gives an empty text instead. The Windows scope also explains errno values, and prints a number
// it does not know as eight hex digits.
const STextCase kTextCases[] = {
    { { 0, SVxSystemError::NoScope }, u"No error" },
    { { ENOENT, SVxSystemError::NoScope }, u"No error" },
    { { 0, SVxSystemError::CRuntimeScope }, u"" },
    { { ENOENT, SVxSystemError::CRuntimeScope }, u"No such file or directory" },
    { { EACCES, SVxSystemError::CRuntimeScope }, u"Permission denied" },
    { { EMFILE, SVxSystemError::CRuntimeScope }, u"Too many open files" },
    { { ENOSPC, SVxSystemError::CRuntimeScope }, u"No space left on device" },
    { { EEXIST, SVxSystemError::CRuntimeScope }, u"File exists" },
    { { EEXIST, SVxSystemError::WindowsScope }, u"File exists" },
    { { ENAMETOOLONG, SVxSystemError::WindowsScope }, u"File name too long" },
    { { 0x7fff, SVxSystemError::WindowsScope }, u"Unknown error 0x00007fff." },
};

class SVxSystemErrorText : public testing::TestWithParam<STextCase> { };

TEST_P(SVxSystemErrorText, DescribesTheErrorOfItsScope)
{
    EXPECT_EQ(textOf(GetParam().error.toString()), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, SVxSystemErrorText, testing::ValuesIn(kTextCases));

TEST(SVxSystemError, FreshRecordMeansNoError)
{
    const SVxSystemError error;
    EXPECT_EQ(error.code, 0);
    EXPECT_EQ(error.scope, SVxSystemError::NoScope);
}

TEST(SVxSystemError, MinusOneReadsTheCurrentErrno)
{
    // errno is set right before the call, since other library calls may change it.
    errno = EACCES;
    EXPECT_EQ(textOf(SVxSystemError::errnoText(-1)), u"Permission denied");
    errno = ENOTDIR;
    EXPECT_EQ(textOf(SVxSystemError::windowsText(-1)), u"Not a directory");
}

TEST(SVxSystemError, UnknownScopeWarnsAndMeansNoError)
{
    // The code is a real error, but the unknown scope wins: after the warning the record reads as
    // if it had no scope.
    const SVxSystemError error { ENOENT, 7 };
    testing::internal::CaptureStderr();
    const CVxString text = error.toString();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "invalid error scope\n");
    EXPECT_EQ(textOf(text), u"No error");
}

} // namespace
