/*
 * Checks the helpers around certificate handling: format strings, subject values, URL and address
 * checks, path variables, INI settings and the folders that hold certificates. The text helpers
 * are tested from tables of input and expected output, the file helpers inside a QTemporaryDir
 * that is made anew for each run and removed with it. The INI tests put the same file to
 * LoadValueFromIniFile, which answers a failure with an empty string, and to SettingsText, which
 * also gives the reason. The path tests change the environment and the current folder of the whole
 * process, so the order of their steps matters.
 */
#include <CertificateHelpers.h>
#include <HostNames.h>
#include <SettingsText.h>
#include <StartWith_Validator.h>

#include "TestFiles.h"
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <TestMessages.h>

#include <sys/stat.h>

// Slots run in the order of their declaration here, not in that of the definitions below. Each
// _data slot runs before the first row of its partner.
class tst_CertificateHelpers : public QObject
{
    Q_OBJECT
private slots:
    void ipAddresses_data();
    void ipAddresses();
    void transformStringFormat_data();
    void transformStringFormat();
    void uriUnreserved_data();
    void uriUnreserved();
    void expandPath_data();
    void expandPath();
    void unsetVariableIsNoRelativePath();
    void iniValue_data();
    void iniValue();
    void iniEncodings_data();
    void iniEncodings();
    void unreadableFiles_data();
    void unreadableFiles();
    void createCertFolders();
    void moveFileToFolder_data();
    void moveFileToFolder();
    void clearAllFiles();
    void quoteSubjectValue_data();
    void quoteSubjectValue();
    void startWithValidator_data();
    void startWithValidator();
};

void tst_CertificateHelpers::transformStringFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("none") << "plain"
                          << "plain";
    QTest::newRow("one") << "Server %s"
                         << "Server %1";
    // Placeholders are numbered from 1, left to right, in the form that QString::arg replaces.
    QTest::newRow("three") << "opc.tcp://%s:%s/%s"
                           << "opc.tcp://%1:%2/%3";
    // Only a percent sign directly followed by s is a placeholder; the one before the blank is
    // copied.
    QTest::newRow("percent kept") << "100% %s"
                                  << "100% %1";
    // The last percent sign has no character after it, so looking ahead must stop at the end of
    // the text.
    QTest::newRow("trailing percent") << "%s%"
                                      << "%1%";
}

void tst_CertificateHelpers::transformStringFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(CertificateHelpers::TransformStringFormat(format), expected);
}

void tst_CertificateHelpers::uriUnreserved_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("unreserved");
    // No character offends, so the empty text passes; a caller that needs a name has to test for
    // that itself.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("letters digits space") << "Plant 1" << true;
    QTest::newRow("all marks") << "a-b.c_d~e" << true;
    QTest::newRow("slash") << "a/b" << false;
    // The umlaut is a letter in Unicode, so a test with QChar::isLetter would let it through. Just
    // ASCII letters count.
    QTest::newRow("umlaut") << QString::fromUtf8("Anlage Süd") << false;
    // The blank is allowed, but that does not extend to other white space.
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("percent") << "50%" << false;
}

void tst_CertificateHelpers::uriUnreserved()
{
    QFETCH(QString, text);
    QFETCH(bool, unreserved);
    QCOMPARE(CertificateHelpers::isStringUriUnreserved(text), unreserved);
}

void tst_CertificateHelpers::expandPath_data()
{
    // Set here because the table is filled before the first row calls expandPath. The rows depend
    // on all three states: set, unset and set to nothing.
    qputenv("TRV_TEST_FOLDER", "/opt/common");
    qunsetenv("TRV_TEST_UNSET");
    qputenv("TRV_TEST_EMPTY", "");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("variable and backslashes") << "%TRV_TEST_FOLDER%\\OPC Foundation\\UA\\Bin\\x.exe"
                                              << "/opt/common/OPC Foundation/UA/Bin/x.exe";
    // Unset: the path counts as missing rather than naming a relative one.
    QTest::newRow("unset") << "%TRV_TEST_UNSET%\\a"
                           << "";
    // One variable without a value empties the whole result, even if an earlier one was already
    // replaced.
    QTest::newRow("unset after a set one") << "%TRV_TEST_FOLDER%\\%TRV_TEST_UNSET%\\a"
                                           << "";
    // Empty is unset on Windows; here it would lead to the root folder.
    QTest::newRow("set but empty") << "%TRV_TEST_EMPTY%\\OPC Foundation\\x.exe"
                                   << "";
    QTest::newRow("no reference") << "/plain/path"
                                  << "/plain/path";
    // The two percent signs in the middle close one reference and open the next; they are not an
    // escaped percent sign.
    QTest::newRow("two references") << "%TRV_TEST_FOLDER%%TRV_TEST_FOLDER%"
                                    << "/opt/common/opt/common";
    // Without a second percent sign there is no reference, so the text stays, but the backslash is
    // still turned into a slash.
    QTest::newRow("lone percent") << "50%\\x"
                                  << "50%/x";
}

