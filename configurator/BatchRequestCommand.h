#ifndef BATCHREQUESTCOMMAND_H
#define BATCHREQUESTCOMMAND_H

#include <QCoreApplication>
#include <QString>
#include <QTextStream>

// --request DIR OUT: a certificate signing request (PKCS#10, PEM) for the
// current key of every configuration in DIR, as the certificate manager's
// "Request from CA..." makes it, written to OUT/<configuration>.csr.
class BatchRequestCommand
{
    Q_DECLARE_TR_FUNCTIONS(BatchRequestCommand)

public:
    enum ExitCode
    {
        AllWritten = 0,
        Failure = 1, // bad folder
        SomeRefused = 4
    };

    BatchRequestCommand(QTextStream& out, QTextStream& err) : m_out(out), m_err(err) {}

    int run(const QString& folder, const QString& outputFolder);

private:
    // The request's PEM, or false with the reason.
    bool request(const QString& folder, QByteArray* pem, QString* reason);

    QTextStream& m_out;
    QTextStream& m_err;
};

#endif // BATCHREQUESTCOMMAND_H
