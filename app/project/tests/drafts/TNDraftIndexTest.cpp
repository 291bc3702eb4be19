// The draft index and the cloud binding list: what readers take of their texts, where a saved
// entry goes, and what the draft manager keeps, stores and checks.
#include "TNDraftIndex.h"
#include "CTNDraftManager.h"
#include "CTNHttpGetEffectManager.h"
#include "CTNLoopbackHttpsServer.h"
#include "CTNSDKCommonInterface.h"
#include "TNAppSettings.h"
#include "TNDraftFiles.h"
#include "TNDraftTesting.h"
#include "TNNetworkTestSupport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <limits>

namespace {

// The path lies under the projects directory, so clearing that directory between tests removes the
// binding list along with the index. One test reads this file after a binding is set and later
// writes its own text to it, so the path must match the one the draft manager uses.
QString accountListPath()
{
    return CTNSDKCommonInterface::getProjectsDir() + QStringLiteral("/cloudProject/config.json");
}

// Each test starts from an empty projects directory, an empty binding setting and a logged out
// user. All of these, and the manager singleton, outlive a single test, so whatever a new test
// changes beyond them it must put back itself.
class TNDraftIndexTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir(CTNSDKCommonInterface::getProjectsDir()).removeRecursively();
        // The setting wins over the binding file when the list is loaded, so a value left here
        // would hide the file from the next test.
        setSettingValue(QStringLiteral("accountList"), QByteArray());
        CTNHttpGetEffectManager::getInstance()->logOut();
    }
    void TearDown() override
    {
        // The order matters: running jobs finish first, then the results they posted are
        // delivered, and only then is the manager destroyed. Otherwise a late result could arrive
        // during the next test.
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        CTNDraftManager::destroyInstance();
        CTNHttpGetEffectManager::getInstance()->logOut();
    }
};

// An entry with an id that does not read whole is kept as damaged, so that the start window lists
// the draft, and it is written back as it was.
TEST_F(TNDraftIndexTest, ReadersTakeWholeEntriesAndKeepDamagedOnesAsTheyWere)
{
    // Nine elements, of which six have a text id and are listed. The numeric id, the bare string
    // and the bare number are dropped, because without an id there is no draft to show.
    const QByteArray index = R"({"draftInfos": [
        {"id": "A", "name": "whole", "duration": 5e6, "modifyTime": 1999999999, "creatTime": 7,
         "supportRatio": "16v9|9v16", "defaultRatio": 3, "cloudProuuid": "u", "cloudProid": "12"},
        {"id": "B", "name": "no time", "duration": 1},
        {"id": "C", "name": "text duration", "duration": "1", "modifyTime": 2000000000},
        {"id": "D", "name": "milliseconds", "duration": 1, "modifyTime": 2000000000},
        {"id": "E", "name": "far past", "duration": 1, "modifyTime": -9e18},
        {"id": "F", "name": 5, "duration": 1, "modifyTime": 2000000000},
        {"id": 7, "name": "no id"},
        "not an entry", 5]})";
    const QList<STNDraftInfo> drafts = readDraftIndex(index);
    ASSERT_EQ(drafts.size(), 6);
    EXPECT_EQ(drafts[0].id, QStringLiteral("A"));
    EXPECT_EQ(drafts[0].duration, 5000000);
    // A time below 2000000000 is taken as seconds and multiplied by 1000, so 1999999999 becomes
    // 1999999999000. Draft D, exactly at 2000000000, is taken as milliseconds and stays unchanged.
    EXPECT_EQ(drafts[0].modifyTime, 1999999999000) << "seconds";
    EXPECT_EQ(drafts[0].creatTime, 7);
    // A wrong type here only empties the field and the entry still counts as whole, while a
    // numeric name, as in F, makes the entry damaged.
    EXPECT_EQ(drafts[0].defaultRatio, QString()) << "not a string";
    EXPECT_EQ(drafts[0].cloudProid, QStringLiteral("12"));
    EXPECT_TRUE(drafts[0].damagedEntry.isEmpty());
    EXPECT_EQ(drafts[3].modifyTime, 2000000000);
    // -9e18 counts as seconds, and times 1000 it falls far below the 64-bit range, so it stops at
    // the minimum instead of wrapping round.
    EXPECT_EQ(drafts[4].modifyTime, std::numeric_limits<std::int64_t>::min()) << "seconds clamped";
    // B lacks its modifyTime, C has its duration as text and F its name as a number. What does
    // read is still filled in, so B and C keep their names while F gets an empty one.
    const struct {
        int at;
        const char* id;
        const char* name;
    } damaged[] = { { 1, "B", "no time" }, { 2, "C", "text duration" }, { 5, "F", "" } };
    for (const auto& one : damaged) {
        SCOPED_TRACE(one.id);
        EXPECT_EQ(drafts[one.at].id, QLatin1String(one.id));
        EXPECT_EQ(drafts[one.at].name, QLatin1String(one.name));
        EXPECT_FALSE(drafts[one.at].damagedEntry.isEmpty());
    }
    const QList<STNDraftInfo> again = readDraftIndex(draftIndexText(drafts));
    ASSERT_EQ(again.size(), drafts.size());
    for (int at = 0; at < again.size(); ++at)
        EXPECT_EQ(again[at].damagedEntry, drafts[at].damagedEntry) << at;
    // Element 2 is C, whose duration must still be the text "1" and not a number. Comparing parsed
    // values leaves spacing and key order out of it.
    EXPECT_EQ(QJsonDocument::fromJson(draftIndexText(drafts)).object().value("draftInfos").toArray().at(2),
        QJsonDocument::fromJson(index).object().value("draftInfos").toArray().at(2))
        << "a damaged entry is written as it was";
    // In turn: no text, a cut object, an array as root, and a draftInfos that is not an array.
    // Each gives an empty list rather than entries made up from parts.
    for (const char* broken : { "", "{", "[1, 2]", "{\"draftInfos\": 3}" })
        EXPECT_TRUE(readDraftIndex(broken).isEmpty()) << broken;
}