void tst_CertificateHelpers::expandPath()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(CertificateHelpers::expandPath(path), expected);
}

// The fault this guards against: "%UNSET%/x.exe" found in the current folder.
void tst_CertificateHelpers::unsetVariableIsNoRelativePath()
{
    // Repeated here so that the test also holds when it is run on its own, without
    // expandPath_data.
    qunsetenv("TRV_TEST_UNSET");
    QTemporaryDir dir;
    // The folder really bears the percent signs in its name. If expandPath returned its input with
    // just the slashes turned, the relative path would lead to the file created next.
    QVERIFY(QDir(dir.path()).mkpath("%TRV_TEST_UNSET%"));
    QFile file(dir.filePath("%TRV_TEST_UNSET%/x.exe"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const QString expanded = CertificateHelpers::expandPath("%TRV_TEST_UNSET%\\x.exe");
    // The old folder is restored before the result is checked: a failing QCOMPARE leaves the
    // method at once, and later tests would then run in a folder that has been deleted.
    QVERIFY(QDir::setCurrent(before));
    QCOMPARE(expanded, QString());
    QVERIFY(!QFileInfo(expanded).isFile());
}

void tst_CertificateHelpers::iniValue_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // The same key stands in [General] first with another value, so a search that ignored sections
    // would return wrong.
    const QString ini = QStringLiteral("; discovery server\n"
                                       "[General]\nCertificateFile=wrong\n"
                                       "[PKI]\n"
                                       "CertificateFile = \"C:\\certs\\lds.der\"\n"
                                       "TrustListPath=C:\\trusted\\certs\n"
                                       "# comment=1\n"
                                       "Empty=\n");
    // The blanks around the equals sign are dropped, while the quotes stay part of the value;
    // removing them is left to the caller.
    QTest::newRow("quoted value kept as written") << ini << "CertificateFile"
                                                  << "\"C:\\certs\\lds.der\"";
    QTest::newRow("backslashes kept") << ini << "TrustListPath"
                                      << "C:\\trusted\\certs";
    QTest::newRow("key ignores case") << ini << "trustlistpath"
                                      << "C:\\trusted\\certs";
    QTest::newRow("missing key") << ini << "Nothing"
                                 << "";
    // Split at the equals sign, the line would yield exactly this key, so comment lines have to be
    // skipped before keys are compared.
    QTest::newRow("comment is no key") << ini << "# comment"
                                       << "";
    // A key without a value gives the same answer as a missing key; callers cannot tell the two
    // apart.
    QTest::newRow("empty value") << ini << "Empty"
                                 << "";
    QTest::newRow("other section only") << "[General]\nTrustListPath=x\n"
                                        << "TrustListPath"
                                        << "";
}

void tst_CertificateHelpers::iniValue()
{
    QFETCH(QString, content);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("ualds.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content.toUtf8());
    file.close();
    QCOMPARE(CertificateHelpers::LoadValueFromIniFile(path, "PKI", key), expected);
    // A file that does not exist gives an empty value too, not an error.
    QCOMPARE(CertificateHelpers::LoadValueFromIniFile(dir.filePath("missing.ini"), "PKI", key),
             QString());
}

void tst_CertificateHelpers::iniEncodings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected"); // TrustListPath of [PKI]
    QTest::addColumn<QString>("reason");   // part of the refusal; empty when read
    // Windows editors write CRLF, Notepad may write UTF-16 with a mark.
    const QString ini = QStringLiteral("[PKI]\r\nCertificateFile=C:\\lds.der\r\n"
                                       "TrustListPath=C:\\Daten\\Vertrauensw\u00fcrdig\r\n");
    const QString value = QStringLiteral("C:\\Daten\\Vertrauensw\u00fcrdig");
    QTest::newRow("UTF-8") << ini.toUtf8() << value << "";
    // The mark has to be removed before parsing, or it would stand in front of [PKI] and hide the
    // section.
    QTest::newRow("UTF-8 with a byte order mark") << "\xEF\xBB\xBF" + ini.toUtf8() << value << "";
    QTest::newRow("UTF-16 LE with a byte order mark") << TestFiles::utf16(ini, true) << value << "";
    QTest::newRow("UTF-16 BE with a byte order mark")
        << TestFiles::utf16(ini, false) << value << "";
    // mid(2) cuts off the two bytes of the mark. What remains holds the byte FC from the umlaut,
    // which cannot occur in UTF-8, so the text is refused instead of guessed at.
    QTest::newRow("UTF-16 LE without a mark") << TestFiles::utf16(ini, true).mid(2) << ""
                                              << "neither UTF-8 text nor UTF-16 text";
    // C3 announces a second byte in the range 80 to BF, and 28 is outside it.
    QTest::newRow("invalid UTF-8") << QByteArray("[PKI]\nTrustListPath=\xC3\x28\n") << ""
                                   << "neither UTF-8 text nor UTF-16 text";
    // D800 is the first half of a pair and needs a second half after it; here an x follows.
    QTest::newRow("UTF-16 with half a surrogate pair")
        << TestFiles::utf16(QStringLiteral("[PKI]\nTrustListPath=") + QChar(0xD800) +
                                QStringLiteral("x\n"),
                            true)
        << ""
        << "not readable UTF-16 text";
    // The extra byte makes the length odd, so the last 16-bit unit is incomplete.
    QTest::newRow("UTF-16 cut in a character") << TestFiles::utf16(ini, true) + 'x' << ""
                                               << "not readable UTF-16 text";
}

void tst_CertificateHelpers::iniEncodings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("ualds.ini");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte count is checked because a short write would itself look like a damaged encoding.
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();
    // For the refused files this must be empty, even though the wanted line may be partly legible.
    QCOMPARE(CertificateHelpers::LoadValueFromIniFile(path, "PKI", "TrustListPath"), expected);
    QString text;
    QString why;
    // The return value is true exactly in the rows without a reason.
    QCOMPARE(SettingsText::readFile(path, CertificateHelpers::IniFileReadLimit, &text, &why),
             reason.isEmpty());
    if (reason.isEmpty()) {
        QVERIFY2(why.isEmpty(), qPrintable(why));
        // The section is asked for in lower case while the file has [PKI], so section names ignore
        // case just as keys do.
        QCOMPARE(SettingsText::iniValue(text, "pki", "CertificateFile"),
                 QStringLiteral("C:\\lds.der"));
    } else {
        // The message has to name the cause and the file, since LoadValueFromIniFile tells its
        // caller neither.
        QVERIFY2(why.contains(reason), qPrintable(why));
        QVERIFY2(why.contains(path), qPrintable(why));
    }
}

