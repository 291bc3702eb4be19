#include "CFaultySaveFile.h"
#include "CTNLabelCover.h"
#include "CTNListWidgetItemDraft.h"
#include "CTNMainEditWindow.h"
#include "CTNSmallDisk.h"
#include "TNAppSettings.h"
#include "TNModalAnswer.h"
#include "TNProgramLookTest.h"
#include "TNScreenshots.h"
#include "TNStartTestDrafts.h"
#include "TNStartWindowTest.h"
#include "TNUserInput.h"
#include "VxTestHardwareEncoders.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>

namespace {

class CTNStartWindowTest : public TNStartWindowTest {
protected:
    QStringList tileNames() const
    {
        QStringList names;
        for (int row = 0; row < m_list->count(); ++row)
            names.append(tileAt(row)->itemName());
        return names;
    }

    template <typename Widget> Widget* child(const char* name) const
    {
        auto* widget = m_window->findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    QString draftCount() const { return child<QLabel>("label_draftsNum")->text(); }

    // Hovers the tile, opens its menu with the "more" button and picks the entry, as a user does.
    void chooseFromTileMenu(CTNListWidgetItemDraft* tile, const QString& entry, const QString& step)
    {
        QToolButton* more = hoverTile(tile);
        ASSERT_TRUE(more->isVisible());
        bool picked = false;
        answerNextPopup([&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_TRUE(menu);
            EXPECT_EQ(menu->objectName(), QStringLiteral("startMoreMenu"));
            saveScreenshot(screenWith({ m_window.get(), menu }), step);
            for (QAction* action : menu->actions()) {
                if (action->text() != entry)
                    continue;
                picked = true;
                clickAsUser(menu, menu->actionGeometry(action).center());
            }
        });
        clickAsUser(more);
        EXPECT_TRUE(picked) << entry.toStdString();
    }

    void answerConfirmation(const char* button)
    {
        answerNextModal([button](QWidget* box) {
            EXPECT_EQ(box->size(), QSize(310, 140));
            clickAsUser(box->findChild<QPushButton*>(QLatin1String(button)));
        });
    }
};

// What a message box said.
struct SQuestionSeen {
    QString title;
    QString text;
};

QByteArray contentOfFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<STNDraftInfo> indexEntries()
{
    return readDraftIndex(indexBytes());
}

const STNDraftInfo* findEntry(const QList<STNDraftInfo>& entries, const QString& id)
{
    for (const STNDraftInfo& entry : entries) {
        if (entry.id == id)
            return &entry;
    }
    return nullptr;
}

// The drafts' count is read with the list: before it, the heading counts none of them.
TEST_F(CTNStartWindowTest, TheDraftCountShowsOnceTheListIsRead)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    saveTestDraft(QStringLiteral("Trip"), now - 2000000, QColor(160, 70, 50));
    saveTestDraft(QStringLiteral("Concert"), now - 1000000, QColor(50, 140, 80));
    m_window = std::make_unique<CTNStartWindow>();
    m_window->show();
    // Before the event loop runs again, however long the window then takes to show.
    m_list = m_window->findChild<QListWidget*>(QStringLiteral("listWidget_draft"));
    ASSERT_EQ(m_list->count(), 0) << "the list is read a moment after the window shows";
    EXPECT_TRUE(draftCount().isEmpty()) << draftCount().toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    saveScreenshot(m_window.get(), QStringLiteral("before-the-list"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_list->count() == 2; }, 10000));
    EXPECT_EQ(draftCount(), QStringLiteral("(2)"));
    saveScreenshot(m_window.get(), QStringLiteral("listed"));
}

// A draft shorter than a second shows its length in hundredths, beside one of a minute.
TEST_F(CTNStartWindowTest, AShortDraftsTileShowsItsLength)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    saveTestDraft(QStringLiteral("Blink"), now - 1000, QColor(60, 90, 170), 480000);
    saveTestDraft(QStringLiteral("Trip"), now - 2000, QColor(160, 70, 50));
    openWindow(2);
    EXPECT_EQ(tileNames(), QStringList({ "Blink", "Trip" }));
    EXPECT_EQ(tileAt(0)->findChild<QLabel*>(QStringLiteral("lbFiletime"))->text(), QStringLiteral("0.48s"));
    EXPECT_EQ(tileAt(1)->findChild<QLabel*>(QStringLiteral("lbFiletime"))->text(), QStringLiteral("01:05"));
    saveScreenshot(m_window.get(), QStringLiteral("short-draft"));
}

