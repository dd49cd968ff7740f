// The page's form: widget tree, fonts, texts, focus order, banner; and what
// the page changes on it right after building it.
#include <TRV_CFG_DestUAServerPluginGui.h>

#include "ui_TRV_CFG_UAServerClass.h"

#include <QApplication>
#include <QRegExpValidator>
#include <QtTest>
#include <TestMessages.h>
#include <memory>

namespace {
// Class names that tree() counts. The match is on the exact class name, so the private helper
// objects Qt creates inside a line edit are left out. A widget of a further class is only counted
// once its name is added here.
QStringList classNames()
{
    return {"QVBoxLayout", "QHBoxLayout", "QGridLayout", "QLabel",
            "QGroupBox",   "QLineEdit",   "QPushButton", "QCheckBox"};
}

// The layout or widget that holds obj, by object name.
QString holderName(QObject* obj, QWidget* form)
{
    const QList<QLayout*> layouts = form->findChildren<QLayout*>();
    for (QLayout* layout : layouts) {
        for (int i = 0; i < layout->count(); ++i) {
            QLayoutItem* item = layout->itemAt(i);
            if (item->widget() == obj || item->layout() == obj)
                return layout->objectName();
        }
    }
    // For example gridLayout gets here and yields m_pServerIdentityGroupBox, while
    // horizontalLayout_5 has already returned gridLayout from the loop.
    if (QLayout* layout = qobject_cast<QLayout*>(obj))
        return layout->parentWidget() ? layout->parentWidget()->objectName() : QString();
    return QString();
}
} // namespace

// Qt Test runs the private slots in the order they are declared and pairs a slot such as tree()
// with tree_data() by name, once per data row, so renaming one of a pair means renaming both. The
// tests on a plain QWidget with setupUi() pin the bare form; those that build
// TRV_CFG_DestUAServerPluginGui pin what the page makes of it.
class tst_PageForm : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void tree_data();
    void tree();
    void gridCells_data();
    void gridCells();
    void spacers();
    void fonts();
    void titleLabel();
    void texts_data();
    void texts();
    void retranslateLeavesControllerTexts();
    void tabOrderAndBuddies();
    void mnemonicsFocusFields();
    void pageReplacesTitleFontAndSetsValidators();
    void bannerStaysSixtyPixelsHigh();
};

