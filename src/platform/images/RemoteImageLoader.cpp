/*
 * Fetches pictures by address and hands each caller the picture decoded to the size it is shown
 * at, always on the main thread. Every call goes through enqueue: it answers from the memory cache
 * or a known failure on the next event-loop turn, or it queues a Waiter under the address. fetch
 * then reads the bytes from the disk cache or from one network request that all waiters of that
 * address share. decodeFor reads the header on a worker, refuses shapes beyond PictureLimits and
 * decodes on the global pool or the one-thread pool of large decodes. decoded caches the result
 * and finish delivers it at most once per live ticket, while setImage binds one ticket per widget
 * so a new call or the widget's end cancels the old one.
 */
#include "RemoteImageLoader.h"

#include "PictureLimits.h"
#include "platform/resources/ImageNamed.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/Button.h"
#include "platform/util/AppLifetime.h"
#include "platform/web/WebAddress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFutureWatcher>
#include <QImageReader>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent>

namespace {
constexpr int kMemoryCostKiB = 64 * 1024;          // decoded images kept in memory
constexpr qint64 kDiskBytes = 100LL * 1024 * 1024; // fetched bytes kept on disk
// Handed to setTransferTimeout, so a transfer that moves no bytes for 15 s is aborted and ends in
// onReply as an error.
constexpr int kTransferTimeoutMs = 15000;

// Runs on a worker, for a shape within the limits: decodes straight to the size the picture is
// shown at (a reduced decode where the format has one, else whole and then scaled). A decode under
// way when the app ends gives up.
QImage decodeShaped(const QByteArray &bytes, const PictureLimits::Shape &shape, QSize maxPixels)
{
    AppLifetime::ReadUntilEnd<QBuffer> buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Applies the orientation the file records (EXIF in a JPEG), so a photo taken sideways comes
    // out upright.
    reader.setAutoTransform(true);
    // A size the header did not tell is still bounded by what one whole decode may take (in MiB,
    // rounded up, at four bytes a pixel).
    reader.setAllocationLimit(int(PictureLimits::kMaxWholeDecodePixels * 4 / (1024 * 1024)) + 1);
    // A 4000 x 3000 JPEG shown in 800 x 800 pixels is read at 1066 x 800, the smallest that covers
    // both sides. With no shown size a 3000 x 2000 picture is read at 1334 x 889.
    const QSize wanted = PictureLimits::decodeSizeFor(shape.size, maxPixels);
    // A wanted size equal to the natural one needs no scaling. An invalid one (a header without a
    // size) leaves the reader at full size, still held to the allocation limit.
    if (wanted.isValid() && wanted != shape.size)
        reader.setScaledSize(wanted);
    return reader.read();
}

// A null widget counts as one pixel a point.
qreal ratioOf(const QWidget *widget)
{
    return widget ? widget->devicePixelRatioF() : 1.0;
}

// An empty result means the view has no size yet: never resized, or zero on a side. A 100 x 60
// view at ratio 2 gives 200 x 120. The widget must not be null.
QSize pixelSizeOf(const QWidget *widget)
{
    if (!widget->testAttribute(Qt::WA_Resized) || widget->width() <= 0 || widget->height() <= 0)
        return {};
    return (QSizeF(widget->size()) * ratioOf(widget)).toSize();
}

QPixmap toPixmap(const QImage &image, const QWidget *widget)
{
    // The pixmap takes the widget's ratio, so an image decoded in pixels is shown at the widget's
    // size in points.
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(ratioOf(widget));
    return pixmap;
}
} // namespace

RemoteImageLoader &RemoteImageLoader::shared()
{
    // Owned by the application object, made again if a later application needs one.
    static QPointer<RemoteImageLoader> loader;
    // The QPointer turns null once the application deletes the loader, so the next call makes a
    // new one under the current application. m_followsHome makes its disk folder come from
    // AppPaths::caches() at every check.
    if (!loader) {
        loader = new RemoteImageLoader(QString(), QCoreApplication::instance());
        loader->m_followsHome = true;
    }
    return *loader;
}

RemoteImageLoader::RemoteImageLoader(const QString &diskCacheFolder, QObject *parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this)), m_folder(diskCacheFolder)
{
    // The memory cache counts in KiB, the cost decoded gives each image.
    m_memory.setMaxCost(kMemoryCostKiB);
    m_network->setTransferTimeout(kTransferTimeoutMs);
}

RemoteImageLoader::~RemoteImageLoader() = default;

