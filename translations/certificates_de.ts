<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DiscoveryServerSettings</name>
    <message>
        <source>The discovery server&apos;s certificate store %1 has no folder %2</source>
        <translation>Der Zertifikatsspeicher %1 des Discovery-Servers hat keinen Ordner %2</translation>
    </message>
    <message>
        <source>The discovery server&apos;s certificate folder %1 holds no certificate (*.der)</source>
        <translation>Der Zertifikatsordner %1 des Discovery-Servers enthält kein Zertifikat (*.der)</translation>
    </message>
    <message>
        <source>The discovery server&apos;s certificate folder %1 holds %2 certificates and none is named %3</source>
        <translation>Der Zertifikatsordner %1 des Discovery-Servers enthält %2 Zertifikate, und keines heißt %3</translation>
    </message>
    <message>
        <source>The discovery server&apos;s certificate %1 does not exist</source>
        <translation>Das Zertifikat %1 des Discovery-Servers existiert nicht</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a certificate</source>
        <translation>„%1“ ist kein Zertifikat</translation>
    </message>
    <message>
        <source>The discovery server&apos;s certificate cannot be used: %1</source>
        <translation>Das Zertifikat des Discovery-Servers kann nicht verwendet werden: %1</translation>
    </message>
    <message>
        <source>No discovery server found: the folder of its settings (%1) is not set</source>
        <translation>Kein Discovery-Server gefunden: Der Ordner seiner Einstellungen (%1) ist nicht gesetzt</translation>
    </message>
    <message>
        <source>No discovery server found: %1 does not exist</source>
        <translation>Kein Discovery-Server gefunden: %1 existiert nicht</translation>
    </message>
    <message>
        <source>The discovery server&apos;s settings cannot be read: %1</source>
        <translation>Die Einstellungen des Discovery-Servers können nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The discovery server&apos;s settings %1 name no certificate of the discovery server</source>
        <translation>Die Einstellungen %1 des Discovery-Servers nennen kein Zertifikat des Discovery-Servers</translation>
    </message>
    <message>
        <source>The discovery server&apos;s settings %1 name no trust list</source>
        <translation>Die Einstellungen %1 des Discovery-Servers nennen keine Vertrauensliste</translation>
    </message>
    <message>
        <source>The discovery server&apos;s trust list %1 does not exist</source>
        <translation>Die Vertrauensliste %1 des Discovery-Servers existiert nicht</translation>
    </message>
    <message>
        <source>The discovery server&apos;s trust list %1 is not a folder</source>
        <translation>Die Vertrauensliste %1 des Discovery-Servers ist kein Ordner</translation>
    </message>
    <message>
        <source>it expired on %1</source>
        <translation>es ist am %1 abgelaufen</translation>
    </message>
    <message>
        <source>it is valid only from %1 on</source>
        <translation>es gilt erst ab %1</translation>
    </message>
    <message>
        <source>The discovery server&apos;s certificate %1 is trusted, but %2: servers and clients that check it may refuse the discovery server. Renew the discovery server&apos;s certificate.</source>
        <translation>Dem Zertifikat %1 des Discovery-Servers wird vertraut, aber %2: Server und Clients, die es prüfen, können den Discovery-Server ablehnen. Erneuern Sie das Zertifikat des Discovery-Servers.</translation>
    </message>