// Entries are matched by id, also those recovered from a broken text. Saving A over an array
// holding B gives two entries, while over an array holding A it gives one, since the saved entry
// takes the place of the recovered one.
TEST_F(TNDraftIndexTest, ANewEntryGoesFirstAndASavedOneStaysInPlace)
{
    STNDraftInfo first { QStringLiteral("A"), QStringLiteral("first"), 1, 0, 5000000000, {}, {}, {}, {}, {} };
    STNDraftInfo second = first;
    second.id = QStringLiteral("B");
    // A goes into an empty text and B in front of it, giving B, A. Saving the renamed A afterwards
    // must change it where it stands, at position 1, and not move it to the front.
    QByteArray index = draftIndexWith(draftIndexWith(QByteArray(), first), second);
    first.name = QStringLiteral("renamed");
    index = draftIndexWith(index, first);
    const QList<STNDraftInfo> drafts = readDraftIndex(index);
    ASSERT_EQ(drafts.size(), 2);
    EXPECT_EQ(drafts[0].id, QStringLiteral("B"));
    EXPECT_EQ(drafts[1].name, QStringLiteral("renamed"));
    // A text that is no index, or whose root is an array, becomes the entry and what still reads of
    // it.
    for (const auto& [broken, entries] : { std::pair { "", 1 }, std::pair { "garbage", 1 },
             std::pair { "[{\"id\": \"B\"}]", 2 }, std::pair { "[{\"id\": \"A\"}]", 1 } })
        EXPECT_EQ(readDraftIndex(draftIndexWith(broken, first)).size(), entries) << broken;
}

TEST_F(TNDraftIndexTest, SavingAnEntryFillsItsIdAndTimeAndKeepsTheText)
{
    // Taken before the save, so that it is a lower bound for the time the save fills in.
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QString name = QStringLiteral("Ünïcode \u8349\u7a3f");
    // The empty id and the zero time ask the save to fill both in; the second call gives its own
    // and must get them back unchanged.
    ASSERT_TRUE(CTNDraftManager::saveDraftInfo(name, QString(), {}, {}, 9, 0, 0, {}, {}));
    ASSERT_TRUE(CTNDraftManager::saveDraftInfo(
        QStringLiteral("given"), QStringLiteral("X"), {}, {}, 9, 1700000000000, 0, {}, {}));
    const QList<STNDraftInfo> drafts = readDraftIndex(fileContent(draftIndexFile()));
    ASSERT_EQ(drafts.size(), 2);
    // The later save went to the front, so the draft with the generated id is now at position 1.
    EXPECT_TRUE(isDraftId(drafts[1].id)) << drafts[1].id.toStdString();
    EXPECT_EQ(drafts[1].name, name) << "the index is UTF-8 whatever the locale";
    EXPECT_GE(drafts[1].modifyTime, before);
    EXPECT_EQ(drafts[0].modifyTime, 1700000000000);
}

