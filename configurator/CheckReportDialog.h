#ifndef CHECKREPORTDIALOG_H
#define CHECKREPORTDIALOG_H

#include "CheckReport.h"

#include <QDialog>
#include <QString>

namespace Ui {
class CheckReportDialogClass;
}

// Shows the configuration check's report with its connection card, read-only,
// with a button that copies it all to the clipboard.
class CheckReportDialog : public QDialog
{
    Q_OBJECT

public:
    // unsavedChanges: the window holds changes the check (reading the disk)
    // does not see; the dialog says so.
    CheckReportDialog(const CheckReport& report, bool unsavedChanges, QWidget* parent = nullptr);
    ~CheckReportDialog() override;

    // Checks the configuration in folder as it is on disk and shows the
    // report modally; a document that cannot be read is reported in an error
    // box instead. False in that case.
    static bool showReport(QWidget* parent, const QString& folder, bool unsavedChanges);

private slots:
    void copySlot();

private:
    Ui::CheckReportDialogClass* ui;
    QString m_text;
};

#endif // CHECKREPORTDIALOG_H
