/*
 * Lays out the fields of a certificate or revocation list in a two-column tree and the objections
 * in a list below a bold title. The caller sets the title, adds fields one by one and sets the
 * objections before the dialog is shown, since the width is measured from the tree's contents in
 * showEvent(). Fields are appended without a check for duplicates, while a new set of objections
 * replaces the former one.
 */
#include "CertificateDetailsDialog.h"

#include "ui_CertificateDetailsDialog.h"

#include <OnlineHelpKeys.h>
#include <QEvent>
#include <QFont>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

CertificateDetailsDialog::CertificateDetailsDialog(QWidget* parent)
    : CfgDialog(parent), m_pUi(new Ui::CertificateDetailsDialogClass)
{
    m_pUi->setupUi(this);
    setModal(true);
    QFont bold = m_pUi->m_pTitleLabel->font();
    bold.setBold(true);
    m_pUi->m_pTitleLabel->setFont(bold);
    m_pUi->m_pFieldsTree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_pUi->m_pFieldsTree->header()->setStretchLastSection(true);
    connect(m_pUi->m_pButtonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(m_pUi->m_pButtonBox, SIGNAL(helpRequested()), this, SLOT(showOnlineHelp()));
    setOnlineHelpKey(OnlineHelpKeys::CertificatesManager);
}

CertificateDetailsDialog::~CertificateDetailsDialog()
{
    delete m_pUi;
}

void CertificateDetailsDialog::setTitle(const QString& title)
{
    m_pUi->m_pTitleLabel->setText(title);
}

void CertificateDetailsDialog::addField(const QString& name, const QString& value, bool fixedPitch)
{
    auto* item = new QTreeWidgetItem(m_pUi->m_pFieldsTree);
    item->setText(0, name);
    item->setText(1, value);
    // The tooltip holds the whole value, for when the column is too narrow for it.
    item->setToolTip(1, value);
    if (fixedPitch) {
        QFont font = item->font(1);
        font.setFamily(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        font.setFixedPitch(true);
        item->setFont(1, font);
    }
}

void CertificateDetailsDialog::addField(const QString& name, const QStringList& values)
{
    // No value and one value take the single-row overload, so only two or more values get a parent
    // row with a count and children.
    if (values.size() <= 1) {
        addField(name, values.isEmpty() ? tr("none") : values.first());
        return;
    }
    auto* item = new QTreeWidgetItem(m_pUi->m_pFieldsTree);
    item->setText(0, name);
    item->setText(1, tr("%1 entries").arg(values.size()));
    for (const QString& value : values) {
        auto* child = new QTreeWidgetItem(item);
        child->setText(1, value);
        child->setToolTip(1, value);
    }
    // Takes effect only once the item has children, so it comes after the loop.
    item->setExpanded(true);
}

void CertificateDetailsDialog::setObjections(const QStringList& objections)
{
    m_pUi->m_pObjectionsList->clear();
    if (objections.isEmpty()) {
        // This row keeps the normal text colour, because the method returns before the loop that
        // paints objections red.
        m_pUi->m_pObjectionsList->addItem(tr("No objections."));
        return;
    }
    m_pUi->m_pObjectionsList->addItems(objections);
    for (int i = 0; i < m_pUi->m_pObjectionsList->count(); ++i)
        m_pUi->m_pObjectionsList->item(i)->setForeground(Qt::red);
}

void CertificateDetailsDialog::showEvent(QShowEvent* event)
{
    CfgDialog::showEvent(event);
    // Values are compared letter by letter (thumbprints, URIs): the dialog
    // grows until the longest shows whole, as far as the screen allows.
    QTreeWidget* tree = m_pUi->m_pFieldsTree;
    const QAbstractItemView* view = tree; // QTreeView hides it
    // Adds up both columns, the frame on either side and a vertical scroll bar, whether or not the
    // bar is showing.
    const int contents = tree->columnWidth(0) + view->sizeHintForColumn(1) +
                         2 * tree->frameWidth() + tree->verticalScrollBar()->sizeHint().width();
    const int grow = contents - tree->width();
    if (grow <= 0)
        return;
    // With a dialog of 600, a tree of 560 and contents of 900, grow is 340 and widest 940. On a
    // screen 1000 wide the cap is 900, so the dialog becomes 900 wide. It is never made narrower
    // here.
    int widest = width() + grow;
    if (const QScreen* screen = this->screen())
        widest = qMin(widest, screen->availableGeometry().width() * 9 / 10);
    if (widest > width())
        resize(widest, height());
}

void CertificateDetailsDialog::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_pUi->retranslateUi(this);
    CfgDialog::changeEvent(event);
}
