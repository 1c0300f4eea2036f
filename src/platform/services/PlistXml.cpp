/*
 * Parses and writes the XML form of property lists. XmlReader walks a QXmlStreamReader token by
 * token: document() checks the plist wrapper, value() dispatches on the element name, and
 * dictionary() and array() recurse with a depth count, so nesting beyond PlistValue::maxDepth
 * fails instead of exhausting the stack. XmlWriter appends UTF-8 text to m_out with one tab per
 * nesting level, choosing each node from PlistValue::kindOf. A too deep value, text canCarry
 * rejects or a None root makes the whole write return nothing, and PlistIO then tries the binary
 * form.
 */
#include "PlistXml.h"

#include "PlistValue.h"

#include <QLocale>
#include <QTimeZone>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

using PlistValue::Kind;

namespace {

// ---- reading ----

class XmlReader
{
public:
    explicit XmlReader(const QByteArray &data) : m_xml(data) {}

    std::optional<QVariant> document()
    {
        // The first element must be plist, and its first child is the root value.
        if (!nextChild() || m_xml.name() != u"plist" || !nextChild())
            return std::nullopt;
        std::optional<QVariant> root = value(0);
        // Nothing but the end of "<plist>" and of the document may follow.
        if (!root || nextChild() || m_xml.tokenType() != QXmlStreamReader::EndElement)
            return std::nullopt;
        while (!m_xml.atEnd()) {
            // Only comments, processing instructions and blank text may follow the plist element.
            if (m_xml.readNext() == QXmlStreamReader::StartElement)
                return std::nullopt;
        }
        // Catches malformed or cut-off input found while reading to the end.
        if (m_xml.hasError())
            return std::nullopt;
        return root;
    }

private:
    // Moves to the next start or end element, passing comments and blank text. True at a start
    // element; false at an end element, an error or text that is not blank.
    bool nextChild()
    {
        while (!m_xml.atEnd()) {
            switch (m_xml.readNext()) {
            case QXmlStreamReader::StartElement:
                return true;
            case QXmlStreamReader::EndElement:
                return false;
            case QXmlStreamReader::Characters:
                // Raising an error makes callers that check hasError() tell this apart from a
                // normal end element, as in "<array>x</array>".
                if (!m_xml.isWhitespace()) {
                    m_xml.raiseError(QStringLiteral("text outside a value"));
                    return false;
                }
                break;
            default:
                break;
            }
        }
        return false;
    }

    // The text of a leaf element; nothing when it holds an element or the document breaks.
    std::optional<QString> leafText()
    {
        // A nested element raises an error; on success the leaf's end element is current.
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (m_xml.hasError())
            return std::nullopt;
        return text;
    }

    // The value whose start element is the current token; afterwards its end element is.
    std::optional<QVariant> value(int depth)
    {
        // The root is depth 0, so values up to depth 512 are read and any value at depth 513
        // fails.
        if (depth > PlistValue::maxDepth)
            return std::nullopt;
        const QStringView name = m_xml.name();
        if (name == u"dict")
            return dictionary(depth);
        if (name == u"array")
            return array(depth);
        // Copied because name views the current token, which readElementText moves past.
        const QString tag = name.toString();
        const std::optional<QString> text = leafText();
        if (!text)
            return std::nullopt;
        // String text is kept as written, surrounding blanks included; other leaves are trimmed
        // first.
        if (tag == u"string")
            return QVariant(*text);
        if (tag == u"integer")
            return integer(text->trimmed());
        if (tag == u"real")
            return real(text->trimmed());
        if (tag == u"true" || tag == u"false") {
            // "<true> </true>" is accepted, "<true>x</true>" is not.
            if (!text->trimmed().isEmpty())
                return std::nullopt;
            return QVariant(tag == u"true");
        }
        if (tag == u"date")
            return date(text->trimmed());
        if (tag == u"data")
            return data(*text);
        return std::nullopt; // "key" outside a dictionary, or no property-list element at all
    }

    std::optional<QVariant> dictionary(int depth)
    {
        QVariantMap map;
        while (nextChild()) {
            if (m_xml.name() != u"key")
                return std::nullopt;
            const std::optional<QString> key = leafText();
            // leafText leaves the key's end element current; nextChild must then reach the value's
            // start, so a key with no value fails.
            if (!key || !nextChild())
                return std::nullopt;
            std::optional<QVariant> item = value(depth + 1);
            if (!item)
                return std::nullopt;
            // A repeated key keeps its last value.
            map.insert(*key, *item);
        }
        // nextChild also returns false on an error, so this separates a broken document from a
        // normal end of the dictionary.
        if (m_xml.hasError())
            return std::nullopt;
        return QVariant(map);
    }

    std::optional<QVariant> array(int depth)
    {
        QVariantList list;
        while (nextChild()) {
            std::optional<QVariant> item = value(depth + 1);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        if (m_xml.hasError())
            return std::nullopt;
        return QVariant(list);
    }

    static std::optional<QVariant> integer(const QString &text)
    {
        bool ok = false;
        // "-5" gives a qlonglong; "18446744073709551615" overflows the signed type and becomes a
        // qulonglong; anything past that range fails both.
        const qlonglong number = text.toLongLong(&ok);
        if (ok)
            return QVariant(number);
        const qulonglong big = text.toULongLong(&ok);
        if (ok)
            return QVariant(big);
        return std::nullopt;
    }

    static std::optional<QVariant> real(const QString &text)
    {
        bool ok = false;
        const double number = text.toDouble(&ok);
        if (ok)
            return QVariant(number);
        // Compared in lower case, so "-Infinity" gives negative infinity.
        const QString word = text.toLower();
        if (word == u"nan")
            return QVariant(std::numeric_limits<double>::quiet_NaN());
        if (word == u"inf" || word == u"+inf" || word == u"infinity" || word == u"+infinity")
            return QVariant(std::numeric_limits<double>::infinity());
        if (word == u"-inf" || word == u"-infinity")
            return QVariant(-std::numeric_limits<double>::infinity());
        return std::nullopt;
    }

    static std::optional<QVariant> date(const QString &text)
    {
        const QDateTime when = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!when.isValid())
            return std::nullopt;
        // Converted to UTC so the value matches what the writer stores.
        return QVariant(when.toUTC());
    }

