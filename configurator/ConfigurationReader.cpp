#include "ConfigurationReader.h"

#include "ReleasedBytesDevice.h"

#include <QThread>

#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

namespace {

// Where a document without a byte-order mark or declaration says otherwise,
// XML is UTF-8.
bool hasUtf16Or32Signature(const QByteArray& bytes)
{
    auto startsWith = [&bytes](const char* signature, int size) {
        return bytes.size() >= size && std::equal(signature, signature + size, bytes.constData());
    };
    return startsWith("\xFE\xFF", 2) || startsWith("\xFF\xFE", 2) ||
           startsWith("\x00\x00\xFE\xFF", 4) || startsWith("\x00<\x00?", 4) ||
           startsWith("<\x00?\x00", 4) || startsWith("\x00\x00\x00<", 4) ||
           startsWith("<\x00\x00\x00", 4);
}

// The encoding the XML declaration names, empty when it names none. Only the
// declaration itself is read.
QString declaredEncoding(const QByteArray& bytes)
{
    const int start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    if (bytes.mid(start, 5) != "<?xml")
        return QString();
    const int end = bytes.indexOf("?>", start);
    if (end < 0)
        return QString();
    QXmlStreamReader declaration(bytes.left(end + 2));
    declaration.readNext();
    return declaration.documentEncoding().toString();
}

// The offset of the first byte that does not belong to a well-formed UTF-8
// sequence (no overlong forms, no surrogates, nothing above U+10FFFF), or -1.
// Qt's decoder only counts such bytes; the user needs to know where they are.
int firstInvalidUtf8(const QByteArray& bytes)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    const int size = bytes.size();
    int i = 0;
    while (i < size) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0;
            else if (c == 0xED)
                high = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90;
            else if (c == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + length > size)
            return i;
        if (p[i + 1] < low || p[i + 1] > high)
            return i;
        for (int k = 2; k < length; ++k) {
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return i;
        }
        i += length;
    }
    return -1;
}

// Line and column (both from 1, the column in characters) of a byte offset
// in UTF-8 text that is valid before it.
void utf8Position(const QByteArray& bytes, int offset, int* line, int* column)
{
    *line = 1;
    *column = 1;
    for (int i = 0; i < offset; ++i) {
        const char c = bytes.at(i);
        if (c == '\n' || (c == '\r' && (i + 1 >= bytes.size() || bytes.at(i + 1) != '\n'))) {
            ++*line;
            *column = 1;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++*column;
        }
    }
}

bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

int ConfigurationReader::invalidCharacter(const QChar* text, int size, uint* code)
{
    for (int i = 0; i < size; ++i) {
        const ushort c = text[i].unicode();
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c == 0x9 || c == 0xA || c == 0xD || (c >= 0xE000 && c <= 0xFFFD))
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < size && text[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        *code = c;
        return i;
    }
    return -1;
}

QString ConfigurationReader::tooLarge(const QString& subject, qint64 size, qint64 maxBytes)
{
    return tr("%1 is %2 bytes long; a configuration document has at most %3 bytes (%4 MiB).")
        .arg(subject, QString::number(size), QString::number(maxBytes),
             QString::number(maxBytes / (1024 * 1024)));
}

bool ConfigurationReader::parse(const QByteArray& bytes, QDomDocument* document, QString* error,
                                const QString& subject, qint64 maxBytes)
{
    if (maxBytes >= 0 && bytes.size() > maxBytes)
        return fail(error, tooLarge(subject, bytes.size(), maxBytes));
    if (bytes.size() < ParallelBytes) {
        if (!scan(bytes, error, subject))
            return false;
        // The same parser as the scan: what it accepted, the tree is built from.
        QXmlStreamReader reader(bytes);
        return build(&reader, document, error, subject);
    }

    // The scan takes a third of the time the tree does: the tree follows it
    // on its heels, never past what it passed, so that it never holds what
    // the scan refuses (nesting too deep to take apart, for one).
    ReleasedBytesDevice passedBytes(bytes);
    QString scanError;
    bool scanned = false;
    const std::unique_ptr<QThread> scanner(QThread::create([&]() {
        scanned = scan(bytes, &scanError, subject,
                       [&passedBytes](qint64 count) { passedBytes.release(count); });
        if (scanned)
            passedBytes.finish();
        else
            passedBytes.abort();
    }));
    scanner->start();
    QXmlStreamReader reader(&passedBytes);
    QDomDocument parsed;
    QString buildError;
    const bool built = build(&reader, &parsed, &buildError, subject);
    scanner->wait();
    if (!scanned)
        return fail(error, scanError);
    if (!built)
        return fail(error, buildError);
    *document = parsed;
    return true;
}

