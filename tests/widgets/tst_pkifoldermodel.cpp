// The rows of the certificate manager's lists without the dialog: one row
// a file, the roles the lists read, the order they show, and that a change
// of one file changes its row only.
#include "TestCertificates.h"
#include "TestMessages.h"

#include <PkiFolderIndex.h>
#include <PkiFolderModel.h>

#include <QBrush>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using TC = TestCertificates;

namespace {

using Index = PkiFolderIndex;

// The name also goes into the URI, so spec("Alpha") carries urn:host/Alpha, and two specs with
// different names differ in both fields. The second argument becomes toDays, which the sort test
// varies to get a known order of dates.
TC::Profile spec(const QString& cn, int to = 365)
{
    TC::Profile s;
    s.commonName = cn;
    s.applicationUri = QStringLiteral("urn:host/%1").arg(cn);
    s.toDays = to;
    return s;
}

// The files a model lists, top to bottom of a column.
QStringList column(const QAbstractItemModel& model, int column)
{
    // Reads through the abstract interface, so one helper serves the source model and the sorted
    // one, each in its own row order.
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

// Every signal a model gives about its rows.
struct Spies
{
    // A spy records from its construction on. The tests therefore build this after the first sync,
    // or the rows of that sync would be counted too.
    explicit Spies(QAbstractItemModel* model)
        : changed(model, &QAbstractItemModel::dataChanged),
          inserted(model, &QAbstractItemModel::rowsInserted),
          removed(model, &QAbstractItemModel::rowsRemoved),
          reset(model, &QAbstractItemModel::modelReset)
    {
    }
    // The rows a signal named, first to last.
    static QPair<int, int> rows(const QSignalSpy& spy, int at = 0)
    {
        // The spy must have recorded more than `at` signals, so callers check the count or isEmpty
        // first. dataChanged carries its first and last cell as indexes; rowsInserted and
        // rowsRemoved carry the parent first, then two row numbers, hence arguments 1 and 2.
        const QList<QVariant> arguments = spy.at(at);
        if (spy.signal().contains("dataChanged"))
            return {arguments.at(0).toModelIndex().row(), arguments.at(1).toModelIndex().row()};
        return {arguments.at(1).toInt(), arguments.at(2).toInt()};
    }
    QSignalSpy changed;
    QSignalSpy inserted;
    QSignalSpy removed;
    QSignalSpy reset;
};

} // namespace

// Qt Test calls the private slots through the meta-object: init before each test function and
// again for each of its data rows, and a slot ending in _data once beforehand to fill the table of
// its namesake.
class tst_PkiFolderModel : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void rowsPerFolder_data();
    void rowsPerFolder();
    void ownPairsAndStaged();
    void oneFileOneRow_data();
    void oneFileOneRow();
    void sortedAsTheListsShow_data();
    void sortedAsTheListsShow();

private:
    // Builds a path only; init makes the folders, and m_dir must be set before this is called.
    QString pki(const char* sub) const { return m_dir->filePath(QStringLiteral("PKI/") + sub); }
    // Writes the file and returns its full path, or an empty string when the write failed, so a
    // caller can check and keep the path in one step.
    QString put(const char* sub, const QString& name, const QByteArray& content) const;

    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_PkiFolderModel::init()
{
    // reset deletes the previous directory object, and its tree on disk with it, so no data row
    // sees the files of the one before.
    m_dir.reset(new QTemporaryDir);
    QVERIFY(m_dir->isValid());
    for (const char* sub : {"own", "trusted", "rejected", "issuers", "crl", "staged"})
        QVERIFY(QDir().mkpath(pki(sub)));
}

QString tst_PkiFolderModel::put(const char* sub, const QString& name,
                                const QByteArray& content) const
{
    const QString path = pki(sub) + QLatin1Char('/') + name;
    return TC::write(path, content) ? path : QString();
}

void tst_PkiFolderModel::rowsPerFolder_data()
{
    struct Row
    {
        const char* name;
        Index::Folder folder;
        const char* sub;
    };
    // The folder travels as an int, which QVariant knows without a metatype declaration; the test
    // casts it back. The type here must be the one named in QFETCH.
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("sub");
    for (const Row& row : {Row{"trusted", Index::TrustedFolder, "trusted"},
                           Row{"rejected", Index::RejectedFolder, "rejected"},
                           Row{"issuers", Index::IssuersFolder, "issuers"},
                           Row{"revocation lists", Index::CrlFolder, "crl"}})
        QTest::newRow(row.name) << int(row.folder) << QString::fromLatin1(row.sub);
}

// A row for each file, readable or not, with the roles on their columns.
void tst_PkiFolderModel::rowsPerFolder()
{
    QFETCH(int, folder);
    QFETCH(QString, sub);
    // put takes a const char*, so the bytes are kept in a named array that outlives each call.
    const QByteArray where = sub.toLatin1();
    const bool lists = folder == Index::CrlFolder;
    const TC::Profile ca = TC::authority(QStringLiteral("Plant CA"), 1);
    // In the crl folder the two readable files are revocation lists, elsewhere certificates. The
    // checks below are the same for both kinds.
    QVERIFY(!put(where, "a.der", lists ? TC::crl(ca, {7}) : TC::der(spec("Alpha"))).isEmpty());
    QVERIFY(!put(where, "b.der", lists ? TC::crl(ca, {}) : TC::der(spec("Beta"))).isEmpty());
    QVERIFY(!put(where, "junk.der", "not a certificate").isEmpty());

    Index index(m_dir->filePath(QStringLiteral("PKI")));
    PkiFolderModel model(index, Index::Folder(folder));
    model.syncFolder();
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.columnCount(), int(PkiRow::ColumnCount));
    // Sorted before the comparison, so the test fixes which files are listed but not the source
    // model's own order.
    QStringList files = column(model, PkiRow::FileColumn);
    files.sort();
    QCOMPARE(files, (QStringList{"a.der", "b.der", "junk.der"}));
    for (int row = 0; row < model.rowCount(); ++row) {
        // pathAt and rowOf have to undo each other for each row; the other tests find their rows
        // by path and rely on it.
        const QString path = model.pathAt(row);
        QCOMPARE(model.rowOf(path), row);
        // The path is given on the file column only; another column answers with an invalid
        // variant, as the next check shows.
        QCOMPARE(model.index(row, PkiRow::FileColumn).data(PkiFolderModel::PathRole).toString(),
                 path);
        QVERIFY(
            !model.index(row, PkiRow::CommonNameColumn).data(PkiFolderModel::PathRole).isValid());
        // Only the own tab has keys and pairs that wait.
        QVERIFY(!model.index(row, PkiRow::NoteColumn).data(PkiFolderModel::KeyPathRole).isValid());
        QVERIFY(!model.index(row, PkiRow::FileColumn).data(PkiFolderModel::StagedRole).isValid());
        // The sort value of a readable file is a real date, not its text. The junk file has no
        // date to give, and the file column has no sort value at all.
        const QVariant until =
            model.index(row, PkiRow::ValidToColumn).data(PkiFolderModel::SortRole);
        const bool junk = path.endsWith(QLatin1String("junk.der"));
        QCOMPARE(until.type() == QVariant::DateTime, !junk);
        QVERIFY(!model.index(row, PkiRow::FileColumn).data(PkiFolderModel::SortRole).isValid());
        // What PkiFolderRows says, cell for cell.
        const PkiRow described =
            PkiFolderRows::describe(index, Index::Folder(folder), path, QString(), false, {});
        for (int c = 0; c < PkiRow::ColumnCount; ++c) {
            QCOMPARE(model.index(row, c).data().toString(), described.text[c]);
            QCOMPARE(model.index(row, c).data(Qt::ToolTipRole).toString(), described.toolTip[c]);
        }
        // Two yes-or-no answers are compared: the file cell departs from the palette's text colour
        // exactly when the row's mark is not Plain.
        QCOMPARE(
            model.index(row, PkiRow::FileColumn).data(Qt::ForegroundRole).value<QBrush>().color() !=
                QGuiApplication::palette().color(QPalette::Active, QPalette::Text),
            described.mark != PkiRow::Plain);
        // A font is given only where the description asks for fixed pitch; otherwise the role
        // stays invalid.
        QCOMPARE(model.index(row, PkiRow::ThumbprintColumn).data(Qt::FontRole).isValid(),
                 described.fixedPitchThumbprint);
    }
    // Numbers as headings show which entry a column took: the file column must answer with the
    // sixth.
    model.setHeaders({"1", "2", "3", "4", "5", "6"});
    QCOMPARE(model.headerData(PkiRow::FileColumn, Qt::Horizontal).toString(), QStringLiteral("6"));
}

