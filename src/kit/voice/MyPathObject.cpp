/*
 * Keeps the clip store under documents/Audio and still pictures under documents/Thumbnail. A
 * server clip becomes playable in steps. playAudioMediaUrlAsync answers at once when the WAV
 * exists; otherwise it fetches the bytes, and storeAndDecode, on a worker thread, writes them as
 * the clip's AMR, decodes that into the WAV and drops the AMR. File names come from
 * VoiceClip::fileStem, and removeLeftovers relies on the same "<kind>-<id>.wav" form to tell store
 * files from everything else. The size helpers and video stills stand apart from that flow.
 */
#include "MyPathObject.h"

#include "VoiceRecorderBaseVC.h"
#include "net/request/PlainGet.h"
#include "platform/media/AudioConverter.h"
#include "platform/media/VideoProbe.h"
#include "platform/util/PartFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QString audioFolder()
{
    return VoiceRecorderBaseVC::getCacheDirectory() + QStringLiteral("/Audio");
}

bool writeWhole(const QString &path, const QByteArray &data)
{
    PartFile file(path);
    // Succeeds only when open, a full-length write and commit all succeed; a short write skips the
    // commit.
    return file.open() && file.file().write(data) == data.size() && file.commit();
}

// The store's own clips: "<kind>-<id>.wav".
bool isStoredClipName(const QString &fileName)
{
    // Anchored at both ends: "comment-42.wav" matches, while "comment-42.amr" and "42.wav" do not.
    static const QRegularExpression pattern(
        QStringLiteral("\\A(theme|media|comment)-[A-Za-z0-9_-]{1,64}\\.wav\\z"));
    return pattern.match(fileName).hasMatch();
}

// Steps 4 and 5 of making a clip playable, after the download: store, decode, drop the AMR.
int storeAndDecode(const QByteArray &data, const VoiceClip &clip)
{
    const QString amr = MyPathObject::downloadedClipPath(clip);
    if (!MyPathObject::ToDetermineWhetherTheFileExists(amr, data, clip))
        return 0;
    // A converter result of 1 counts as decoded, and the AMR is no longer needed once the WAV
    // exists.
    if (AudioConverter::decodeAmrToWav(amr, MyPathObject::playableClipPath(clip)) == 1) {
        QFile::remove(amr);
        return 1;
    }
    // A stored file that does not decode would fail every later play: drop it so the next play
    // fetches again.
    QFile::remove(amr);
    // Another play of the same clip may have made it meanwhile (asynchronous form).
    return QFileInfo::exists(MyPathObject::playableClipPath(clip)) ? 1 : 0;
}
} // namespace

bool VoiceClip::isValid() const
{
    return VoiceRecorderBaseVC::isFileIdentifier(id);
}

QString VoiceClip::fileStem() const
{
    switch (kind) {
    case Kind::Theme:
        return QStringLiteral("theme-") + id;
    case Kind::Media:
        return QStringLiteral("media-") + id;
    case Kind::Comment:
        return QStringLiteral("comment-") + id;
    }
    // Reached only for a value outside the three kinds; then the bare ID is the stem.
    return id;
}

bool MyPathObject::ToDetermineWhetherThePathExists(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    return QFileInfo(folder).isDir() || QDir().mkpath(folder);
}

bool MyPathObject::ToDetermineWhetherTheFileExists(const QString &path)
{
    // A dangling symbolic link counts as present: exists() follows the link and answers false, but
    // isSymLink() still answers true.
    return !path.isEmpty() && (QFileInfo::exists(path) || QFileInfo(path).isSymLink());
}

bool MyPathObject::ToDetermineWhetherTheFileExists(const QString &amrPath, const QByteArray &data,
                                                   const VoiceClip &clip)
{
    if (amrPath.isEmpty() || !clip.isValid())
        return false;
    // An existing AMR is kept as it is, and the new data is ignored.
    if (ToDetermineWhetherTheFileExists(amrPath))
        return true;
    if (data.isEmpty())
        return false;
    // storeAndDecode passes downloadedClipPath as amrPath, so the check and the write hit the same
    // file.
    return writeWhole(downloadedClipPath(clip), data);
}

