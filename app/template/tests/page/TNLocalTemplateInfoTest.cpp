// A local template's "info.json" read into its information object: the package names its uuid
// and path whatever the file says, and a cover stays inside the package's folder.
#include "TNLocalTemplateInfo.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace {

TEST(LocalTemplateInfo, NamesThePackageAndKeepsTheCoverInsideItsFolder)
{
    const QString path = QStringLiteral("/t/one/ABC.2.template");
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        { R"({"name":"N","uuid":"other","extra":[1]})",
            R"({"extra":[1],"name":"N","srcPath":"/t/one/ABC.2.template","uuid":"ABC"})" },
        { R"({"cover":"pics/c.png"})",
            R"({"cover":"/t/one/pics/c.png","srcPath":"/t/one/ABC.2.template","uuid":"ABC"})" },
        { R"({"cover":3})", R"({"cover":3,"srcPath":"/t/one/ABC.2.template","uuid":"ABC"})" },
        { R"({"cover":"../two/c.png"})", R"({"srcPath":"/t/one/ABC.2.template","uuid":"ABC"})" },
        { R"({"cover":"a/../../one-other/c.png"})", R"({"srcPath":"/t/one/ABC.2.template","uuid":"ABC"})" },
        { R"([1,2])", R"({"srcPath":"/t/one/ABC.2.template","uuid":"ABC"})" },
        { R"({"name":)", R"({})" },
        { "", R"({})" },
    };
    for (const auto& test : cases)
        EXPECT_EQ(
            QJsonDocument(localTemplateInfo(test.text, path)).toJson(QJsonDocument::Compact), QByteArray(test.expected))
            << test.text;
    // A raw NUL is no JSON: the file reads as one that is not JSON, before Qt's reader sees it.
    static const char raw[] = "{\"na\0me\":\"N\",\"cover\":\"c.png\"}";
    EXPECT_TRUE(localTemplateInfo(QByteArray(raw, int(sizeof raw) - 1), path).isEmpty());
}

} // namespace
