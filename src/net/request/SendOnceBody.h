#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>

#include <memory>

// A request body that can go out only once.
//
// Qt's HTTP client sends a request again, on a new connection, when the server closes or resets
// the connection before answering, rewinding the body to do so. For a POST that changes data that
// may do it twice. This body refuses to be rewound once any byte of it has been read, so such a
// replay fails the request (ContentReSendError) instead of reaching the server a second time.
//
// The body is a row of pieces: bytes, or a readable device of known size (a file part).
class SendOnceBody : public QIODevice
{
    Q_OBJECT
public:
    explicit SendOnceBody(QObject *parent = nullptr);
    ~SendOnceBody() override;

    void append(const QByteArray &bytes);
    // Takes ownership; the device must be open for reading and not sequential.
    void append(QIODevice *device);

    // Opens for reading; the pieces are fixed from then on.
    bool open(OpenMode mode) override;
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_size; }
    bool seek(qint64 pos) override;
    bool reset() override;
    bool atEnd() const override;

    // True once any byte has been handed out.
    bool hasBeenRead() const { return m_read; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    struct Piece
    {
        QByteArray bytes;
        QIODevice *device = nullptr;
        qint64 size = 0;
    };

    QList<Piece> m_pieces;
    qint64 m_size = 0;
    bool m_read = false;
};
