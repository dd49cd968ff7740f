#!/usr/bin/env python3
"""Pads a configuration document to a size with other host elements.

    make-document.py SOURCE.xml TARGET.xml SIZE_BYTES

SOURCE.xml is a complete configuration (root <TRVConfiguration>, a GW410/
UA_Server section). TARGET.xml gets the same document with sections of other
gateways inserted before the closing root tag until the file holds about
SIZE_BYTES, written as the configurator writes (four-space indent, attributes
sorted by name), so that completing it changes nothing.
"""
import sys

CLOSING = "</TRVConfiguration>"


def device(gateway, number):
    name = f"Line{gateway:02d}_Device_{number:05d}"
    lines = [
        f'            <Device Address="plc-{number:05d}.line{gateway:02d}.plant" '
        f'Enabled="true" Name="{name}" PollInterval="1000" Protocol="ModbusTcp" Timeout="3000">'
    ]
    for tag in range(1, 9):
        lines.append(
            f'                <Tag Address="4{tag:04d}" DataType="Int16" '
            f'Description="Value {tag} of {name}" Name="{name}_Tag_{tag:02d}" ScanRate="500"/>'
        )
    lines.append("            </Device>")
    return "\n".join(lines) + "\n"


def main():
    if len(sys.argv) != 4:
        sys.exit("usage: make-document.py SOURCE.xml TARGET.xml SIZE_BYTES")
    source, target, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(source, encoding="utf-8") as f:
        text = f.read()
    cut = text.rfind(CLOSING)
    if cut < 0 or "<GW410>" not in text or "<UA_Server" not in text:
        sys.exit(f"{source}: not a configuration with a GW410/UA_Server section")
    head, tail = text[:cut], text[cut:]

    parts = [head]
    written = len(head.encode()) + len(tail.encode())
    gateway = 0
    while written < size:
        gateway += 1
        opening = f'    <GW{300 + gateway}>\n        <Devices Count="1000">\n'
        closing = f"        </Devices>\n    </GW{300 + gateway}>\n"
        parts.append(opening)
        written += len(opening) + len(closing)
        for number in range(1, 1001):
            if written >= size:
                break
            block = device(gateway, number)
            parts.append(block)
            written += len(block)
        parts.append(closing)
    parts.append(tail)
    with open(target, "w", encoding="utf-8") as f:
        f.write("".join(parts))


if __name__ == "__main__":
    main()