// Runs after each test function and each data row, when the form or page on the test's stack is
// already destroyed.
void tst_PageForm::cleanup()
{
    // Objects handed to deleteLater() may still be waiting for an event loop. Delivering their
    // deletion here keeps them from being counted as leftover windows below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// The holder is the layout or widget that places the object, as holderName() reports it; the
// parent is the widget that owns it. The two differ for most rows: m_pServerName is placed by
// gridLayout but is a child of m_pServerIdentityGroupBox. Spacers are no QObjects and can't be
// found by name, so gridCells() and spacers() check them by index.
void tst_PageForm::tree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("holder");
    QTest::addColumn<QString>("parentWidget");
    const QString form = "TRV_CFG_UAServerClass";
    const QString server = "m_pActivateUAServerGroupBox";
    const QString identity = "m_pServerIdentityGroupBox";
    struct Row
    {
        const char* name;
        const char* cls;
        const char* holder;
        QString parent;
    };
    const Row rows[] = {
        {"verticalLayout_2", "QVBoxLayout", "TRV_CFG_UAServerClass", form},
        {"m_pTitleLabel", "QLabel", "verticalLayout_2", form},
        {"m_pActivateUAServerGroupBox", "QGroupBox", "verticalLayout_2", form},
        {"verticalLayout_3", "QVBoxLayout", "m_pActivateUAServerGroupBox", server},
        {"label_4", "QLabel", "verticalLayout_3", server},
        {"m_pServerIdentityGroupBox", "QGroupBox", "verticalLayout_3", server},
        {"gridLayout", "QGridLayout", "m_pServerIdentityGroupBox", identity},
        {"label", "QLabel", "gridLayout", identity},
        {"m_pServerName", "QLabel", "gridLayout", identity},
        {"m_pServerNameLineEdit", "QLineEdit", "gridLayout", identity},
        {"label_6", "QLabel", "gridLayout", identity},
        {"m_pServerEndPoint", "QLabel", "gridLayout", identity},
        {"m_pServerEndpointLineEdit", "QLineEdit", "gridLayout", identity},
        {"horizontalLayout_5", "QHBoxLayout", "gridLayout", identity},
        {"m_pIdentityMoreInfoButton", "QPushButton", "horizontalLayout_5", identity},
        {"m_pSecurityConfigurationGroupBox", "QGroupBox", "verticalLayout_3", server},
        {"horizontalLayout", "QHBoxLayout", "m_pSecurityConfigurationGroupBox",
         "m_pSecurityConfigurationGroupBox"},
        {"m_pSecurityLabel", "QLabel", "horizontalLayout", "m_pSecurityConfigurationGroupBox"},
        {"m_pSecurityConfigurationAdvanced", "QPushButton", "horizontalLayout",
         "m_pSecurityConfigurationGroupBox"},
        {"groupBox_2", "QGroupBox", "verticalLayout_3", server},
        {"horizontalLayout_2", "QHBoxLayout", "groupBox_2", "groupBox_2"},
        {"m_pAuthSettingsLabel", "QLabel", "horizontalLayout_2", "groupBox_2"},
        {"m_pAuthSettingsAdvanced", "QPushButton", "horizontalLayout_2", "groupBox_2"},
        {"m_pCertificatesGroupBox", "QGroupBox", "verticalLayout_3", server},
        {"horizontalLayout_3", "QHBoxLayout", "m_pCertificatesGroupBox", "m_pCertificatesGroupBox"},
        {"label_3", "QLabel", "horizontalLayout_3", "m_pCertificatesGroupBox"},
        {"m_pCertifiAdvancedPushButton", "QPushButton", "horizontalLayout_3",
         "m_pCertificatesGroupBox"},
        {"m_pDiscoveryServerGroupBox", "QGroupBox", "verticalLayout_3", server},
        {"horizontalLayout_4", "QHBoxLayout", "m_pDiscoveryServerGroupBox",
         "m_pDiscoveryServerGroupBox"},
        {"label_2", "QLabel", "horizontalLayout_4", "m_pDiscoveryServerGroupBox"},
        {"m_pDiscoveryAdvancedPushButton", "QPushButton", "horizontalLayout_4",
         "m_pDiscoveryServerGroupBox"},
        {"m_pUseUniqueNamespaceCheckBox", "QCheckBox", "verticalLayout_3", server},
    };
    // The object name doubles as the row's tag, so a failure report names the widget concerned.
    for (const Row& row : rows)
        QTest::newRow(row.name) << row.name << row.cls << row.holder << row.parent;
}

// Builds a fresh form for each row and compares one object of it; the size and the total count are
// checked again every time.
void tst_PageForm::tree()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, holder);
    QFETCH(QString, parentWidget);
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    QCOMPARE(form.objectName(), QString("TRV_CFG_UAServerClass"));
    QCOMPARE(form.size(), QSize(816, 735));

    QObject* obj = form.findChild<QObject*>(name);
    QVERIFY2(obj, qPrintable(name));
    QCOMPARE(QString(obj->metaObject()->className()), className);
    QCOMPARE(holderName(obj, &form), holder);
    // QLayout::parentWidget() climbs through enclosing layouts to the widget that has the
    // outermost one, so the nested horizontalLayout_5 reports the identity group box. The cast in
    // the else branch can't give null, because the class name compared above is that of a widget
    // or a layout.
    QWidget* widgetOrLayoutParent = nullptr;
    if (QWidget* widget = qobject_cast<QWidget*>(obj))
        widgetOrLayoutParent = widget->parentWidget();
    else
        widgetOrLayoutParent = qobject_cast<QLayout*>(obj)->parentWidget();
    QCOMPARE(widgetOrLayoutParent->objectName(), parentWidget);

    // Nothing else with a name: the tree is exactly the listed one.
    int named = 0;
    // Counts by class whether or not an object has a name, so an extra unnamed label is noticed
    // too.
    for (QObject* o : form.findChildren<QObject*>())
        if (classNames().contains(QString(o->metaObject()->className())))
            ++named;
    // One for each row of tree_data(): 8 layouts, 10 labels, 6 group boxes, 2 line edits, 5 push
    // buttons and 1 check box. Adding a widget to the form needs a new row and a higher number
    // here.
    QCOMPARE(named, 32);
}

