<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CertificateDetails</name>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="485"/>
        <source>key shorter than %1 bits</source>
        <translation>Schlüssel kürzer als %1 Bit</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="487"/>
        <source>%1 signature</source>
        <translation>%1-Signatur</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="501"/>
        <source>Digital signature</source>
        <translation>Digitale Signatur</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="503"/>
        <source>Non-repudiation</source>
        <translation>Nichtabstreitbarkeit</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="505"/>
        <source>Key encipherment</source>
        <translation>Schlüsselverschlüsselung</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="507"/>
        <source>Data encipherment</source>
        <translation>Datenverschlüsselung</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="509"/>
        <source>Key agreement</source>
        <translation>Schlüsselvereinbarung</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="511"/>
        <source>Certificate signing</source>
        <translation>Zertifikatssignatur</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="513"/>
        <source>Revocation list signing</source>
        <translation>Sperrlistensignatur</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="515"/>
        <source>Encipher only</source>
        <translation>Nur verschlüsseln</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="517"/>
        <source>Decipher only</source>
        <translation>Nur entschlüsseln</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="525"/>
        <source>Server authentication</source>
        <translation>Server-Authentifizierung</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="527"/>
        <source>Client authentication</source>
        <translation>Client-Authentifizierung</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="529"/>
        <source>Code signing</source>
        <translation>Codesignatur</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="531"/>
        <source>E-mail protection</source>
        <translation>E-Mail-Schutz</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="533"/>
        <source>Time stamping</source>
        <translation>Zeitstempel</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="535"/>
        <source>OCSP signing</source>
        <translation>OCSP-Signatur</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="548"/>
        <source>It expired on %1.</source>
        <translation>Es ist am %1 abgelaufen.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="552"/>
        <source>It is not valid before %1.</source>
        <translation>Es ist erst ab %1 gültig.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="561"/>
        <source>It names no application URI: OPC UA clients refuse a server certificate without one.</source>
        <translation>Es nennt keine Anwendungs-URI: OPC-UA-Clients lehnen ein Serverzertifikat ohne sie ab.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="565"/>
        <source>Its application URI &quot;%1&quot; differs from the server&apos;s &quot;%2&quot;.</source>
        <translation>Seine Anwendungs-URI „%1“ weicht von der des Servers („%2“) ab.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="569"/>
        <source>It does not name the server&apos;s host &quot;%1&quot; among its subject alternative names.</source>
        <translation>Es nennt den Host des Servers („%1“) nicht unter seinen alternativen Antragstellernamen.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="580"/>
        <source>Its key usage lacks what an application certificate needs: %1.</source>
        <translation>Seiner Schlüsselverwendung fehlt, was ein Anwendungszertifikat braucht: %1.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="585"/>
        <source>Its extended key usage does not include server authentication.</source>
        <translation>Seine erweiterte Schlüsselverwendung umfasst keine Server-Authentifizierung.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="605"/>
        <source>Too weak for %1: the key has %2 bits, at least %3 are needed.</source>
        <translation>Zu schwach für %1: Der Schlüssel hat %2 Bit, mindestens %3 sind nötig.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="609"/>
        <source>Not usable with %1: the key has %2 bits, at most %3 are allowed.</source>
        <translation>Mit %1 nicht verwendbar: Der Schlüssel hat %2 Bit, höchstens %3 sind erlaubt.</translation>
    </message>
    <message>
        <location filename="../support/CertificateDetails.cpp" line="613"/>
        <source>Too weak for %1: it is signed with %2.</source>
        <translation>Zu schwach für %1: Es ist mit %2 signiert.</translation>
    </message>
</context>
<context>
    <name>CertificateDetailsDialog</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificateDetailsDialog.cpp" line="53"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificateDetailsDialog.cpp" line="58"/>
        <source>%1 entries</source>
        <translation>%1 Einträge</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificateDetailsDialog.cpp" line="71"/>
        <source>No objections.</source>
        <translation>Keine Einwände.</translation>
    </message>
</context>
<context>
    <name>CertificateDetailsDialogClass</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificateDetailsDialog.ui" line="14"/>
        <source>Certificate Details</source>
        <translation>Zertifikatsdetails</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificateDetailsDialog.ui" line="40"/>
        <source>Field</source>
        <translation>Feld</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificateDetailsDialog.ui" line="45"/>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificateDetailsDialog.ui" line="53"/>
        <source>What OPC UA applications will object to:</source>
        <translation>Was OPC-UA-Anwendungen beanstanden werden:</translation>
    </message>