bool RemoteImageLoader::isLoadable(const QUrl &url)
{
    return isWebAddress(url);
}

// The same address decoded for two sizes is cached twice. The key is the encoded address, '#',
// then width 'x' height, so a view of 200 x 120 pixels ends in "#200x120". A request with no size
// (QSize()) ends in "#-1x-1" and is kept apart from every sized one.
QString RemoteImageLoader::key(const QUrl &url, QSize maxPixels)
{
    return url.toString(QUrl::FullyEncoded) + QLatin1Char('#') + QString::number(maxPixels.width()) +
           QLatin1Char('x') + QString::number(maxPixels.height());
}

void RemoteImageLoader::ensureDiskCache()
{
    const QString folder = m_followsHome ? AppPaths::caches() + QStringLiteral("/images") : m_folder;
    // The cache is made again only when the folder changes, as when the home folder switches. The
    // old cache object is deleted and its files stay on disk.
    if (m_disk && m_disk->cacheDirectory() == QDir(folder).absolutePath() + QLatin1Char('/'))
        return;
    delete m_disk;
    m_folder = folder;
    m_disk = new QNetworkDiskCache(this);
    m_disk->setCacheDirectory(folder);
    m_disk->setMaximumCacheSize(kDiskBytes);
}

QString RemoteImageLoader::diskCacheFolder() const
{
    // The same folder ensureDiskCache would pick, without making the cache.
    return m_followsHome ? AppPaths::caches() + QStringLiteral("/images") : m_folder;
}

quint64 RemoteImageLoader::load(const QUrl &url, QSize maxPixels, QObject *context, Completion done,
                                Options options)
{
    return enqueue(url, maxPixels, nullptr, context, std::move(done), options);
}

quint64 RemoteImageLoader::enqueue(const QUrl &url, QSize maxPixels, QWidget *sizedBy, QObject *context,
                                   Completion done, Options options)
{
    const quint64 ticket = m_nextTicket++;
    // Every request takes a ticket in m_live, even one answered at once, so cancel and finish
    // treat all answers alike.
    Waiter waiter{ticket, maxPixels, context, context != nullptr, std::move(done), sizedBy};
    m_live.insert(ticket);
    // Known bad means a non-web address, or one that failed before when RetryFailed is not set.
    const bool knownBad = !isLoadable(url) || (m_failed.contains(url) && !(options & RetryFailed));
    if (QImage *hit = m_memory.object(key(url, maxPixels)); hit || knownBad) {
        const QImage image = hit ? *hit : QImage();
        // Posted rather than called, so done never runs inside load, and cancel can still stop it.
        QTimer::singleShot(0, this, [this, url, waiter, image] { finish(url, waiter, image); });
        return ticket;
    }
    // A second request for an address already being fetched only joins its waiters.
    m_waiting[url].append(waiter);
    if (!m_inFlight.contains(url))
        fetch(url, options);
    return ticket;
}

void RemoteImageLoader::fetch(const QUrl &url, Options options)
{
    ensureDiskCache();
    // A disk hit needs no network. Every waiter queued so far is served from these bytes.
    if (std::unique_ptr<QIODevice> stored{m_disk->data(url)}) {
        const QByteArray bytes = stored->readAll();
        const QList<Waiter> waiters = m_waiting.take(url);
        // After this turn, so a view being filled now is laid out when its size is read.
        ++m_decoding;
        QTimer::singleShot(0, this, [this, url, bytes, waiters] {
            --m_decoding;
            for (const Waiter &waiter : waiters)
                decodeFor(url, bytes, waiter);
        });
        return;
    }
    QNetworkRequest request(url);
    // Qt's own cache handling is switched off both ways, because onReply writes the disk cache
    // itself and only after a 2xx answer.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setPriority((options & LowPriority) ? QNetworkRequest::LowPriority
                                                : QNetworkRequest::NormalPriority);
    QNetworkReply *reply = m_network->get(request);
    m_inFlight.insert(url, reply);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onReply(reply); });
}

