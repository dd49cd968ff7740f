/*
 * Judges typed text against a stored start, ignoring case: a full start is acceptable, a shorter
 * beginning such as "op" may go on, the rest is invalid.
 */
#include "StartWith_Validator.h"

StartWith_Validator::StartWith_Validator(QObject* parent) : QValidator(parent) {}

void StartWith_Validator::setUrlStart(QString start)
{
    m_start = std::move(start);
}

QValidator::State StartWith_Validator::validate(QString& input, int& pos) const
{
    Q_UNUSED(pos)
    if (input.startsWith(m_start, Qt::CaseInsensitive))
        return Acceptable;
    if (m_start.startsWith(input, Qt::CaseInsensitive))
        return Intermediate;
    return Invalid;
}
