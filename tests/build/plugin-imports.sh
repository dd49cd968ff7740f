#!/bin/bash
# plugin-imports.sh MODULE LIBRARY...
# Fails when MODULE imports from the product libraries (LIBRARY...) any
# symbol outside their contract with a configuration plug-in: the classes
# and operations below, one line each, demangled as nm -C prints them, plus
# what Qt's moc and C++ need to derive a dialog from CfgDialog, and the type
# information of the classes (UBSan's type checks read it).
set -euo pipefail
module=$1
shift

allowed=$(cat <<'LIST'
CfgDialog::CfgDialog(QWidget*)
CfgDialog::~CfgDialog()
CfgDialog::setOnlineHelpKey(int)
CfgDialog::staticMetaObject
CfgDialog::metaObject() const
CfgDialog::qt_metacall(QMetaObject::Call, int, void**)
CfgDialog::qt_metacast(char const*)
typeinfo for CfgDialog
CfgMessageBox::ShowError(QString const&)
CfgMessageBox::ShowWarning(QString const&)
CfgMessageBox::ShowWarning(QString const&, QFlags<QMessageBox::StandardButton>, QMessageBox::StandardButton)
CertificateHelpers::TransformStringFormat(QString const&)
CertificateHelpers::isStringUriUnreserved(QString const&)
CertificateHelpers::expandPath(QString const&)
CertificateHelpers::CreateCertFolders(QDir const&, QString const&, bool)
CertificateHelpers::MoveFileToFolder(QString const&, QString const&)
CertificateHelpers::LoadValueFromIniFile(QString const&, QString const&, QString const&)
CertificateHelpers::ClearAllFilesInFolder(QString const&)
ConfigRepository::Instance()
ConfigRepository::setPluginData(QString const&, QString const&, QString const&)
PkiCertificate::fromDERFile(QString const&)
PkiCertificate::getPublicKeySize() const
PkiCertificate::~PkiCertificate()
StartWith_Validator::StartWith_Validator(QObject*)
StartWith_Validator::setUrlStart(QString)
CertificatesManager::CertificatesManager(QString const&, QString const&, TRV_CFG_CoreInterface*, QWidget*)
CertificatesManager::~CertificatesManager()
CertificatesManager::rejectOldCertificates()
CertificatesManager::getCertificateRegenerationDetails() const
typeinfo for CertificatesManager
typeinfo for ConfigRepository
typeinfo for PkiCertificate
typeinfo for StartWith_Validator
LIST
)

# nm prints "U name" for an undefined symbol, with blanks for the address.
imported=$(nm -D -C --undefined-only "$module" | sed -E 's/^ *[Uw] //' | sort -u)
defined=$(for lib in "$@"; do nm -D -C --defined-only "$lib"; done | sed -E 's/^[0-9a-f]+ [A-Za-z] //' | sort -u)
[ -n "$imported" ] || { echo "no dynamic symbols read from $module" >&2; exit 2; }
[ -n "$defined" ] || { echo "no dynamic symbols read from $*" >&2; exit 2; }

from_product=$(comm -12 <(echo "$defined") <(echo "$imported"))
outside=$(comm -23 <(echo "$from_product") <(echo "$allowed" | sort -u))
if [ -n "$outside" ]; then
    echo "$(basename "$module") calls the product libraries outside their contract:"
    echo "$outside" | sed 's/^/  /'
    exit 1
fi
echo "$(basename "$module"): $(echo "$from_product" | grep -c .) imports from the product libraries, all in the contract"