// Own: a certificate with its key is one row, the key on the note; the
// pair that waits is marked; the save moves it without a row made anew.
void tst_PkiFolderModel::ownPairsAndStaged()
{
    // Both certificates have the common name Server, so the name cannot tell the rows apart; the
    // test finds them by path.
    const QString own = put("own", "Old.der", TC::der(spec("Server")));
    const QString ownKey = put("own", "Old.pem", TC::privateKeyPem());
    const QString staged = put("staged", "New.der", TC::der(spec("Server", 700)));
    const QString stagedKey = put("staged", "New.pem", TC::privateKeyPem());
    QVERIFY(!own.isEmpty() && !ownKey.isEmpty() && !staged.isEmpty() && !stagedKey.isEmpty());

    Index index(m_dir->filePath(QStringLiteral("PKI")));
    PkiFolderModel model(index, Index::OwnFolder);
    // One call lists the own folder and the staged folder given here in the same model: four
    // files, two rows.
    model.syncOwn(pki("staged"));
    QCOMPARE(model.rowCount(), 2);
    // rowOf is negative for a path without a row, which would make the index invalid; that is
    // checked before the siblings are read.
    const QModelIndex old = model.index(model.rowOf(own), 0);
    const QModelIndex waiting = model.index(model.rowOf(staged), 0);
    QVERIFY(old.isValid() && waiting.isValid());
    QCOMPARE(old.siblingAtColumn(PkiRow::NoteColumn).data(PkiFolderModel::KeyPathRole).toString(),
             ownKey);
    QCOMPARE(old.siblingAtColumn(PkiRow::NoteColumn).data().toString(), QStringLiteral("Old.pem"));
    QCOMPARE(
        waiting.siblingAtColumn(PkiRow::NoteColumn).data(PkiFolderModel::KeyPathRole).toString(),
        stagedKey);
    // Compared with QVariant(false), not just tested as false: in the own folder the role has a
    // value on both rows, while the other folders leave it invalid.
    QCOMPARE(old.siblingAtColumn(PkiRow::FileColumn).data(PkiFolderModel::StagedRole),
             QVariant(false));
    QCOMPARE(waiting.siblingAtColumn(PkiRow::FileColumn).data(PkiFolderModel::StagedRole),
             QVariant(true));

    // Unchanged: not a signal.
    Spies spies(&model);
    // A persistent index follows its row when others come or go and turns invalid if the row is
    // removed or the model reset. It is the proof that the old row was kept and not replaced.
    const QPersistentModelIndex kept(old);
    model.syncOwn(pki("staged"));
    // The spies are not cleared after this, so the counts further down cover both syncs.
    QCOMPARE(spies.changed.count() + spies.inserted.count() + spies.removed.count(), 0);

    // The staged key goes: the waiting row loses its key, the other stays.
    QVERIFY(QFile::remove(stagedKey));
    model.syncOwn(pki("staged"));
    QCOMPARE(spies.reset.count(), 0);
    QCOMPARE(spies.changed.count(), 1);
    // First and last row are the same, so the signal names the waiting row and no other.
    QCOMPARE(Spies::rows(spies.changed), qMakePair(model.rowOf(staged), model.rowOf(staged)));
    QVERIFY(model.keyPathAt(model.rowOf(staged)).isEmpty());
    QVERIFY(kept.isValid());
    QCOMPARE(kept.row(), model.rowOf(own));
}

