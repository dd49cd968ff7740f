<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TRV_CFG_DestUAServerPluginClass</name>
    <message>
        <source>a renewal of the certificate was asked for</source>
        <translation>Eine Erneuerung des Zertifikats wurde angefordert</translation>
    </message>
    <message>
        <source>The configuration is not saved: the server&apos;s certificate cannot be put in place: %1.
The server keeps the certificate it has.</source>
        <translation>Die Konfiguration wird nicht gespeichert: Das Zertifikat des Servers kann nicht an seinen Platz gebracht werden: %1.
Der Server behält sein bisheriges Zertifikat.</translation>
    </message>
    <message>
        <source>Discovery registration was switched off: %1.</source>
        <translation>Die Registrierung beim Discovery-Server wurde ausgeschaltet: %1.</translation>
    </message>
    <message>
        <source>The server&apos;s certificate was signed by a certificate authority and no longer fits: %1.
Replace it by a new self-signed certificate?</source>
        <translation>Das Zertifikat des Servers wurde von einer Zertifizierungsstelle signiert und passt nicht mehr: %1.
Soll es durch ein neues selbstsigniertes Zertifikat ersetzt werden?</translation>
    </message>
    <message>
        <source>A new application certificate was issued: %1.
Thumbprint: %2
Clients that trusted the previous certificate must trust the new one.</source>
        <translation>Ein neues Anwendungszertifikat wurde ausgestellt: %1.
Fingerabdruck: %2
Clients, die dem bisherigen Zertifikat vertraut haben, müssen dem neuen vertrauen.</translation>
    </message>
    <message>
        <source>OPC UA Client</source>
        <comment>TRV_STRING_ID_02597</comment>
        <translation>OPC-UA-Client</translation>
    </message>
    <message>
        <source>Data Destination - OPC UA Client.</source>
        <comment>TRV_STRING_ID_02598</comment>
        <translation>Datenziel - OPC-UA-Client.</translation>
    </message>
    <message>
        <source>Please note that using characters outside the following set: 											
[a-z, A-Z, 0-9], &apos;-&apos;, &apos;.&apos;, &apos;_&apos;, &apos;~&apos; or &lt;space&gt; 											
in the Configuration name or OPC UA Server Name, may lead to malfunctioning in OPC UA Server.</source>
        <comment>TRV_STRING_ID_02683</comment>
        <translation>Bitte beachten Sie, dass Zeichen außerhalb der folgenden Menge: 											
[a-z, A-Z, 0-9], &apos;-&apos;, &apos;.&apos;, &apos;_&apos;, &apos;~&apos; oder &lt;Leerzeichen&gt; 											
im Konfigurationsnamen oder im Namen des OPC-UA-Servers zu Fehlfunktionen des OPC-UA-Servers führen können.</translation>
    </message>
    <message>
        <source>Security certificate generation failed.
OPC UA client will be disabled.</source>
        <comment>TRV_STRING_ID_02684</comment>
        <translation>Die Erzeugung des Sicherheitszertifikats ist fehlgeschlagen.
Der OPC-UA-Client wird deaktiviert.</translation>
    </message>
</context>
<context>
    <name>CfgMessageBox</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Discard</source>
        <translation>&amp;Verwerfen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>CfgOnlineHelp</name>
    <message>
        <source>Online help topic %1.</source>
        <translation>Thema %1 der Online-Hilfe.</translation>
    </message>
</context>
</TS>
