#pragma once

// What the tests of one's own video upload share, the videos tab's and the task list's: clips made
// on the spot, a probe for clips too long to make, and the composer's title and label steps.

#include "../platform/media/MjpegAvi.h"

#include "composer/PostStepBar.h"
#include "composer/PostedViewController.h"
#include "kit/form/QDTextView.h"
#include "platform/media/VideoProbe.h"
#include "videos/videoTypeCollectionView.h"

#include "LocalServer.h"
#include "Touch.h"

#include <QDir>
#include <QMutex>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace VideoChainKit {

// Half-second frames of these colours, so a frame grabbed at a time shows which one it is.
inline const QList<QColor> kHalfSeconds{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta, Qt::cyan};

// Stands in for the multimedia probe where a clip would be too long to make: any duration, frames
// of one colour, the asked times kept. Asked from the grabbing threads.
class LongClipProbe : public VideoProbe
{
public:
    explicit LongClipProbe(double seconds) : m_seconds(seconds) {}
    void frameAt(const QUrl &, qint64 positionMs, QObject *context, FrameDone done) override
    {
        QMutexLocker lock(&m_mutex);
        m_asked << positionMs;
        QTimer::singleShot(0, context, [done] {
            QImage image(480, 480, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            done(image);
        });
    }
    void durationSeconds(const QUrl &, QObject *context, DurationDone done) override
    {
        QTimer::singleShot(0, context, [done, seconds = m_seconds] { done(seconds); });
    }
    QList<qint64> asked()
    {
        QMutexLocker lock(&m_mutex);
        QList<qint64> sorted = m_asked;
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

private:
    double m_seconds;
    QMutex m_mutex;
    QList<qint64> m_asked;
};

// The uploads the cloud media stand-in received, in order.
inline QList<RecordedRequest> uploads(LocalServer &server)
{
    QList<RecordedRequest> result;
    for (const RecordedRequest &request : server.requests())
        if (request.path == QLatin1String("/media/upload"))
            result << request;
    return result;
}

// A Motion-JPEG clip of halfSeconds frames at 2 a second in documents/Video; its path, or empty.
inline QString makeColourClip(const QString &documents, const QString &name, int halfSeconds)
{
    QList<QColor> frames;
    for (int i = 0; i < halfSeconds; ++i)
        frames << kHalfSeconds.at(i % kHalfSeconds.size());
    const QString path = documents + QStringLiteral("/Video/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!MjpegAvi::write(path, frames, QSize(480, 480), 2))
        return {};
    return path;
}

// Types the title, taps "发布", chooses the label rows (by position) and publishes.
inline void publishFrom(PostedViewController *composer, const QString &title, const QList<int> &labelRows)
{
    QVERIFY(composer);
    if (!title.isEmpty()) {
        QWidget *field = composer->textView()->textView();
        QVERIFY(Touch::tap(field));
        QTRY_VERIFY(field->hasFocus());
        QVERIFY(Touch::type(field, title));
    }
    QVERIFY(Touch::tap(composer->rightBarButton()));
    VideoTypeChooseView *step = composer->videoTypeChooseView();
    QVERIFY(step);
    auto *grid = qobject_cast<videoTypeCollectionView *>(step->videoTypeView()->view());
    QVERIFY(grid);
    if (!labelRows.isEmpty())
        QTRY_VERIFY(grid->typeListArr().size() > *std::max_element(labelRows.begin(), labelRows.end()));
    for (int row : labelRows) {
        QCoreApplication::processEvents();
        QVERIFY(Touch::tap(grid->videoTypeCollection()->cellForItem({0, row})));
    }
    QVERIFY(Touch::tap(step->bar()->rightButton()));
}

} // namespace VideoChainKit
