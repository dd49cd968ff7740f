#include "CheckReportDialog.h"

#include "CheckReportText.h"
#include "ConfigurationCheck.h"
#include "ConfigurationStore.h"
#include "ui_CheckReportDialog.h"

#include <CfgMessageBox.h>

#include <QApplication>
#include <QClipboard>
#include <QDomDocument>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>

CheckReportDialog::CheckReportDialog(const CheckReport& report, bool unsavedChanges,
                                     QWidget* parent)
    : QDialog(parent), ui(new Ui::CheckReportDialogClass), m_text(CheckReportText::format(report))
{
    ui->setupUi(this);
    ui->m_pSummaryLabel->setText(CheckReportText::summary(report));
    ui->m_pUnsavedLabel->setVisible(unsavedChanges);
    // The report lines up in columns.
    ui->m_pReportView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ui->m_pReportView->setPlainText(m_text);
    connect(ui->m_pCopyButton, SIGNAL(clicked()), this, SLOT(copySlot()));
    if (QPushButton* close = ui->m_pButtonBox->button(QDialogButtonBox::Close))
        close->setDefault(true);

    // Wide enough for the card's thumbprint line where the screen allows.
    const QFontMetrics metrics(ui->m_pReportView->font());
    int widest = 0;
    for (const QString& line : m_text.split(QLatin1Char('\n')))
        widest = qMax(widest, metrics.horizontalAdvance(line));
    resize(qBound(width(), widest + 60, 1400), height());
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
    CheckReportDialog dialog(ConfigurationCheck::run(folder, document), unsavedChanges, parent);
    dialog.exec();
    return true;
}

void CheckReportDialog::copySlot()
{
    QApplication::clipboard()->setText(m_text);
}
