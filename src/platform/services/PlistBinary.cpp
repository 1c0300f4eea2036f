/*
 * Reads and writes binary property lists. Such a list holds an 8-byte magic, then the objects,
 * then an offset table giving each object's position, then a trailer with the widths, the object
 * count, the root index and the table position. BinaryReader checks the trailer and reads objects
 * recursively from the root. It bounds every read by the table's start, caches strings, data and
 * containers by index, and refuses cycles and nesting deeper than PlistValue::maxDepth.
 * BinaryWriter first numbers the value tree depth-first into a flat node list with the root at 0;
 * document() then encodes the nodes in order and appends the table and the trailer.
 */
#include "PlistBinary.h"

#include "PlistValue.h"

#include <QHash>
#include <QSet>

#include <algorithm>

#include <bit>
#include <cstring>
#include <limits>

using PlistValue::Kind;

namespace {

constexpr char kMagic[] = "bplist00";
constexpr quint64 kMagicSize = 8;
constexpr quint64 kTrailerSize = 32;

// The only byte widths the format allows for offsets and references.
bool validWidth(quint64 width)
{
    return width == 1 || width == 2 || width == 4 || width == 8;
}

// ---- reading ----

class BinaryReader
{
public:
    explicit BinaryReader(const QByteArray &data)
        : m_data(reinterpret_cast<const uchar *>(data.constData())), m_size(quint64(data.size()))
    {
    }

    std::optional<QVariant> document()
    {
        // A buffer shorter than the magic plus the trailer cannot hold a trailer, and reading one
        // would run past its end.
        if (m_size < kMagicSize + kTrailerSize || std::memcmp(m_data, kMagic, kMagicSize) != 0)
            return std::nullopt;
        const quint64 trailer = m_size - kTrailerSize;
        // The trailer is the last 32 bytes: the offset width is at byte 6, the reference width at
        // byte 7, then come three 8-byte numbers for the object count, the root index and the
        // table position.
        m_offsetSize = m_data[trailer + 6];
        m_refSize = m_data[trailer + 7];
        m_count = number(trailer + 8, 8);
        const quint64 top = number(trailer + 16, 8);
        m_tableOffset = number(trailer + 24, 8);
        // Division keeps count times width from overflowing. For example, with 10 bytes between
        // the table and the trailer and a width of 4, at most 2 objects are accepted.
        if (!validWidth(m_offsetSize) || !validWidth(m_refSize) || m_count == 0 || top >= m_count ||
            m_tableOffset < kMagicSize || m_tableOffset > trailer ||
            m_count > (trailer - m_tableOffset) / m_offsetSize)
            return std::nullopt;
        return object(top, 0);
    }

private:
    // Big-endian unsigned number of width bytes at pos; the caller has checked the bounds.
    quint64 number(quint64 pos, quint64 width) const
    {
        // Big-endian: the bytes 01 02 with width 2 give 0x0102, which is 258.
        quint64 value = 0;
        for (quint64 i = 0; i < width; ++i)
            value = (value << 8) | m_data[pos + i];
        return value;
    }

    // True when length bytes from pos lie inside the objects, before the offset table.
    bool fits(quint64 pos, quint64 length) const
    {
        // Written as a subtraction so that pos plus length cannot overflow, and no object reaches
        // into the offset table.
        return pos <= m_tableOffset && length <= m_tableOffset - pos;
    }

    // The element count that follows a marker whose low nibble is low; pos moves past it.
    std::optional<quint64> length(quint64 &pos, uchar low) const
    {
        // A low nibble below 15 is the count itself. A nibble of 15 means an integer object
        // follows, with marker 0x1N and width 2^N: 0x10 0x20 gives a count of 32.
        if (low != 0x0F)
            return low;
        if (!fits(pos, 1))
            return std::nullopt;
        const uchar marker = m_data[pos];
        const quint64 width = quint64(1) << (marker & 0x0F);
        // Any N above 3 would give a width over 8 and is refused.
        if ((marker & 0xF0) != 0x10 || width > 8 || !fits(pos + 1, width))
            return std::nullopt;
        const quint64 count = number(pos + 1, width);
        pos += 1 + width;
        return count;
    }