void tst_CertificateHelpers::unreadableFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    // One byte over the limit of 1048576, the smallest size that is refused.
    QTest::newRow("too large") << "large"
                               << "is 1048577 bytes long, more than the limit of "
                                  "1048576 bytes";
    QTest::newRow("link loop") << "loop"
                               << "is a link that leads round in a loop";
    QTest::newRow("link to nothing") << "dangling"
                                     << "which does not exist";
    QTest::newRow("folder") << "folder"
                            << "is a folder, not a file";
    QTest::newRow("FIFO") << "fifo"
                          << "is a named pipe (FIFO), not a file";
    QTest::newRow("device /dev/null") << "device"
                                      << "is a device, not a file";
    QTest::newRow("missing") << "missing"
                             << "does not exist";
}

// The row called missing has no branch below: nothing is created, and the path stays unused.
void tst_CertificateHelpers::unreadableFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("ualds.ini");
    if (kind == "large") {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray ini = "[PKI]\nTrustListPath=x\n";
        // The 22 bytes of settings are filled up with 1048555 semicolons to 1048577 bytes. The
        // wanted key stands right at the start, so reading just the first part of the file would
        // wrongly find x.
        file.write(ini + QByteArray(CertificateHelpers::IniFileReadLimit + 1 - ini.size(), ';'));
    } else if (kind == "loop") {
        // Two links that point at each other, so following them never reaches a file.
        QVERIFY(QFile::link(dir.filePath("other.ini"), path));
        QVERIFY(QFile::link(path, dir.filePath("other.ini")));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(dir.filePath("gone.ini"), path));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == "fifo") {
        // A blocking open would hang the test here.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "device") {
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
    }
    // The path is examined without reading any content; this matters for the FIFO, where opening
    // for reading waits for a writer.
    const QString problem =
        SettingsText::regularFileProblem(path, CertificateHelpers::IniFileReadLimit);
    QVERIFY2(problem.contains(reason), qPrintable(problem));
    QVERIFY2(problem.contains(path), qPrintable(problem));
    QString text;
    QString why;
    QVERIFY(!SettingsText::readFile(path, CertificateHelpers::IniFileReadLimit, &text, &why));
    // readFile must refuse for the same reason and in the same words as the check alone.
    QCOMPARE(why, problem);
    QCOMPARE(CertificateHelpers::LoadValueFromIniFile(path, "PKI", "TrustListPath"), QString());
}