</context>
<context>
    <name>CertificatesManager</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="+214"/>
        <source>N&amp;ames in the certificate...</source>
        <translation>Namen im &amp;Zertifikat...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The further names and addresses clients dial the server by, which a new certificate names too</source>
        <translation>Die weiteren Namen und Adressen, unter denen Clients den Server anwählen; ein neues Zertifikat nennt sie ebenfalls</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Valid to</source>
        <translation>Gültig bis</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+17"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location line="-16"/>
        <location line="+16"/>
        <source>Thumbprint (SHA-1)</source>
        <translation>Fingerabdruck (SHA-1)</translation>
    </message>
    <message>
        <location line="+83"/>
        <location line="+13"/>
        <source>Issuer</source>
        <translation>Aussteller</translation>
    </message>
    <message>
        <location line="-13"/>
        <source>Next update</source>
        <translation>Nächste Aktualisierung</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+16"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="-16"/>
        <source>Revoked certificates</source>
        <translation>Gesperrte Zertifikate</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>Private key</source>
        <translation>Privater Schlüssel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/PkiFolderOperations.cpp" line="+23"/>
        <location filename="../product/TRV_CM_Widgets/PkiFolderRows.cpp" line="+34"/>
        <source>en</source>
        <comment>locale of the dates in the lists</comment>
        <translation>de</translation>
    </message>
    <message>
        <location line="-168"/>
        <source>Import certificate</source>
        <translation>Zertifikat importieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <location line="+167"/>
        <source>Certificates (*.der *.cer *.crt *.pem);;All files (*)</source>
        <translation>Zertifikate (*.der *.cer *.crt *.pem);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+416"/>
        <source>Add certificates of certificate authorities to the issuer certificates</source>
        <translation>Zertifikate von Zertifizierungsstellen zu den Ausstellerzertifikaten hinzufügen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Add revocation lists of certificate authorities</source>
        <translation>Sperrlisten von Zertifizierungsstellen hinzufügen</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Add a certificate file to the trusted certificates</source>
        <translation>Eine Zertifikatsdatei zu den vertrauenswürdigen Zertifikaten hinzufügen</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Import revocation lists</source>
        <translation>Sperrlisten importieren</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Revocation lists (*.crl *.der *.pem);;All files (*)</source>
        <translation>Sperrlisten (*.crl *.der *.pem);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Import issuer certificates</source>
        <translation>Ausstellerzertifikate importieren</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>DER certificate (*.der *.cer)</source>
        <translation>DER-Zertifikat (*.der *.cer)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>PEM certificate (*.pem *.crt)</source>
        <translation>PEM-Zertifikat (*.pem *.crt)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Export certificate</source>
        <translation>Zertifikat exportieren</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>The server has no own certificate with its private key. Issue one with &quot;New own certificate...&quot; first.</source>
        <translation>Der Server hat kein eigenes Zertifikat mit privatem Schlüssel. Stellen Sie zuerst mit „Neues eigenes Zertifikat...“ eines aus.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The own folder holds several certificates with a private key. Select the one to use in the list of own certificates.</source>
        <translation>Der Ordner „own“ enthält mehrere Zertifikate mit privatem Schlüssel. Wählen Sie das zu verwendende in der Liste der eigenen Zertifikate.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Save certificate request</source>
        <translation>Zertifikatsanforderung speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Certificate requests (*.csr *.pem);;All files (*)</source>
        <translation>Zertifikatsanforderungen (*.csr *.pem);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Import signed certificate</source>
        <translation>Signiertes Zertifikat importieren</translation>
    </message>
