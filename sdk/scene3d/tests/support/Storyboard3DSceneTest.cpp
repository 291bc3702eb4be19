/*
 * Wraps objects and tables into scene XML, reads it through the store and collects the logged
 * records. Taking the records clears them, so each check covers only what was logged since the
 * last.
 */
#include "Storyboard3DSceneTest.h"

#include "CVxXmlStreamReader.h"

void Storyboard3DSceneTest::SetUp()
{
    LoggerTest::SetUp();
    VxSetLogToFile(true);
}

std::unique_ptr<CVxStoryboard3DSceneDescription> Storyboard3DSceneTest::Read(const std::string& xml, double duration)
{
    // The length is passed explicitly, so the text isn't cut at a zero byte.
    CVxXmlStreamReader reader(CVxByteArray(xml.data(), int(xml.size())));
    std::unique_ptr<CVxStoryboard3DSceneDescription> description = store->ReadDescription(reader, duration);
    EXPECT_NE(description, nullptr) << xml;
    return description;
}

std::string Storyboard3DSceneTest::Scene(
    const std::string& objects, const std::string& tables, const std::string& rootAttributes)
{
    // A scene that brings its own camera gets no second one.
    const std::string camera = objects.find("<camera") == std::string::npos ? "<camera id=\"view\"/>" : "";
    return "<storyboard3d " + rootAttributes + "><objectTable>" + camera + objects + "</objectTable>" + tables
        + "</storyboard3d>";
}

std::string Storyboard3DSceneTest::TakeLogged()
{
    std::string all;
    for (const std::string& record : fileRecords())
        all += record + "\n";
    fileRecords().clear();
    return all;
}
