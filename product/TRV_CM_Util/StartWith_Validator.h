#ifndef STARTWITH_VALIDATOR_H
#define STARTWITH_VALIDATOR_H

#include "TRV_CM_Util_global.h"

#include <QValidator>

// Accepts text that starts with a fixed URL start (such as "opc.tcp://",
// letter case ignored); a beginning of that start is intermediate.
class TRV_CM_UTIL_EXPORT StartWith_Validator : public QValidator
{
    Q_OBJECT
public:
    explicit StartWith_Validator(QObject* parent = nullptr);

    void setUrlStart(QString start);
    QString urlStart() const { return m_start; }

    State validate(QString& input, int& pos) const override;

private:
    QString m_start;
};

#endif // STARTWITH_VALIDATOR_H