QString MyPathObject::playableClipPath(const VoiceClip &clip)
{
    return audioFolder() + QLatin1Char('/') + clip.fileStem() + QStringLiteral(".wav");
}

QString MyPathObject::downloadedClipPath(const VoiceClip &clip)
{
    return audioFolder() + QLatin1Char('/') + clip.fileStem() + QStringLiteral(".amr");
}

void MyPathObject::playAudioMediaUrlAsync(const QString &url, const VoiceClip &clip, QObject *context,
                                          std::function<void(int)> done)
{
    QPointer<QObject> guard(context);
    auto answer = [guard, done](int result) {
        if (guard)
            done(result);
    };
    // An invalid clip, no Audio folder or an existing WAV all answer without fetching. The result
    // is 1 only for a valid clip whose WAV exists, so a replay of a decoded clip gives 1 and a bad
    // ID gives 0.
    if (!clip.isValid() || !ToDetermineWhetherThePathExists(audioFolder()) ||
        QFileInfo::exists(playableClipPath(clip))) {
        const int result = clip.isValid() && QFileInfo::exists(playableClipPath(clip));
        // Queued even when the answer is known, so done never runs before this call returns.
        QMetaObject::invokeMethod(
            context, [answer, result] { answer(result); }, Qt::QueuedConnection);
        return;
    }
    PlainGet::fetchAsync(url, context, [clip, answer, context](std::optional<QByteArray> data) {
        // A failed fetch answers 0 and writes nothing.
        if (!data) {
            answer(0);
            return;
        }
        // The watcher lives under context and deletes itself after passing the worker's 0 or 1 on
        // the main thread; guard drops the answer when context is gone.
        auto *watcher = new QFutureWatcher<int>(context);
        QObject::connect(watcher, &QFutureWatcher<int>::finished, watcher, [watcher, answer] {
            answer(watcher->result());
            watcher->deleteLater();
        });
        watcher->setFuture(
            QtConcurrent::run([bytes = std::move(*data), clip] { return storeAndDecode(bytes, clip); }));
    });
}

int MyPathObject::removeLeftovers()
{
    // Only the clip store outlives a run: recordings, their AMR forms and unfinished writes
    // belonged to a post or comment of a run that is over.
    int removed = 0;
    const QDir folder(audioFolder());
    // Hidden and system files count too; directories are left alone.
    for (const QString &name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        // Only removals that succeed are counted.
        if (!isStoredClipName(name) && QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

qint64 MyPathObject::fileSizeAtPath(const QString &path)
{
    const QFileInfo info(path);
    // 0 for nothing there, unlike getFileSize's -1, so missing entries add nothing to folder sums.
    return !path.isEmpty() && info.exists() ? info.size() : 0;
}

qint64 MyPathObject::getFileSize(const QString &path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() ? info.size() : -1;
}

float MyPathObject::folderSizeAtPath(const QString &folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return 0;
    qint64 total = 0;
    // Walks every entry below the folder, hidden ones included.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        total += fileSizeAtPath(it.next());
    // Bytes become megabytes by 1024 × 1024: 1048576 bytes give 1.0.
    return float(double(total) / (1024.0 * 1024.0));
}

void MyPathObject::getImage(const QString &videoPath, QObject *context,
                            std::function<void(const QImage &)> done)
{
    VideoProbe::instance().frameAt(QUrl::fromLocalFile(videoPath), 0, context, std::move(done));
}

QString MyPathObject::writeImageData(const QImage &image)
{
    const QString folder = VoiceRecorderBaseVC::getCacheDirectory() + QStringLiteral("/Thumbnail");
    if (!ToDetermineWhetherThePathExists(folder))
        return {};
    // Named by the time to the second, so two stills written within one second share a path and
    // the later replaces the earlier.
    const QString path =
        folder + QLatin1Char('/') + VoiceRecorderBaseVC::getCurrentTimeString() + QStringLiteral(".jpg");
    QSaveFile file(path);
    // Without commit, QSaveFile discards its temporary file, so a failed encode leaves no
    // half-written JPEG; the path is returned either way.
    if (file.open(QIODevice::WriteOnly) && image.save(&file, "JPEG", 50))
        file.commit();
    return path;
}