// The whole round of a user's session with the local drafts.
TEST_F(CTNStartWindowTest, DraftsAreListedNewestFirstAndRenamedCopiedAndDeleted)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const STNDraftInfo oldest = saveTestDraft(QStringLiteral("Trip"), now - 3000000, QColor(160, 70, 50));
    const STNDraftInfo middle = saveTestDraft(QStringLiteral("Concert"), now - 2000000, QColor(50, 140, 80));
    const STNDraftInfo newest = saveTestDraft(QStringLiteral("Birthday"), now - 1000000, QColor(60, 90, 170));
    openWindow(3);
    EXPECT_EQ(tileNames(), QStringList({ "Birthday", "Concert", "Trip" }));
    EXPECT_EQ(draftCount(), QStringLiteral("(3)"));
    EXPECT_TRUE(child<QPushButton>("btnManage")->isVisible());
    EXPECT_FALSE(child<QPushButton>("btnDel")->isVisible());
    EXPECT_EQ(child<QLabel>("lbFiletime")->text(), QStringLiteral("01:05"));
    saveScreenshot(m_window.get(), QStringLiteral("listed"));

    // Rename the newest draft in place.
    chooseFromTileMenu(tileAt(0), QStringLiteral("Rename"), QStringLiteral("menu"));
    auto* nameField = tileAt(0)->findChild<QLineEdit*>(QStringLiteral("m_itemName"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return nameField->hasSelectedText(); }, 5000));
    EXPECT_FALSE(nameField->isReadOnly());
    typeTextAsUser(nameField, QStringLiteral("Party"));
    saveScreenshot(m_window.get(), QStringLiteral("renaming"));
    typeKeyAsUser(nameField, Qt::Key_Return);
    EXPECT_TRUE(nameField->isReadOnly());
    EXPECT_EQ(tileAt(0)->itemName(), QStringLiteral("Party"));
    QList<STNDraftInfo> entries = indexEntries();
    ASSERT_TRUE(findEntry(entries, newest.id));
    EXPECT_EQ(findEntry(entries, newest.id)->name, QStringLiteral("Party"));
    EXPECT_EQ(findEntry(entries, middle.id)->name, QStringLiteral("Concert"));

    // Copy the oldest: the copy comes first, with the draft's files in a folder of its own.
    chooseFromTileMenu(tileAt(2), QStringLiteral("Copy"), QStringLiteral("copy-menu"));
    ASSERT_EQ(m_list->count(), 4);
    EXPECT_EQ(tileNames(), QStringList({ "TripSaveAs1", "Party", "Concert", "Trip" }));
    EXPECT_EQ(draftCount(), QStringLiteral("(4)"));
    entries = indexEntries();
    ASSERT_EQ(entries.size(), 4);
    QString copyId;
    for (const STNDraftInfo& entry : entries) {
        if (entry.name == QStringLiteral("TripSaveAs1"))
            copyId = entry.id;
    }
    ASSERT_TRUE(isDraftId(copyId));
    EXPECT_TRUE(QFileInfo(draftFolder(copyId) + QStringLiteral("/project.xml")).size() == 2048);
    EXPECT_TRUE(QFileInfo::exists(draftFolder(copyId) + QStringLiteral("/cover.jpg")));
    EXPECT_TRUE(findEntry(entries, copyId)->cloudProuuid.isEmpty());
    saveScreenshot(m_window.get(), QStringLiteral("copied"));

    // Delete from a tile: declined first, then confirmed.
    answerConfirmation("btn_msg_cancel");
    chooseFromTileMenu(tileAt(2), QStringLiteral("Delete"), QStringLiteral("delete-menu"));
    EXPECT_EQ(m_list->count(), 4);
    EXPECT_TRUE(QDir(draftFolder(middle.id)).exists());
    QTest::qWait(1100);
    answerConfirmation("btn_msg_ok");
    // The tile outlives its own menu action: the menu's release still runs in it after the
    // window's slot, and a tile deleted there leaves that release writing into freed memory.
    QPointer<CTNListWidgetItemDraft> deleted = tileAt(2);
    bool aliveAfterDelete = false;
    QObject::connect(deleted, &CTNListWidgetItemDraft::itemDeleteClicked, m_window.get(),
        [&] { aliveAfterDelete = !deleted.isNull() && m_list->count() == 3; });
    chooseFromTileMenu(deleted, QStringLiteral("Delete"), QStringLiteral("delete-menu-again"));
    EXPECT_TRUE(aliveAfterDelete);
    EXPECT_TRUE(QTest::qWaitFor([&] { return deleted.isNull(); }, 5000));
    EXPECT_EQ(tileNames(), QStringList({ "TripSaveAs1", "Party", "Trip" }));
    EXPECT_EQ(draftCount(), QStringLiteral("(3)"));
    EXPECT_FALSE(QDir(draftFolder(middle.id)).exists());
    entries = indexEntries();
    EXPECT_EQ(entries.size(), 3);
    EXPECT_FALSE(findEntry(entries, middle.id));

    // Manage mode: check two tiles by their pictures and delete them together.
    clickAsUser(child<QPushButton>("btnManage"));
    auto* deleteButton = child<QPushButton>("btnDel");
    EXPECT_TRUE(deleteButton->isVisible());
    EXPECT_FALSE(deleteButton->isEnabled()) << "nothing checked yet";
    for (int row : { 0, 2 }) {
        QWidget* preview = tileAt(row)->findChild<QWidget*>(QStringLiteral("widgetPreview"));
        clickAsUser(preview);
    }
    EXPECT_TRUE(deleteButton->isEnabled());
    saveScreenshot(m_window.get(), QStringLiteral("managing"));
    answerConfirmation("btn_msg_ok");
    clickAsUser(deleteButton);
    EXPECT_EQ(tileNames(), QStringList({ "Party" }));
    EXPECT_EQ(draftCount(), QStringLiteral("(1)"));
    EXPECT_FALSE(QDir(draftFolder(oldest.id)).exists());
    EXPECT_FALSE(QDir(draftFolder(copyId)).exists());
    entries = indexEntries();
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries.first().id, newest.id);
    EXPECT_TRUE(deleteButton->isVisible()) << "manage mode stays on";
    clickAsUser(child<QPushButton>("btnCancel"));
    EXPECT_TRUE(child<QPushButton>("btnManage")->isVisible());
    EXPECT_FALSE(deleteButton->isVisible());
    saveScreenshot(m_window.get(), QStringLiteral("left"));
}