// A transport error or a status outside 200 to 299 (a 404, say) fails every waiter of the address
// with a null image.
void RemoteImageLoader::onReply(QNetworkReply *reply)
{
    reply->deleteLater();
    const QUrl url = reply->request().url();
    m_inFlight.remove(url);
    const QList<Waiter> waiters = m_waiting.take(url);
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status >= 300) {
        // An aborted request, such as one that cancel stopped, is not remembered as failed, so a
        // later load tries it again at once.
        if (reply->error() != QNetworkReply::OperationCanceledError)
            m_failed.insert(url);
        for (const Waiter &waiter : waiters)
            finish(url, waiter, QImage());
        return;
    }
    // Success clears an earlier failure, as after a RetryFailed load.
    m_failed.remove(url);
    const QByteArray bytes = reply->readAll();
    ensureDiskCache();
    QNetworkCacheMetaData meta;
    meta.setUrl(url);
    meta.setSaveToDisk(true);
    meta.setRawHeaders(reply->rawHeaderPairs());
    // prepare can give no device; the bytes are then decoded for the waiters but not stored.
    if (QIODevice *device = m_disk->prepare(meta)) {
        device->write(bytes);
        m_disk->insert(device);
    }
    for (const Waiter &waiter : waiters)
        decodeFor(url, bytes, waiter);
}

// An explicit maxPixels wins. Without one, the view is measured now, after its layout. A destroyed
// view leaves the size empty, which decodes unsized.
void RemoteImageLoader::decodeFor(const QUrl &url, const QByteArray &bytes, const Waiter &waiter)
{
    const QSize pixels =
        waiter.maxPixels.isEmpty() && waiter.sizedBy ? pixelSizeOf(waiter.sizedBy) : waiter.maxPixels;
    ++m_decoding;
    // The header first: a picture beyond the limits is never decoded, and a large one is decoded
    // on the pool of large decodes.
    auto *inspect = new QFutureWatcher<PictureLimits::Shape>(this);
    // Both watchers belong to this loader and report on the main thread. Every path, refused or
    // decoded, ends in decoded once, which balances m_decoding.
    connect(inspect, &QFutureWatcher<PictureLimits::Shape>::finished, this, [=, this] {
        inspect->deleteLater();
        const PictureLimits::Shape shape = inspect->result();
        if (!PictureLimits::isAcceptable(shape)) {
            decoded(url, waiter, pixels, QImage());
            return;
        }
        auto *watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [=, this] {
            watcher->deleteLater();
            decoded(url, waiter, pixels, watcher->result());
        });
        QThreadPool *pool =
            PictureLimits::isLarge(shape) ? &PictureLimits::largeDecodePool() : QThreadPool::globalInstance();
        watcher->setFuture(QtConcurrent::run(pool, decodeShaped, bytes, shape, pixels));
    });
    // Reading the header runs on the global pool, whatever the picture's size.
    inspect->setFuture(QtConcurrent::run(PictureLimits::shapeOf, bytes));
}

void RemoteImageLoader::decoded(const QUrl &url, const Waiter &waiter, QSize pixels, const QImage &image)
{
    --m_decoding;
    if (image.isNull()) {
        // Not a picture, or one beyond the limits: forget the bytes so a later try fetches again.
        m_failed.insert(url);
        // The bytes are dropped from disk, or a later RetryFailed load would decode the same bytes
        // again.
        if (m_disk)
            m_disk->remove(url);
    } else {
        // A 1066 x 800 image at four bytes a pixel costs 3331 KiB. The cost is capped at the whole
        // cache so a larger image is still taken, at the price of all the others.
        const qsizetype kib = qMax<qsizetype>(1, image.sizeInBytes() / 1024);
        // Kept under the size actually decoded for, which for a view measured at decode time is
        // that view's pixel size.
        m_memory.insert(key(url, pixels), new QImage(image), int(qMin<qsizetype>(kib, kMemoryCostKiB)));
    }
    finish(url, waiter, image);
}

void RemoteImageLoader::finish(const QUrl &, const Waiter &waiter, const QImage &image)
{
    // Delivers at most once per ticket: the removal fails after cancel or after an earlier
    // delivery.
    if (!m_live.remove(waiter.ticket))
        return;
    // A waiter whose context has been destroyed is dropped silently. One made with no context
    // always runs.
    if (waiter.hasContext && !waiter.context)
        return;
    if (waiter.done)
        waiter.done(image);
}

void RemoteImageLoader::cancel(quint64 ticket)
{
    // Removing the ticket from m_live is enough to stop delivery of an answer already posted or
    // being decoded. The search below only drops a waiter still waiting for its bytes.
    if (!m_live.remove(ticket))
        return;
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        QList<Waiter> &list = it.value();
        const auto before = list.size();
        list.removeIf([ticket](const Waiter &w) { return w.ticket == ticket; });
        if (list.size() == before)
            continue;
        if (list.isEmpty()) {
            // Nobody waits for this address any more: stop fetching it.
            const QUrl url = it.key();
            m_waiting.erase(it);
            if (QNetworkReply *reply = m_inFlight.value(url))
                reply->abort();
        }
        // A ticket sits in one address's list only, so the search ends there.
        return;
    }
}

