/*
 * Lets the user edit a list of host names and IP addresses, each entry being checked by
 * refusalFor() before it joins the list. The list widget itself holds the data: the constructor
 * fills it, addSlot() and removeSlot() change it, and the caller reads names() after the dialog
 * was accepted. Names given to the constructor are listed without the check.
 */
#include "CertificateNamesDialog.h"

#include "ui_CertificateNamesDialog.h"

#include <HostNames.h>

#include <QEvent>
#include <QKeyEvent>
#include <QRegExp>

namespace {

// The host rule of the configuration page's endpoint field.
const char* const HostNamePattern = "^(([a-zA-Z0-9_]|[a-zA-Z0-9_][a-zA-Z0-9_\\-]*[a-zA-Z0-9_])\\.)*"
                                    "([A-Za-z0-9_]|[A-Za-z0-9_][a-zA-Z0-9_\\-]*[a-zA-Z0-9_])$";

} // namespace

CertificateNamesDialog::CertificateNamesDialog(const QStringList& names,
                                               const QStringList& fixedNames, QWidget* parent)
    : CfgDialog(parent), m_pUi(new Ui::CertificateNamesDialogClass)
{
    m_pUi->setupUi(this);
    // Room for a full DNS name in the field and the list, in every language.
    setMinimumWidth(fontMetrics().averageCharWidth() * 64);
    setModal(true);
    m_pUi->m_pFixedLabel->setText(fixedNames.join(QStringLiteral(", ")));
    m_pUi->m_pFixedLabel->setVisible(!fixedNames.isEmpty());
    m_pUi->m_pFixedTitleLabel->setVisible(!fixedNames.isEmpty());
    m_pUi->m_pReasonLabel->hide();
    for (const QString& name : names)
        m_pUi->m_pNamesList->addItem(name);
    connect(m_pUi->m_pAddButton, SIGNAL(clicked()), this, SLOT(addSlot()));
    connect(m_pUi->m_pNameEdit, SIGNAL(returnPressed()), this, SLOT(addSlot()));
    connect(m_pUi->m_pRemoveButton, SIGNAL(clicked()), this, SLOT(removeSlot()));
    connect(m_pUi->m_pNameEdit, SIGNAL(textChanged(QString)), this, SLOT(updateButtonsSlot()));
    connect(m_pUi->m_pNamesList, SIGNAL(itemSelectionChanged()), this, SLOT(updateButtonsSlot()));
    connect(m_pUi->m_pButtonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(m_pUi->m_pButtonBox, SIGNAL(rejected()), this, SLOT(reject()));
    // The signals above fire on changes only, so the buttons get their first state here.
    updateButtonsSlot();
}

CertificateNamesDialog::~CertificateNamesDialog()
{
    delete m_pUi;
}

QStringList CertificateNamesDialog::names() const
{
    QStringList result;
    for (int row = 0; row < m_pUi->m_pNamesList->count(); ++row)
        result << m_pUi->m_pNamesList->item(row)->text();
    return result;
}

// Runs the checks from the most specific reason to the most general and returns the first that
// applies. It depends on its arguments alone, so it can be used without a dialog.
QString CertificateNamesDialog::refusalFor(const QString& name, const QStringList& listed)
{
    if (name.isEmpty())
        return tr("Enter a host name or an IP address.");
    if (HostNames::isMalformedIpv4Address(name))
        return tr("%1 is not an IP address: an IPv4 address is four numbers from 0 to 255 "
                  "separated by dots.")
            .arg(name);
    // The address test goes first, as the pattern has no colon and would refuse an IPv6 address.
    // In the pattern a label may hold '-' only inside, so plc-1.hall passes, while -plc and plc.
    // do not.
    if (!HostNames::isIpAddress(name) && !QRegExp(QLatin1String(HostNamePattern)).exactMatch(name))
        return tr("\"%1\" is neither a host name nor an IP address: a host name is made of "
                  "letters, digits, '_' and '-' between dots.")
            .arg(name);
    for (const QString& other : listed) {
        if (HostNames::sameHost(other, name))
            return tr("%1 is in the list already.").arg(name);
    }
    return QString();
}

void CertificateNamesDialog::addSlot()
{
    const QString name = m_pUi->m_pNameEdit->text().trimmed();
    const QString refusal = refusalFor(name, names());
    // A refusal leaves the typed text in the field to be corrected; a name that passes empties the
    // label and hides it.
    m_pUi->m_pReasonLabel->setText(refusal);
    m_pUi->m_pReasonLabel->setVisible(!refusal.isEmpty());
    if (!refusal.isEmpty())
        return;
    m_pUi->m_pNamesList->addItem(name);
    m_pUi->m_pNameEdit->clear();
    updateButtonsSlot();
}

void CertificateNamesDialog::removeSlot()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems() returns a list of
    // its own, so the deletions do not disturb the loop over it.
    qDeleteAll(m_pUi->m_pNamesList->selectedItems());
    m_pUi->m_pReasonLabel->hide();
    updateButtonsSlot();
}

void CertificateNamesDialog::updateButtonsSlot()
{
    // Tests the trimmed text, as addSlot() does, so blanks alone do not enable the button.
    m_pUi->m_pAddButton->setEnabled(!m_pUi->m_pNameEdit->text().trimmed().isEmpty());
    m_pUi->m_pRemoveButton->setEnabled(!m_pUi->m_pNamesList->selectedItems().isEmpty());
}

void CertificateNamesDialog::keyPressEvent(QKeyEvent* event)
{
    // Return in the name field adds the name; it must not close the dialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        m_pUi->m_pNameEdit->hasFocus()) {
        // The line edit has already emitted returnPressed(), which ran addSlot(). Passed on, the
        // key would make QDialog press its default button.
        event->accept();
        return;
    }
    CfgDialog::keyPressEvent(event);
}

void CertificateNamesDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_pUi->retranslateUi(this);
    CfgDialog::changeEvent(event);
}