// The index is the order in which items were added to the grid, not their position. The spacer was
// added last and has index 7, yet it fills row 2, between the name field in row 1 and the endpoint
// hint in row 3.
void tst_PageForm::gridCells_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QList<int>>("cell"); // row, column, row span, column span
    QTest::newRow("label") << 0 << QList<int>{0, 0, 1, 2};
    QTest::newRow("m_pServerName") << 1 << QList<int>{1, 0, 1, 1};
    QTest::newRow("m_pServerNameLineEdit") << 2 << QList<int>{1, 1, 1, 1};
    QTest::newRow("label_6") << 3 << QList<int>{3, 0, 1, 2};
    QTest::newRow("m_pServerEndPoint") << 4 << QList<int>{4, 0, 1, 1};
    QTest::newRow("m_pServerEndpointLineEdit") << 5 << QList<int>{4, 1, 1, 1};
    QTest::newRow("horizontalLayout_5") << 6 << QList<int>{5, 1, 1, 1};
    QTest::newRow("spacer") << 7 << QList<int>{2, 0, 1, 2};
}

void tst_PageForm::gridCells()
{
    QFETCH(int, index);
    QFETCH(QList<int>, cell);
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    QCOMPARE(ui.gridLayout->count(), 8);
    int row, column, rowSpan, columnSpan;
    ui.gridLayout->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments.
    QCOMPARE((QList<int>{row, column, rowSpan, columnSpan}), cell);
    // QGridLayout::spacing() returns -1 when the horizontal and vertical spacing differ, so this
    // line covers both directions at once.
    QCOMPARE(ui.gridLayout->spacing(), 6);
    QCOMPARE(ui.gridLayout->verticalSpacing(), 6);
    QCOMPARE(ui.gridLayout->contentsMargins(), QMargins(11, 11, 11, 11));
}

void tst_PageForm::spacers()
{
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    // A failing check returns from the lambda only, so the spacers after it are still compared and
    // reported. The QVERIFY also stops a null spacer from being dereferenced when the index holds
    // a widget or a layout.
    auto check = [](QLayout* layout, int index, QSize size, QSizePolicy::Policy h,
                    QSizePolicy::Policy v) {
        QSpacerItem* spacer = layout->itemAt(index)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), size);
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), h);
        QCOMPARE(spacer->sizePolicy().verticalPolicy(), v);
    };
    check(ui.gridLayout, 7, QSize(20, 1), QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The spacer comes first in this row and takes the spare width, which pushes the More Info
    // button to the right edge.
    check(ui.horizontalLayout_5, 0, QSize(40, 20), QSizePolicy::Expanding, QSizePolicy::Minimum);
    check(ui.horizontalLayout, 1, QSize(40, 20), QSizePolicy::Expanding, QSizePolicy::Minimum);
    check(ui.horizontalLayout_2, 1, QSize(40, 20), QSizePolicy::Expanding, QSizePolicy::Minimum);
    check(ui.horizontalLayout_3, 1, QSize(135, 20), QSizePolicy::Expanding, QSizePolicy::Minimum);
    check(ui.horizontalLayout_4, 1, QSize(68, 20), QSizePolicy::Expanding, QSizePolicy::Minimum);
    // The seven widgets listed for this layout in tree_data() have indexes 0 to 6. The expanding
    // spacer at 7 soaks up spare height below the check box, so the group boxes stay together at
    // the top.
    check(ui.verticalLayout_3, 7, QSize(20, 40), QSizePolicy::Minimum, QSizePolicy::Expanding);
    QCOMPARE(ui.verticalLayout_3->count(), 8);
    QCOMPARE(ui.verticalLayout_2->spacing(), 8);
    QCOMPARE(ui.verticalLayout_2->contentsMargins(), QMargins(8, 8, 8, 8));
    QCOMPARE(ui.verticalLayout_3->spacing(), 16);
    QCOMPARE(ui.verticalLayout_3->contentsMargins(), QMargins(8, 8, 8, 8));
    QCOMPARE(ui.horizontalLayout_5->spacing(), 6);
    for (QLayout* l :
         {static_cast<QLayout*>(ui.horizontalLayout), static_cast<QLayout*>(ui.horizontalLayout_2),
          static_cast<QLayout*>(ui.horizontalLayout_3),
          static_cast<QLayout*>(ui.horizontalLayout_4)}) {
        QCOMPARE(l->spacing(), 6);
        QCOMPARE(l->contentsMargins(), QMargins(11, 11, 11, 11));
    }
}

