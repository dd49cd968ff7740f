// trv-bench-certificates-manager [--trv_warmup=N] PKI_FOLDER... [benchmark flags]
// For every PKI folder (own, trusted and rejected beside each other) three
// figures, named after the folder:
//   ManagerOpen/<folder>   the certificate manager constructed, its too weak
//                          certificates rejected as the page does when
//                          Basic256Sha256 is offered, shown and closed at once
//   ListParseFill/<folder> the floor: the three sub-folders listed, each file
//                          parsed once, three trees filled, shown and closed
//   Trust/<folder>         one trust: the only rejected certificate moved to
//                          the trusted ones with the manager's Trust button
//                          (and back with its Reject button, untimed)
// Each benchmark first runs its action N times untimed (default 1), once
// before its first repetition.
#include "AnsweringMessagePresenter.h"
#include "CertificateListFloor.h"
#include "CertificatesManager.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>

namespace {

const char* const ServerName = "Benchmark_UA_Server";
int g_warmup = 1;

// Google Benchmark calls a benchmark once for every repetition: the untimed
// warm-up belongs to the first call only.
int warmUpRuns(const QString& benchmark)
{
    static QSet<QString> warmed;
    if (warmed.contains(benchmark))
        return 0;
    warmed.insert(benchmark);
    return g_warmup;
}

int fileCount(const QString& folder)
{
    return int(QDir(folder).entryList(QDir::Files).size());
}

void openManager(const QString& pkiFolder)
{
    CertificatesManager manager(pkiFolder, QLatin1String(ServerName), nullptr, nullptr);
    manager.rejectOldCertificates();
    QTimer::singleShot(0, &manager, &QDialog::reject);
    manager.exec();
}

void fillFloor(const QString& pkiFolder)
{
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    for (const char* folder : {"own", "trusted", "rejected"}) {
        auto* tree = new QTreeWidget;
        layout->addWidget(tree);
        CertificateListFloor::fill(tree, QDir(pkiFolder).filePath(QLatin1String(folder)));
    }
    QTimer::singleShot(0, &dialog, &QDialog::reject);
    dialog.exec();
}

void managerOpen(benchmark::State& state, const QString& pkiFolder)
{
    AnsweringMessagePresenter presenter;
    const int trusted = fileCount(QDir(pkiFolder).filePath(QStringLiteral("trusted")));
    for (int i = warmUpRuns(QStringLiteral("ManagerOpen ") + pkiFolder); i > 0; --i)
        openManager(pkiFolder);
    for (auto _ : state)
        openManager(pkiFolder);
    // Every certificate is strong enough: nothing may have moved, no box shown.
    if (presenter.count() > 0 ||
        fileCount(QDir(pkiFolder).filePath(QStringLiteral("trusted"))) != trusted)
        state.SkipWithError(
            ("the manager moved certificates or showed a box: " + presenter.lastText())
                .toStdString()
                .c_str());
    state.counters["trusted"] = trusted;
}

void listParseFill(benchmark::State& state, const QString& pkiFolder)
{
    for (int i = warmUpRuns(QStringLiteral("ListParseFill ") + pkiFolder); i > 0; --i)
        fillFloor(pkiFolder);
    for (auto _ : state)
        fillFloor(pkiFolder);
    state.counters["trusted"] = fileCount(QDir(pkiFolder).filePath(QStringLiteral("trusted")));
}

// One trust at the manager's Trust button, put back (untimed) with its
// Reject button for the next: both actions touch only their rows.
class TrustAction
{
public:
    explicit TrustAction(const QString& pkiFolder)
        : m_manager(pkiFolder, QLatin1String(ServerName), nullptr, nullptr)
    {
        m_trusted = m_manager.findChild<QTreeView*>(QStringLiteral("m_pTrustedTree"));
        m_rejected = m_manager.findChild<QTreeView*>(QStringLiteral("m_pRejectedTree"));
        m_trust = m_manager.findChild<QPushButton*>(QStringLiteral("m_pTrustButton"));
        m_reject = m_manager.findChild<QPushButton*>(QStringLiteral("m_pRejectButton"));
        m_tabs = m_manager.findChild<QTabWidget*>(QStringLiteral("m_pTabWidget"));
        m_trustedTab = m_manager.findChild<QWidget*>(QStringLiteral("m_pTrustedTab"));
        m_rejectedTab = m_manager.findChild<QWidget*>(QStringLiteral("m_pRejectedTab"));
    }