void tst_PkiFolderModel::oneFileOneRow_data()
{
    struct Row
    {
        const char* name;
        const char* action;
        bool throughFolder; // found by a listing of the folder, else synced by its path
        int changed;
        int inserted;
        int removed;
    };
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("throughFolder");
    QTest::addColumn<int>("changed");
    QTest::addColumn<int>("inserted");
    QTest::addColumn<int>("removed");
    // Each change runs along both routes with the same counts, so a listing and a sync by path are
    // held to one result. The action "none" matches no branch of the test and leaves the files
    // alone.
    for (const Row& row : {Row{"nothing changed", "none", true, 0, 0, 0},
                           Row{"rewritten, by path", "rewrite", false, 1, 0, 0},
                           Row{"rewritten, by listing", "rewrite", true, 1, 0, 0},
                           Row{"added, by path", "add", false, 0, 1, 0},
                           Row{"added, by listing", "add", true, 0, 1, 0},
                           Row{"deleted, by path", "delete", false, 0, 0, 1},
                           Row{"deleted, by listing", "delete", true, 0, 0, 1}})
        QTest::newRow(row.name) << QString::fromLatin1(row.action) << row.throughFolder
                                << row.changed << row.inserted << row.removed;
}

// One file changes, one row with it; the others keep their place and no
// view is told to start over.
void tst_PkiFolderModel::oneFileOneRow()
{
    QFETCH(QString, action);
    QFETCH(bool, throughFolder);
    QFETCH(int, changed);
    QFETCH(int, inserted);
    QFETCH(int, removed);

    // Files C0.der to C5.der hold the names 0 to 5, so a row can be told by its file and by its
    // name.
    for (int i = 0; i < 6; ++i)
        QVERIFY(!put("trusted", QStringLiteral("C%1.der").arg(i), TC::der(spec(QString::number(i))))
                     .isEmpty());
    Index index(m_dir->filePath(QStringLiteral("PKI")));
    PkiFolderModel model(index, Index::TrustedFolder);
    PkiFolderSortModel sorted;
    sorted.setSourceModel(&model);
    // The order is set while the model is empty, so the sorted view must place rows as they arrive
    // and keep them in order by itself.
    sorted.sort(PkiRow::CommonNameColumn);
    model.syncFolder();
    QCOMPARE(model.rowCount(), 6);
    QList<QPersistentModelIndex> before;
    // Taken on the file column because that is where the path role answers; the loop at the end
    // reads it back.
    for (int row = 0; row < model.rowCount(); ++row)
        before << QPersistentModelIndex(model.index(row, PkiRow::FileColumn));
    // The count so far includes the first reading of the six files; only the difference from here
    // matters.
    const int parses = index.parses();

    const QString target = pki("trusted") + QStringLiteral("/C3.der");
    // This name comes before C0.der, so the new row cannot be taken to belong at the end.
    const QString added = pki("trusted") + QStringLiteral("/A new one.der");
    Spies spies(&model);
    Spies shown(&sorted);
    QString synced = target;
    // The new certificate keeps the file C3.der but changes the name from 3 to Renamed, so both
    // the cell and its place in the sorted view have to change.
    if (action == QLatin1String("rewrite")) {
        QVERIFY(TC::write(target, TC::der(spec(QStringLiteral("Renamed")))));
        QFile file(target);
        // setFileTime needs an open file, and ReadWrite opens it without emptying it, as WriteOnly
        // would.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Both versions may be written within one tick of the file system's clock. Five seconds
        // ahead makes the modification times differ for certain.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(5),
                                 QFileDevice::FileModificationTime));
    } else if (action == QLatin1String("add")) {
        QVERIFY(TC::write(added, TC::der(spec(QStringLiteral("New")))));
        synced = added;
    } else if (action == QLatin1String("delete")) {
        QVERIFY(QFile::remove(target));
    }
    // syncPath tells whether the path has a row afterwards: true for the rewritten and the added
    // file, false for the deleted one.
    if (throughFolder)
        model.syncFolder();
    else
        QCOMPARE(model.syncPath(synced), action != QLatin1String("delete"));

    QCOMPARE(spies.reset.count(), 0);
    QCOMPARE(shown.reset.count(), 0);
    QCOMPARE(spies.changed.count(), changed);
    QCOMPARE(spies.inserted.count(), inserted);
    QCOMPARE(spies.removed.count(), removed);
    for (QSignalSpy* spy : {&spies.changed, &spies.inserted, &spies.removed}) {
        // Spies::rows reads the first recorded signal, so a spy without one is passed over.
        if (spy->isEmpty())
            continue;
        const QPair<int, int> rows = Spies::rows(*spy);
        QCOMPARE(rows.first, rows.second);
        // A removed row is no longer in the model, so its number cannot be turned back into a
        // path.
        if (spy != &spies.removed)
            QCOMPARE(model.pathAt(rows.first), synced);
    }
    // Read again only what changed.
    QCOMPARE(index.parses(), parses + (changed + inserted > 0 ? 1 : 0));
    QCOMPARE(model.rowCount(), 6 + inserted - removed);
    QCOMPARE(model.rowOf(target) >= 0, action != QLatin1String("delete"));
    if (action == QLatin1String("rewrite"))
        QCOMPARE(model.index(model.rowOf(target), PkiRow::CommonNameColumn).data().toString(),
                 QStringLiteral("Renamed"));
    // The other rows are the rows they were; the sorted view follows.
    for (const QPersistentModelIndex& row : qAsConst(before)) {
        // Only a deletion may leave a persistent index without a row, and such an index reports
        // row -1. After the other actions an invalid one fails the test.
        const bool gone = action == QLatin1String("delete") && row.row() < 0;
        QVERIFY(row.isValid() || gone);
        if (row.isValid())
            QCOMPARE(model.rowOf(row.data(PkiFolderModel::PathRole).toString()), row.row());
    }
    QCOMPARE(sorted.rowCount(), model.rowCount());
    QStringList names = column(sorted, PkiRow::CommonNameColumn);
    QStringList expected = names;
    // The expected list is made from the shown names themselves, so this tests their order only.
    // After the rewrite they are 0, 1, 2, 4, 5 and Renamed.
    std::sort(expected.begin(), expected.end(),
              [](const QString& a, const QString& b) { return a.localeAwareCompare(b) < 0; });
    QCOMPARE(names, expected);
}

