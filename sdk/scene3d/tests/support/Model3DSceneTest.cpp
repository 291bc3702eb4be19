/*
 * Writes model files into the test's folder, imports them and collects what was logged on the way.
 * SetUp turns on logging to file, which the Take methods rely on; each of them empties the shared
 * records, so a test sees only what came since the last call.
 */
#include "Model3DSceneTest.h"

void Model3DSceneTest::SetUp()
{
    LoggerTest::SetUp();
    VxSetLogToFile(true);
}

CVxString Model3DSceneTest::WriteModel(const Model3DFiles::SScene& scene, const std::string& name)
{
    const std::string path = folder.bytesOf(name);
    const std::string extension = name.substr(name.rfind('.') + 1);
    bool written = false;
    if (extension == "gltf")
        written = Model3DFiles::WriteGltf(scene, path);
    else if (extension == "glb")
        written = Model3DFiles::WriteGlb(scene, path);
    else
        written = Model3DFiles::Write(scene, extension.c_str(), path);
    EXPECT_TRUE(written) << name;
    return CVxString::fromStdString(path);
}

std::unique_ptr<CVx3DModelScene> Model3DSceneTest::Import(
    const CVxString& path, std::uint32_t flags, const CVxString* layerTexts, CVxThreadPool* pool)
{
    auto scene = std::make_unique<CVx3DModelScene>(path, layerTexts, pool, flags);
    // The message is built only on failure, so after a successful import the records are still
    // there for the test to take.
    EXPECT_TRUE(scene->importer() && scene->scene()) << path.toStdString() << "\n" << TakeLogged();
    return scene;
}

std::string Model3DSceneTest::TakeLogged()
{
    std::string all;
    for (const std::string& record : fileRecords())
        all += record + "\n";
    fileRecords().clear();
    return all;
}

std::string Model3DSceneTest::TakeLoggedWith(const std::string& text)
{
    std::string all;
    for (const std::string& record : fileRecords()) {
        if (record.find(text) != std::string::npos)
            all += record + "\n";
    }
    // Records without the text are dropped too.
    fileRecords().clear();
    return all;
}