// Select all checks every tile; the last draft deleted hides the manage buttons.
TEST_F(CTNStartWindowTest, SelectAllThenDeletingEveryDraftHidesTheManageButtons)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    saveTestDraft(QStringLiteral("One"), now - 2000);
    saveTestDraft(QStringLiteral("Two"), now - 1000);
    openWindow(2);
    clickAsUser(child<QPushButton>("btnManage"));
    auto* selectAll = child<QPushButton>("btnSelect");
    EXPECT_EQ(selectAll->text(), QStringLiteral("Select all"));
    clickAsUser(selectAll);
    EXPECT_EQ(selectAll->text(), QStringLiteral("Select none"));
    EXPECT_TRUE(tileAt(0)->isItemChecked() && tileAt(1)->isItemChecked());
    clickAsUser(selectAll);
    EXPECT_FALSE(tileAt(0)->isItemChecked() || tileAt(1)->isItemChecked());
    EXPECT_FALSE(child<QPushButton>("btnDel")->isEnabled());
    clickAsUser(selectAll);
    answerConfirmation("btn_msg_ok");
    clickAsUser(child<QPushButton>("btnDel"));
    EXPECT_EQ(m_list->count(), 0);
    EXPECT_EQ(draftCount(), QStringLiteral("(0)"));
    EXPECT_FALSE(child<QWidget>("widget_btnStartContainer")->isVisible());
    EXPECT_TRUE(indexEntries().isEmpty());
    saveScreenshot(m_window.get(), QStringLiteral("empty"));
}

// Covers are read when first painted: every tile in sight shows its cover the moment the window
// does, and tiles scrolled into sight show theirs.
TEST_F(CTNStartWindowTest, EveryTileInSightShowsItsCover)
{
    const int drafts = 60;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QHash<QString, QColor> colours;
    for (int i = 0; i < drafts; ++i) {
        const QString name = QStringLiteral("Draft %1").arg(i);
        colours.insert(name, QColor::fromHsv(i * 6, 200, 220));
        saveTestDraft(name, now - 1000000 + i * 1000, colours.value(name));
    }
    openWindow(drafts);
    QWidget* viewport = m_list->viewport();
    // What the screen shows, not a fresh rendering: a grab would paint every cover in sight itself.
    auto onScreen = [&] { return m_window->screen()->grabWindow(m_window->winId()).toImage(); };
    auto coverRect = [&](int row) {
        QWidget* cover = tileAt(row)->findChild<QWidget*>(QStringLiteral("labelPreview"));
        return QRect(cover->mapTo(viewport, QPoint(0, 0)), cover->size());
    };
    auto showsCover = [&](const QImage& screen, int row) {
        const QPoint centre = viewport->mapTo(m_window.get(), coverRect(row).center());
        const QColor shown = screen.pixelColor(centre * screen.devicePixelRatio());
        const QColor wanted = colours.value(tileAt(row)->itemName());
        return qAbs(shown.red() - wanted.red()) < 12 && qAbs(shown.green() - wanted.green()) < 12
            && qAbs(shown.blue() - wanted.blue()) < 12;
    };
    auto rowsInSight = [&] {
        QList<int> rows;
        for (int row = 0; row < m_list->count(); ++row) {
            if (viewport->rect().contains(coverRect(row)))
                rows.append(row);
        }
        return rows;
    };

    QList<int> inSight = rowsInSight();
    ASSERT_GE(inSight.size(), 4);
    ASSERT_LT(inSight.size(), drafts) << "some tiles must lie out of sight";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !onScreen().isNull(); }, 5000));
    // The list is filled a moment after the window shows; its first painting must carry the covers.
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsCover(onScreen(), inSight.first()); }, 5000));
    QImage screen = onScreen();
    for (int row : inSight)
        EXPECT_TRUE(showsCover(screen, row)) << "row " << row;
    saveScreenshot(screen, QStringLiteral("covers-top"));

    // The wheel turned over the list, as a user scrolls, until the last tile is in sight.
    for (int turn = 0; turn < 100 && !rowsInSight().contains(drafts - 1); ++turn) {
        const QPoint at = viewport->rect().center();
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    }
    inSight = rowsInSight();
    ASSERT_TRUE(inSight.contains(drafts - 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return showsCover(onScreen(), drafts - 1); }, 5000));
    screen = onScreen();
    for (int row : inSight)
        EXPECT_TRUE(showsCover(screen, row)) << "row " << row;
    saveScreenshot(screen, QStringLiteral("covers-bottom"));
}