void RemoteImageLoader::cancelFor(QWidget *target)
{
    // Each widget holds at most one ticket in m_bound.
    if (m_bound.contains(target))
        cancel(m_bound.take(target));
}

void RemoteImageLoader::setImage(QWidget *target, const QString &address, const QPixmap &placeholder,
                                 std::function<void(const QPixmap &)> apply, Options options, Completion done)
{
    if (!target)
        return;
    // The previous load for this target is cancelled before the placeholder shows, so an older
    // picture can never overwrite a newer one.
    cancelFor(target);
    apply(placeholder);
    const QUrl url(address.trimmed());
    if (address.trimmed().isEmpty() || !isLoadable(url)) {
        // Unlike load, done runs here within the call, both for a bad address and for a memory
        // hit.
        if (done)
            done(QImage());
        return;
    }
    const QSize maxPixels = pixelSizeOf(target);
    if (const QImage hit = cachedImage(url, maxPixels); !hit.isNull()) {
        apply(toPixmap(hit, target));
        if (done)
            done(hit);
        return;
    }
    QPointer<QWidget> guard(target);
    // The target is the context, so nothing is applied once it is destroyed. It is also sizedBy
    // only while it has no size yet.
    const quint64 ticket = enqueue(
        url, maxPixels, maxPixels.isEmpty() ? target : nullptr, target,
        [this, guard, apply, done](const QImage &image) {
            if (!guard)
                return;
            // The binding is dropped first, so a later cancelFor finds nothing to stop.
            m_bound.remove(guard.data());
            if (!image.isNull())
                apply(toPixmap(image, guard));
            if (done)
                done(image);
        },
        options);
    if (!m_bound.contains(target))
        connect(target, &QObject::destroyed, this, [this, target] { cancelFor(target); });
    m_bound.insert(target, ticket);
}

void RemoteImageLoader::setImage(QLabel *label, const QString &address, const QString &placeholderName)
{
    // The placeholder is drawn at the label's current size and ratio.
    const QPixmap placeholder = ImageNamed::pixmap(placeholderName, QSizeF(label->size()), ratioOf(label));
    setImage(label, address, placeholder);
}

void RemoteImageLoader::setImage(QLabel *label, const QString &address, const QPixmap &placeholder,
                                 Options options, Completion done)
{
    setImage(
        static_cast<QWidget *>(label), address, placeholder,
        [label](const QPixmap &p) { label->setPixmap(p); }, options, std::move(done));
}

void RemoteImageLoader::setImage(Button *button, const QString &address, const QPixmap &placeholder,
                                 int state, Options options, Completion done)
{
    const auto states = Button::States(state);
    setImage(
        static_cast<QWidget *>(button), address, placeholder,
        [button, states](const QPixmap &p) { button->setImage(p, states); }, options, std::move(done));
}

void RemoteImageLoader::setImage(QAbstractButton *button, const QString &address, const QPixmap &placeholder,
                                 Options options, Completion done)
{
    // The app's own Button takes an image for the Normal state instead of an icon.
    if (auto *own = qobject_cast<Button *>(button)) {
        setImage(own, address, placeholder, Button::Normal, options, std::move(done));
        return;
    }
    setImage(
        static_cast<QWidget *>(button), address, placeholder,
        [button](const QPixmap &p) { button->setIcon(QIcon(p)); }, options, std::move(done));
}

QImage RemoteImageLoader::cachedImage(const QUrl &url, QSize maxPixels) const
{
    // Only the exact address and size match; the same picture cached for another size is a miss.
    const QImage *image = m_memory.object(key(url, maxPixels));
    return image ? *image : QImage();
}

bool RemoteImageLoader::isOnDisk(const QUrl &url) const
{
    // False until the disk cache is first made by a fetch, a reply or clearDisk.
    if (!m_disk)
        return false;
    return m_disk->metaData(url).isValid();
}

void RemoteImageLoader::clearMemory()
{
    m_memory.clear();
    // Failures are forgotten as well, so failed addresses are fetched again without RetryFailed.
    m_failed.clear();
}

void RemoteImageLoader::clearDisk()
{
    // The cache is made first, so clearing works before any fetch.
    ensureDiskCache();
    m_disk->clear();
}

qint64 RemoteImageLoader::diskCacheSize() const
{
    // Zero until the disk cache has been made.
    return m_disk ? m_disk->cacheSize() : 0;
}