bool ConfigurationReader::build(QXmlStreamReader* reader, QDomDocument* document, QString* error,
                                const QString& subject)
{
    reader->setNamespaceProcessing(false);
    QDomDocument parsed;
    QString message;
    int line = 0;
    int column = 0;
    if (!parsed.setContent(reader, false, &message, &line, &column))
        return fail(error,
                    tr("%1 is not an XML document: %2 (line %3, column %4).")
                        .arg(subject, message, QString::number(line), QString::number(column)));
    *document = parsed;
    return true;
}

bool ConfigurationReader::scan(const QByteArray& bytes, QString* error, const QString& subject,
                               const std::function<void(qint64)>& passed)
{
    if (!hasUtf16Or32Signature(bytes)) {
        const QString encoding = declaredEncoding(bytes);
        if (encoding.isEmpty() ||
            encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0) {
            const int invalid = firstInvalidUtf8(bytes);
            if (invalid >= 0) {
                int line = 0;
                int column = 0;
                utf8Position(bytes, invalid, &line, &column);
                return fail(
                    error,
                    tr("%1 is not valid UTF-8: the byte 0x%2 at line %3, column %4 is not part of "
                       "a UTF-8 character. A document in another encoding names it in its XML "
                       "declaration, such as <?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>.")
                        .arg(subject,
                             QString::number(static_cast<unsigned char>(bytes.at(invalid)), 16)
                                 .toUpper()
                                 .rightJustified(2, QLatin1Char('0')),
                             QString::number(line), QString::number(column)));
            }
        }
    }

    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    int depth = 0;
    // Where the last token ends, as the reader's own errors say; spelled out
    // only for a refusal.
    qint64 lineNumber = 0;
    qint64 columnNumber = 0;
    auto line = [&]() { return QString::number(lineNumber); };
    auto column = [&]() { return QString::number(columnNumber); };
    // The reader lets some characters pass in names and values that XML has
    // not got (a NUL in an attribute's name); the tree could never be saved.
    auto legal = [&](const QStringRef& text) {
        uint code = 0;
        if (invalidCharacter(text.constData(), text.size(), &code) < 0)
            return true;
        return fail(
            error, tr("%1 holds the character U+%2, which an XML document cannot hold "
                      "(line %3, column %4).")
                       .arg(subject,
                            QString::number(code, 16).toUpper().rightJustified(4, QLatin1Char('0')),
                            line(), column()));
    };
    // What passed is told in steps, not token by token.
    const qint64 step = 64 * 1024;
    qint64 told = 0;
    while (!reader.atEnd()) {
        if (passed && reader.characterOffset() - told >= step) {
            told = reader.characterOffset();
            passed(told);
        }
        const QXmlStreamReader::TokenType token = reader.readNext();
        lineNumber = reader.lineNumber();
        columnNumber = reader.columnNumber();
        switch (token) {
        case QXmlStreamReader::StartElement:
            if (++depth > MaxDepth)
                return fail(error, tr("%1 nests its elements deeper than %2 levels (line %3, "
                                      "column %4); a configuration document has at most %2.")
                                       .arg(subject, QString::number(MaxDepth), line(), column()));
            if (!legal(reader.qualifiedName()))
                return false;
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                if (!legal(attribute.qualifiedName()) || !legal(attribute.value()))
                    return false;
            }
            break;
        case QXmlStreamReader::Comment:
            if (!legal(reader.text()))
                return false;
            break;
        case QXmlStreamReader::ProcessingInstruction:
            if (!legal(reader.processingInstructionTarget()) ||
                !legal(reader.processingInstructionData()))
                return false;
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (!legal(reader.text()))
                return false;
            // The tree keeps no text that is all white space. Between elements
            // that is layout; written as a reference, a non-breaking space or
            // a CDATA section it is content, and it would be lost.
            if (!reader.isWhitespace() && !reader.text().isEmpty() &&
                reader.text().trimmed().isEmpty())
                return fail(error,
                            tr("%1 holds text made of white space alone (line %2, column %3): "
                               "a character reference, a non-breaking space or a CDATA section. "
                               "Such text would be lost on reading, so the configurator does not "
                               "open the document.")
                                .arg(subject, line(), column()));
            break;
        case QXmlStreamReader::DTD:
            return fail(error, tr("%1 holds a document type declaration (line %2, column %3). Its "
                                  "declarations and entities would be lost on saving, so the "
                                  "configurator does not open such a document.")
                                   .arg(subject, line(), column()));
        case QXmlStreamReader::EntityReference:
            return fail(error, tr("%1 refers to the entity \"%2\" that it does not declare (line "
                                  "%3, column %4).")
                                   .arg(subject, reader.name().toString(), line(), column()));
        case QXmlStreamReader::Invalid:
            return fail(error, tr("%1 is not an XML document: %2 (line %3, column %4).")
                                   .arg(subject, reader.errorString(), line(), column()));
        default:
            break;
        }
    }
    return true;
}