// Qt hands a parent's font down to its children, so bold group boxes would make everything inside
// them bold. The test checks which widgets break that chain with a font of their own, using
// WA_SetFont, which Qt sets only when a widget was given its own font.
void tst_PageForm::fonts()
{
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    const QList<QGroupBox*> boxes = form.findChildren<QGroupBox*>();
    QCOMPARE(boxes.size(), 6);
    for (QGroupBox* box : boxes) {
        QVERIFY2(box->testAttribute(Qt::WA_SetFont), qPrintable(box->objectName()));
        QCOMPARE(box->font().weight(), int(QFont::Bold));
        // Only the weight is the box's own; family and size come from the page.
        QCOMPARE(box->font().family(), form.font().family());
        QCOMPARE(box->font().pointSize(), form.font().pointSize());
    }
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // The title label has its own test. Children of the endpoint field are Qt's internals,
        // which inherit its bold font.
        if (qobject_cast<QGroupBox*>(w) || w == ui.m_pTitleLabel ||
            w->parentWidget() == ui.m_pServerEndpointLineEdit)
            continue;
        if (w == ui.m_pServerEndpointLineEdit) {
            QVERIFY(!w->testAttribute(Qt::WA_SetFont));
            QCOMPARE(w->font().weight(), int(QFont::Bold)); // inherited from its box
            continue;
        }
        // The form's only direct child widgets are the title and the server group box, both
        // skipped above. A parent that is not a group box therefore means an internal part.
        if (w->parentWidget() && !qobject_cast<QGroupBox*>(w->parentWidget()))
            continue; // inner parts of a widget
        // The weight alone would not tell an explicit font from an inherited one; both checks
        // together show that the widget resets its box's bold to normal.
        QVERIFY2(w->testAttribute(Qt::WA_SetFont), qPrintable(w->objectName()));
        QCOMPARE(w->font().weight(), int(QFont::Normal));
    }
    QVERIFY(ui.m_pActivateUAServerGroupBox->isCheckable());
    QVERIFY(ui.m_pActivateUAServerGroupBox->isChecked());
    QVERIFY(!ui.m_pServerIdentityGroupBox->isCheckable());
    QVERIFY(ui.m_pDiscoveryServerGroupBox->isCheckable());
    QVERIFY(ui.m_pDiscoveryServerGroupBox->isChecked());
    QVERIFY(ui.label->wordWrap());
    QVERIFY(!ui.label_6->wordWrap());
    QVERIFY(!ui.label_2->wordWrap());
    for (QLabel* l : {ui.label_4, ui.label, ui.label_6, ui.m_pSecurityLabel,
                      ui.m_pAuthSettingsLabel, ui.label_3, ui.label_2})
        QCOMPARE(l->indent(), 8);
    QCOMPARE(ui.m_pServerNameLineEdit->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    QCOMPARE(ui.m_pServerNameLineEdit->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    // The bare form has no validators. The page installs them, as
    // pageReplacesTitleFontAndSetsValidators() checks.
    QVERIFY(!ui.m_pServerNameLineEdit->validator());
    QVERIFY(!ui.m_pServerEndpointLineEdit->validator());
}

// Describes the title as the form creates it. The page then replaces its text and font, so the
// values here differ from those in pageReplacesTitleFontAndSetsValidators().
void tst_PageForm::titleLabel()
{
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    QLabel* title = ui.m_pTitleLabel;
    QCOMPARE(title->parentWidget(), &form);
    QCOMPARE(title->text(), QString("Data Destination - UA Client"));
    // QFont::family() returns the requested family rather than the one actually used for drawing,
    // so this holds on machines where the font is not installed.
    QCOMPARE(title->font().family(), QString("Palatino Linotype"));
    QCOMPARE(title->font().pointSize(), 18);
    QCOMPARE(title->font().weight(), int(QFont::Bold));
    QVERIFY(title->font().kerning());
    QVERIFY(!title->font().strikeOut());
    QCOMPARE(title->font().styleStrategy(), QFont::PreferAntialias);
    // Equal minimum and maximum fix the height at 60 pixels, which bannerStaysSixtyPixelsHigh()
    // relies on at every window size.
    QCOMPARE(title->minimumHeight(), 60);
    QCOMPARE(title->maximumHeight(), 60);
    QCOMPARE(title->layoutDirection(), Qt::RightToLeft);
    QVERIFY(!title->autoFillBackground());
    // The image is drawn once at the right end and the colour fills the rest. The pixel checks in
    // bannerStaysSixtyPixelsHigh() depend on this colour, so change both together.
    QCOMPARE(title->styleSheet(), QString("background-image: url(:/DestUAServerBanner.png);\n"
                                          "background-position: right;\n"
                                          "background-repeat: no-repeat;\n"
                                          "background-color: #deeaf2;"));
    QCOMPARE(title->textFormat(), Qt::RichText);
    QVERIFY(title->hasScaledContents());
    QCOMPARE(title->alignment(), Qt::AlignCenter);
    QCOMPARE(title->textInteractionFlags(), Qt::NoTextInteraction);
}

// Texts are compared with their ampersands, which mark the Alt shortcuts. The ten letters in use
// are A, R, E, M, O, F, G, I, N and U, each once; the three Configure buttons therefore mark O, F
// and G. A repeated letter would make Qt treat the shortcut as ambiguous and no longer trigger the
// widget directly.
void tst_PageForm::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // This name is the form's own object name, which texts() handles separately from the child
    // widgets.
    QTest::newRow("window title") << "TRV_CFG_UAServerClass"
                                  << "Data Destination - UA Server";
    QTest::newRow("server box") << "m_pActivateUAServerGroupBox"
                                << "&Activate OPC UA";
    QTest::newRow("label_4")
        << "label_4"
        << "Activate or deactivate the data destination OPC UA for the local server application.";
    QTest::newRow("identity box") << "m_pServerIdentityGroupBox"
                                  << "Server Identity";
    QTest::newRow("label") << "label"
                           << "OPC UA Clients can connect to the local application by using the "
                              "following identities.";
    QTest::newRow("name label") << "m_pServerName"
                                << "Serve&r Name:";
    QTest::newRow("label_6") << "label_6"
                             << "Acceptable formats for Server Endpoint are: "
                                "opc.tcp://<HostName>:<Port>/<Suffix> or "
                                "opc.tcp://<Ip Address>:<Port>/<Suffix>.";
    QTest::newRow("endpoint label") << "m_pServerEndPoint"
                                    << "Server &Endpoint:";
    QTest::newRow("more info") << "m_pIdentityMoreInfoButton"
                               << "&More Info";
    QTest::newRow("security box") << "m_pSecurityConfigurationGroupBox"
                                  << "Security Configuration";
    QTest::newRow("security button") << "m_pSecurityConfigurationAdvanced"
                                     << "C&onfigure";
    QTest::newRow("authentication box") << "groupBox_2"
                                        << "Authentication Settings";
    QTest::newRow("authentication button") << "m_pAuthSettingsAdvanced"
                                           << "Con&figure";
    QTest::newRow("certificates box") << "m_pCertificatesGroupBox"
                                      << "Certificates";
    QTest::newRow("label_3") << "label_3"
                             << "Press the Configure button for certificates handling.";
    QTest::newRow("certificates button") << "m_pCertifiAdvancedPushButton"
                                         << "Confi&gure";
    QTest::newRow("discovery box") << "m_pDiscoveryServerGroupBox"
                                   << "D&iscovery Server Registration";
    QTest::newRow("label_2")
        << "label_2"
        << "Activate or deactivate the discovery registration.\nPress advanced "
           "button to configure below the details for registering to a "
           "discovery server.";
    QTest::newRow("discovery button") << "m_pDiscoveryAdvancedPushButton"
                                      << "Adva&nced";
    QTest::newRow("unique namespace")
        << "m_pUseUniqueNamespaceCheckBox"
        << "&Use unique namespace for all defined data source connections.";
    // This text and the next are set by setupUi() outside retranslateUi(), which leaves both
    // labels alone; retranslateLeavesControllerTexts() checks that.
    QTest::newRow("security summary") << "m_pSecurityLabel"
                                      << "-- DO NOT TRANSLATE --";
    QTest::newRow("token summary") << "m_pAuthSettingsLabel"
                                   << "-- DO NOT TRANSLATE --";
}