// A cover of a few bytes that declares a picture of a quarter of a billion pixels is not decoded:
// its tile shows no picture, and the covers beside it show as always.
TEST_F(CTNStartWindowTest, ACoverThatDeclaresAHugePictureIsNotDecoded)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const QColor colour(200, 120, 40);
    saveTestDraft(QStringLiteral("Before"), now - 2000, colour);
    const STNDraftInfo damaged = saveTestDraft(QStringLiteral("Huge cover"), now - 1000);
    saveTestDraft(QStringLiteral("After"), now, colour);
    // A GIF screen and image of 10498 x 24576 pixels, without pixel data: Qt's reader would fill
    // a gigabyte before it scales the picture down to the tile.
    const QByteArray gif = QByteArray::fromHex("474946383961022900600000002c00000000022900600002003b");
    QFile cover(draftFolder(damaged.id) + QStringLiteral("/cover.jpg"));
    ASSERT_TRUE(cover.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cover.write(gif);
    cover.close();

    openWindow(3);
    auto coverOf = [&](int row) { return tileAt(row)->findChild<CTNLabelCover*>(QStringLiteral("labelPreview")); };
    auto screen = [&] { return m_window->screen()->grabWindow(m_window->winId()).toImage(); };
    auto shows = [&](const QImage& shot, int row, const QColor& wanted) {
        const QPoint centre = coverOf(row)->mapTo(m_window.get(), coverOf(row)->rect().center());
        const QColor shown = shot.pixelColor(centre * shot.devicePixelRatio());
        return qAbs(shown.red() - wanted.red()) < 12 && qAbs(shown.green() - wanted.green()) < 12
            && qAbs(shown.blue() - wanted.blue()) < 12;
    };
    // Newest first: After, Huge cover, Before.
    ASSERT_EQ(tileAt(1)->itemName(), damaged.name);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shows(screen(), 0, colour) && shows(screen(), 2, colour); }, 5000));
    saveScreenshot(screen(), QStringLiteral("huge-cover"));
    EXPECT_TRUE(coverOf(1)->coverSize().isEmpty()) << "the huge picture was decoded";
    EXPECT_FALSE(coverOf(0)->coverSize().isEmpty());
}

// Entries that name no draft folder (an empty id, a path) get no tile and are never touched; a
// corrupt index leaves the disk as it was.
TEST_F(CTNStartWindowTest, EntriesWithoutADraftIdAndCorruptIndexesTouchNothing)
{
    const STNDraftInfo kept = saveTestDraft(QStringLiteral("Kept"), QDateTime::currentMSecsSinceEpoch());
    QByteArray index = indexBytes();
    for (const char* id : { "", "..", "../outside", "not-a-uuid" }) {
        STNDraftInfo foreign;
        foreign.id = QLatin1String(id);
        foreign.name = QStringLiteral("Foreign");
        foreign.modifyTime = 1;
        index = draftIndexWith(index, foreign);
    }
    QFile file(indexPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(index);
    file.close();
    openWindow(1);
    EXPECT_EQ(draftCount(), QStringLiteral("(1)")) << "the tiles shown are counted";
    m_window->deleteDrafts(projectsDir(), m_window->drafts().values());
    EXPECT_TRUE(QDir(projectsDir()).exists());
    EXPECT_FALSE(QDir(draftFolder(kept.id)).exists());

    // A corrupt index is kept aside, once for each text, and made again of what it still holds.
    for (const QByteArray& corrupt : { QByteArray("{\"draftInfos\": [ {\"id\": "), QByteArray("[1, 2]") }) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(corrupt);
        file.close();
        for (int read = 0; read < 2; ++read)
            CTNDraftManager::readRepairedDraftIndex();
        EXPECT_TRUE(readDraftIndex(indexBytes()).isEmpty());
        EXPECT_TRUE(isDraftIndexText(indexBytes()));
    }
    const QStringList copies
        = QDir(projectsDir()).entryList({ QStringLiteral("draftInfo.json.damaged-*") }, QDir::Files);
    EXPECT_EQ(copies.size(), 2) << copies.join(QLatin1Char(' ')).toStdString();
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.close();
    m_window->refreshDraftList();
    EXPECT_EQ(indexBytes(), QByteArray()) << "an empty index with no draft beside it is left as it is";
}

