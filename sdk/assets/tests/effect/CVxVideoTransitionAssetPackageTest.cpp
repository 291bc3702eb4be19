#include "CVxVideoTransitionAssetPackage.h"

#include "VxPackageRatioClasses.h"

#include "AssetPackageTesting.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class CVxVideoTransitionAssetPackageTest : public PackageTest {
protected:
    int loadWith(const std::string& members, std::string* log = nullptr)
    {
        writeInfoJson(std::string(R"("minSdkVersion": "3.6.0")") + (members.empty() ? "" : ", ") + members);
        m_package = std::make_unique<CVxVideoTransitionAssetPackage>(1, testPackageUuid(), CVxString(kTestPackageId));
        return load(*m_package, log);
    }

    std::unique_ptr<CVxVideoTransitionAssetPackage> m_package;
};

TEST_F(CVxVideoTransitionAssetPackageTest, TypeNamesTheKindAndIs3DCountsOnlyWithoutIt)
{
    const struct Case {
        const char* members;
        int kind;
    } cases[] = {
        { R"("type": "graph", "is3D": true)", CVxVideoTransitionAssetPackage::KindGraph },
        { R"("type": "3d")", CVxVideoTransitionAssetPackage::Kind3D },
        { R"("type": "2D", "is3D": true)", CVxVideoTransitionAssetPackage::Kind2DWipe },
        { R"("type": "cube")", CVxVideoTransitionAssetPackage::KindNone },
        { R"("type": 1)", CVxVideoTransitionAssetPackage::KindNone },
        { R"("is3D": true)", CVxVideoTransitionAssetPackage::Kind3D },
        { R"("is3D": "yes")", CVxVideoTransitionAssetPackage::Kind2DWipe },
        { "", CVxVideoTransitionAssetPackage::Kind2DWipe },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(loadWith(c.members), 0) << c.members;
        EXPECT_EQ(m_package->kind(), c.kind) << c.members;
        EXPECT_FALSE(m_package->noBackground());
    }
    ASSERT_EQ(loadWith(R"("noBackground": true)"), 0);
    EXPECT_TRUE(m_package->noBackground());
}

TEST_F(CVxVideoTransitionAssetPackageTest, FiltersAreFilesOfThePackage)
{
    ASSERT_EQ(loadWith(R"("filters": ["a", "", "sub/b", 4])"), 0);
    ASSERT_EQ(m_package->filterCount(), 2);
    EXPECT_EQ(m_package->filterFilePath(0, VxAspectRatio9v16).toStdString(), pathOf("a.xml"));
    EXPECT_EQ(m_package->filterFilePath(1, VxAspectRatio16v9).toStdString(), pathOf("sub/b.xml"));
    EXPECT_TRUE(m_package->filterFilePath(2, VxAspectRatio16v9).isEmpty());
    EXPECT_TRUE(m_package->filterFilePath(-1, VxAspectRatio16v9).isEmpty());

    for (const char* name : { "../../etc/passwd", "/etc/passwd", "a\\\\..\\\\..\\\\b" }) {
        std::string log;
        EXPECT_EQ(loadWith(std::string(R"("filters": ["ok", ")") + name + "\"]", &log), 10) << name;
        EXPECT_NE(log.find("leaves the package folder"), std::string::npos) << log;
    }
}

TEST_F(CVxVideoTransitionAssetPackageTest, OnlyTheWipeOverlayMustExist)
{
    ASSERT_EQ(loadWith(""), 0);
    EXPECT_TRUE(m_package->wipeOverlayFilePath(VxAspectRatio16v9).isEmpty());
    EXPECT_EQ(m_package->wipeMaskFilePath(VxAspectRatio16v9).toStdString(), pathOf("wipemask.xml"));
    write("wipeoverlay.xml", "<overlay/>");
    EXPECT_EQ(m_package->wipeOverlayFilePath(VxAspectRatio1v1).toStdString(), pathOf("wipeoverlay.xml"));
}

} // namespace