    std::optional<QVariant> object(quint64 index, int depth)
    {
        if (depth > PlistValue::maxDepth || index >= m_count)
            return std::nullopt;
        // The cache is checked before the open set, so a child shared by two parents is fine; only
        // reaching a container again while it is still being read counts as a cycle.
        if (const auto done = m_done.constFind(index); done != m_done.cend())
            return *done;
        if (m_open.contains(index))
            return std::nullopt; // a list that holds itself
        // This table entry is in bounds because document() checked that every entry fits before
        // the trailer.
        const quint64 offset = number(m_tableOffset + index * m_offsetSize, m_offsetSize);
        // An object cannot start inside the magic, and its marker byte must lie before the table.
        if (offset < kMagicSize || !fits(offset, 1))
            return std::nullopt;
        const uchar marker = m_data[offset];
        const uchar low = marker & 0x0F;
        quint64 pos = offset + 1;
        // The high nibble picks the type. In group 0 only 0x08 (false) and 0x09 (true) are
        // accepted.
        switch (marker >> 4) {
        case 0x0:
            if (low == 0x8 || low == 0x9)
                return QVariant(low == 0x9);
            return std::nullopt;
        case 0x1:
            return integer(pos, low);
        case 0x2:
            return real(pos, low);
        case 0x3: {
            // A date is an 8-byte real; a 4-byte one (low 2) is refused.
            const std::optional<QVariant> seconds = real(pos, low);
            if (!seconds || low != 3)
                return std::nullopt;
            const std::optional<QDateTime> when = PlistValue::dateFromSeconds(seconds->toDouble());
            if (!when)
                return std::nullopt;
            return QVariant(*when);
        }
        case 0x4:
        case 0x5:
        case 0x6:
        case 0x7:
            // Only strings, data and containers are cached; scalars are decoded again whenever
            // they are referenced.
            return remembered(index, bytesOrText(pos, marker));
        case 0xA:
            return remembered(index, array(index, pos, low, depth));
        case 0xD:
            return remembered(index, dictionary(index, pos, low, depth));
        default:
            return std::nullopt; // sets, UIDs and unknown markers
        }
    }

    std::optional<QVariant> remembered(quint64 index, std::optional<QVariant> value)
    {
        // Shared objects are read once, so many references to one cost no more than one.
        if (value)
            m_done.insert(index, *value);
        // A failed value is not cached, but the failure ends the whole parse anyway.
        return value;
    }

    std::optional<QVariant> integer(quint64 pos, uchar low) const
    {
        if (low <= 3) {
            const quint64 width = quint64(1) << low;
            if (!fits(pos, width))
                return std::nullopt;
            // Widths 1, 2 and 4 are zero-extended, while 8 bytes are taken as two's complement, so
            // eight FF bytes give -1.
            const quint64 value = number(pos, width);
            // Up to four bytes are unsigned, eight are signed.
            return QVariant(low == 3 ? static_cast<qlonglong>(value) : qlonglong(value));
        }
        // The 16-byte form: an upper half of zero gives the lower half as a number, made unsigned
        // only above qint64's maximum. An upper half of all ones gives a negative number when the
        // lower half's sign bit is set. Anything else is out of 64-bit range and refused.
        if (low == 4 && fits(pos, 16)) {
            const quint64 high = number(pos, 8);
            const quint64 value = number(pos + 8, 8);
            if (high == 0)
                return value > quint64(std::numeric_limits<qint64>::max()) ? QVariant(qulonglong(value))
                                                                           : QVariant(qlonglong(value));
            if (high == ~quint64(0) && (value >> 63) != 0)
                return QVariant(static_cast<qlonglong>(value));
        }
        return std::nullopt;
    }

