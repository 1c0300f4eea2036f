#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QUrl>

#include <functional>

class QAbstractButton;
class QLabel;
class QNetworkAccessManager;
class QNetworkDiskCache;
class QNetworkReply;
class Button;

// Pictures from the servers: fetched over http or https only, kept on disk (Qt's network disk
// cache in its own folder under the caches folder) and in memory as decoded, pre-scaled images.
// Decoding runs off the main thread; every answer arrives on the main thread.
class RemoteImageLoader : public QObject
{
    Q_OBJECT
public:
    enum Option
    {
        NoOptions = 0,
        RetryFailed = 1, // try again an address that failed before (otherwise it fails at once)
        LowPriority = 2, // let other requests go first
    };
    Q_DECLARE_FLAGS(Options, Option)

    // The image, or a null image when the address gave no picture.
    using Completion = std::function<void(const QImage &image)>;

    // The app's loader; its disk cache follows the current home folder.
    static RemoteImageLoader &shared();
    // A loader with its own disk cache folder.
    explicit RemoteImageLoader(const QString &diskCacheFolder, QObject *parent = nullptr);
    ~RemoteImageLoader() override;

    // Loads an address. A picture larger than maxPixels is decoded scaled down (keeping its aspect)
    // until it just covers maxPixels; with an empty maxPixels its longer side is kept within
    // PictureLimits::kUnsizedLongestSide. A picture beyond PictureLimits gives a null image. done runs once,
    // on the main thread, unless the ticket is cancelled or context is destroyed first. Returns the ticket.
    quint64 load(const QUrl &url, QSize maxPixels, QObject *context, Completion done, Options options = {});
    void cancel(quint64 ticket);

    // Shows placeholder on target now and the picture when it arrives (through apply), decoded to
    // the target's size in pixels (its size when the bytes are decoded, if it has none yet). A new
    // call for the same target replaces the previous one; a destroyed target cancels its load.
    // An empty or non-web address leaves the placeholder.
    void setImage(QWidget *target, const QString &address, const QPixmap &placeholder,
                  std::function<void(const QPixmap &)> apply, Options options = {}, Completion done = {});
    // Placeholder by picture name (see ImageNamed), scaled to the label.
    void setImage(QLabel *label, const QString &address, const QString &placeholderName);
    void setImage(QLabel *label, const QString &address, const QPixmap &placeholder, Options options = {},
                  Completion done = {});
    // The button's image for the given state (Button's states; other buttons take an icon).
    void setImage(Button *button, const QString &address, const QPixmap &placeholder, int state = 0,
                  Options options = {}, Completion done = {});
    void setImage(QAbstractButton *button, const QString &address, const QPixmap &placeholder,
                  Options options = {}, Completion done = {});
    // Stops the load bound to target, if any.
    void cancelFor(QWidget *target);

    // A decoded image already in memory, or a null image.
    QImage cachedImage(const QUrl &url, QSize maxPixels = {}) const;
    bool isOnDisk(const QUrl &url) const;
    // Forgets the decoded images and the addresses that failed.
    void clearMemory();
    void clearDisk();
    qint64 diskCacheSize() const;
    QString diskCacheFolder() const;
    // No fetch and no decode under way.
    bool isIdle() const { return m_inFlight.isEmpty() && m_decoding == 0; }
    // Addresses that are neither http nor https never load.
    static bool isLoadable(const QUrl &url);

private:
    struct Waiter
    {
        quint64 ticket = 0;
        QSize maxPixels;
        QPointer<QObject> context;
        bool hasContext = false;
        Completion done;
        // Without maxPixels: the view whose size at decode time (laid out by then) is used.
        QPointer<QWidget> sizedBy;
    };

    quint64 enqueue(const QUrl &url, QSize maxPixels, QWidget *sizedBy, QObject *context, Completion done,
                    Options options);

    void fetch(const QUrl &url, Options options);
    void onReply(QNetworkReply *reply);
    void decodeFor(const QUrl &url, const QByteArray &bytes, const Waiter &waiter);
    void decoded(const QUrl &url, const Waiter &waiter, QSize pixels, const QImage &image);
    void finish(const QUrl &url, const Waiter &waiter, const QImage &image);
    void failAll(const QUrl &url);
    static QString key(const QUrl &url, QSize maxPixels);
    void ensureDiskCache();

    QNetworkAccessManager *m_network;
    QNetworkDiskCache *m_disk = nullptr;
    QString m_folder;
    bool m_followsHome = false;
    QCache<QString, QImage> m_memory;
    QHash<QUrl, QList<Waiter>> m_waiting;
    QHash<QUrl, QNetworkReply *> m_inFlight;
    QSet<QUrl> m_failed;
    QSet<quint64> m_live;
    QHash<QWidget *, quint64> m_bound;
    quint64 m_nextTicket = 1;
    int m_decoding = 0;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(RemoteImageLoader::Options)
