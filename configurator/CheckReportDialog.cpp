/*
 * Shows a check report as fixed-pitch text in a dialog sized to its connection card. showReport()
 * reads the document from disk, runs the check and opens the dialog; the constructor formats the
 * report once into m_text, which both the view and the copy button use, so the clipboard gets the
 * text that was formatted for display.
 */
#include "CheckReportDialog.h"

#include "CheckReportText.h"
#include "ConfigurationCheck.h"
#include "ConfigurationStore.h"
#include "ui_CheckReportDialog.h"

#include <CfgMessageBox.h>
#include <CfgOnlineHelp.h>
#include <OnlineHelpKeys.h>

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

CheckReportDialog::CheckReportDialog(const CheckReport& report, bool unsavedChanges,
                                     QWidget* parent)
    : QDialog(parent), ui(new Ui::CheckReportDialogClass), m_text(CheckReportText::format(report))
{
    ui->setupUi(this);
    ui->m_pSummaryLabel->setText(CheckReportText::summary(report));
    ui->m_pUnsavedLabel->setVisible(unsavedChanges);
    // The report lines up in columns. Some platforms (offscreen) answer the
    // general font for the fixed one; the generic family and hint find one.
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // QFontInfo describes the font actually in use, not the one asked for, so it shows whether the
    // platform's answer really is fixed pitch.
    if (!QFontInfo(fixed).fixedPitch()) {
        const qreal size = fixed.pointSizeF();
        fixed = QFont(QStringLiteral("monospace"));
        fixed.setStyleHint(QFont::TypeWriter);
        // pointSizeF() is -1 for a font sized in pixels; the new font then keeps its default size.
        if (size > 0)
            fixed.setPointSizeF(size);
    }
    ui->m_pReportView->setFont(fixed);
    ui->m_pReportView->setPlainText(m_text);
    connect(ui->m_pCopyButton, SIGNAL(clicked()), this, SLOT(copySlot()));
    auto* help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, this,
            [this]() { CfgOnlineHelp::show(OnlineHelpKeys::Configurator, this); });
    if (QPushButton* close = ui->m_pButtonBox->button(QDialogButtonBox::Close))
        close->setDefault(true);

    // Wide enough for the connection card to keep its columns; the items'
    // long reasons wrap.
    const QFontMetrics metrics(ui->m_pReportView->font());
    // Measured with the view's font, so this has to come after setFont(). Only the card's lines
    // count, since a long reason would otherwise set the width.
    int widest = 0;
    for (const QString& line : CheckReportText::card(report.card).split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    int limit = 1600;
    // The offscreen platform's screen is only nominal.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen && QGuiApplication::platformName() != QLatin1String("offscreen"))
        limit = screen->availableGeometry().width() * 9 / 10;
    // The 80 pixels leave room beyond the text itself. With a width of 600, a widest line of 900
    // and a screen 1000 wide, 980 is wanted but the limit of 900 holds. The inner qMax keeps the
    // upper bound from falling below the current width on a small screen, as qBound needs its
    // bounds in order.
    resize(qBound(width(), widest + 80, qMax(width(), limit)), height());
}

CheckReportDialog::~CheckReportDialog()
{
    delete ui;
}

bool CheckReportDialog::showReport(QWidget* parent, const QString& folder, bool unsavedChanges)
{
    QDomDocument document;
    QString error;
    if (!ConfigurationStore::read(folder, &document, &error)) {
        CfgMessageBox::ShowError(error);
        return false;
    }
    // exec() returns only when the dialog is closed, so it can live on the stack. The result is
    // true however the user closes it and whatever the check found.
    CheckReportDialog dialog(ConfigurationCheck::run(folder, document), unsavedChanges, parent);
    dialog.exec();
    return true;
}

void CheckReportDialog::copySlot()
{
    QApplication::clipboard()->setText(m_text);
}
