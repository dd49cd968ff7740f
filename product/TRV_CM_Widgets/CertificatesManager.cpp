#include "CertificatesManager.h"

CertificatesManager::CertificatesManager(const QString& pkiFolder, const QString& serverName,
                                         TRV_CFG_CoreInterface* core, QWidget* parent)
    : CfgDialog(parent), m_pkiFolder(pkiFolder), m_serverName(serverName), m_core(core)
{
    setOnlineHelpKey(2397);
}

CertificatesManager::~CertificatesManager() = default;

void CertificatesManager::rejectOldCertificates() {}

_OwnCertificateRegeneration CertificatesManager::getCertificateRegenerationDetails() const
{
    return m_regeneration;
}