</context>
<context>
    <name>PkiFolderRows</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/PkiFolderRows.cpp" line="-23"/>
        <source>moved by you</source>
        <translation>von Ihnen verschoben</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>revoked</source>
        <translation>gesperrt</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>expired</source>
        <translation>abgelaufen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>not yet valid</source>
        <translation>noch nicht gültig</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>not trusted yet</source>
        <translation>noch nicht vertraut</translation>
    </message>
    <message>
        <location line="+19"/>
        <location line="+49"/>
        <source>Unreadable</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>The file is not a revocation list.</source>
        <translation>Die Datei ist keine Sperrliste.</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Outdated</source>
        <translation>Veraltet</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+67"/>
        <source>Valid</source>
        <translation>Gültig</translation>
    </message>
    <message>
        <location line="-65"/>
        <source>The issuer has published a newer list by now.</source>
        <translation>Der Aussteller hat inzwischen eine neuere Liste veröffentlicht.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signed by &quot;%1&quot;.</source>
        <translation>Signiert von „%1“.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Signature invalid</source>
        <translation>Signatur ungültig</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Issuer missing</source>
        <translation>Aussteller fehlt</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The list does not verify with the key of its issuer. It is not used.</source>
        <translation>Die Liste lässt sich mit dem Schlüssel ihres Ausstellers nicht prüfen. Sie wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The issuer is neither among the issuer nor among the trusted certificates. The list is not used.</source>
        <translation>Der Aussteller ist weder unter den Ausstellerzertifikaten noch unter den vertrauenswürdigen Zertifikaten. Die Liste wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Private key without certificate</source>
        <translation>Privater Schlüssel ohne Zertifikat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Private key</source>
        <translation>Privater Schlüssel</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The file is not a certificate.</source>
        <translation>Die Datei ist kein Zertifikat.</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Revoked</source>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Revoked by the revocation list &quot;%1&quot;.</source>
        <translation>Gesperrt durch die Sperrliste „%1“.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Not yet valid</source>
        <translation>Noch nicht gültig</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The own folder holds no private key for this certificate: the server cannot use it.</source>
        <translation>Der Ordner „own“ enthält keinen privaten Schlüssel zu diesem Zertifikat: Der Server kann es nicht verwenden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No private key</source>
        <translation>Kein privater Schlüssel</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>New – used after the next save</source>
        <translation>Neu – gilt nach dem nächsten Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 – new, used after the next save</source>
        <translation>%1 – neu, gilt nach dem nächsten Speichern</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The server&apos;s new certificate. It waits in the folder &quot;staged&quot; and replaces the current one when the configuration is saved; clients must trust it by then.</source>
        <translation>Das neue Zertifikat des Servers. Es wartet im Ordner „staged“ und ersetzt das bisherige, wenn die Konfiguration gespeichert wird; bis dahin müssen Clients ihm vertrauen.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>self-signed</source>
        <translation>selbst signiert</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Revocation list of &quot;%1&quot;</source>
        <translation>Sperrliste von „%1“</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+32"/>
        <source>Issuer</source>
        <translation>Aussteller</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>This update</source>
        <translation>Diese Aktualisierung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Next update</source>
        <translation>Nächste Aktualisierung</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Revoked serial numbers</source>
        <translation>Gesperrte Seriennummern</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+33"/>
        <source>Thumbprint (SHA-1)</source>
        <translation>Fingerabdruck (SHA-1)</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Signed by</source>
        <translation>Signiert von</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+72"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location line="-68"/>
        <source>It does not verify with the key of its issuer: it is not used.</source>
        <translation>Sie lässt sich mit dem Schlüssel ihres Ausstellers nicht prüfen: Sie wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Its issuer is neither among the issuer nor among the trusted certificates: it is not used.</source>
        <translation>Ihr Aussteller ist weder unter den Ausstellerzertifikaten noch unter den vertrauenswürdigen Zertifikaten: Sie wird nicht verwendet.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Its next update was due on %1: applications that check revocation refuse the certificates of its issuer until a newer list is there.</source>
        <translation>Ihre nächste Aktualisierung war am %1 fällig: Anwendungen, die Sperrungen prüfen, lehnen die Zertifikate ihres Ausstellers ab, bis eine neuere Liste vorhanden ist.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Subject</source>
        <translation>Antragsteller</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (self-signed)</source>
        <translation>%1 (selbst signiert)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Valid from</source>
        <translation>Gültig ab</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Valid to</source>
        <translation>Gültig bis</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Key size</source>
        <translation>Schlüssellänge</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>%1 bits</source>
        <translation>%1 Bit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Signature hash</source>
        <translation>Signatur-Hash</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Thumbprint (SHA-256)</source>
        <translation>Fingerabdruck (SHA-256)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Application URI</source>
        <translation>Anwendungs-URI</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>URI: %1</source>
        <translation>URI: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>DNS: %1</source>
        <translation>DNS: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>IP address: %1</source>
        <translation>IP-Adresse: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>E-mail: %1</source>
        <translation>E-Mail: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Other: %1</source>
        <translation>Andere: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Subject alternative names</source>
        <translation>Alternative Antragstellernamen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Key usage</source>
        <translation>Schlüsselverwendung</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+4"/>
        <source>any</source>
        <translation>beliebig</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Extended key usage</source>
        <translation>Erweiterte Schlüsselverwendung</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Certificate authority</source>
        <translation>Zertifizierungsstelle</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Reason</source>
        <translation>Grund</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>It is revoked by the revocation list &quot;%1&quot; of its issuer.</source>
        <translation>Es ist durch die Sperrliste „%1“ seines Ausstellers gesperrt.</translation>
    </message>
</context>
<context>
    <name>PkiFolderOperations</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/PkiFolderOperations.cpp" line="+141"/>
        <source>The folder &quot;%1&quot; already holds a file named &quot;%2&quot;.
Replace it?</source>
        <translation>Der Ordner „%1“ enthält bereits eine Datei namens „%2“.
Soll sie ersetzt werden?</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>The certificate &quot;%1&quot; is too weak for %2: %3.
Clients and servers that use %2 refuse it, and while %2 is offered, the certificate manager moves it back to the rejected certificates each time it opens.
Trust it anyway?</source>
        <translation>Das Zertifikat „%1“ ist zu schwach für %2: %3.