    std::optional<QVariant> real(quint64 pos, uchar low) const
    {
        // The big-endian bits read as an integer are reinterpreted as the float, which is then
        // widened to double.
        if (low == 2 && fits(pos, 4))
            return QVariant(double(std::bit_cast<float>(quint32(number(pos, 4)))));
        if (low == 3 && fits(pos, 8))
            return QVariant(std::bit_cast<double>(number(pos, 8)));
        return std::nullopt;
    }

    std::optional<QVariant> bytesOrText(quint64 pos, uchar marker) const
    {
        const std::optional<quint64> count = length(pos, marker & 0x0F);
        if (!count)
            return std::nullopt;
        const int type = marker >> 4;
        // Type 0x6 is UTF-16 text in 2-byte units; 0x4 is raw data, 0x5 Latin-1 text and 0x7 UTF-8
        // text.
        const quint64 unit = type == 0x6 ? 2 : 1;
        // Dividing before multiplying keeps count times unit from overflowing, and std::min guards
        // a pos already past the table.
        if (*count > (m_tableOffset - std::min(pos, m_tableOffset)) / unit || !fits(pos, *count * unit))
            return std::nullopt;
        const char *start = reinterpret_cast<const char *>(m_data + pos);
        const auto n = qsizetype(*count);
        switch (type) {
        case 0x4:
            return QVariant(QByteArray(start, n));
        case 0x5:
            return QVariant(QString::fromLatin1(start, n));
        case 0x7:
            return QVariant(QString::fromUtf8(start, n));
        default: {
            QString text(n, Qt::Uninitialized);
            QChar *out = text.data();
            // Each unit is read big-endian and kept as it is, so a surrogate pair stays two units.
            for (qsizetype i = 0; i < n; ++i)
                out[i] = QChar(char16_t(number(pos + quint64(i) * 2, 2)));
            return QVariant(text);
        }
        }
    }

    // count references of m_refSize bytes fit from pos.
    bool refsFit(quint64 pos, quint64 count) const
    {
        // Division keeps count times the reference width from overflowing.
        return pos <= m_tableOffset && count <= (m_tableOffset - pos) / m_refSize;
    }

    quint64 ref(quint64 pos, quint64 i) const { return number(pos + i * m_refSize, m_refSize); }

    std::optional<QVariant> array(quint64 index, quint64 pos, uchar low, int depth)
    {
        const std::optional<quint64> count = length(pos, low);
        if (!count || !refsFit(pos, *count))
            return std::nullopt;
        // The container is marked open while its children are read; a failed child ends the whole
        // parse, so a mark left behind never matters.
        m_open.insert(index);
        QVariantList list;
        list.reserve(qsizetype(*count));
        for (quint64 i = 0; i < *count; ++i) {
            std::optional<QVariant> item = object(ref(pos, i), depth + 1);
            if (!item)
                return std::nullopt;
            list.append(*item);
        }
        m_open.remove(index);
        return QVariant(list);
    }

    std::optional<QVariant> dictionary(quint64 index, quint64 pos, uchar low, int depth)
    {
        const std::optional<quint64> count = length(pos, low);
        // A dictionary holds count key references followed by count value references; the first
        // check keeps count times 2 from overflowing.
        if (!count || *count > std::numeric_limits<quint64>::max() / 2 || !refsFit(pos, *count * 2))
            return std::nullopt;
        m_open.insert(index);
        QVariantMap map;
        for (quint64 i = 0; i < *count; ++i) {
            const std::optional<QVariant> key = object(ref(pos, i), depth + 1);
            if (!key || key->typeId() != QMetaType::QString)
                return std::nullopt; // a key must be text
            std::optional<QVariant> item = object(ref(pos, *count + i), depth + 1);
            if (!item)
                return std::nullopt;
            // When two keys have the same text, the later one wins.
            map.insert(key->toString(), *item);
        }
        m_open.remove(index);
        return QVariant(map);
    }