// An index cut in half: kept aside, the drafts it still names listed under their names and every
// other draft folder with a document listed again, so that no draft on disk is out of reach, and
// the user is told. A later save keeps them all.
TEST_F(CTNStartWindowTest, ADamagedIndexIsKeptAsideAndEveryDraftOnDiskIsListedAgain)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const STNDraftInfo oldest = saveTestDraft(QStringLiteral("Oldest"), now - 3000000, QColor(160, 70, 50));
    const STNDraftInfo middle = saveTestDraft(QStringLiteral("Middle"), now - 2000000, QColor(50, 140, 80));
    const STNDraftInfo newest = saveTestDraft(QStringLiteral("Newest"), now - 1000000, QColor(60, 90, 170));
    // A folder without its document is no draft to list again.
    QDir().mkpath(draftFolder(newDraftId()));
    const QByteArray whole = indexBytes();
    const QByteArray half = whole.left(whole.size() / 2);
    QFile file(indexPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(half);
    file.close();
    const QList<STNDraftInfo> salvaged = salvageDraftIndex(half);
    ASSERT_GE(salvaged.size(), 1) << "the test wants an entry before the cut";
    ASSERT_LT(salvaged.size(), 3);

    QString told;
    answerNextModal([&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ m_window.get(), box }), QStringLiteral("index-repaired"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    openWindow(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    const QStringList kept = QDir(projectsDir()).entryList({ QStringLiteral("draftInfo.json.damaged-*") }, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(contentOfFile(projectsDir() + QLatin1Char('/') + kept.first()), half);
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(projectsDir() + QLatin1Char('/') + kept.first())))
        << told.toStdString();
    EXPECT_EQ(draftCount(), QStringLiteral("(3)"));
    const QStringList names = tileNames();
    for (const STNDraftInfo& entry : salvaged)
        EXPECT_TRUE(names.contains(entry.name)) << entry.name.toStdString();
    QSet<QString> ids;
    for (const STNDraftInfo& entry : indexEntries())
        ids.insert(entry.id);
    EXPECT_EQ(ids, (QSet<QString> { oldest.id, middle.id, newest.id }));
    saveScreenshot(m_window.get(), QStringLiteral("index-repaired-listed"));

    // The next save of a new draft finds the index whole.
    const QString later = newDraftId();
    QDir().mkpath(draftFolder(later));
    QFile(draftFolder(later) + QStringLiteral("/project.xml")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(CTNDraftManager::saveDraftInfo(QStringLiteral("Later"), later, {}, {}, 1000000, 0, 0, {}, {}));
    m_window.reset();
    openWindow(4);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "nothing more to tell";
    EXPECT_EQ(QDir(projectsDir()).entryList({ QStringLiteral("draftInfo.json.damaged-*") }, QDir::Files), kept);
}

// An index that reads but lost drafts (the whole list a save made of an unreadable one) lists them
// again; a tile whose folder lost its document says why a click opens nothing; the count is that of
// the tiles shown.
TEST_F(CTNStartWindowTest, DraftsTheIndexLostComeBackAndATileWithoutItsDocumentSaysSo)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const STNDraftInfo listed = saveTestDraft(QStringLiteral("Listed"), now - 1000);
    const STNDraftInfo lost = saveTestDraft(QStringLiteral("Lost"), now - 2000);
    const STNDraftInfo emptied = saveTestDraft(QStringLiteral("Emptied"), now - 3000);
    const STNDraftInfo gone = saveTestDraft(QStringLiteral("Gone"), now - 4000);
    QList<STNDraftInfo> entries = indexEntries();
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const STNDraftInfo& entry) { return entry.id == lost.id; }),
        entries.end());
    QFile file(indexPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(draftIndexText(entries));
    file.close();
    ASSERT_TRUE(QFile::remove(draftFolder(emptied.id) + QStringLiteral("/project.xml")));
    ASSERT_TRUE(QDir(draftFolder(gone.id)).removeRecursively());

    QString told;
    answerNextModal([&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    openWindow(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_TRUE(told.contains(QStringLiteral("listed again (1)"))) << told.toStdString();
    EXPECT_EQ(draftCount(), QStringLiteral("(3)")) << "the entry whose folder is gone has no tile";
    QStringList ids;
    for (const STNDraftInfo& entry : indexEntries())
        ids.append(entry.id);
    EXPECT_TRUE(ids.contains(lost.id));
    EXPECT_TRUE(ids.contains(listed.id));

    int row = -1;
    for (int at = 0; at < m_list->count(); ++at) {
        if (tileAt(at)->itemName() == emptied.name)
            row = at;
    }
    ASSERT_GE(row, 0);
    told.clear();
    answerNextModal([&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ m_window.get(), box }), QStringLiteral("no-document"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    QTest::qWait(1100);
    clickAsUser(tileAt(row)->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_TRUE(told.startsWith(QStringLiteral("The draft cannot be opened: its project file is missing or damaged.")))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(draftFolder(emptied.id)))) << told.toStdString();
    EXPECT_EQ(m_window->mainEditWindow(), nullptr);
}

// A draft whose index entry cannot be read is listed as damaged, not left out: a click says why
// it does not open, and its menu deletes it.
TEST_F(CTNStartWindowTest, ADraftWithADamagedEntryIsListedAsDamagedAndCanOnlyBeDeleted)
{
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const STNDraftInfo whole = saveTestDraft(QStringLiteral("Whole"), now - 1000);
    const STNDraftInfo broken = saveTestDraft(QStringLiteral("Broken"), now - 2000, QColor(170, 60, 60));
    damageIndexEntry(broken.id);
    openWindow(2);
    EXPECT_EQ(tileNames(), QStringList({ "Whole", "Broken" }));
    EXPECT_EQ(draftCount(), QStringLiteral("(2)"));
    CTNListWidgetItemDraft* damaged = tileAt(1);
    EXPECT_EQ(damaged->findChild<QLabel*>(QStringLiteral("lbFilesize"))->text(), QStringLiteral("Damaged"));
    EXPECT_EQ(tileAt(0)->findChild<QLabel*>(QStringLiteral("lbFiletime"))->text(), QStringLiteral("01:05"));
    saveScreenshot(m_window.get(), QStringLiteral("damaged-listed"));

    QString told;
    answerNextModal([&](QWidget* box) {
        told = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
        saveScreenshot(screenWith({ m_window.get(), box }), QStringLiteral("damaged-refused"));
        clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
    });
    // Tiles take one click a second, the program over: an earlier test's click must not swallow it.
    QTest::qWait(1100);
    clickAsUser(damaged->findChild<QWidget*>(QStringLiteral("widgetPreview")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !told.isEmpty(); }, 10000));
    EXPECT_EQ(told, QStringLiteral("This draft is damaged and cannot be opened. You can delete it."));
    QTest::qWait(300);
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<CTNMainEditWindow*>(window)) << "nothing opens";

    const QToolButton* more = hoverTile(damaged);
    ASSERT_TRUE(more->menu());
    QStringList offered;
    for (QAction* action : more->menu()->actions())
        offered.append(action->text());
    EXPECT_EQ(offered, QStringList({ "Delete" }));
    QTest::qWait(1100);
    answerConfirmation("btn_msg_ok");
    chooseFromTileMenu(damaged, QStringLiteral("Delete"), QStringLiteral("damaged-menu"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_list->count() == 1; }, 5000));
    EXPECT_EQ(tileNames(), QStringList({ "Whole" }));
    EXPECT_FALSE(QDir(draftFolder(broken.id)).exists());
    const QList<STNDraftInfo> left = indexEntries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().id, whole.id);
    saveScreenshot(m_window.get(), QStringLiteral("damaged-deleted"));
}