// Saving over an index that does not parse must not lose the other drafts' entries for good.
TEST_F(TNDraftIndexTest, AnIndexThatCannotBeReadIsKeptBesideTheOneThatReplacesIt)
{
    const QByteArray unreadable = "{\"draftInfos\": [{\"id\": \"A\", \"name\": \"lost?\"";
    for (const QByteArray& text : { unreadable, QByteArray("[{\"id\": \"B\"}]") }) {
        // The second text needs an empty directory again; the copy kept in the first pass would
        // otherwise be counted too and make two.
        SetUp();
        // SetUp has removed the directory, and opening a file for writing does not create its
        // parent.
        ASSERT_TRUE(QDir().mkpath(CTNSDKCommonInterface::getProjectsDir()));
        QFile index(draftIndexFile());
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write(text);
        index.close();
        ASSERT_TRUE(
            CTNDraftManager::saveDraftInfo(QStringLiteral("new"), QStringLiteral("N"), {}, {}, 9, 0, 0, {}, {}));
        // The entry the array still holds whole is kept, as damaged.
        EXPECT_EQ(readDraftIndex(fileContent(draftIndexFile())).size(), text == unreadable ? 1 : 2);
        const QStringList kept = QDir(CTNSDKCommonInterface::getProjectsDir())
                                     .entryList({ QStringLiteral("draftInfo.json.damaged-*") }, QDir::Files);
        ASSERT_EQ(kept.size(), 1) << text.constData();
        EXPECT_EQ(fileContent(CTNSDKCommonInterface::getProjectsDir() + '/' + kept[0]), text);
    }
    // A readable index is only rewritten.
    ASSERT_TRUE(CTNDraftManager::saveDraftInfo(QStringLiteral("more"), QStringLiteral("M"), {}, {}, 9, 0, 0, {}, {}));
    // The single copy is the one from the last pass above; a further save over a good index adds
    // none.
    EXPECT_EQ(QDir(CTNSDKCommonInterface::getProjectsDir())
                  .entryList({ QStringLiteral("draftInfo.json.damaged-*") }, QDir::Files)
                  .size(),
        1);
}

// What a damaged index still holds: each entry that reads on its own, a brace in a text or an
// escaped quote taken as text, nothing of an entry cut short or of an object without an id.
TEST_F(TNDraftIndexTest, TheEntriesADamagedIndexStillHoldsAreSalvaged)
{
    // The braces and escaped quotes inside the name would end the entry too early if they were
    // counted as structure.
    const QByteArray a = R"({"id": "A", "name": "a {b} \"c\"", "duration": 5, "modifyTime": 1700000000000})";
    // Complete as JSON, but its duration is a text, so it is recovered as a damaged entry rather
    // than left out.
    const QByteArray b = R"({"id": "B", "name": "b", "duration": "5", "modifyTime": 1})";
    // In the cut texts the outer object never closes, so entries have to be found without waiting
    // for its end. In the second case the braces belong to a text that is never closed and must
    // not complete C.
    const struct {
        const char* what;
        QByteArray text;
        QStringList ids;
    } cases[] = {
        { "cut in the second entry", "{\"draftInfos\": [" + a + ", {\"id\": \"C\", \"na", { "A" } },
        { "cut in a text", "{\"draftInfos\": [" + a + ", " + b + ", {\"id\": \"C\", \"name\": \"} {", { "A", "B" } },
        { "bytes of noise between", "\x01\xff{{" + a + "]]\x00}" + b, { "A", "B" } },
        { "an object without an id", R"({"draftInfos": [{"name": "n"}, {"id": 3}])", {} },
        { "nothing", "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList ids;
        for (const STNDraftInfo& entry : salvageDraftIndex(c.text))
            ids.append(entry.id);
        EXPECT_EQ(ids, c.ids);
    }
    const QList<STNDraftInfo> salvaged = salvageDraftIndex("[" + a + ", " + b);
    ASSERT_EQ(salvaged.size(), 2);
    EXPECT_EQ(salvaged[0].name, QStringLiteral("a {b} \"c\""));
    EXPECT_FALSE(salvaged[1].damagedEntry.isEmpty()) << "an entry that does not read whole stays damaged";
}

