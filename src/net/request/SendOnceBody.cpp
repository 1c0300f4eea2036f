/*
 * A read-only device that concatenates byte pieces and owned devices into one body whose size is
 * fixed when it is opened. readData() maps the current position onto the right piece. Once any
 * byte has gone out, seek() allows no position other than the current one.
 */
#include "SendOnceBody.h"

SendOnceBody::SendOnceBody(QObject *parent) : QIODevice(parent) {}

SendOnceBody::~SendOnceBody()
{
    // Devices are owned from append() on; byte pieces need no cleanup.
    for (const Piece &piece : std::as_const(m_pieces))
        delete piece.device;
}

void SendOnceBody::append(const QByteArray &bytes)
{
    // After open() the size is already reported, so later pieces are ignored. Empty byte pieces
    // are skipped.
    if (isOpen() || bytes.isEmpty())
        return;
    m_pieces.append({bytes, nullptr, bytes.size()});
    m_size += bytes.size();
}

void SendOnceBody::append(QIODevice *device)
{
    if (isOpen()) {
        // Ownership was taken, so a refused device is still deleted.
        delete device;
        return;
    }
    // The size is taken once; readData() treats a shorter read than this as a failure.
    const qint64 size = device->size();
    m_pieces.append({QByteArray(), device, size});
    m_size += size;
}

bool SendOnceBody::open(OpenMode mode)
{
    if (mode != QIODevice::ReadOnly)
        return false;
    // Unbuffered: what Qt reads is exactly what has left this device.
    return QIODevice::open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool SendOnceBody::seek(qint64 pos)
{
    // Nothing read yet: a rewind before the first send is harmless. After that, going back would
    // send bytes again.
    if (pos < 0 || pos > m_size || (m_read && pos != QIODevice::pos()))
        return false;
    return QIODevice::seek(pos);
}

bool SendOnceBody::reset()
{
    return seek(0);
}

bool SendOnceBody::atEnd() const
{
    return QIODevice::pos() >= m_size;
}

qint64 SendOnceBody::readData(char *data, qint64 maxSize)
{
    qint64 pos = QIODevice::pos();
    qint64 done = 0;
    qint64 pieceStart = 0;
    for (const Piece &piece : std::as_const(m_pieces)) {
        const qint64 pieceEnd = pieceStart + piece.size;
        // Pieces wholly before pos are skipped. Once maxSize is reached, the loop only advances
        // pieceStart.
        if (done < maxSize && pos < pieceEnd) {
            const qint64 offset = pos - pieceStart;
            // Example: with pieces of 10 and 20 bytes, pos 8 and maxSize 5, it takes 2 bytes from
            // the first piece at offset 8, then 3 from the second at offset 0.
            const qint64 want = qMin(maxSize - done, pieceEnd - pos);
            if (piece.device) {
                // seek() is called only when the device is not already at the offset.
                const bool placed = piece.device->pos() == offset || piece.device->seek(offset);
                const qint64 got = placed ? piece.device->read(data + done, want) : -1;
                if (got < want) { // the file changed under us: the body cannot be what was announced
                    done += qMax<qint64>(got, 0);
                    // Returns -1 only when nothing at all was delivered; otherwise the short count
                    // is returned.
                    if (done == 0)
                        return -1;
                    break;
                }
            } else {
                memcpy(data + done, piece.bytes.constData() + offset, size_t(want));
            }
            done += want;
            pos += want;
        }
        pieceStart = pieceEnd;
    }
    // A zero-byte read leaves rewinding allowed.
    if (done > 0)
        m_read = true;
    return done;
}

qint64 SendOnceBody::writeData(const char *, qint64)
{
    // Writing is always refused.
    return -1;
}