// A copy that fails part-way leaves no folder and no entry behind, and the user is told why: a file
// that cannot be copied, or a full disk (a small one of its own), whose figures are given.
TEST_F(CTNStartWindowTest, AFailedCopyLeavesNothingBehindAndSaysWhy)
{
    QString whyNot;
    const bool smallDisk = CTNSmallDisk::mountable(&whyNot);
    for (const bool full : { false, true }) {
        SCOPED_TRACE(full ? "a full disk" : "a link to nothing");
        if (full && !smallDisk)
            GTEST_SKIP() << whyNot.toStdString();
        clearStartWindowState();
        std::unique_ptr<CTNSmallDisk> disk;
        if (full) {
            disk = std::make_unique<CTNSmallDisk>(projectsDir(), 4 * 1024 * 1024);
            ASSERT_TRUE(disk->isMounted());
        }
        const STNDraftInfo draft = saveTestDraft(QStringLiteral("Broken"), QDateTime::currentMSecsSinceEpoch());
        if (full)
            ASSERT_TRUE(disk->fillLeaving(16 * 1024));
        else
            ASSERT_TRUE(
                QFile::link(QStringLiteral("/nonexistent/target"), draftFolder(draft.id) + QStringLiteral("/zz_link")));
        openWindow(1);
        const QStringList before
            = QDir(projectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const QByteArray indexBefore = indexBytes();
        SQuestionSeen told;
        answerNextModal([&](QWidget* box) {
            told.title = box->findChild<QLabel*>(QStringLiteral("label_14px"))->text();
            told.text = box->findChild<QLabel*>(QStringLiteral("label_12px"))->text();
            saveScreenshot(screenWith({ m_window.get(), box }),
                full ? QStringLiteral("copy-full-disk") : QStringLiteral("copy-failed"));
            clickAsUser(box->findChild<QPushButton*>(QStringLiteral("btn_msg_ok")));
        });
        chooseFromTileMenu(tileAt(0), QStringLiteral("Copy"), QStringLiteral("copy-menu"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !told.title.isEmpty(); }, 10000));
        EXPECT_EQ(told.title, QStringLiteral("Copy draft failed!"));
        const QString folder = QDir::toNativeSeparators(projectsDir());
        if (full)
            EXPECT_TRUE(
                told.text.startsWith(QStringLiteral("There is not enough space on the disk of %1: about ").arg(folder)))
                << told.text.toStdString();
        else
            EXPECT_TRUE(told.text.startsWith(QStringLiteral("Writing into %1 failed: ").arg(folder)))
                << told.text.toStdString();
        EXPECT_EQ(m_list->count(), 1);
        EXPECT_EQ(QDir(projectsDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), before);
        EXPECT_EQ(indexBytes(), indexBefore);
        EXPECT_EQ(draftCount(), QStringLiteral("(1)"));
        m_window.reset();
        clearStartWindowState();
    }
}

} // namespace