Clients und Server, die %2 verwenden, lehnen es ab, und solange %2 angeboten wird, verschiebt die Zertifikatsverwaltung es bei jedem Öffnen zurück zu den abgelehnten Zertifikaten.
Trotzdem vertrauen?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The folder &quot;%1&quot; could not be created: %2.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>The file &quot;%1&quot; could not be moved to the folder &quot;%2&quot;: %3.</source>
        <translation>Die Datei „%1“ konnte nicht in den Ordner „%2“ verschoben werden: %3.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Reject the certificate &quot;%1&quot;?
It moves to the rejected certificates: the application it belongs to can no longer connect with security until you trust it again.</source>
        <translation>Das Zertifikat „%1“ ablehnen?
Es kommt zu den abgelehnten Zertifikaten: Die Anwendung, der es gehört, kann sich erst wieder mit Sicherheit verbinden, wenn Sie ihm erneut vertrauen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>This is the certificate of the discovery server. Without it the server&apos;s registration at the discovery server fails.</source>
        <translation>Dies ist das Zertifikat des Discovery-Servers. Ohne es schlägt die Registrierung des Servers beim Discovery-Server fehl.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Delete the file &quot;%1&quot; from the folder &quot;%2&quot;?
This cannot be undone.</source>
        <translation>Die Datei „%1“ aus dem Ordner „%2“ löschen?
Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The file &quot;%1&quot; could not be deleted: %2.</source>
        <translation>Die Datei „%1“ konnte nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>These trusted certificates cannot be used with Basic256Sha256 and were moved to the rejected certificates:
%1</source>
        <translation>Diese vertrauenswürdigen Zertifikate sind mit Basic256Sha256 nicht verwendbar und wurden zu den abgelehnten Zertifikaten verschoben:
%1</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>These trusted certificates cannot be used with Basic256Sha256, but they could not be moved to the rejected certificates:
%1</source>
        <translation>Diese vertrauenswürdigen Zertifikate sind mit Basic256Sha256 nicht verwendbar, konnten aber nicht zu den abgelehnten Zertifikaten verschoben werden:
%1</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>The file &quot;%1&quot; is not a certificate (DER or PEM). It was not imported.</source>
        <translation>Die Datei „%1“ ist kein Zertifikat (DER oder PEM). Sie wurde nicht importiert.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The file &quot;%1&quot; holds %2 certificates. Only the first, &quot;%3&quot;, is trusted here; import the others on the Issuers tab.
Trust the first?</source>
        <translation>Die Datei „%1“ enthält %2 Zertifikate. Nur das erste, „%3“, wird hier als vertrauenswürdig übernommen; importieren Sie die anderen auf der Registerkarte Aussteller.
Dem ersten vertrauen?</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The certificate is already trusted (file &quot;%1&quot;).</source>
        <translation>Das Zertifikat ist bereits vertrauenswürdig (Datei „%1“).</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The certificate was among the rejected certificates (file &quot;%1&quot;). It was moved to the trusted certificates.</source>
        <translation>Das Zertifikat war unter den abgelehnten Zertifikaten (Datei „%1“). Es wurde zu den vertrauenswürdigen Zertifikaten verschoben.</translation>
    </message>
    <message>
        <location line="+21"/>
        <location line="+593"/>
        <source>The certificate could not be written to &quot;%1&quot;: %2.</source>
        <translation>Das Zertifikat konnte nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <location line="-575"/>
        <source>The file &quot;%1&quot; holds no certificate (DER or PEM). Nothing was imported.</source>
        <translation>Die Datei „%1“ enthält kein Zertifikat (DER oder PEM). Es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&quot;%1&quot;: already among the issuer certificates (file &quot;%2&quot;)</source>
        <translation>„%1“: bereits unter den Ausstellerzertifikaten (Datei „%2“)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&quot;%1&quot;: not a certificate authority (its basic constraints do not let it issue certificates)</source>
        <translation>„%1“: keine Zertifizierungsstelle (seine Basiseinschränkungen erlauben ihm nicht, Zertifikate auszustellen)</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>&quot;%1&quot; as &quot;%2&quot;</source>
        <translation>„%1“ als „%2“</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The file &quot;%1&quot; holds no revocation list (DER or PEM). Nothing was imported.</source>
        <translation>Die Datei „%1“ enthält keine Sperrliste (DER oder PEM). Es wurde nichts importiert.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The revocation list of &quot;%1&quot;: its issuer is neither among the issuer nor among the trusted certificates. Import the issuer&apos;s certificate first.</source>
        <translation>Die Sperrliste von „%1“: Ihr Aussteller ist weder unter den Ausstellerzertifikaten noch unter den vertrauenswürdigen Zertifikaten. Importieren Sie zuerst das Zertifikat des Ausstellers.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The revocation list of &quot;%1&quot;: it is not signed by the key of the certificate &quot;%2&quot; of that name.</source>
        <translation>Die Sperrliste von „%1“: Sie ist nicht mit dem Schlüssel des gleichnamigen Zertifikats „%2“ signiert.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The revocation list of &quot;%1&quot;: already there (file &quot;%2&quot;)</source>
        <translation>Die Sperrliste von „%1“: bereits vorhanden (Datei „%2“)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The revocation list of &quot;%1&quot;: the list already there (file &quot;%2&quot;, issued %3) is newer than this one (issued %4).</source>
        <translation>Die Sperrliste von „%1“: Die vorhandene Liste (Datei „%2“, ausgestellt %3) ist neuer als diese (ausgestellt %4).</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The revocation list of &quot;%1&quot;: %2</source>
        <translation>Die Sperrliste von „%1“: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The revocation list of &quot;%1&quot; as &quot;%2&quot;</source>
        <translation>Die Sperrliste von „%1“ als „%2“</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Imported:
