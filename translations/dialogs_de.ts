<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AuthenticationDialog</name>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="32"/>
        <location filename="../dialogs/AuthenticationDialog.ui" line="43"/>
        <source>Authentication Settings</source>
        <translation>Authentifizierungseinstellungen</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="52"/>
        <source>&amp;Anonymous policy</source>
        <translation>A&amp;nonyme Richtlinie</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="69"/>
        <source>Activate or deactivate anonymous authentication policy.</source>
        <translation>Anonyme Authentifizierungsrichtlinie aktivieren oder deaktivieren.</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="82"/>
        <source>&amp;User name policy</source>
        <translation>Ben&amp;utzernamen-Richtlinie</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="99"/>
        <source>Activate or deactivate user authentication policy.</source>
        <translation>Benutzer-Authentifizierungsrichtlinie aktivieren oder deaktivieren.</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="128"/>
        <source>UserName:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="163"/>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="182"/>
        <source>&amp;Certificate policy</source>
        <translation>&amp;Zertifikatsrichtlinie</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="199"/>
        <source>Activate or deactivate certificate policy.</source>
        <translation>Zertifikatsrichtlinie aktivieren oder deaktivieren.</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="216"/>
        <source>Certificate full path:</source>
        <translation>Vollständiger Zertifikatspfad:</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationDialog.ui" line="256"/>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
</context>
<context>
    <name>AuthenticationSettingsDialog</name>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Der Ordner %1 existiert nicht.</translation>
    </message>
    <message>
        <source>The certificate cannot be used: %1.</source>
        <translation>Das Zertifikat kann nicht verwendet werden: %1.</translation>
    </message>
    <message>
        <source>The user certificate could not be copied into the server&apos;s folder: %1</source>
        <translation>Das Benutzerzertifikat konnte nicht in den Ordner des Servers kopiert werden: %1</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationSettingsDialog.cpp" line="28"/>
        <source>-- NO CERTIFICATE SELECTED --</source>
        <comment>TRV_STRING_ID_02584</comment>
        <translation>-- KEIN ZERTIFIKAT AUSGEWÄHLT --</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationSettingsDialog.cpp" line="120"/>
        <source>Select Certificate</source>
        <comment>TRV_STRING_ID_02586</comment>
        <translation>Zertifikat auswählen</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationSettingsDialog.cpp" line="131"/>
        <source>The user name and password fields cannot be empty. Please specify a corresponding user name/password pair.</source>
        <comment>TRV_STRING_ID_02588</comment>
        <translation>Die Felder Benutzername und Passwort dürfen nicht leer sein. Bitte geben Sie ein passendes Paar aus Benutzername und Passwort an.</translation>
    </message>
    <message>
        <location filename="../dialogs/AuthenticationSettingsDialog.cpp" line="137"/>
        <source>The certificate field cannot be empty. Please specify a corresponding certificate.</source>
        <comment>TRV_STRING_ID_02589</comment>
        <translation>Das Zertifikatsfeld darf nicht leer sein. Bitte geben Sie ein passendes Zertifikat an.</translation>
    </message>
</context>
<context>
    <name>DiscoveryRegistration</name>
    <message>
        <location filename="../dialogs/DiscoveryRegistration.ui" line="32"/>
        <source>Discovery Server Registration</source>
        <translation>Registrierung beim Discovery-Server</translation>
    </message>
    <message>
        <location filename="../dialogs/DiscoveryRegistration.ui" line="52"/>
        <source>&amp;Discovery Server Registration</source>
        <comment>DD_TL_UI_0025</comment>
        <translation>Registrierung beim &amp;Discovery-Server</translation>
    </message>
    <message>
        <location filename="../dialogs/DiscoveryRegistration.ui" line="72"/>
        <source>Configure below the options details for registering to a discovery server.</source>
        <comment>DD_TL_UI_0017</comment>
        <translation>Einstellungen für die Registrierung bei einem Discovery-Server.</translation>
    </message>
    <message>
        <location filename="../dialogs/DiscoveryRegistration.ui" line="90"/>
        <source>Discovery server Url:</source>
        <comment>DD_TL_UI_0019</comment>
        <translation>URL des Discovery-Servers:</translation>
    </message>
    <message>
        <location filename="../dialogs/DiscoveryRegistration.ui" line="132"/>
        <source>Server discovery profile:</source>
        <translation>Discovery-Profil des Servers:</translation>
    </message>
    <message>
        <location filename="../dialogs/DiscoveryRegistration.ui" line="144"/>
        <source>Discovery server certificate:</source>
        <translation>Zertifikat des Discovery-Servers:</translation>
    </message>
    <message>
        <location filename="../dialogs/DiscoveryRegistration.ui" line="187"/>
        <source>Browse</source>
        <translation>Durchsuchen</translation>
    </message>
