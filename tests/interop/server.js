"use strict";
// A node-opcua server standing in for the product's server runtime: it serves
// exactly what a configuration folder's document says - endpoint, security
// pairs, user tokens - with the application certificate and private key the
// configuration names.
//
//   node --security-revert=CVE-2023-46809 server.js --modules DIR CONFIGURATION WORK
//
// DIR holds the build's node_modules, WORK is an empty folder for the server's
// own PKI. The private key opens with TRV_UA_KEY_PASSWORD. When it listens, the
// server prints one line "READY <json>" with what it offers; it stops when its
// standard input closes (its driver is gone) or on SIGTERM.
const crypto = require("crypto");
const fs = require("fs");
const path = require("path");
const { modulesRequire } = require("./modules");
const section = require("./configuration");

function fail(message) {
    process.stderr.write(`server.js: ${message}\n`);
    process.exit(1);
}

function parseArguments(argv) {
    const args = argv.slice(2);
    const at = args.indexOf("--modules");
    if (at < 0 || args.length !== 4) {
        fail("usage: server.js --modules DIR CONFIGURATION WORK");
    }
    const modules = args[at + 1];
    const rest = args.filter((_, i) => i !== at && i !== at + 1);
    return { modules, folder: rest[0], work: rest[1] };
}

function toPem(der) {
    const lines = der.toString("base64").match(/.{1,64}/g).join("\n");
    return `-----BEGIN CERTIFICATE-----\n${lines}\n-----END CERTIFICATE-----\n`;
}

// The PEM of the certificate's issuers found in PKI_SECURITY/issuers, nearest
// first, up to a self-signed one: the runtime sends the chain with its
// certificate, so a client needs to trust only the root.
function issuerChain(folder, certificateDer) {
    const issuersFolder = path.join(folder, "PKI_SECURITY", "issuers");
    const issuers = fs.existsSync(issuersFolder)
        ? fs.readdirSync(issuersFolder).flatMap((name) => {
              try {
                  return [new crypto.X509Certificate(fs.readFileSync(path.join(issuersFolder, name)))];
              } catch (error) {
                  return [];
              }
          })
        : [];
    let chain = "";
    let current = new crypto.X509Certificate(certificateDer);
    for (let depth = 0; depth < 8 && current.issuer !== current.subject; ++depth) {
        const issuer = issuers.find((c) => current.checkIssued(c) && current.verify(c.publicKey));
        if (!issuer) break;
        chain += toPem(issuer.raw);
        current = issuer;
    }
    return chain;
}

// Opens the key with the password, as the runtime does, and checks that it
// belongs to the certificate; the password itself is never shown.
function openPrivateKey(certificateDer, keyFile, password) {
    let key;
    try {
        key = crypto.createPrivateKey({ key: fs.readFileSync(keyFile), passphrase: password });
    } catch (error) {
        fail(`the private key ${keyFile} does not open with the password in TRV_UA_KEY_PASSWORD ` +
             `(${error.code || error.message})`);
    }
    const spki = (k) => k.export({ type: "spki", format: "der" });
    const certificateKey = new crypto.X509Certificate(certificateDer).publicKey;
    if (!spki(crypto.createPublicKey(key)).equals(spki(certificateKey))) {
        fail(`the private key ${keyFile} does not belong to the certificate`);
    }
    return key;
}