namespace {

// Start opens the main edit window and hides the start window; a new project from the main
// window replaces it by exactly one; closing it brings the user home to a refreshed list.
TEST_F(CTNStartWindowTest, TheMainEditWindowComesAndGoesAndTheUserComesHome)
{
    openWindow(0);
    clickAsUser(child<QWidget>("btnVideoNew"));
    QPointer<CTNMainEditWindow> first = m_window->mainEditWindow();
    ASSERT_TRUE(first);
    EXPECT_FALSE(m_window->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->isVisible(); }, 5000)) << "it shows itself";
    // The screen the start window chose; the window forgets it once it has shown itself there.
    EXPECT_EQ(first->windowHandle()->screen(), QGuiApplication::primaryScreen());
    EXPECT_EQ(first->rememberedScreen(), nullptr);

    emit first->createNewProject();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !first; }, 5000)) << "the first window goes";
    QPointer<CTNMainEditWindow> second = m_window->mainEditWindow();
    ASSERT_TRUE(second);
    const QWidgetList windows = QApplication::topLevelWidgets();
    EXPECT_EQ(std::count_if(windows.begin(), windows.end(),
                  [](QWidget* widget) { return qobject_cast<CTNMainEditWindow*>(widget) != nullptr; }),
        1);
    EXPECT_FALSE(m_window->isVisible());

    // A draft saved meanwhile shows once the user is back.
    saveTestDraft(QStringLiteral("Saved meanwhile"), QDateTime::currentMSecsSinceEpoch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->isVisible(); }, 5000));
    second->close();
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(m_window->mainEditWindow(), nullptr);
    EXPECT_EQ(tileNames(), QStringList({ "Saved meanwhile" }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !second; }, 5000)) << "a closed window deletes itself";
}

// Home again before the list's first fill, as a fast machine gets there from Start and back: the
// fill that was due leaves the tiles alone, which the user sees and may already be clicking.
TEST_F(CTNStartWindowTest, ComingHomeBeforeTheFirstFillKeepsTheTiles)
{
    saveTestDraft(QStringLiteral("Trip"), QDateTime::currentMSecsSinceEpoch());
    m_window = std::make_unique<CTNStartWindow>();
    // Precise, and past the latest a coarse timer of the window's delay may fire.
    QTimer fillDue;
    fillDue.setTimerType(Qt::PreciseTimer);
    fillDue.setSingleShot(true);
    fillDue.start(2 * CTNStartWindow::kFirstDraftFillMs);
    // As the main edit window's way home does.
    m_window->on_backStartWindow();
    m_list = m_window->findChild<QListWidget*>(QStringLiteral("listWidget_draft"));
    ASSERT_EQ(m_list->count(), 1);
    const QPointer<CTNListWidgetItemDraft> tile = tileAt(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fillDue.isActive(); }, 60000));
    EXPECT_TRUE(tile) << "the tiles were made again";
    EXPECT_EQ(tileAt(0), tile.data());
    EXPECT_EQ(tileNames(), QStringList({ "Trip" }));
}