</context>
<context>
    <name>DiscoverySettingsDialog</name>
    <message>
        <location filename="../dialogs/DiscoverySettingsDialog.cpp" line="53"/>
        <source>Select Certificate</source>
        <comment>TRV_STRING_ID_02596</comment>
        <translation>Zertifikat auswählen</translation>
    </message>
    <message>
        <location filename="../dialogs/DiscoverySettingsDialog.cpp" line="77"/>
        <source>The local server application will not be registered to discovery server unless a valid Discovery Server Url is provided.
Are you sure you want to continue?</source>
        <comment>TRV_STRING_ID_02682</comment>
        <translation>Die lokale Serveranwendung wird nur dann beim Discovery-Server registriert, wenn eine gültige URL des Discovery-Servers angegeben ist.
Möchten Sie wirklich fortfahren?</translation>
    </message>
</context>
<context>
    <name>SecurityCfgDialog</name>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="32"/>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="46"/>
        <source>Security Configuration</source>
        <translation>Sicherheitskonfiguration</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="79"/>
        <source>A security configuration consists of a pair:  Message security mode - Security policy.</source>
        <translation>Eine Konfiguration ist ein Paar:  Sicherheitsmodus - Richtlinie.</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="94"/>
        <source>Note that at least one security mode has to be checked.</source>
        <translation>Mindestens ein Sicherheitsmodus muss ausgewählt sein.</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="133"/>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="178"/>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="145"/>
        <source>Message security mode</source>
        <translation>Sicherheitsmodus</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="160"/>
        <source>Security policy</source>
        <translation>Sicherheitsrichtlinie</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="190"/>
        <source>Sign</source>
        <translation>Signieren</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="207"/>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="223"/>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="270"/>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="286"/>
        <source>Withdrawn by the OPC Foundation: this policy is no longer secure (SHA-1), and clients may refuse it.</source>
        <translation>Von der OPC Foundation zurückgezogen: Diese Richtlinie gilt nicht mehr als sicher (SHA-1), und Clients lehnen sie womöglich ab.</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="210"/>
        <source>Basic128Rsa15</source>
        <translation>Basic128Rsa15</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="226"/>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="289"/>
        <source>(deprecated)</source>
        <translation>(abgekündigt)</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="253"/>
        <source>Sign And Encrypt</source>
        <translation>Signieren und verschlüsseln</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="273"/>
        <source>Basic256</source>
        <translation>Basic256</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="316"/>
        <source>Basic256Sha256</source>
        <translation>Basic256Sha256</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="328"/>
        <source>Aes128_Sha256_RsaOaep</source>
        <translation>Aes128_Sha256_RsaOaep</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityCfgDialog.ui" line="340"/>
        <source>Aes256_Sha256_RsaPss</source>
        <translation>Aes256_Sha256_RsaPss</translation>
    </message>
</context>
<context>
    <name>SecurityConfigurationDialog</name>
    <message>
        <location filename="../dialogs/SecurityConfigurationDialog.cpp" line="72"/>
        <source>At least one of the security mode option has to be checked</source>
        <comment>TRV_STRING_ID_02685</comment>
        <translation>Mindestens einer der Sicherheitsmodi muss ausgewählt sein</translation>
    </message>
    <message>
        <location filename="../dialogs/SecurityConfigurationDialog.cpp" line="137"/>
        <source>
(unsupported encryption on own certificate)</source>
        <comment>TRV_STRING_ID_04715</comment>
        <translation>
(Verschlüsselung vom eigenen Zertifikat nicht unterstützt)</translation>
    </message>
</context>
<context>
    <name>ServerIdentityDialog</name>
    <message>
        <location filename="../dialogs/ServerIdentityDialog.ui" line="20"/>
        <source>Server Identity</source>
        <translation>Serveridentität</translation>
    </message>
    <message>
        <location filename="../dialogs/ServerIdentityDialog.ui" line="34"/>
        <source>Server Identity settings</source>
        <translation>Einstellungen der Serveridentität</translation>
    </message>
    <message>
        <location filename="../dialogs/ServerIdentityDialog.ui" line="51"/>
        <source>The information in this group is not configurable.</source>
        <translation>Die Angaben in dieser Gruppe können nicht geändert werden.</translation>
    </message>
    <message>
        <location filename="../dialogs/ServerIdentityDialog.ui" line="69"/>
        <source>&amp;Server Name:</source>
        <translation>&amp;Servername:</translation>
    </message>
    <message>
        <location filename="../dialogs/ServerIdentityDialog.ui" line="117"/>
        <source>Server Uri:</source>
        <translation>Server-URI:</translation>
    </message>
    <message>
        <location filename="../dialogs/ServerIdentityDialog.ui" line="153"/>
        <source>Product Uri:</source>
        <translation>Produkt-URI:</translation>
    </message>
    <message>
        <location filename="../dialogs/ServerIdentityDialog.ui" line="189"/>
        <source>Server &amp;Endpoint:</source>
        <translation>Server-&amp;Endpunkt:</translation>
    </message>
</context>
</TS>