</context>
<context>
    <name>ApplicationCertificateIssuer</name>
    <message>
        <source>the certificate does not name %1, one of the names clients dial</source>
        <translation>das Zertifikat nennt %1 nicht, einen der Namen, unter denen Clients den Server anwählen</translation>
    </message>
    <message>
        <source>%1 is not named *.%2</source>
        <translation>%1 heißt nicht *.%2</translation>
    </message>
    <message>
        <source>it is not self-signed</source>
        <translation>es ist nicht selbstsigniert</translation>
    </message>
    <message>
        <source>it left no file in %1</source>
        <translation>es hat keine Datei in %1 hinterlassen</translation>
    </message>
    <message>
        <source>it left %1 files in %2, not one</source>
        <translation>es hat %1 Dateien in %2 hinterlassen statt einer</translation>
    </message>
    <message>
        <source>%1 is not a plain file</source>
        <translation>%1 ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>The certificate folders cannot be created in %1: %2</source>
        <translation>Die Zertifikatsordner können in %1 nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>The certificate generator cannot be found: %1 is not set.</source>
        <translation>Der Zertifikatsgenerator wurde nicht gefunden: %1 ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>The certificate generator %1 does not exist.</source>
        <translation>Der Zertifikatsgenerator %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The certificate cannot be issued: %1.</source>
        <translation>Das Zertifikat kann nicht ausgestellt werden: %1.</translation>
    </message>
    <message>
        <source>The certificate generator could not be started: %1.</source>
        <translation>Der Zertifikatsgenerator konnte nicht gestartet werden: %1.</translation>
    </message>
    <message>
        <source>The certificate generator did not finish within %1 seconds.</source>
        <translation>Der Zertifikatsgenerator wurde nicht innerhalb von %1 Sekunden fertig.</translation>
    </message>
    <message>
        <source>The certificate generator failed: %1.</source>
        <translation>Der Zertifikatsgenerator ist fehlgeschlagen: %1.</translation>
    </message>
    <message>
        <source>exit code %1</source>
        <translation>Rückgabewert %1</translation>
    </message>
    <message>
        <source>The certificate generator produced no usable certificate: %1.</source>
        <translation>Der Zertifikatsgenerator hat kein brauchbares Zertifikat erzeugt: %1.</translation>
    </message>
    <message>
        <source>it is not a certificate in DER form</source>
        <translation>es ist kein Zertifikat in DER-Form</translation>
    </message>
    <message>
        <source>The certificate generator produced no usable private key: %1.</source>
        <translation>Der Zertifikatsgenerator hat keinen brauchbaren privaten Schlüssel erzeugt: %1.</translation>
    </message>
    <message>
        <source>the configuration names the host %1, this computer is %2</source>
        <translation>Die Konfiguration nennt den Host %1, dieser Computer ist %2</translation>
    </message>
    <message>
        <source>there is no certificate yet</source>
        <translation>Es gibt noch kein Zertifikat</translation>
    </message>
    <message>
        <source>%1 does not hold one certificate and one private key</source>
        <translation>%1 enthält nicht genau ein Zertifikat und einen privaten Schlüssel</translation>
    </message>
    <message>
        <source>the configuration does not name the certificate in %1</source>
        <translation>Die Konfiguration nennt nicht das Zertifikat in %1</translation>
    </message>
    <message>
        <source>%1 is not a certificate</source>
        <translation>%1 ist kein Zertifikat</translation>
    </message>
    <message>
        <source>%1 cannot be read</source>
        <translation>%1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>the certificate names the server %1, the configuration %2</source>
        <translation>Das Zertifikat nennt den Server %1, die Konfiguration %2</translation>
    </message>
    <message>
        <source>the certificate&apos;s application URI is %1, the configuration&apos;s %2</source>
        <translation>Der Anwendungs-URI des Zertifikats ist %1, der der Konfiguration %2</translation>
    </message>
    <message>
        <source>the certificate does not name the host %1</source>
        <translation>Das Zertifikat nennt den Host %1 nicht</translation>
    </message>
    <message>
        <source>the certificate expired on %1</source>
        <translation>Das Zertifikat ist am %1 abgelaufen</translation>
    </message>
    <message>
        <source>the certificate expires on %1</source>
        <translation>Das Zertifikat läuft am %1 ab</translation>
    </message>
    <message>
        <source>the certificate is valid only from %1, this computer&apos;s clock says %2</source>
        <translation>Das Zertifikat ist erst ab %1 gültig, die Uhr dieses Computers zeigt %2</translation>
    </message>
    <message>
        <source>%1 holds another certificate or key besides the new one waiting in %2</source>
        <translation>%1 enthält außer dem neuen, in %2 wartenden Zertifikat ein weiteres Zertifikat oder einen weiteren Schlüssel</translation>
    </message>
</context>
<context>
    <name>DiscoveryTrustExchange</name>
    <message>
        <source>a different file named &quot;%1&quot; is already there</source>
        <translation>dort liegt bereits eine andere Datei namens „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a certificate</source>
        <translation>„%1“ ist kein Zertifikat</translation>
    </message>
    <message>
        <source>The discovery server&apos;s certificate could not be copied into %1: %2</source>
        <translation>Das Zertifikat des Discovery-Servers konnte nicht nach %1 kopiert werden: %2</translation>
    </message>
    <message>
        <source>The server&apos;s certificate could not be copied into the discovery server&apos;s trust list %1: %2</source>
        <translation>Das Zertifikat des Servers konnte nicht in die Vertrauensliste %1 des Discovery-Servers kopiert werden: %2</translation>
    </message>
</context>
<context>
    <name>CertificateClock</name>
    <message>
        <source>The server&apos;s certificate is valid only from %1, but this computer&apos;s clock says %2.
The certificate is kept: a new one issued by this clock would be valid in the past only, and clients that trust the present one would be cut off.
Set this computer&apos;s date and time right. If they are right, the certificate comes from a computer whose clock is ahead: renew it once that is mended.</source>
        <translation>Das Zertifikat des Servers ist erst ab %1 gültig, die Uhr dieses Computers zeigt aber %2.
Das Zertifikat wird behalten: Ein neues, nach dieser Uhr ausgestellt, wäre nur in der Vergangenheit gültig, und Clients, die dem jetzigen vertrauen, wären abgeschnitten.
Stellen Sie Datum und Uhrzeit dieses Computers richtig. Stimmen sie, stammt das Zertifikat von einem Computer, dessen Uhr vorgeht: Erneuern Sie es, sobald diese richtig geht.</translation>
    </message>
</context>
<context>
    <name>KeyFileMode</name>
    <message>
        <source>The server&apos;s private key %1 can be read by other users of this computer (mode %2), and it could not be made private: %3.
Whoever copies it can pose as the server. Run chmod 600 on it as its owner.</source>
        <translation>Den privaten Schlüssel %1 des Servers können andere Benutzer dieses Computers lesen (Modus %2), und er ließ sich nicht schützen: %3.
Wer ihn kopiert, kann sich als der Server ausgeben. Führen Sie als sein Besitzer chmod 600 darauf aus.</translation>
    </message>
    <message>
        <source>The server&apos;s private key %1 could be read by other users of this computer (mode %2): it is now readable by its owner only (mode %3).</source>
        <translation>Den privaten Schlüssel %1 des Servers konnten andere Benutzer dieses Computers lesen (Modus %2): Jetzt kann ihn nur noch sein Besitzer lesen (Modus %3).</translation>
    </message>
</context>
</TS>