%1</source>
        <translation>Importiert:
%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Already there:
%1</source>
        <translation>Bereits vorhanden:
%1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Not imported:
%1</source>
        <translation>Nicht importiert:
%1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The certificate generator was not found:
%1</source>
        <translation>Der Zertifikatsgenerator wurde nicht gefunden:
%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate generator could not be started.
%1</source>
        <translation>Der Zertifikatsgenerator konnte nicht gestartet werden.
%1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate generator did not finish within %1 seconds.</source>
        <translation>Der Zertifikatsgenerator wurde nicht innerhalb von %1 Sekunden fertig.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The certificate generator failed: %1</source>
        <translation>Der Zertifikatsgenerator ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The certificate generator did not produce one certificate and one private key.</source>
        <translation>Der Zertifikatsgenerator hat nicht genau ein Zertifikat und einen privaten Schlüssel erzeugt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The new certificate could not be put into the folder &quot;%1&quot;: %2.</source>
        <translation>Das neue Zertifikat konnte nicht in den Ordner „%1“ gelegt werden: %2.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The new certificate could not be put into the folder &quot;staged&quot;, and the file &quot;%1&quot; could not be put back: %2.</source>
        <translation>Das neue Zertifikat konnte nicht in den Ordner „staged“ gelegt werden, und die Datei „%1“ konnte nicht wiederhergestellt werden: %2.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The server uses it once the configuration is saved; until then it keeps the current certificate. Clients must trust the new certificate by then.</source>
        <translation>Der Server verwendet es, sobald die Konfiguration gespeichert ist; bis dahin behält er das bisherige Zertifikat. Clients müssen dem neuen Zertifikat bis dahin vertrauen.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>These files that waited in the folder &quot;staged&quot; before could not be removed:
%1</source>
        <translation>Diese Dateien, die zuvor im Ordner „staged“ warteten, konnten nicht entfernt werden:
%1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The server has no name. Enter a server name before issuing a certificate.</source>
        <translation>Der Server hat keinen Namen. Geben Sie einen Servernamen ein, bevor Sie ein Zertifikat ausstellen.</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+330"/>
        <source>The current certificate is kept.</source>
        <translation>Das bisherige Zertifikat bleibt erhalten.</translation>
    </message>
    <message>
        <location line="-320"/>
        <source>A new application certificate was issued:
%1</source>
        <translation>Ein neues Anwendungszertifikat wurde ausgestellt:
%1</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Issue a new application certificate for &quot;%1&quot;?
The server uses the new certificate and private key once the configuration is saved; until then it keeps the current ones. Clients that trust the current certificate must trust the new one.</source>
        <translation>Ein neues Anwendungszertifikat für „%1“ ausstellen?
Der Server verwendet das neue Zertifikat und den neuen privaten Schlüssel, sobald die Konfiguration gespeichert ist; bis dahin behält er die bisherigen. Clients, die dem bisherigen Zertifikat vertrauen, müssen dem neuen vertrauen.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The new certificate that waits for the save is replaced.</source>
        <translation>Das neue Zertifikat, das auf das Speichern wartet, wird ersetzt.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The server has no name. Enter a server name before requesting a certificate.</source>
        <translation>Der Server hat keinen Namen. Geben Sie einen Servernamen ein, bevor Sie ein Zertifikat anfordern.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>No request was made.</source>
        <translation>Es wurde keine Anforderung erstellt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate generator did not produce a request for the server&apos;s key.%1</source>
        <translation>Der Zertifikatsgenerator hat keine Anforderung für den Schlüssel des Servers erzeugt.%1</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>The certificate request could not be written to &quot;%1&quot;: %2.</source>
        <translation>Die Zertifikatsanforderung konnte nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The certificate request was saved to &quot;%1&quot;.
Have your certificate authority sign it, then import the certificate it returns, with its issuers, through &quot;Import from CA...&quot;.</source>
        <translation>Die Zertifikatsanforderung wurde unter „%1“ gespeichert.