void tst_PageForm::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    // findChild() searches descendants only and would never return the form itself, so its name is
    // compared first. That works only after setupUi() has set the object name.
    QWidget* w = name == form.objectName() ? &form : form.findChild<QWidget*>(name);
    QVERIFY(w);
    // A group box has a title, a label and a button have a text. QAbstractButton covers both the
    // push buttons and the check box. A widget of another kind leaves the string empty and fails
    // the comparison.
    QString shown;
    if (w == &form)
        shown = form.windowTitle();
    else if (auto box = qobject_cast<QGroupBox*>(w))
        shown = box->title();
    else if (auto label = qobject_cast<QLabel*>(w))
        shown = label->text();
    else if (auto button = qobject_cast<QAbstractButton*>(w))
        shown = button->text();
    QCOMPARE(shown, text);
    QVERIFY(w->toolTip().isEmpty());
}

// A language change calls for retranslateUi() on a form already in use. Texts set at run time on
// the title and the two summary labels must survive it.
void tst_PageForm::retranslateLeavesControllerTexts()
{
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    ui.m_pTitleLabel->setText("title");
    ui.m_pSecurityLabel->setText("security");
    ui.m_pAuthSettingsLabel->setText("tokens");
    // The counter-check: this label does belong to retranslateUi(), so its text must come back.
    // Without it the test would also pass if retranslateUi() did nothing.
    ui.label_3->setText("changed");
    ui.retranslateUi(&form);
    QCOMPARE(ui.m_pTitleLabel->text(), QString("title"));
    QCOMPARE(ui.m_pSecurityLabel->text(), QString("security"));
    QCOMPARE(ui.m_pAuthSettingsLabel->text(), QString("tokens"));
    QCOMPARE(ui.label_3->text(), QString("Press the Configure button for certificates handling."));
}

