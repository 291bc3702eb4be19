// Which files under the cache the drafts' documents name: what a clean-up of the cache must leave.
#include "TNFilesNamedByDrafts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QSet<QString> namedIn(const QByteArray& document, const QString& folder)
{
    STNNamedByDrafts named;
    addNamedBy(document, folder, &named);
    return named.files;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Every place a path stands in a document (an attribute, a text, a JSON string deep in the tree,
// one of a list of paths in one value), spelled with "//" or "/./" too; and the values that look
// like paths under the folder but are not.
TEST(TNFilesNamedByDraftsTest, APathUnderTheFolderIsFoundWhereverTheDocumentNamesIt)
{
    const QString cache = QStringLiteral("/home/u/.local/share/ZelVan/Tarnelo/Catch/");
    const QString under = QDir::cleanPath(cache);
    const struct {
        const char* what;
        QByteArray document;
        QSet<QString> named;
    } cases[] = {
        { "a clip's path and its reversed file",
            "<project><video path=\"" + cache.toUtf8()
                + "reverse/20270101_120000.mp4\" oriPath=\"/media/a.mp4\" "
                  "reversePath=\""
                + cache.toUtf8() + "reverse/20270101_120000.mp4\"/></project>",
            { under + "/reverse/20270101_120000.mp4" } },
        { "an element's text, with an entity in the name",
            "<p><footage>" + cache.toUtf8() + "cloudProject/alice/P1/video/Tom &amp; Ann.mp4</footage></p>",
            { under + "/cloudProject/alice/P1/video/Tom & Ann.mp4" } },
        { "spelled with a doubled and a dot folder",
            "<p><video path=\"" + under.toUtf8() + "//effect/./2/pack.bundle\"/></p>",
            { under + "/effect/2/pack.bundle" } },
        { "a list of paths in one value",
            "<p v=\"" + cache.toUtf8() + "a.png|/media/b.png|" + cache.toUtf8() + "effect/c.png\"/>",
            { under + "/a.png", under + "/effect/c.png" } },
        { "JSON strings in arrays and objects",
            "{\"innerAssets\":[{\"strFilePath\":\"" + cache.toUtf8()
                + "effect/1/P.videofx\"}],"
                  "\"cover\":{\"path\":\""
                + cache.toUtf8() + "cloudProject/alice/P1/cover.png\"},\"n\":3}",
            { under + "/effect/1/P.videofx", under + "/cloudProject/alice/P1/cover.png" } },
        { "a folder whose name only begins like the cache's",
            "<p a=\"" + under.toUtf8() + "Old/x.mp4\" b=\"" + under.toUtf8() + "\" c=\"/media/Catch/x.mp4\"/>", {} },
        { "a document that is neither XML nor JSON", "not a document " + cache.toUtf8() + "x.mp4", {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(namedIn(c.document, cache), c.named) << c.what;
    EXPECT_EQ(namedIn("<p v=\"" + under.toUtf8() + "/x.mp4\"/>", under), QSet<QString> { under + "/x.mp4" })
        << "the folder named without its final /";
}

// A draft reaching the cache through a link names the canonical path: it is found, under the
// folder as the clean-up walks it.
TEST(TNFilesNamedByDraftsTest, ACanonicalSpellingOfTheFolderIsFoundUnderTheWalkedOne)
{
    QTemporaryDir root;
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("real/Catch"))));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("real")), root.filePath(QStringLiteral("home"))));
    const QString walked = root.filePath(QStringLiteral("home/Catch"));
    const QString canonical = QFileInfo(walked).canonicalFilePath();
    ASSERT_NE(canonical, QDir::cleanPath(walked));
    EXPECT_EQ(namedIn("<p v=\"" + canonical.toUtf8() + "/reverse/r.mp4\"/>", walked),
        QSet<QString> { QDir::cleanPath(walked) + QStringLiteral("/reverse/r.mp4") });
}

// Every draft folder's documents are read: each ratio's, the cloud info file; not the files of the
// drafts root itself, nor documents deeper down.
TEST(TNFilesNamedByDraftsTest, TheDraftsDocumentsOfEveryRatioAreRead)
{
    QTemporaryDir drafts;
    const QString cache = QStringLiteral("/cache/Catch");
    const auto naming = [&](const char* name) { return QByteArray("<p v=\"") + cache.toUtf8() + "/" + name + "\"/>"; };
    writeFile(drafts.filePath(QStringLiteral("A/project.xml")), naming("a.mp4"));
    writeFile(drafts.filePath(QStringLiteral("A/project_9v16.xml")), naming("a-portrait.mp4"));
    writeFile(drafts.filePath(QStringLiteral("B/ProInfo.json")), "{\"p\":\"" + cache.toUtf8() + "/b.bundle\"}");
    writeFile(drafts.filePath(QStringLiteral("B/cover.jpg")), naming("cover-text.mp4"));
    writeFile(drafts.filePath(QStringLiteral("draftInfo.json")), "{\"p\":\"" + cache.toUtf8() + "/index.mp4\"}");
    writeFile(drafts.filePath(QStringLiteral("B/Assets/deeper.xml")), naming("deeper.mp4"));
    EXPECT_EQ(namedByDrafts(drafts.path(), cache).files,
        (QSet<QString> { cache + "/a.mp4", cache + "/a-portrait.mp4", cache + "/b.bundle" }));
    EXPECT_TRUE(namedByDrafts(drafts.filePath(QStringLiteral("missing")), cache).files.isEmpty());
}

// A material's package is named by its id: every single name a document holds is noted, no path.
TEST(TNFilesNamedByDraftsTest, TheIdsOfPackagesAreNotedAsNames)
{
    STNNamedByDrafts named;
    addNamedBy("<p><sticker packageId=\"5D7E-PACK\" path=\"/cache/Catch/x.png\"/><fx name=\"..\">B1C2</fx></p>",
        QStringLiteral("/cache/Catch"), &named);
    EXPECT_TRUE(named.names.contains(QStringLiteral("5D7E-PACK")));
    EXPECT_TRUE(named.names.contains(QStringLiteral("B1C2")));
    EXPECT_FALSE(named.names.contains(QStringLiteral("..")));
    EXPECT_FALSE(named.names.contains(QStringLiteral("/cache/Catch/x.png")));
    EXPECT_EQ(named.files, QSet<QString> { QStringLiteral("/cache/Catch/x.png") });
}

} // namespace