void tst_PkiFolderModel::sortedAsTheListsShow_data()
{
    // The descending lists are the ascending ones read backwards, ties and junk included. By name,
    // b and c are equal and fall back to the file name: b, c going up and c, b going down. By
    // date, 200, 300 and 900 days give b, c, a.
    struct Row
    {
        const char* name;
        int column;
        Qt::SortOrder order;
        const char* files; // top to bottom
    };
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QStringList>("files");
    // b and c have one name, a expires last; junk has neither name (an
    // empty text, first) nor date (last).
    for (const Row& row :
         {Row{"by name", PkiRow::CommonNameColumn, Qt::AscendingOrder, "junk,a,b,c"},
          Row{"by name, descending", PkiRow::CommonNameColumn, Qt::DescendingOrder, "c,b,a,junk"},
          Row{"by date", PkiRow::ValidToColumn, Qt::AscendingOrder, "b,c,a,junk"},
          Row{"by date, newest first", PkiRow::ValidToColumn, Qt::DescendingOrder, "junk,a,c,b"},
          Row{"by file", PkiRow::FileColumn, Qt::AscendingOrder, "a,b,c,junk"}}) {
        // "junk,a,b,c" becomes junk.der, a.der, b.der, c.der, the form in which the file column
        // shows them.
        QStringList files;
        for (const QString& file : QString::fromLatin1(row.files).split(','))
            files << file + QStringLiteral(".der");
        QTest::newRow(row.name) << row.column << int(row.order) << files;
    }
}