void tst_PageForm::tabOrderAndBuddies()
{
    QWidget form;
    Ui::TRV_CFG_UAServerClass ui;
    ui.setupUi(&form);
    // A label's Alt shortcut moves the focus to its buddy. Without these links Alt+R and Alt+E in
    // mnemonicsFocusFields() would have no target.
    QCOMPARE(ui.m_pServerName->buddy(), ui.m_pServerNameLineEdit);
    QCOMPARE(ui.m_pServerEndPoint->buddy(), ui.m_pServerEndpointLineEdit);

    const QList<QWidget*> expected = {
        ui.m_pActivateUAServerGroupBox,      ui.m_pServerNameLineEdit,
        ui.m_pServerEndpointLineEdit,        ui.m_pIdentityMoreInfoButton,
        ui.m_pSecurityConfigurationAdvanced, ui.m_pAuthSettingsAdvanced,
        ui.m_pCertifiAdvancedPushButton,     ui.m_pDiscoveryServerGroupBox,
        ui.m_pDiscoveryAdvancedPushButton};
    // Walks Qt's focus chain from the server group box and keeps the widgets that Tab can reach.
    // Labels and group boxes that aren't checkable take no focus and drop out; the two checkable
    // boxes stay in. The walk ends after nine hits, so what follows them in the chain is not
    // compared.
    QList<QWidget*> chain;
    QWidget* w = ui.m_pActivateUAServerGroupBox;
    while (chain.size() < expected.size()) {
        if (w->focusPolicy() & Qt::TabFocus)
            chain << w;
        w = w->nextInFocusChain();
        // The focus chain is a ring. Coming back to the start before nine widgets are found would
        // loop forever, so that fails the test instead.
        QVERIFY(w != ui.m_pActivateUAServerGroupBox);
    }
    QCOMPARE(chain, expected);
}