// Draft folders the index does not list are listed again when it is read, and an index that
// cannot be read is kept beside the one made again; nothing else of the root is taken for a draft.
TEST_F(TNDraftIndexTest, ReadingTheIndexListsEveryDraftOnDiskAgain)
{
    const QString root = CTNSDKCommonInterface::getProjectsDir();
    const QString listed = newDraftId();
    const QString unlisted = newDraftId();
    // A valid draft id whose folder gets no project.xml, so it must not be listed.
    const QString withoutDocument = newDraftId();
    for (const QString& folder :
        { listed, unlisted, withoutDocument, QStringLiteral("templates"), QStringLiteral("not-a-draft") })
        ASSERT_TRUE(QDir().mkpath(root + QLatin1Char('/') + folder));
    // The last two folders do have a document, but their names are not draft ids. A folder needs
    // both to be taken for a draft.
    for (const QString& folder : { listed, unlisted, QStringLiteral("templates"), QStringLiteral("not-a-draft") })
        ASSERT_TRUE(writeDraftFile(root + QLatin1Char('/') + folder + QStringLiteral("/project.xml"), "<TNProject/>"));
    ASSERT_TRUE(CTNDraftManager::saveDraftInfo(QStringLiteral("Listed"), listed, {}, {}, 9, 0, 0, {}, {}));

    CTNDraftManager::SRepairedIndex repaired = CTNDraftManager::readRepairedDraftIndex();
    EXPECT_FALSE(repaired.damaged);
    EXPECT_EQ(repaired.found, QStringList { unlisted });
    ASSERT_EQ(repaired.entries.size(), 2);
    EXPECT_EQ(repaired.entries[0].name, QStringLiteral("Listed"));
    // The index held nothing about this draft, so its name is made up; only the start of it is
    // fixed here.
    EXPECT_TRUE(repaired.entries[1].name.startsWith(QStringLiteral("Draft of ")))
        << repaired.entries[1].name.toStdString();
    EXPECT_EQ(readDraftIndex(fileContent(draftIndexFile())).size(), 2);
    const QByteArray written = fileContent(draftIndexFile());
    repaired = CTNDraftManager::readRepairedDraftIndex();
    EXPECT_TRUE(repaired.found.isEmpty());
    EXPECT_EQ(fileContent(draftIndexFile()), written) << "an index with every draft is not written again";

    // The cut falls inside the second entry, just before its id. The first entry stays whole and
    // is salvaged with its name, while the second is lost from the text and has to be found again
    // from its folder.
    const QByteArray cut = written.left(written.indexOf(unlisted.toUtf8()));
    ASSERT_TRUE(writeDraftFile(draftIndexFile(), cut));
    repaired = CTNDraftManager::readRepairedDraftIndex();
    EXPECT_TRUE(repaired.damaged);
    EXPECT_EQ(fileContent(repaired.keptDamaged), cut);
    EXPECT_EQ(repaired.found, QStringList { unlisted });
    EXPECT_EQ(repaired.entries.value(0).name, QStringLiteral("Listed"));
    EXPECT_EQ(readDraftIndex(fileContent(draftIndexFile())).size(), 2);
}

TEST_F(TNDraftIndexTest, BindingsAreSavedAtOnceAndTheSettingComesFirst)
{
    CTNDraftManager* manager = CTNDraftManager::getInstance();
    STNDraftInfo binding { QStringLiteral("D1"), QStringLiteral("\u8349\u7a3f"), 0, 0, 0, {}, {}, QStringLiteral("u1"),
        QStringLiteral("41"), {} };
    // No separate save call follows: setting a binding writes the file at once, and the setting
    // too, as the reload further down relies on.
    manager->setDraftInfo(QStringLiteral("alice"), binding);
    TNAccountDrafts fromFile;
    ASSERT_TRUE(readAccountList(fileContent(accountListPath()), &fromFile));
    EXPECT_EQ(fromFile.value(QStringLiteral("alice")).value(QStringLiteral("D1")).name, binding.name);

    // Dropping the instance empties the map in memory, so what the new one returns must come from
    // storage.
    CTNDraftManager::destroyInstance();
    manager = CTNDraftManager::getInstance();
    manager->loadAccountList();
    EXPECT_EQ(manager->getDraftInfo(QStringLiteral("alice"), QStringLiteral("D1")).cloudProid, QStringLiteral("41"));
    EXPECT_TRUE(manager->getDraftInfo(QStringLiteral("bob"), QStringLiteral("D1")).id.isEmpty());

    // The file is read only while the setting is empty; numbers and booleans read as text.
    QFile file(accountListPath());
    // Opening for writing truncates the file, so it now names only carol while the setting still
    // holds alice.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"accountList": [{"accountId": "carol", "draftInfoList": [
        {"id": "D2", "name": true, "cloudProuuid": "u", "cloudProid": 12}, {"id": "D3", "cloudProid": 1.5}]}]})");
    file.close();
    manager->loadAccountList();
    EXPECT_TRUE(manager->accounts().contains(QStringLiteral("alice")));
    // With the setting empty, the same call falls back to the file and carol appears.
    setSettingValue(QStringLiteral("accountList"), QByteArray());
    manager->loadAccountList();
    EXPECT_EQ(manager->getDraftInfo(QStringLiteral("carol"), QStringLiteral("D2")).cloudProid, QStringLiteral("12"));
    EXPECT_EQ(manager->getDraftInfo(QStringLiteral("carol"), QStringLiteral("D2")).name, QStringLiteral("1"));
    // 12 reads as "12" and true as "1", but 1.5 is no whole number and reads as "0", not as "1" or
    // "1.5".
    EXPECT_EQ(manager->getDraftInfo(QStringLiteral("carol"), QStringLiteral("D3")).cloudProid, QStringLiteral("0"));
}