Lassen Sie sie von Ihrer Zertifizierungsstelle (CA) signieren und importieren Sie dann das zurückgegebene Zertifikat mit seinen Ausstellern über „Von CA importieren...“.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The file &quot;%1&quot; holds no certificate (DER or PEM).</source>
        <translation>Die Datei „%1“ enthält kein Zertifikat (DER oder PEM).</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>The server&apos;s private key &quot;%1&quot; cannot be read with the product&apos;s password: the certificate cannot be matched to it.</source>
        <translation>Der private Schlüssel des Servers („%1“) lässt sich mit dem Kennwort des Produkts nicht lesen: Das Zertifikat kann ihm nicht zugeordnet werden.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The certificate &quot;%1&quot; was not issued for the server&apos;s private key &quot;%2&quot;: it carries another public key. Import the certificate the authority made from this server&apos;s request.</source>
        <translation>Das Zertifikat „%1“ wurde nicht für den privaten Schlüssel des Servers („%2“) ausgestellt: Es trägt einen anderen öffentlichen Schlüssel. Importieren Sie das Zertifikat, das die Zertifizierungsstelle aus der Anforderung dieses Servers erstellt hat.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>None of the chosen certificates was issued for the server&apos;s private key &quot;%1&quot;. Import the certificate the authority made from this server&apos;s request.</source>
        <translation>Keines der gewählten Zertifikate wurde für den privaten Schlüssel des Servers („%1“) ausgestellt. Importieren Sie das Zertifikat, das die Zertifizierungsstelle aus der Anforderung dieses Servers erstellt hat.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The certificate &quot;%1&quot; is already the server&apos;s new certificate.</source>
        <translation>Das Zertifikat „%1“ ist bereits das neue Zertifikat des Servers.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The certificate &quot;%1&quot; is the server&apos;s current certificate.</source>
        <translation>Das Zertifikat „%1“ ist das aktuelle Zertifikat des Servers.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The certificate &quot;%1&quot; expired on %2.</source>
        <translation>Das Zertifikat „%1“ ist am %2 abgelaufen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate &quot;%1&quot; is not valid before %2.</source>
        <translation>Das Zertifikat „%1“ ist erst ab %2 gültig.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>The certificate &quot;%1&quot; names no application URI; the server&apos;s is &quot;%2&quot;.</source>
        <translation>Das Zertifikat „%1“ nennt keine Anwendungs-URI; die des Servers ist „%2“.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate &quot;%1&quot; carries the application URI &quot;%2&quot;, but the server&apos;s is &quot;%3&quot;.</source>
        <translation>Das Zertifikat „%1“ trägt die Anwendungs-URI „%2“, die des Servers ist aber „%3“.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The certificate &quot;%1&quot; does not name the server&apos;s host &quot;%2&quot;.</source>
        <translation>Das Zertifikat „%1“ nennt den Host des Servers („%2“) nicht.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>No issuer: the certificate of &quot;%1&quot;, which signed &quot;%2&quot;, is neither among the chosen files nor among the issuer or trusted certificates.</source>
        <translation>Kein Aussteller: Das Zertifikat von „%1“, das „%2“ signiert hat, ist weder unter den gewählten Dateien noch unter den Aussteller- oder vertrauenswürdigen Zertifikaten.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The certificate of the authority &quot;%1&quot; expired on %2.</source>
        <translation>Das Zertifikat der Zertifizierungsstelle „%1“ ist am %2 abgelaufen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate of the authority &quot;%1&quot; is not valid before %2.</source>
        <translation>Das Zertifikat der Zertifizierungsstelle „%1“ ist erst ab %2 gültig.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate &quot;%1&quot; is revoked by the revocation list of &quot;%2&quot;.</source>
        <translation>Das Zertifikat „%1“ ist durch die Sperrliste von „%2“ gesperrt.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The signature of &quot;%1&quot; does not verify with the key of its issuer &quot;%2&quot;.</source>
        <translation>Die Signatur von „%1“ lässt sich mit dem Schlüssel seines Ausstellers „%2“ nicht bestätigen.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The certificate &quot;%1&quot; is self-signed: it is not one a certificate authority issued.</source>
        <translation>Das Zertifikat „%1“ ist selbst signiert: Es wurde nicht von einer Zertifizierungsstelle ausgestellt.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The certificate of &quot;%1&quot; is not a certificate authority: it cannot issue certificates.</source>
        <translation>Das Zertifikat von „%1“ ist keine Zertifizierungsstelle: Es kann keine Zertifikate ausstellen.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The certificate &quot;%1&quot; cannot be verified: %2.</source>
        <translation>Das Zertifikat „%1“ lässt sich nicht prüfen: %2.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location line="+71"/>
        <source>The server&apos;s certificate is unchanged.</source>
        <translation>Das Zertifikat des Servers bleibt unverändert.</translation>
    </message>
    <message>
        <location line="-44"/>
        <source>The certificate &quot;%1&quot; is too weak for %2: %3.
Clients that use %2 refuse the server with it.
Make it the server&apos;s certificate anyway?</source>
        <translation>Das Zertifikat „%1“ ist zu schwach für %2: %3.