void tst_PageForm::mnemonicsFocusFields()
{
    TRV_CFG_DestUAServerPluginGui page;
    page.show();
    // Qt delivers shortcuts only in the active window, so the key presses must wait until the page
    // is active.
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QLineEdit* name = page.findChild<QLineEdit*>("m_pServerNameLineEdit");
    QLineEdit* endpoint = page.findChild<QLineEdit*>("m_pServerEndpointLineEdit");
    // Starts with the focus on neither field, so that each key press has to move it: first from
    // the button to the endpoint, then from there to the name.
    page.findChild<QWidget*>("m_pIdentityMoreInfoButton")->setFocus();
    QTest::keyClick(&page, Qt::Key_E, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), endpoint);
    QTest::keyClick(&page, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), name);
}

void tst_PageForm::pageReplacesTitleFontAndSetsValidators()
{
    TRV_CFG_DestUAServerPluginGui page;
    QLabel* title = page.findChild<QLabel*>("m_pTitleLabel");
    QCOMPARE(title->text(), QString("Data Destination - OPC UA Client"));
    QCOMPARE(title->font().pointSize(), 18);
    QCOMPARE(title->font().family(), page.font().family());
    QCOMPARE(title->font().weight(), page.font().weight());
    // The mask tells which font properties were set explicitly. Only the size is, so family and
    // weight follow the page, and the form's Palatino and bold are gone.
    QCOMPARE(title->font().resolve(), uint(QFont::SizeResolved));

    for (const char* name : {"m_pServerNameLineEdit", "m_pServerEndpointLineEdit"}) {
        QLineEdit* edit = page.findChild<QLineEdit*>(name);
        auto validator = qobject_cast<const QRegExpValidator*>(edit->validator());
        QVERIFY2(validator, name);
        // The whole input must match: any run of characters without a space, including none at
        // all. In "a b" the match breaks at the space, which makes the input Invalid, and a line
        // edit refuses a keystroke with that result.
        QCOMPARE(validator->regExp().pattern(), QString("[^ ]*"));
        // QLineEdit does not take ownership of its validator, so the page as parent is what
        // deletes it.
        QCOMPARE(validator->parent(), &page);
        QString input = "a b";
        int pos = 0;
        QCOMPARE(validator->validate(input, pos), QValidator::Invalid);
    }
    // No prefix rule while typing: a half-typed endpoint is fine.
    QString input = "plant-7";
    int pos = 0;
    QCOMPARE(
        page.findChild<QLineEdit*>("m_pServerEndpointLineEdit")->validator()->validate(input, pos),
        QValidator::Acceptable);
}

void tst_PageForm::bannerStaysSixtyPixelsHigh()
{
    TRV_CFG_DestUAServerPluginGui page;
    QLabel* title = page.findChild<QLabel*>("m_pTitleLabel");
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The page never gets smaller than its texts need; at any size the banner
    // keeps its height.
    const QSize smallest = page.minimumSizeHint();
    // The smallest size shows that the banner isn't squeezed, the larger ones that it doesn't take
    // a share of the spare height.
    for (const QSize& size : {smallest, smallest + QSize(300, 200), QSize(3400, 1400)}) {
        page.resize(size);
        // The window system may apply a resize of a top-level window later, so the test waits for
        // the size before it looks at the layout.
        QTRY_COMPARE(page.size(), size);
        // Carries out any pending layout work now, so that the height read next is not a stale
        // one.
        page.layout()->activate();
        QCOMPARE(title->height(), 60);
    }
    // 3400 pixels: wider than the banner, which sits at the right end, once.
    const QImage strip = title->grab().toImage();
    // Near the left edge and halfway down, only the plain colour may show; a repeated or stretched
    // image would cover this point.
    QCOMPARE(QColor(strip.pixel(2, 30)), QColor("#deeaf2"));
    // Near the bottom right corner the image must show, so the pixel has to differ from the plain
    // colour. QCOMPARE tests equality only, hence the comparison with false. At a device pixel
    // ratio of 1 the strip is 60 pixels high and row 57 is read.
    QCOMPARE(QColor(strip.pixel(strip.width() - 3, strip.height() - 3)) == QColor("#deeaf2"),
             false);
}

TRV_TEST_MAIN(tst_PageForm)
#include "tst_pageform.moc"