// The job's result reaches the map on the GUI thread.
void settleCheckJobs()
{
    // Waiting comes first: a job posts its result before it ends, so once the pool is idle the
    // result is queued and the event loop can deliver it. The other way round it could still be
    // outstanding.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

TEST_F(TNDraftIndexTest, TheCheckJobFillsOnlyBindingsThatAreNotComplete)
{
    CTNDraftManager* manager = CTNDraftManager::getInstance();
    const STNDraftInfo bound { QStringLiteral("D1"), QStringLiteral("bound"), 0, 0, 0, {}, {}, QStringLiteral("u1"),
        QStringLiteral("41"), {} };
    manager->checkDraftCloudInfo(bound);
    // Settled before the check, so that an empty map means nothing was stored and not that a job
    // was still running.
    settleCheckJobs();
    EXPECT_TRUE(manager->accounts().isEmpty()) << "logged out: nothing is asked or stored";

    // Logged in, but the project list does not arrive (no server, or a server that fails): it says
    // nothing of the project, so the draft is stored with its binding.
    CTNHttpGetEffectManager::getInstance()->setLoggedIn(
        QStringLiteral("alice"), QStringLiteral("A1"), QStringLiteral("t"));
    CTNLoopbackHttpsServer server;
    trustTestAuthority(server);
    server.answer(QStringLiteral("/project/list"), STNScriptedReply::withStatus(500));
    // The empty address stands for no server, the other for one that answers 500.
    for (const QString& base : { QString(), server.baseUrl() }) {
        setSettingValue(QStringLiteral("Network/CloudServer"), base);
        manager->checkDraftCloudInfo(bound);
        settleCheckJobs();
        // Bindings are stored under the second login argument, A1, and not under alice.
        const STNDraftInfo stored = manager->getDraftInfo(QStringLiteral("A1"), QStringLiteral("D1"));
        EXPECT_EQ(stored.name, QStringLiteral("bound"));
        EXPECT_EQ(stored.cloudProid, QStringLiteral("41"));
        // Clears the binding again, so that the second pass has an incomplete entry to fill and
        // cannot succeed on what the first one stored. It also leaves D1 unbound after the loop.
        STNDraftInfo unbound;
        unbound.id = QStringLiteral("D1");
        unbound.name = QStringLiteral("bound");
        manager->setDraftInfo(QStringLiteral("A1"), unbound);
    }
    // A list that arrives without the project unbinds the draft.
    server.answer(QStringLiteral("/project/list"),
        STNScriptedReply::withBody(R"({"code":0,"data":{"projectList":[{"projectId":42,"multiProjectUrl":"m"}]}})"));
    // A new id, so nothing is stored for it yet. It carries project 41 while the server lists only
    // 42, which empties the stored binding.
    STNDraftInfo unlisted = bound;
    unlisted.id = QStringLiteral("D2");
    manager->checkDraftCloudInfo(unlisted);
    settleCheckJobs();
    EXPECT_TRUE(manager->getDraftInfo(QStringLiteral("A1"), QStringLiteral("D2")).cloudProid.isEmpty());
    setSettingValue(QStringLiteral("Network/CloudServer"), QString());
    forgetTestAuthority();

    // A complete binding stays, whatever the server lists; several jobs at once store in turn.
    manager->setDraftInfo(QStringLiteral("A1"), bound);
    // Sixteen jobs: eight for D1, already complete, and one for each of N0 to N7.
    for (int i = 0; i < 8; ++i) {
        STNDraftInfo other = bound;
        other.id = QStringLiteral("N%1").arg(i);
        manager->checkDraftCloudInfo(bound);
        manager->checkDraftCloudInfo(other);
    }
    settleCheckJobs();
    EXPECT_EQ(manager->getDraftInfo(QStringLiteral("A1"), QStringLiteral("D1")).cloudProid, QStringLiteral("41"));
    // D1, D2 and the eight others.
    EXPECT_EQ(manager->accounts().value(QStringLiteral("A1")).size(), 10);
}

} // namespace