Clients, die %2 verwenden, lehnen den Server mit ihm ab.
Trotzdem zum Zertifikat des Servers machen?</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Make the certificate &quot;%1&quot; signed by &quot;%2&quot; the server&apos;s certificate?
It keeps the server&apos;s private key and is used once the configuration is saved. Clients must trust the new certificate or its authority.</source>
        <translation>Das von „%2“ signierte Zertifikat „%1“ zum Zertifikat des Servers machen?
Es behält den privaten Schlüssel des Servers und wird verwendet, sobald die Konfiguration gespeichert ist. Clients müssen dem neuen Zertifikat oder seiner Zertifizierungsstelle vertrauen.</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>The issuer certificate could not be written to &quot;%1&quot;: %2.</source>
        <translation>Das Ausstellerzertifikat konnte nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>The certificate signed by &quot;%1&quot; is the server&apos;s new certificate:
%2</source>
        <translation>Das von „%1“ signierte Zertifikat ist das neue Zertifikat des Servers:
%2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Its issuers were added to the issuer certificates:
%1</source>
        <translation>Seine Aussteller wurden zu den Ausstellerzertifikaten hinzugefügt:
%1</translation>
    </message>
</context>
<context>
    <name>CertificatesManagerClass</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="14"/>
        <source>Certificate Manager</source>
        <translation>Zertifikatsverwaltung</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="22"/>
        <source>PKI folder:</source>
        <translation>PKI-Ordner:</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="50"/>
        <source>Own</source>
        <translation>Eigene</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="78"/>
        <source>Trusted</source>
        <translation>Vertrauenswürdig</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="106"/>
        <source>Rejected</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="134"/>
        <source>Issuers</source>
        <translation>Aussteller</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="162"/>
        <source>Revocation lists</source>
        <translation>Sperrlisten</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="195"/>
        <source>Move the selected rejected certificate to the trusted certificates</source>
        <translation>Das ausgewählte abgelehnte Zertifikat zu den vertrauenswürdigen Zertifikaten verschieben</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="198"/>
        <source>&amp;Trust</source>
        <translation>&amp;Vertrauen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="205"/>
        <source>Move the selected trusted certificate to the rejected certificates</source>
        <translation>Das ausgewählte vertrauenswürdige Zertifikat zu den abgelehnten Zertifikaten verschieben</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="208"/>
        <source>&amp;Reject</source>
        <translation>&amp;Ablehnen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="215"/>
        <source>Delete the selected file</source>
        <translation>Die ausgewählte Datei löschen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="218"/>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="225"/>
        <source>Show every field of the selected certificate and what OPC UA applications will object to</source>
        <translation>Alle Felder des gewählten Zertifikats zeigen und was OPC-UA-Anwendungen beanstanden werden</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="228"/>
        <source>D&amp;etails...</source>
        <translation>D&amp;etails...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="235"/>
        <source>Save the selected certificate for the administrators of OPC UA clients (DER or PEM)</source>
        <translation>Das gewählte Zertifikat für die Administratoren von OPC-UA-Clients speichern (DER oder PEM)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="238"/>
        <source>E&amp;xport...</source>
        <translation>E&amp;xportieren...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="258"/>
        <source>Add a certificate file to the trusted certificates</source>
        <translation>Eine Zertifikatsdatei zu den vertrauenswürdigen Zertifikaten hinzufügen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="261"/>
        <source>&amp;Import...</source>
        <translation>Im&amp;portieren...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="268"/>
        <source>Issue a new application certificate for this server</source>
        <translation>Ein neues Anwendungszertifikat für diesen Server ausstellen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="271"/>
        <source>&amp;New own certificate...</source>
        <translation>&amp;Neues eigenes Zertifikat...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="278"/>
        <source>Create a certificate signing request for the server&apos;s key, to be signed by your certificate authority</source>
        <translation>Eine Zertifikatsanforderung für den Schlüssel des Servers erstellen, die Ihre Zertifizierungsstelle signiert</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="281"/>
        <source>Re&amp;quest from CA...</source>
        <translation>Bei CA an&amp;fordern...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="288"/>
        <source>Make the certificate your certificate authority signed for the server&apos;s key the server&apos;s certificate</source>
        <translation>Das Zertifikat, das Ihre Zertifizierungsstelle für den Schlüssel des Servers signiert hat, zum Zertifikat des Servers machen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="291"/>
        <source>Import &amp;from CA...</source>
        <translation>Von CA i&amp;mportieren...</translation>
    </message>
</context>
<context>
    <name>OwnCertificateIssuer</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/OwnCertificateIssuer.cpp" line="42"/>
        <source>%1 is not set</source>
        <translation>%1 ist nicht gesetzt</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/OwnCertificateIssuer.cpp" line="1"/>
        <source>&quot;%1&quot; is not a private key</source>
        <translation>„%1“ ist kein privater Schlüssel</translation>
    </message>
