/*
 * Provides a private runtime folder when XDG_RUNTIME_DIR is unset or empty, and deletes it on
 * remove or destruction.
 */
#include "RuntimeFolder.h"

#include <QDir>
#include <QtGlobal>

#include <cstdlib>

RuntimeFolder::RuntimeFolder()
{
#ifdef Q_OS_UNIX
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    QByteArray base = qgetenv("TMPDIR");
    if (base.isEmpty() || !base.startsWith('/'))
        base = "/tmp";
    QByteArray pattern = base + "/trv-configurator-runtime-XXXXXX";
    // mkdtemp makes the folder owner-only, as Qt wants its runtime folder.
    if (!mkdtemp(pattern.data())) {
        // Second try when TMPDIR's folder cannot be used; if this fails too, the variable stays as
        // it was.
        pattern = "/tmp/trv-configurator-runtime-XXXXXX";
        if (!mkdtemp(pattern.data()))
            return;
    }
    m_path = pattern;
    qputenv("XDG_RUNTIME_DIR", m_path);
#endif
}

RuntimeFolder::~RuntimeFolder()
{
    remove();
}

void RuntimeFolder::remove()
{
    // Also empty after an earlier remove, so the destructor may follow it.
    if (m_path.isEmpty())
        return;
    QDir(QString::fromLocal8Bit(m_path)).removeRecursively();
    m_path.clear();
}