    const uchar *m_data;
    quint64 m_size;
    quint64 m_offsetSize = 0;
    quint64 m_refSize = 0;
    quint64 m_count = 0;
    quint64 m_tableOffset = 0;
    QHash<quint64, QVariant> m_done;
    QSet<quint64> m_open;
};

// ---- writing ----

int widthFor(quint64 value)
{
    // The smallest of 1, 2, 4 or 8 bytes that holds the value: 300 needs 2.
    if (value <= 0xFF)
        return 1;
    if (value <= 0xFFFF)
        return 2;
    if (value <= 0xFFFFFFFF)
        return 4;
    return 8;
}

void appendNumber(QByteArray &out, quint64 value, int width)
{
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xFF);
}

void appendUnsigned(QByteArray &out, quint64 value)
{
    const int width = widthFor(value);
    // The marker's low nibble is log2 of the width, so a width of 4 gives 0x12.
    out += char(0x10 | std::countr_zero(unsigned(width)));
    appendNumber(out, value, width);
}

void appendMarker(QByteArray &out, int type, quint64 count)
{
    // Counts 0 to 14 fit in the nibble. From 15 up, nibble 0xF is followed by an integer object,
    // so 20 items give 0xAF 0x10 0x14.
    if (count < 0x0F) {
        out += char((type << 4) | int(count));
        return;
    }
    out += char((type << 4) | 0x0F);
    appendUnsigned(out, count);
}

void appendText(QByteArray &out, const QString &text)
{
    // ASCII text is stored one byte per character under marker 5; any other text is stored as
    // big-endian UTF-16, with the count in UTF-16 units.
    const bool ascii = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii) {
        appendMarker(out, 0x5, quint64(text.size()));
        out += text.toLatin1();
        return;
    }
    appendMarker(out, 0x6, quint64(text.size()));
    for (const QChar c : text)
        appendNumber(out, c.unicode(), 2);
}

class BinaryWriter
{
public:
    // Numbers the value and everything inside it; nothing when it nests too deep.
    std::optional<quint64> add(const QVariant &value, int depth)
    {
        if (depth > PlistValue::maxDepth)
            return std::nullopt;
        const Kind kind = PlistValue::kindOf(value);
        // The index is taken before any children are added, so a parent is numbered before its
        // descendants and the root gets 0.
        const quint64 index = quint64(m_nodes.size());
        m_nodes.append({value, kind, {}});
        QList<quint64> refs;
        if (kind == Kind::Dictionary) {
            QList<quint64> values;
            const QVariantMap map = PlistValue::dictionaryOf(value);
            for (auto it = map.cbegin(); it != map.cend(); ++it) {
                // A value of kind None is dropped together with its key.
                if (PlistValue::kindOf(it.value()) == Kind::None)
                    continue;
                // Each key node sits just before its value's subtree, and refs ends up as all keys
                // followed by all values, the layout dictionary() reads.
                refs.append(quint64(m_nodes.size()));
                m_nodes.append({QVariant(it.key()), Kind::String, {}});
                const std::optional<quint64> child = add(it.value(), depth + 1);
                // On failure the half-filled node list is left behind; write() drops the writer.
                if (!child)
                    return std::nullopt;
                values.append(*child);
            }
            refs += values;
        } else if (kind == Kind::Array) {
            for (const QVariant &item : value.toList()) {
                if (PlistValue::kindOf(item) == Kind::None)
                    continue;
                const std::optional<quint64> child = add(item, depth + 1);
                if (!child)
                    return std::nullopt;
                refs.append(*child);
            }
        }
        // The refs are gathered locally and stored at the end, because adding children can
        // reallocate m_nodes and invalidate any reference into it.
        m_nodes[qsizetype(index)].refs = refs;
        return index;
    }