// Dates by date, unreadable rows last; texts as read; the file name
// between equals.
void tst_PkiFolderModel::sortedAsTheListsShow()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QStringList, files);

    // Written in the order c, a, junk, b, which is none of the expected orders, so the order of
    // writing cannot pass for a sorted one.
    QVERIFY(!put("trusted", "c.der", TC::der(spec("Same", 300))).isEmpty());
    QVERIFY(!put("trusted", "a.der", TC::der(spec("Alpha", 900))).isEmpty());
    QVERIFY(!put("trusted", "junk.der", "not a certificate").isEmpty());
    QVERIFY(!put("trusted", "b.der", TC::der(spec("Same", 200))).isEmpty());
    Index index(m_dir->filePath(QStringLiteral("PKI")));
    PkiFolderModel model(index, Index::TrustedFolder);
    PkiFolderSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(column, Qt::SortOrder(order));
    model.syncFolder();
    // The fetched variable hides the helper of the same name; the leading colons reach the
    // function.
    QCOMPARE(::column(sorted, PkiRow::FileColumn), files);
}

// The class with Q_OBJECT is defined in a source file, so its moc output has to be included after
// it; without that the meta-object would be undefined at link time.
TRV_TEST_MAIN(tst_PkiFolderModel)
#include "tst_pkifoldermodel.moc"