void tst_CertificateHelpers::createCertFolders()
{
    QTemporaryDir dir;
    QVERIFY(CertificateHelpers::CreateCertFolders(QDir(dir.path()), "PKI_SECURITY", true));
    // The list includes a nested folder, so parent folders have to be created along the way. The
    // name is passed as the message to show which one is missing.
    for (const char* sub : {"own", "trusted", "rejected", "UserAccessControl/UserCertificates"})
        QVERIFY2(QDir(dir.filePath(QStringLiteral("PKI_SECURITY/") + sub)).exists(), sub);

    // A second call keeps what is there.
    QFile kept(dir.filePath("PKI_SECURITY/own/app.der"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.close();
    QVERIFY(CertificateHelpers::CreateCertFolders(QDir(dir.path()), "PKI_SECURITY", true));
    QVERIFY(kept.exists());

    // The base folder must already exist; it is not created, and the call reports failure.
    QVERIFY(!CertificateHelpers::CreateCertFolders(QDir(dir.filePath("missing")), "PKI", true));
}

void tst_CertificateHelpers::moveFileToFolder_data()
{
    QTest::addColumn<QStringList>("sourceFiles");
    QTest::addColumn<QStringList>("targetFiles");
    QTest::addColumn<bool>("moved");
    // Only a source folder with exactly one file leads to a move. With none or several there is no
    // telling which file is meant, and nothing is touched.
    QTest::newRow("one file") << QStringList{"cert.der"} << QStringList{} << true;
    QTest::newRow("no file") << QStringList{} << QStringList{} << false;
    QTest::newRow("two files") << QStringList{"a.der", "b.der"} << QStringList{} << false;
    // A file already in the target is never replaced; its content is checked afterwards.
    QTest::newRow("name taken in target")
        << QStringList{"cert.der"} << QStringList{"cert.der"} << false;
    // "@" marks a link in the target that points nowhere.
    QTest::newRow("dangling link in target")
        << QStringList{"cert.der"} << QStringList{"@cert.der"} << false;
}

void tst_CertificateHelpers::moveFileToFolder()
{
    QFETCH(QStringList, sourceFiles);
    QFETCH(QStringList, targetFiles);
    QFETCH(bool, moved);
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("src");
    QDir(dir.path()).mkpath("dst");
    // The dangling link points into this folder. If something were written through the link, a
    // file would turn up here.
    QDir(dir.path()).mkpath("elsewhere");
    // QVERIFY inside the lambda leaves just the lambda, not the test. The contents new and old
    // later tell which file is lying in the target.
    auto touch = [](const QString& path, const QByteArray& content) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    for (const QString& name : sourceFiles)
        touch(dir.filePath("src/" + name), "new");
    for (const QString& name : targetFiles) {
        if (name.startsWith('@'))
            QVERIFY(QFile::link(dir.filePath("elsewhere/" + name.mid(1)),
                                dir.filePath("dst/" + name.mid(1))));
        else
            touch(dir.filePath("dst/" + name), "old");
    }

    const QString result =
        CertificateHelpers::MoveFileToFolder(dir.filePath("src"), dir.filePath("dst"));
    // After a refusal everything must be as before: all source files present, nothing written
    // through the link, and the old target files unchanged.
    if (!moved) {
        QVERIFY(result.isEmpty());
        QCOMPARE(QDir(dir.filePath("src")).entryList(QDir::Files).size(), sourceFiles.size());
        QVERIFY(QDir(dir.filePath("elsewhere")).entryList(QDir::Files).isEmpty());
        for (const QString& name : targetFiles) {
            // A link without a target cannot be opened, so there is no content to compare.
            if (name.startsWith('@'))
                continue;
            QFile f(dir.filePath("dst/" + name));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("old"));
        }
        return;
    }
    // Success is reported as the absolute path of the file at its new place, under its old name.
    QCOMPARE(result, QDir(dir.filePath("dst")).absoluteFilePath(sourceFiles.first()));
    QVERIFY(QFile::exists(result));
    // The source must be empty now, which tells a move from a copy.
    QVERIFY(QDir(dir.filePath("src")).entryList(QDir::Files).isEmpty());
}

void tst_CertificateHelpers::clearAllFiles()
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("sub");
    // The file with the leading dot counts as hidden on Unix, and a listing with QDir::Files alone
    // would leave it out. The check below therefore asks for hidden files too.
    for (const char* name : {"a.der", "b.pem", ".hidden"}) {
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(CertificateHelpers::ClearAllFilesInFolder(dir.path()));
    QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Only files go; subfolders stay.
    QVERIFY(QDir(dir.filePath("sub")).exists());
}

// The rule behind the rows: a value is wrapped in quotes when it is empty, has a blank at either
// end, or contains a slash or a quote. Quotes inside are doubled.
void tst_CertificateHelpers::quoteSubjectValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("plain") << "Line 3"
                           << "Line 3";
    QTest::newRow("slash") << "../x"
                           << "\"../x\"";
    // Three quotes at the start are the opening one plus the doubled first quote of the value; the
    // closing one follows the x.
    QTest::newRow("leading quote") << "\"q\" x"
                                   << "\"\"\"q\"\" x\"";
    QTest::newRow("leading blank") << " x"
                                   << "\" x\"";
    QTest::newRow("trailing blank") << "x "
                                    << "\"x \"";
    QTest::newRow("quote inside") << "a\"b"
                                  << "\"a\"\"b\"";
    // Because the inner quote is doubled, the quoted value does not end there, and the text after
    // the slash stays part of it instead of becoming a field of its own.
    QTest::newRow("quote before a slash") << "Line1\"/OU=evil"
                                          << "\"Line1\"\"/OU=evil\"";
    QTest::newRow("empty") << ""
                           << "\"\"";
}