    // Selects the one rejected certificate; returns why it cannot, or nothing.
    QString select()
    {
        if (!m_trusted || !m_rejected || !m_trust || !m_reject || !m_tabs || !m_trustedTab ||
            !m_rejectedTab)
            return QStringLiteral("the manager has no trusted or rejected list, or no Trust or "
                                  "Reject button");
        m_tabs->setCurrentWidget(m_rejectedTab);
        if (m_rejected->model()->rowCount() != 1)
            return QStringLiteral("the rejected folder must hold exactly one certificate");
        m_rejected->setCurrentIndex(m_rejected->model()->index(0, 0));
        if (!m_trust->isEnabled())
            return QStringLiteral("the Trust button stays disabled");
        m_name = m_rejected->model()->index(0, CertificatesManager::FileColumn).data().toString();
        return QString();
    }

    // What the action left for the event loop (a sorting view's deferred
    // sort, for one) is part of it.
    void trust()
    {
        m_trust->click();
        QCoreApplication::processEvents();
    }

    QString putBack()
    {
        m_tabs->setCurrentWidget(m_trustedTab);
        const QAbstractItemModel* rows = m_trusted->model();
        const QModelIndexList found = rows->match(rows->index(0, CertificatesManager::FileColumn),
                                                  Qt::DisplayRole, m_name, -1, Qt::MatchExactly);
        if (found.size() != 1)
            return QStringLiteral("%1 was not trusted").arg(m_name);
        m_trusted->setCurrentIndex(found.first());
        if (!m_reject->isEnabled())
            return QStringLiteral("the Reject button stays disabled");
        // Reject asks; the put-back is not measured and its box not counted.
        AnsweringMessagePresenter yes(QMessageBox::Yes);
        m_reject->click();
        if (m_rejected->model()->rowCount() != 1)
            return QStringLiteral("%1 was not rejected again").arg(m_name);
        return QString();
    }

private:
    CertificatesManager m_manager;
    QTreeView* m_trusted = nullptr;
    QTreeView* m_rejected = nullptr;
    QPushButton* m_trust = nullptr;
    QPushButton* m_reject = nullptr;
    QTabWidget* m_tabs = nullptr;
    QWidget* m_trustedTab = nullptr;
    QWidget* m_rejectedTab = nullptr;
    QString m_name;
};

// One manager per folder for all repetitions: opening it is measured above.
std::map<QString, std::unique_ptr<TrustAction>> g_trustActions;

void trust(benchmark::State& state, const QString& pkiFolder)
{
    AnsweringMessagePresenter presenter;
    std::unique_ptr<TrustAction>& slot = g_trustActions[pkiFolder];
    if (!slot)
        slot.reset(new TrustAction(pkiFolder));
    TrustAction& action = *slot;
    QString error;
    for (int i = warmUpRuns(QStringLiteral("Trust ") + pkiFolder); i > 0 && error.isEmpty(); --i) {
        error = action.select();
        if (error.isEmpty()) {
            action.trust();
            error = action.putBack();
        }
    }
    for (auto _ : state) {
        if (!error.isEmpty())
            break;
        state.PauseTiming();
        error = action.select();
        state.ResumeTiming();
        if (!error.isEmpty())
            break;
        action.trust();
        state.PauseTiming();
        error = action.putBack();
        state.ResumeTiming();
    }
    if (error.isEmpty() && presenter.count() > 0)
        error = QStringLiteral("a box was shown: ") + presenter.lastText();
    if (!error.isEmpty())
        state.SkipWithError(error.toStdString().c_str());
    state.counters["trusted"] = fileCount(QDir(pkiFolder).filePath(QStringLiteral("trusted")));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    QApplication app(argc, argv);
    QStringList folders;
    const QStringList arguments = QApplication::arguments().mid(1);
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--trv_warmup="))) {
            g_warmup = argument.section(QLatin1Char('='), 1).toInt();
            continue;
        }
        if (argument.startsWith(QLatin1String("-")) || !QFileInfo(argument).isDir()) {
            QTextStream(stderr) << "trv-bench-certificates-manager: \"" << argument
                                << "\" is neither a PKI folder nor a known flag.\n";
            return 1;
        }
        folders << QFileInfo(argument).absoluteFilePath();
    }
    if (folders.isEmpty()) {
        QTextStream(stderr) << "Usage: trv-bench-certificates-manager [--trv_warmup=N] "
                               "PKI_FOLDER... [benchmark flags]\n";
        return 1;
    }
    for (const QString& folder : folders) {
        const std::string name = QFileInfo(folder).fileName().toStdString();
        for (auto* bench :
             {benchmark::RegisterBenchmark(("ManagerOpen/" + name).c_str(), managerOpen, folder),
              benchmark::RegisterBenchmark(("ListParseFill/" + name).c_str(), listParseFill,
                                           folder),
              benchmark::RegisterBenchmark(("Trust/" + name).c_str(), trust, folder)})
            bench->UseRealTime()->Unit(benchmark::kMillisecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    // The managers are widgets: they go before the application does.
    g_trustActions.clear();
    benchmark::Shutdown();
    return 0;
}
