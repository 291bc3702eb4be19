/*
 * Wraps or takes XML text, writes it to a file and loads that through the fixture's registry.
 */
#include "ARSceneTest.h"

std::unique_ptr<CVxARSceneDescription> ARSceneTest::LoadDocument(const std::string& document)
{
    return CVxARSceneDescription::load(&registry, files.Write("scene/scene.arscene", document));
}

std::unique_ptr<CVxARSceneDescription> ARSceneTest::Load(const std::string& children, const std::string& rootAttributes)
{
    return LoadDocument("<arscene " + rootAttributes + ">" + children + "</arscene>");
}
