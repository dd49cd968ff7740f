<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CertificatesManager</name>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="76"/>
        <source>The folder &quot;%1&quot; could not be created: %2.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden: %2.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="143"/>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="143"/>
        <source>Application URI</source>
        <translation>Anwendungs-URI</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="143"/>
        <source>Valid from</source>
        <translation>Gültig ab</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="143"/>
        <source>Valid to</source>
        <translation>Gültig bis</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="144"/>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="144"/>
        <source>Key size</source>
        <translation>Schlüssellänge</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="144"/>
        <source>Signature hash</source>
        <translation>Signatur-Hash</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="145"/>
        <source>Thumbprint (SHA-1)</source>
        <translation>Fingerabdruck (SHA-1)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="145"/>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="169"/>
        <source>Private key</source>
        <translation>Privater Schlüssel</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="173"/>
        <source>Unreadable</source>
        <translation>Nicht lesbar</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="174"/>
        <source>The file is not a certificate.</source>
        <translation>Die Datei ist kein Zertifikat.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="193"/>
        <source>Valid</source>
        <translation>Gültig</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="196"/>
        <source>Expired</source>
        <translation>Abgelaufen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="197"/>
        <source>The certificate has expired.</source>
        <translation>Das Zertifikat ist abgelaufen.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="200"/>
        <source>Not yet valid</source>
        <translation>Noch nicht gültig</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="201"/>
        <source>The certificate is not valid yet.</source>
        <translation>Das Zertifikat ist noch nicht gültig.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="264"/>
        <source>The file &quot;%1&quot; could not be moved to the folder &quot;%2&quot;: %3.</source>
        <translation>Die Datei „%1“ konnte nicht in den Ordner „%2“ verschoben werden: %3.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="352"/>
        <source>The file &quot;%1&quot; could not be deleted: %2.</source>
        <translation>Die Datei „%1“ konnte nicht gelöscht werden: %2.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="410"/>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="420"/>
        <source>The certificate could not be written to &quot;%1&quot;: %2.</source>
        <translation>Das Zertifikat konnte nicht nach „%1“ geschrieben werden: %2.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="276"/>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="401"/>
        <source>The folder &quot;%1&quot; already holds a file named &quot;%2&quot;.
Replace it?</source>
        <translation>Der Ordner „%1“ enthält bereits eine Datei namens „%2“.
Soll sie ersetzt werden?</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="307"/>
        <source>The file it should replace is kept in &quot;%1&quot;.</source>
        <translation>Die Datei, die ersetzt werden sollte, liegt jetzt in „%1“.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="345"/>
        <source>Delete the file &quot;%1&quot; from the folder &quot;%2&quot;?
This cannot be undone.</source>
        <translation>Die Datei „%1“ aus dem Ordner „%2“ löschen?
Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="363"/>
        <source>Import certificate</source>
        <translation>Zertifikat importieren</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="364"/>
        <source>Certificates (*.der *.cer *.crt *.pem);;All files (*)</source>
        <translation>Zertifikate (*.der *.cer *.crt *.pem);;Alle Dateien (*)</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="372"/>
        <source>The file &quot;%1&quot; is not a certificate (DER or PEM). It was not imported.</source>
        <translation>Die Datei „%1“ ist kein Zertifikat (DER oder PEM). Sie wurde nicht importiert.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="386"/>
        <source>The certificate is already trusted (file &quot;%1&quot;).</source>
        <translation>Das Zertifikat ist bereits vertrauenswürdig (Datei „%1“).</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="431"/>
        <source>The current certificate is kept.</source>
        <translation>Das bisherige Zertifikat bleibt erhalten.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="434"/>
        <source>The certificate generator was not found:
%1</source>
        <translation>Der Zertifikatsgenerator wurde nicht gefunden:
%1</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="437"/>
        <source>The certificate generator could not be started.
%1</source>
        <translation>Der Zertifikatsgenerator konnte nicht gestartet werden.