async function main() {
    const { modules, folder, work } = parseArguments(process.argv);
    const load = modulesRequire(modules);
    const { DOMParser } = load("@xmldom/xmldom");
    const opcua = load("node-opcua");
    const password = process.env.TRV_UA_KEY_PASSWORD;
    if (!password) fail("TRV_UA_KEY_PASSWORD is not set: the private key cannot be opened");

    const cfg = section.readConfiguration(folder, DOMParser);
    if (!cfg.enabled) fail("the configuration's server is disabled (UA_Server Enabled)");
    if (!cfg.certificateFile || !fs.existsSync(cfg.certificateFile)) {
        fail(`the configuration names no existing ApplicationCertificate (${cfg.certificateFile})`);
    }
    if (!cfg.privateKeyFile || !fs.existsSync(cfg.privateKeyFile)) {
        fail(`the configuration names no existing ApplicationPrivateKey (${cfg.privateKeyFile})`);
    }
    const certificateDer = fs.readFileSync(cfg.certificateFile);
    const privateKey = openPrivateKey(certificateDer, cfg.privateKeyFile, password);

    // node-opcua reads the certificate as PEM; the opened key goes to it in
    // memory, so no decrypted copy ever lands on disk.
    fs.mkdirSync(path.join(work, "own"), { recursive: true });
    const certificateFile = path.join(work, "own", "certificate.pem");
    fs.writeFileSync(certificateFile, toPem(certificateDer) + issuerChain(folder, certificateDer));
    const keyPair = new opcua.ResolvedCertificateKeyPairProvider(
        certificateFile, cfg.privateKeyFile, { hidden: privateKey });

    const knownPolicies = Object.values(opcua.SecurityPolicy);
    const pairs = cfg.pairs.map(({ mode, policyUri }) => {
        const securityMode = opcua.MessageSecurityMode[mode];
        if (typeof securityMode !== "number" || securityMode === opcua.MessageSecurityMode.Invalid) {
            fail(`unknown SecurityMode "${mode}" in the document`);
        }
        if (!knownPolicies.includes(policyUri)) {
            fail(`node-opcua does not offer the security policy ${policyUri}`);
        }
        return { securityMode, policyUri };
    });
    if (pairs.length === 0) fail("the document offers no security pair");
    const tokenTypes = new Set(cfg.tokens.map((t) => t.type));
    const users = cfg.tokens.filter((t) => t.type === "UserName");

    const serverCertificateManager = new opcua.OPCUACertificateManager({
        rootFolder: path.join(work, "pki"),
        // The clients are the test's own; what is under test is how they see this server.
        automaticallyAcceptUnknownCertificate: true,
    });
    const userCertificateManager = new opcua.OPCUACertificateManager({
        rootFolder: path.join(work, "user-pki"),
        automaticallyAcceptUnknownCertificate: false,
    });

    const server = new opcua.OPCUAServer({
        // Only the loopback interface: the endpoint's host is what the server advertises.
        host: "127.0.0.1",
        port: Number(cfg.port),
        hostname: cfg.hostName,
        resourcePath: `/${cfg.endPointSuffix}`,
        securityModes: [...new Set(pairs.map((p) => p.securityMode))],
        securityPolicies: [...new Set(pairs.map((p) => p.policyUri))],
        allowAnonymous: tokenTypes.has("Anonymous"),
        userManager: {
            isValidUser: (userName, pass) =>
                users.some((u) => u.userName === userName && u.password === pass),
        },
        certificateFile,
        privateKeyFile: cfg.privateKeyFile,
        certificateKeyPairProvider: keyPair,
        serverCertificateManager,
        userCertificateManager,
        serverInfo: {
            applicationUri: section.applicationUri(cfg.hostName, cfg.serverName),
            productUri: section.productUri(cfg.hostName, cfg.serverName),
            applicationName: { text: cfg.serverName },
        },
        registerServerMethod: opcua.RegisterServerMethod.HIDDEN,
    });
    await server.initialize();

    // node-opcua offers every mode with every policy and every token type; the
    // document names pairs and token types, so keep those only. (Certificate
    // tokens would be checked against an empty trust list: not part of this test.)
    const offered = new Set([...tokenTypes].map((t) => opcua.UserTokenType[t]));
    for (const endpoint of server.endpoints) {
        const descriptions = endpoint.endpointDescriptions();
        // A restricted endpoint only answers discovery over an unsecured channel.
        const keep = descriptions.filter(
            (d) =>
                d.restricted ||
                (d.securityMode === opcua.MessageSecurityMode.None
                    ? pairs.some((p) => p.securityMode === d.securityMode)
                    : pairs.some((p) => p.securityMode === d.securityMode && p.policyUri === d.securityPolicyUri)));
        descriptions.splice(0, descriptions.length, ...keep);
        for (const d of descriptions) {
            d.userIdentityTokens = (d.userIdentityTokens || []).filter((t) => offered.has(t.tokenType));
        }
    }

    await server.start();
    let stopping = false;
    const stop = async () => {
        if (stopping) return;
        stopping = true;
        try {
            await server.shutdown(0);
        } finally {
            process.exit(0);
        }
    };
    process.on("SIGTERM", stop);
    process.on("SIGINT", stop);
    process.stdin.on("end", stop);
    process.stdin.on("error", stop);
    process.stdin.resume();

    const endpoints = server.endpoints[0].endpointDescriptions().map((d) => ({
        endpointUrl: d.endpointUrl,
        securityMode: opcua.MessageSecurityMode[d.securityMode],
        securityPolicyUri: d.securityPolicyUri,
        tokens: d.userIdentityTokens.map((t) => opcua.UserTokenType[t.tokenType]),
    }));
    process.stdout.write(`READY ${JSON.stringify({ endpoints })}\n`);
}

main().catch((error) => fail(error && error.stack ? error.stack : String(error)));