</context>
<context>
    <name>HelpBrowser</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpBrowser.cpp" line="41"/>
        <source>The help page %1 is missing.</source>
        <translation>Die Hilfeseite %1 fehlt.</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.cpp" line="141"/>
        <source>Continued from the end of the page.</source>
        <translation>Vom Ende der Seite an weitergesucht.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.cpp" line="142"/>
        <source>Continued from the top of the page.</source>
        <translation>Vom Anfang der Seite an weitergesucht.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.cpp" line="146"/>
        <source>&quot;%1&quot; is not on this page.</source>
        <translation>„%1“ steht nicht auf dieser Seite.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.cpp" line="161"/>
        <source>No page contains &quot;%1&quot;.</source>
        <translation>Keine Seite enthält „%1“.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.cpp" line="162"/>
        <source>Pages containing &quot;%1&quot;:</source>
        <translation>Seiten mit „%1“:</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.cpp" line="220"/>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.cpp" line="220"/>
        <source>%1 - Online Help</source>
        <translation>%1 - Online-Hilfe</translation>
    </message>
</context>
<context>
    <name>HelpWindowClass</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="14"/>
        <source>Online Help</source>
        <translation>Online-Hilfe</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="22"/>
        <source>Back to the previous page (Alt+Left)</source>
        <translation>Zurück zur vorigen Seite (Alt+Links)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="25"/>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="35"/>
        <source>Forward to the next page (Alt+Right)</source>
        <translation>Vorwärts zur nächsten Seite (Alt+Rechts)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="38"/>
        <source>Forward</source>
        <translation>Vorwärts</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="48"/>
        <source>Show the contents of the help (Alt+Home)</source>
        <translation>Den Inhalt der Hilfe zeigen (Alt+Pos1)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="51"/>
        <source>Contents</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="78"/>
        <source>Words to find on this page (Enter) or on all pages (Ctrl+Enter)</source>
        <translation>Wörter, die auf dieser Seite (Eingabe) oder auf allen Seiten (Strg+Eingabe) gesucht werden</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="81"/>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="88"/>
        <source>Find the previous place on this page (Shift+F3)</source>
        <translation>Die vorige Fundstelle auf dieser Seite suchen (Umschalt+F3)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="91"/>
        <source>Find previous</source>
        <translation>Rückwärts suchen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="98"/>
        <source>Find the next place on this page (F3)</source>
        <translation>Die nächste Fundstelle auf dieser Seite suchen (F3)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="101"/>
        <source>Find next</source>
        <translation>Weitersuchen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="108"/>
        <source>List every help page that holds all the words (Ctrl+Enter)</source>
        <translation>Alle Hilfeseiten auflisten, die alle Wörter enthalten (Strg+Eingabe)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/HelpWindow.ui" line="111"/>
        <source>Search all pages</source>
        <translation>Alle Seiten durchsuchen</translation>
    </message>
</context>
<context>
    <name>OnlineHelp</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/OnlineHelp.cpp" line="78"/>
        <source>en</source>
        <comment>language of the online help pages</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>CertificateNamesDialogClass</name>
    <message>
        <source>Names in the Certificate</source>
        <translation>Namen im Zertifikat</translation>
    </message>
    <message>
        <source>Clients refuse a server whose certificate does not name the host or address they dialed. List here every further name or address clients use: an address behind NAT, a DNS alias, a second network card.</source>
        <translation>Clients lehnen einen Server ab, dessen Zertifikat den Host oder die Adresse nicht nennt, die sie angewählt haben. Tragen Sie hier jeden weiteren Namen und jede weitere Adresse ein, die Clients verwenden: eine Adresse hinter NAT, einen DNS-Alias, eine zweite Netzwerkkarte.</translation>
    </message>
    <message>
        <source>Named anyway:</source>
        <translation>Ohnehin genannt:</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Name or address:</source>
        <translation>&amp;Name oder Adresse:</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
</context>
<context>
    <name>CertificateNamesDialog</name>
    <message>
        <source>Enter a host name or an IP address.</source>
        <translation>Geben Sie einen Host-Namen oder eine IP-Adresse ein.</translation>
    </message>
    <message>
        <source>%1 is not an IP address: an IPv4 address is four numbers from 0 to 255 separated by dots.</source>
        <translation>%1 ist keine IP-Adresse: Eine IPv4-Adresse besteht aus vier Zahlen von 0 bis 255, getrennt durch Punkte.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is neither a host name nor an IP address: a host name is made of letters, digits, &apos;_&apos; and &apos;-&apos; between dots.</source>
        <translation>„%1“ ist weder ein Host-Name noch eine IP-Adresse: Ein Host-Name besteht aus Buchstaben, Ziffern, „_“ und „-“ zwischen Punkten.</translation>
    </message>
    <message>
        <source>%1 is in the list already.</source>
        <translation>%1 steht bereits in der Liste.</translation>
    </message>
</context>
</TS>