    QByteArray document() const
    {
        QByteArray out(kMagic, kMagicSize);
        // The width is chosen from the node count, so every index, being smaller than the count,
        // fits in it.
        const int refSize = widthFor(quint64(m_nodes.size()));
        QList<quint64> offsets;
        offsets.reserve(m_nodes.size());
        for (const Node &node : m_nodes) {
            offsets.append(quint64(out.size()));
            encode(out, node, refSize);
        }
        const quint64 tableOffset = quint64(out.size());
        // Offsets only grow, so the last one is the largest and decides the width.
        const int offsetSize = widthFor(offsets.isEmpty() ? 0 : offsets.last());
        for (const quint64 offset : offsets)
            appendNumber(out, offset, offsetSize);
        out += QByteArray(6, '\0');
        out += char(0); // sort version
        out += char(offsetSize);
        out += char(refSize);
        appendNumber(out, quint64(m_nodes.size()), 8);
        appendNumber(out, 0, 8); // the root is the first object
        appendNumber(out, tableOffset, 8);
        return out;
    }

private:
    struct Node
    {
        QVariant value;
        Kind kind;
        QList<quint64> refs;
    };

    static void encode(QByteArray &out, const Node &node, int refSize)
    {
        switch (node.kind) {
        case Kind::Dictionary:
        case Kind::Array:
            // A dictionary's count is its number of pairs, half the length of its refs list.
            appendMarker(out, node.kind == Kind::Array ? 0xA : 0xD,
                         quint64(node.kind == Kind::Array ? node.refs.size() : node.refs.size() / 2));
            for (const quint64 ref : node.refs)
                appendNumber(out, ref, refSize);
            break;
        case Kind::String:
            appendText(out, node.value.toString());
            break;
        case Kind::Integer: {
            const qlonglong value = node.value.toLongLong();
            // A non-negative number uses the smallest width. A negative one always uses 8 bytes
            // (0x13), which the reader takes as signed.
            if (value >= 0) {
                appendUnsigned(out, quint64(value));
            } else {
                out += char(0x13);
                appendNumber(out, quint64(value), 8);
            }
            break;
        }
        case Kind::Unsigned:
            // The 16-byte form with an upper half of zero, which the reader gives back as unsigned
            // when the value is above qint64's maximum.
            out += char(0x14);
            appendNumber(out, 0, 8);
            appendNumber(out, node.value.toULongLong(), 8);
            break;
        case Kind::Real:
            // Marker 0x23 is an 8-byte real, stored as the double's bits in big-endian order.
            out += char(0x23);
            appendNumber(out, std::bit_cast<quint64>(node.value.toDouble()), 8);
            break;
        case Kind::Boolean:
            out += char(node.value.toBool() ? 0x09 : 0x08);
            break;
        case Kind::Data: {
            const QByteArray bytes = node.value.toByteArray();
            appendMarker(out, 0x4, quint64(bytes.size()));
            out += bytes;
            break;
        }
        case Kind::Date:
            // Marker 0x33 is a date: the seconds from PlistValue::secondsSinceEpoch, stored as an
            // 8-byte double.
            out += char(0x33);
            appendNumber(out, std::bit_cast<quint64>(PlistValue::secondsSinceEpoch(node.value.toDateTime())),
                         8);
            break;
        case Kind::None:
            break;
        }
    }

    QList<Node> m_nodes;
};

} // namespace

namespace PlistBinary {

bool isBinary(const QByteArray &data)
{
    // Only the magic is checked here; parse() does the full validation.
    return data.startsWith(kMagic);
}

std::optional<QVariant> parse(const QByteArray &data)
{
    // A fresh reader is made on each call, so its cache and open set never carry over between
    // documents.
    return BinaryReader(data).document();
}

std::optional<QByteArray> write(const QVariant &root)
{
    // A root of kind None cannot be written, so it is refused before any numbering.
    if (PlistValue::kindOf(root) == Kind::None)
        return std::nullopt;
    BinaryWriter writer;
    if (!writer.add(root, 0))
        return std::nullopt;
    return writer.document();
}

} // namespace PlistBinary
