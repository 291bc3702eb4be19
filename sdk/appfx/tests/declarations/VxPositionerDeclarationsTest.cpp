#include "SVxExpectedAppFxDeclarations.h"

#include <gtest/gtest.h>

namespace {

const SVxExpectedAppFxParam kPositionerExpected[] = {
    { "Resource Dir", 1700, "string" },
    { "Package Id", 1800, "string" },
    { "Description File", 1900, "string" },
    { "Is Storyboard 3D", 2100, "bool false" },
    { "Post Package Id", 2200, "string" },
    { "Post Description File", 2300, "string" },
    { "Is Post Storyboard 3D", 2500, "bool false" },
    { "Package2 Id", 2800, "string" },
    { "Package2 Description File", 2900, "string" },
    { "Package2 Is Storyboard 3D", 3100, "bool false" },
    { "Post Package2 Id", 3200, "string" },
    { "Post Package2 Description File", 3300, "string" },
    { "Package2 Is Post Storyboard 3D", 3500, "bool false" },
};

TEST(VxPositionerDeclarationsTest, PublishesItsPackagesWithTheirFilesAnd3DFlags)
{
    VxExpectAppFxDeclarations(
        { "Positioner", true, false, {}, { std::begin(kPositionerExpected), std::end(kPositionerExpected) } });
}

} // namespace
