#include "ProductSettings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QRegularExpression>

#include <algorithm>

const char* const ProductSettings::privateKeyPasswordVariable = "TRV_UA_KEY_PASSWORD";
const char* const ProductSettings::certificateRenewalDaysVariable = "TRV_UA_CERT_RENEW_DAYS";

namespace {

// Once per process, not per module: the host and the plug-in each carry
// this code, so the mark is in the environment, with the pid that set it
// (a child inherits the variable but has not been told).
const char kNoticeVariable[] = "TRV_UA_CERT_RENEW_DAYS_NOTICE_GIVEN";

bool noticeAlreadyGiven()
{
    static QBasicMutex mutex;
    const QMutexLocker locker(&mutex);
    const QByteArray pid = QByteArray::number(QCoreApplication::applicationPid());
    if (qgetenv(kNoticeVariable) == pid)
        return true;
    qputenv(kNoticeVariable, pid);
    return false;
}

} // namespace

QString ProductSettings::privateKeyPassword()
{
    const QString value = qEnvironmentVariable(privateKeyPasswordVariable);
    if (!value.isEmpty())
        return value;
    return QStringLiteral("linkCOREHub-UA-Key");
}

ProductSettings::RenewalDays ProductSettings::renewalDays()
{
    RenewalDays r;
    r.value = qEnvironmentVariable(certificateRenewalDaysVariable);
    const QString value = r.value.trimmed();
    // Empty or blanks only: unset, as an empty assignment in a service file means.
    r.set = !value.isEmpty();
    if (!r.set)
        return r;
    bool ok = false;
    const int days = value.toInt(&ok);
    // Only digits, blanks around them aside: "+5", "5d" or "0x1e" is not
    // what a setting of days looks like.
    const bool digits = std::all_of(value.begin(), value.end(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
    if (ok && digits && days <= MaximumRenewalDays)
        r.days = days;
    else
        r.malformed = true;
    return r;
}

QString ProductSettings::RenewalDays::notice() const
{
    return QStringLiteral("%1=%2 is not a number of days; %3 is used")
        .arg(QLatin1String(certificateRenewalDaysVariable), value, QString::number(days));
}

int ProductSettings::certificateRenewalDays()
{
    const RenewalDays r = renewalDays();
    // Read at every check of the certificate: once is enough to be told.
    if (r.malformed && !noticeAlreadyGiven())
        qWarning().noquote() << r.notice();
    return r.days;
}

void ProductSettings::forgetRenewalDaysNotice()
{
    qunsetenv(kNoticeVariable);
}

QString ProductSettings::expandPath(const QString& path)
{
    static const QRegularExpression reference(QStringLiteral("%([^%]+)%"));
    QString result;
    int last = 0;
    auto it = reference.globalMatch(path);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        result += path.mid(last, match.capturedStart() - last);
        const QByteArray name = match.captured(1).toLocal8Bit();
        // Windows knows no empty variable.
        if (qEnvironmentVariableIsEmpty(name.constData()))
            return QString();
        result += qEnvironmentVariable(name.constData());
        last = match.capturedEnd();
    }
    result += path.mid(last);
#ifndef Q_OS_WIN
    result.replace(QLatin1Char('\\'), QLatin1Char('/'));
#endif
    return result;
}