// The settings pop-up opens the global settings, whose choices are saved. The hardware codecs show
// what this machine has: without a hardware encoder or decoder the box is unticked and disabled,
// says why, and leaves the stored choice as it was; a machine with an encoder (the tests' own
// NVENC) lets the user choose.
TEST_F(CTNStartWindowTest, GlobalSettingsAreSavedFromTheSettingsPopUp)
{
    openWindow(0);
    const struct {
        EVxTestHardwareEncoders encoders;
        bool encoderFound;
        const char* shot;
    } machines[] = {
        { EVxTestHardwareEncoders::System, false, "global-settings" },
        { EVxTestHardwareEncoders::FailingMidway, true, "global-settings-with-an-encoder" },
    };
    for (const auto& machine : machines) {
        SCOPED_TRACE(machine.shot);
        VxUseTestHardwareEncoders(machine.encoders);
        setHardEncoding(true);
        setAutoDelCache(false);
        bool answered = false;
        answerNextPopup([&](QWidget* popup) {
            EXPECT_EQ(popup->objectName(), QStringLiteral("menuSetting"));
            saveScreenshot(screenWith({ m_window.get(), popup }), QStringLiteral("settings"));
            answerNextModal([&](QWidget* dialog) {
                answered = true;
                EXPECT_EQ(dialog->objectName(), QStringLiteral("CTNGlobalSettingDialog"));
                auto* encoding = dialog->findChild<QCheckBox*>(QStringLiteral("checkBox_encoding"));
                auto* decode = dialog->findChild<QCheckBox*>(QStringLiteral("checkBox_decode"));
                auto* autoDelete = dialog->findChild<QCheckBox*>(QStringLiteral("radioBtn_autoDel"));
                EXPECT_EQ(encoding->isEnabled(), machine.encoderFound);
                EXPECT_EQ(encoding->isChecked(), machine.encoderFound)
                    << "the default written at start, where it can be";
                EXPECT_EQ(encoding->toolTip().isEmpty(), machine.encoderFound);
                EXPECT_FALSE(decode->isEnabled()) << "no hardware decode path on this system";
                EXPECT_FALSE(decode->isChecked());
                EXPECT_FALSE(decode->toolTip().isEmpty());
                EXPECT_FALSE(autoDelete->isChecked());
                clickAsUser(encoding);
                clickAsUser(decode);
                clickAsUser(autoDelete);
                saveScreenshot(dialog, QString::fromLatin1(machine.shot));
                clickAsUser(dialog->findChild<QPushButton*>(QStringLiteral("btn_save")));
            });
            clickAsUser(popup->findChild<QWidget*>(QStringLiteral("widget_globalSetting")));
        });
        clickAsUser(child<QWidget>("btnSetting"));
        EXPECT_TRUE(answered);
        EXPECT_EQ(isHardEncoding(), !machine.encoderFound) << "a disabled box leaves the stored choice";
        EXPECT_TRUE(isHardDecode());
        EXPECT_TRUE(isAutoDelCache());
        EXPECT_EQ(getRetainCacheDays(), 30);
    }
    VxUseTestHardwareEncoders(EVxTestHardwareEncoders::System);
}

// The close button sits where the program tests click it.
TEST_F(CTNStartWindowTest, TheCloseButtonIsAtTheTopRight)
{
    openWindow(0);
    auto* close = child<QPushButton>("btn_close");
    const QRect inWindow(close->mapTo(m_window.get(), QPoint(0, 0)), close->size());
    EXPECT_TRUE(inWindow.adjusted(4, 4, -4, -4).contains(QPoint(m_window->width() - 30, 25)));
}

// An index write killed before its commit leaves its save file beside "draftInfo.json", whole: the
// list read at start removes it, and keeps the index and every other file beside it as it was, a
// user's copy of the index and a kept copy of an unreadable one as much as a file that an earlier
// version of the program left as "draftInfo.json.<six letters>".
TEST_F(CTNStartWindowTest, OnlyWhatKilledIndexSavesLeftGoesWhenTheListIsRead)
{
    const STNDraftInfo draft = saveTestDraft(QStringLiteral("Kept"), QDateTime::currentMSecsSinceEpoch());
    const QByteArray index = indexBytes();
    const auto filesBesideIndex = [] {
        QStringList names = QDir(projectsDir()).entryList(QDir::Files | QDir::Hidden);
        names.removeOne(QStringLiteral("draftInfo.json"));
        names.sort();
        return names;
    };
    setSaveFileMaker(&makeKilledSaveFile);
    EXPECT_FALSE(CTNDraftManager::saveDraftInfo(QStringLiteral("Renamed"), draft.id, draft.supportRatio,
        draft.defaultRatio, draft.duration, draft.modifyTime, 0, QString(), QString()));
    setSaveFileMaker(nullptr);
    ASSERT_EQ(filesBesideIndex().size(), 1);

    const struct {
        const char* name;
        QByteArray bytes;
    } usersFiles[] = {
        { "draftInfo.json.backup", index },
        { "draftInfo.json.AbCdEf", index },
        { "draftInfo.json.XyZxYz", index.left(index.size() / 2) },
        { "draftInfo.json.damaged-20260101-120000000", index },
        { "draftInfo.json.tarnelo-save-AbCdE", index },
        { "draftInfo.json.backup1", index },
        { "notes.json.tarnelo-save-AbCdEf", index },
    };
    QStringList kept;
    for (const auto& file : usersFiles) {
        QFile out(projectsDir() + QLatin1Char('/') + QLatin1String(file.name));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.bytes);
        kept.append(QLatin1String(file.name));
    }
    kept.sort();
    openWindow(1);
    for (const auto& file : usersFiles) {
        QFile in(projectsDir() + QLatin1Char('/') + QLatin1String(file.name));
        EXPECT_TRUE(in.open(QIODevice::ReadOnly) && in.readAll() == file.bytes) << file.name << " was lost or changed";
    }
    EXPECT_EQ(filesBesideIndex(), kept);
    EXPECT_EQ(indexBytes(), index);
}

} // namespace
