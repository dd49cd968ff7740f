"use strict";
// Reads the OPC UA server section of a configuration folder's document the way
// the server runtime does: single elements as the first child of that name, one
// level at a time; SecurityPolicy and TokenPolicy records in document order.
const fs = require("fs");
const path = require("path");

const DOCUMENT = "configuration.xml";
const APPLICATION_URI_PATTERN = "urn:%s/Brantel/linkCOREHub/OpcUA/%s";
const PRODUCT_URI_PATTERN = "urn:%s/Brantel/Products/linkCOREHub/OpcUA/%s";
const ENDPOINT_PATTERN = "opc.tcp://%s:%s/%s";
const POLICY_URI_PREFIX = "http://opcfoundation.org/UA/SecurityPolicy#";

function firstChild(element, name) {
    if (!element) return null;
    for (let node = element.firstChild; node; node = node.nextSibling) {
        if (node.nodeType === 1 && node.nodeName === name) return node;
    }
    return null;
}

function children(element, name) {
    const found = [];
    if (!element) return found;
    for (let node = element.firstChild; node; node = node.nextSibling) {
        if (node.nodeType === 1 && node.nodeName === name) found.push(node);
    }
    return found;
}

// A missing element or attribute reads as empty text.
function attribute(element, name) {
    return element && element.hasAttribute(name) ? element.getAttribute(name) : "";
}

// Fills the %s markers in order, in one pass.
function fillPattern(pattern, values) {
    let index = 0;
    return pattern.replace(/%s/g, () => (index < values.length ? values[index++] : ""));
}

function applicationUri(hostName, serverName) {
    return fillPattern(APPLICATION_URI_PATTERN, [hostName, serverName]);
}

function productUri(hostName, serverName) {
    return fillPattern(PRODUCT_URI_PATTERN, [hostName, serverName]);
}

function endpointUrl(hostName, port, suffix) {
    return fillPattern(ENDPOINT_PATTERN, [hostName, String(port), suffix]);
}

// The short policy name of a standard URI ("Basic256Sha256"), or the URI itself.
function policyName(uri) {
    return uri.startsWith(POLICY_URI_PREFIX) ? uri.slice(POLICY_URI_PREFIX.length) : uri;
}

// The section of <folder>/configuration.xml as plain values; paths resolved
// against the folder. Throws with the reason when the document or the section
// cannot be read.
function readConfiguration(folder, DOMParser) {
    const file = path.join(folder, DOCUMENT);
    const text = fs.readFileSync(file, "utf8");
    let document;
    try {
        document = new DOMParser().parseFromString(text, "text/xml");
    } catch (error) {
        throw new Error(`${file} is not an XML document: ${error.message}`);
    }
    const root = document.documentElement;
    const server = firstChild(firstChild(root, "GW410"), "UA_Server");
    if (!server) throw new Error(`${file} holds no GW410/UA_Server section`);
    const identity = firstChild(server, "Identity");
    const security = firstChild(server, "Security");
    const certificates = firstChild(server, "Certificates");
    const ownPath = (name) => {
        const value = attribute(certificates, name);
        return value ? path.resolve(folder, value) : "";
    };
    return {
        folder,
        enabled: attribute(server, "Enabled") === "true",
        serverName: attribute(identity, "UAServerName"),
        hostName: attribute(identity, "UAServerHostName"),
        port: attribute(identity, "UAServerPort"),
        endPointSuffix: attribute(identity, "UAServerEndPointSuffix"),
        pairs: children(firstChild(security, "SecurityPolicies"), "SecurityPolicy").map((p) => ({
            mode: attribute(p, "SecurityMode"),
            policyUri: attribute(p, "SecurityPolicyUri"),
        })),
        tokens: children(firstChild(security, "TokenPolicies"), "TokenPolicy").map((t) => ({
            type: attribute(t, "TokenType"),
            id: attribute(t, "TokenId"),
            userName: attribute(t, "UserName"),
            // Stored as Base64 of the password's UTF-8 bytes.
            password: Buffer.from(attribute(t, "Password"), "base64").toString("utf8"),
        })),
        certificateFile: ownPath("ApplicationCertificate"),
        privateKeyFile: ownPath("ApplicationPrivateKey"),
    };
}

module.exports = {
    DOCUMENT,
    applicationUri,
    productUri,
    endpointUrl,
    policyName,
    readConfiguration,
};