void tst_CertificateHelpers::quoteSubjectValue()
{
    QFETCH(QString, value);
    QFETCH(QString, written);
    QCOMPARE(CertificateHelpers::QuoteSubjectValue(value), written);
}

void tst_CertificateHelpers::startWithValidator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("state");
    QTest::newRow("full") << "opc.tcp://host:4840/x" << int(QValidator::Acceptable);
    QTest::newRow("upper case") << "OPC.TCP://host" << int(QValidator::Acceptable);
    // Intermediate lets an input field keep text that can still become valid, so each beginning of
    // the prefix must give it. Invalid would block the typing.
    QTest::newRow("beginning") << "opc.t" << int(QValidator::Intermediate);
    // An empty field has to stay possible, or the user could not clear it to type another address.
    QTest::newRow("empty") << "" << int(QValidator::Intermediate);
    QTest::newRow("other scheme") << "http://host" << int(QValidator::Invalid);
}

void tst_CertificateHelpers::startWithValidator()
{
    QFETCH(QString, input);
    QFETCH(int, state);
    StartWith_Validator validator;
    validator.setUrlStart("opc.tcp://");
    // validate takes the cursor position by reference, so a variable is needed.
    int pos = 0;
    QCOMPARE(int(validator.validate(input, pos)), state);
}

void tst_CertificateHelpers::ipAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("address");
    QTest::newRow("IPv4") << "192.168.0.10" << true;
    QTest::newRow("IPv4 loopback") << "127.0.0.1" << true;
    QTest::newRow("out of range") << "999.1.1.1" << false;
    QTest::newRow("three parts") << "10.0.1" << false;
    QTest::newRow("IPv6 loopback") << "::1" << true;
    QTest::newRow("IPv6 written out") << "2001:db8:0:0:0:0:0:1" << true;
    QTest::newRow("host name") << "plant-7" << false;
    QTest::newRow("empty") << "" << false;
    // The text is not trimmed, so callers have to remove blanks first.
    QTest::newRow("blank before") << " 10.0.0.1" << false;
    // The second character is a digit in Unicode but not in ASCII, so a check built on
    // QChar::isDigit would accept it.
    QTest::newRow("non-ASCII digit") << QString::fromUtf8("1\xd9\xa2.0.0.1") << false;
}

void tst_CertificateHelpers::ipAddresses()
{
    QFETCH(QString, text);
    QFETCH(bool, address);
    QCOMPARE(HostNames::isIpAddress(text), address);
    // Does not depend on the row: whatever the machine is called, some name must come back.
    QVERIFY(!HostNames::localHostName().isEmpty());
}

// As the class is defined in this source file, its moc output has to follow on the next line.
TRV_TEST_GUILESS_MAIN(tst_CertificateHelpers)
#include "tst_certificatehelpers.moc"