%1</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="440"/>
        <source>The certificate generator did not finish within %1 seconds.</source>
        <translation>Der Zertifikatsgenerator wurde nicht innerhalb von %1 Sekunden fertig.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="444"/>
        <source>The certificate generator failed: %1</source>
        <translation>Der Zertifikatsgenerator ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="446"/>
        <source>The certificate generator did not produce one certificate and one private key.</source>
        <translation>Der Zertifikatsgenerator hat nicht genau ein Zertifikat und einen privaten Schlüssel erzeugt.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="450"/>
        <source>The new certificate could not be put into the folder &quot;%1&quot;.</source>
        <translation>Das neue Zertifikat konnte nicht in den Ordner „%1“ gelegt werden.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="453"/>
        <source>The new certificate could not be put into the folder &quot;own&quot;, and the previous certificate files could not be put back. They are kept in &quot;%1&quot;.</source>
        <translation>Das neue Zertifikat konnte nicht in den Ordner „own“ gelegt werden, und die bisherigen Zertifikatsdateien konnten nicht zurückgelegt werden. Sie liegen in „%1“.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="463"/>
        <source>The server has no name. Enter a server name before issuing a certificate.</source>
        <translation>Der Server hat keinen Namen. Geben Sie einen Servernamen ein, bevor Sie ein Zertifikat ausstellen.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="467"/>
        <source>Issue a new application certificate for &quot;%1&quot;?
The current certificate and private key are replaced once the new ones are complete. Clients that trust the current certificate must trust the new one.</source>
        <translation>Ein neues Anwendungszertifikat für „%1“ ausstellen?
Das bisherige Zertifikat und der private Schlüssel werden ersetzt, sobald die neuen vollständig sind. Clients, die dem bisherigen Zertifikat vertrauen, müssen dem neuen vertrauen.</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="489"/>
        <source>A new application certificate was issued:
%1</source>
        <translation>Ein neues Anwendungszertifikat wurde ausgestellt:
%1</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="528"/>
        <source>These trusted certificates cannot be used with Basic256Sha256, but they could not be moved to the rejected certificates:
%1</source>
        <translation>Diese vertrauenswürdigen Zertifikate sind mit Basic256Sha256 nicht verwendbar, konnten aber nicht zu den abgelehnten Zertifikaten verschoben werden:
%1</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.cpp" line="533"/>
        <source>These trusted certificates cannot be used with Basic256Sha256 (key shorter than 2048 bits or SHA-1 signature) and were moved to the rejected certificates:
%1</source>
        <translation>Diese vertrauenswürdigen Zertifikate sind mit Basic256Sha256 nicht verwendbar (Schlüssel kürzer als 2048 Bit oder SHA-1-Signatur) und wurden zu den abgelehnten Zertifikaten verschoben:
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
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="75"/>
        <source>Trusted</source>
        <translation>Vertrauenswürdig</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="100"/>
        <source>Rejected</source>
        <translation>Abgelehnt</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="130"/>
        <source>Move the selected rejected certificate to the trusted certificates</source>
        <translation>Das ausgewählte abgelehnte Zertifikat zu den vertrauenswürdigen Zertifikaten verschieben</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="133"/>
        <source>&amp;Trust</source>
        <translation>&amp;Vertrauen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="140"/>
        <source>Move the selected trusted certificate to the rejected certificates</source>
        <translation>Das ausgewählte vertrauenswürdige Zertifikat zu den abgelehnten Zertifikaten verschieben</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="143"/>
        <source>&amp;Reject</source>
        <translation>&amp;Ablehnen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="150"/>
        <source>Delete the selected file</source>
        <translation>Die ausgewählte Datei löschen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="153"/>
        <source>&amp;Delete...</source>
        <translation>&amp;Löschen...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="173"/>
        <source>Add a certificate file to the trusted certificates</source>
        <translation>Eine Zertifikatsdatei zu den vertrauenswürdigen Zertifikaten hinzufügen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="176"/>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren...</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="183"/>
        <source>Issue a new application certificate for this server</source>
        <translation>Ein neues Anwendungszertifikat für diesen Server ausstellen</translation>
    </message>
    <message>
        <location filename="../product/TRV_CM_Widgets/CertificatesManager.ui" line="186"/>
        <source>&amp;New own certificate...</source>
        <translation>&amp;Neues eigenes Zertifikat...</translation>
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
</TS>