    static std::optional<QVariant> data(const QString &text)
    {
        // Characters outside Latin-1 become '?', which is not Base64, so decoding aborts.
        QByteArray base64 = text.toLatin1();
        // Base64 inside data elements is often wrapped across lines, so blanks are removed before
        // decoding, which aborts on any other stray character.
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
        auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return QVariant(*decoded);
    }

    QXmlStreamReader m_xml;
};

// ---- writing ----

void escapeInto(QByteArray &out, const QString &text)
{
    // The characters to escape are ASCII, so they never occur inside a multi-byte sequence.
    const QByteArray utf8 = text.toUtf8();
    // Quotes need no escaping in element text; only the markup characters and carriage return are
    // replaced.
    for (const char c : utf8) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '\r':
            out += "&#13;"; // a bare one would read back as a line feed
            break;
        default:
            out += c;
        }
    }
}

QString realText(double number)
{
    if (std::isnan(number))
        return QStringLiteral("nan");
    if (std::isinf(number))
        return number > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    // The shortest text that reads back to the same double, so 0.1 is written as "0.1".
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

class XmlWriter
{
public:
    bool value(const QVariant &item, int depth)
    {
        if (depth > PlistValue::maxDepth)
            return false;
        const QByteArray indent(depth, '\t');
        switch (PlistValue::kindOf(item)) {
        case Kind::Dictionary:
            return dictionary(PlistValue::dictionaryOf(item), depth);
        case Kind::Array:
            return array(item.toList(), depth);
        case Kind::String:
            return text("string", item.toString(), indent);
        case Kind::Integer:
            // A ULongLong that fits in qint64 is Integer, so it goes through toLongLong() here.
            return leaf("integer", QByteArray::number(item.toLongLong()), indent);
        case Kind::Unsigned:
            return leaf("integer", QByteArray::number(item.toULongLong()), indent);
        case Kind::Real:
            return leaf("real", realText(item.toDouble()).toLatin1(), indent);
        case Kind::Boolean:
            m_out += indent + (item.toBool() ? "<true/>\n" : "<false/>\n");
            return true;
        case Kind::Data:
            return leaf("data", item.toByteArray().toBase64(), indent);
        case Kind::Date:
            // Milliseconds are dropped, so a date read back from XML holds whole seconds only.
            return leaf("date",
                        item.toDateTime().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ")).toLatin1(),
                        indent);
        case Kind::None:
            break;
        }
        // Reached only for a None root, since containers skip None items before calling value();
        // an unstorable root fails the write.
        return false;
    }

    QByteArray m_out;

private:
    bool dictionary(const QVariantMap &map, int depth)
    {
        const QByteArray indent(depth, '\t');
        m_out += indent + "<dict>\n";
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            // A None value is dropped together with its key.
            if (PlistValue::kindOf(it.value()) == Kind::None)
                continue;
            // Keys pass through text() too, so a key canCarry rejects fails the whole write.
            if (!text("key", it.key(), indent + '\t') || !value(it.value(), depth + 1))
                return false;
        }
        m_out += indent + "</dict>\n";
        return true;
    }

    bool array(const QVariantList &list, int depth)
    {
        const QByteArray indent(depth, '\t');
        m_out += indent + "<array>\n";
        for (const QVariant &item : list) {
            if (PlistValue::kindOf(item) != Kind::None && !value(item, depth + 1))
                return false;
        }
        m_out += indent + "</array>\n";
        return true;
    }

    bool text(const char *tag, const QString &content, const QByteArray &indent)
    {
        // Refusing here, rather than writing text that would read back differently, lets PlistIO
        // fall back to the binary form.
        if (!PlistXml::canCarry(content))
            return false;
        m_out += indent + '<' + tag + '>';
        escapeInto(m_out, content);
        m_out += QByteArray("</") + tag + ">\n";
        return true;
    }

    bool leaf(const char *tag, const QByteArray &content, const QByteArray &indent)
    {
        // Content here is numbers, Base64 or a date, all ASCII without markup characters, so it is
        // not escaped.
        m_out += indent + '<' + tag + '>' + content + "</" + tag + ">\n";
        return true;
    }
};

} // namespace

namespace PlistXml {

std::optional<QVariant> parse(const QByteArray &data)
{
    return XmlReader(data).document();
}

std::optional<QByteArray> write(const QVariant &root)
{
    XmlWriter writer;
    writer.m_out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                   "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                   "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                   "<plist version=\"1.0\">\n";
    if (!writer.value(root, 0))
        return std::nullopt;
    writer.m_out += "</plist>\n";
    return writer.m_out;
}

bool canCarry(const QString &text)
{
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        // XML 1.0 allows no control character other than tab, line feed and carriage return.
        if (c < 0x20 && c != u'\t' && c != u'\n' && c != u'\r')
            return false;
        // U+FFFE and U+FFFF are not allowed characters in XML.
        if (c == 0xFFFE || c == 0xFFFF)
            return false;
        if (QChar::isHighSurrogate(c)) {
            // Only a complete surrogate pair encodes to UTF-8; a lone high or low surrogate is
            // refused.
            if (i + 1 >= n || !QChar::isLowSurrogate(text.at(i + 1).unicode()))
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

} // namespace PlistXml
