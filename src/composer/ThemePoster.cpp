/*
 * Runs one post's upload as a chain of asynchronous steps: releaseMessage stores the post and
 * target, then picks the first step by media type. Each reply handler either starts the next
 * request or ends the chain through failStep, which keeps the post, or finishWithSuccess, which
 * drops it. The steps share m_post, m_themeID, m_counter and the progress bar state, and a poster
 * holds the shared pending-picture folder from the theme reply until clearMyRequestData.
 * composeEnabledChanged(false) at the start and (true) at each end also toggles the
 * background-work mark set up in the constructor.
 */
#include "ThemePoster.h"

#include "pictureOperate.h"

#include "core/common/CommonHelper.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/voice/MyPathObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioConverter.h"
#include "platform/ui/AlertView.h"
#include "platform/util/BackgroundWork.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <cmath>

namespace {
const QString kActionFailed = QStringLiteral("操作失败，请在好网络环境下重试");
const QString kLoadFailed = QStringLiteral("加载失败，请在好网络环境下重试");
const QString kUploadFailed = QStringLiteral("上传失败，请在好网络环境下重试");
const QString kPosted = QStringLiteral("发表主题成功!");
constexpr double kToastSeconds = 1.0;
constexpr double kTransportToastSeconds = 0.3;
constexpr int kVideoDelayMs = 1000;

// A null variant becomes an empty string rather than whatever toString gives for it.
QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}
} // namespace

// Disabling compose means an upload is running, so the mark is set exactly while enabled is false.
ThemePoster::ThemePoster(QObject *parent) : QObject(parent), m_requests(new ComposerRequests(this))
{
    // While a post uploads, its pictures and clip stay out of the cache clearing's reach.
    connect(this, &ThemePoster::composeEnabledChanged, this,
            [this](bool enabled) { BackgroundWork::mark(this, BackgroundWork::Kind::PostUpload, !enabled); });
}

ThemePoster::~ThemePoster()
{
    // Gives the folder back if the poster goes away mid-upload, so other senders are not left
    // waiting on it.
    releasePictureFolder();
}

// For example, "/x/wav/clip.wav" becomes "/x/wav/clip.amr", and "clip" with no suffix becomes
// "clip.amr".
QString ThemePoster::amrPathFor(const QString &wavPath)
{
    // Only the extension changes: a "wav" elsewhere in the path (a folder name) stays.
    const QFileInfo info(wavPath);
    const QString suffix = info.suffix();
    if (suffix.isEmpty())
        return wavPath + QStringLiteral(".amr");
    return wavPath.left(wavPath.size() - suffix.size()) + QStringLiteral("amr");
}

QString ThemePoster::currentUser() const
{
    // Falls back to an empty ID when there is no current login.
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
}

void ThemePoster::setBar(bool shown, double progress)
{
    m_barShown = shown;
    m_progress = progress;
    emit barChanged(shown, progress);
}

void ThemePoster::releaseMessage(const PostedModelPtr &model, const Target &target)
{
    if (!model)
        return;
    m_post = model;
    m_target = target;
    // Sent before any request, so a second post cannot start while this chain runs.
    emit composeEnabledChanged(false);
    switch (model->mediuType) {
    // Text and picture posts go straight to the theme request with no media ID; picture uploads
    // come after the theme reply.
    case 0:
    case 1:
        themeRequest(QString());
        break;
    case 2:
        convertVoice();
        break;
    case 3:
        setBar(true, m_progress);
        // The video upload starts one second later and reads the post through m_post at that
        // point.
        QTimer::singleShot(kVideoDelayMs, this, &ThemePoster::sendVideo);
        break;
    default:
        break;
    }
}

void ThemePoster::convertVoice()
{
    const QString wav = m_post->soundRecordingPathWAV;
    const QString amr = amrPathFor(wav);
    // Stored on the post so voiceConverted can find the file after the worker finishes.
    m_post->soundRecordingPathAMR = amr;
    // Encoding a long clip takes long enough to stall the screen: done on a worker.
    QPointer<ThemePoster> self(this);
    QThreadPool::globalInstance()->start([self, wav, amr] {
        const bool converted = AudioConverter::encodeWavToAmr(wav, amr);
        // Posted to the application object, so voiceConverted runs on the main thread; the
        // QPointer skips the call if the poster was deleted meanwhile.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, converted] {
                if (self)
                    self->voiceConverted(converted);
            },
            Qt::QueuedConnection);
    });
}

void ThemePoster::voiceConverted(bool converted)
{
    if (!m_post)
        return;
    const QString amr = m_post->soundRecordingPathAMR;
    if (!converted || !MyPathObject::ToDetermineWhetherTheFileExists(amr)) {
        // Both files are removed, so the user has to record again.
        if (QFile::exists(amr))
            QFile::remove(amr);
        auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("音频转换失败请重新录制!"),
                                    QStringLiteral("确定"));
        alert->show();
        if (QFile::exists(m_post->soundRecordingPathWAV))
            QFile::remove(m_post->soundRecordingPathWAV);
        return;
    }
    setBar(true, m_progress);
    // The duration is sent as whole seconds times 1000; for example, 12.7 s becomes "12000".
    const qint64 seconds = qint64(std::floor(m_post->times));
    m_requests->issueVoiceTopicsUserID(
        currentUser(), QString::number(seconds * 1000), amr,
        [this, amr](qint64 bytes) { showUploadSize(bytes, amr, 0, 1); },
        [this](const ComposerRequests::StoredResult &result) {
            mediaPosted(result, QStringLiteral("VoiceID"));
        });
}

void ThemePoster::sendVideo()
{
    if (!m_post)
        return;
    const QString path = m_post->videoPath();
    m_requests->uploadVideo(
        currentUser(), m_post->videoDuration(), m_post->videoHeight(), m_post->videoWidth(), path,
        [this, path](qint64 bytes) { showUploadSize(bytes, path, 0, 1); },
        [this](const ComposerRequests::StoredResult &result) {
            mediaPosted(result, QStringLiteral("MediaID"));
        });
}

void ThemePoster::themeRequest(const QString &mediaID)
{
    if (!m_post)
        return;
    // IsAsyncShow is "1" only for picture posts, whose pictures are uploaded after this reply.
    QVariantMap params{
        {QStringLiteral("UserID"), currentUser()},
        {QStringLiteral("MediaType"), QString::number(m_post->mediuType)},
        {QStringLiteral("Content"), m_post->themeText},
        {QStringLiteral("MediaIDItem"), mediaID},
        {QStringLiteral("IsAsyncShow"), m_post->mediuType == 1 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("MsgType"), QString::number(m_target.msgType)},
    };
    // Segment 0 carries club, address and visibility fields; the other segments send the label
    // list instead.
    if (m_target.msgType == 0) {
        params.insert(QStringLiteral("ClubID"), m_target.clubID);
        params.insert(QStringLiteral("Address"), m_post->cityStirng);
        params.insert(QStringLiteral("IsOnlyForClub"),
                      m_post->isFriend ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        params.insert(QStringLiteral("LabelList"), m_post->labeleArr);
    }
    m_requests->postTheme(params,
                          [this](const ComposerRequests::StoredResult &result) { themePosted(result); });
}

void ThemePoster::sendPicture()
{
    // m_counter counts from 1, so it picks file index m_counter - 1, and the upload counts as the
    // last one when m_counter reaches n. With 3 pictures, counter 3 sends index 2 flagged as last.
    const int n = int(m_post->pictureArr.size());
    const QString path = pictureOperate::getPictureCount(m_counter - 1);
    const int done = m_counter - 1;
    m_requests->uploadThemePicture(
        currentUser(), m_themeID, m_counter >= n, path,
        [this, path, done, n](qint64 bytes) { showUploadSize(bytes, path, done, n); },
        [this](const ComposerRequests::StoredResult &result) { picturePosted(result); });
}

void ThemePoster::picturesWritten()
{
    if (!m_post)
        return;
    sendPicture();
    // The bar is shown again at the current progress once the files exist and the first upload is
    // under way.
    setBar(true, m_progress);
}

bool ThemePoster::accepted(const ComposerRequests::StoredResult &result)
{
    if (!m_post)
        return false;
    if (!result.replied) {
        // A missing reply gets the shorter 0.3 s toast.
        failStep(kLoadFailed, kTransportToastSeconds);
        return false;
    }
    // A reply without a code, or a refusal, ends the chain, so the post can be tried again.
    if (!result.succeeded()) {
        failStep(kActionFailed, kToastSeconds);
        return false;
    }
    return true;
}

void ThemePoster::themePosted(const ComposerRequests::StoredResult &result)
{
    if (!accepted(result))
        return;
    if (!result.payload.hasValue) {
        CommonHelper::showAlertWithMsg(kLoadFailed, kToastSeconds);
        return;
    }
    if (m_post->mediuType == 1) {
        // The theme ID is kept because every picture upload sends it.
        m_themeID = text(result.payload.value.value(QStringLiteral("ThemeID")));
        // The pending files are shared with comments: written and sent only in this post's turn.
        QPointer<ThemePoster> self(this);
        const QList<QDImageModelPtr> pictures = m_post->pictureArr;
        // The callback runs once the folder is lent to this poster; only then are the files
        // written and the first picture sent.
        PendingPictureStore::shared().borrow(this, [self, pictures] {
            if (!self)
                return;
            self->m_holdsPictureFolder = true;
            self->m_writtenPictures = int(pictures.size());
            pictureOperate::writeImageArr(pictures, self, [self](int) {
                if (self)
                    self->picturesWritten();
            });
        });
    } else {
        finishWithSuccess();
    }
    // The position report goes out once the theme is accepted, whatever happens to the pictures.
    loadData();
}

void ThemePoster::picturePosted(const ComposerRequests::StoredResult &result)
{
    if (!accepted(result))
        return;
    // Advances until the counter equals the picture count; the reply to the last upload finishes
    // the post.
    if (m_counter < int(m_post->pictureArr.size())) {
        ++m_counter;
        sendPicture();
    } else {
        finishWithSuccess();
    }
}

void ThemePoster::mediaPosted(const ComposerRequests::StoredResult &result, const QString &idKey)
{
    if (!accepted(result))
        return;
    if (!result.payload.hasValue) {
        CommonHelper::showAlertWithMsg(kUploadFailed, kToastSeconds);
        return;
    }
    // The media ID from the upload reply becomes the theme's MediaIDItem.
    themeRequest(text(result.payload.value.value(idKey)));
}

void ThemePoster::showUploadSize(qint64 bytes, const QString &path, int done, int of)
{
    if (!m_post)
        return;
    const qint64 size = MyPathObject::fileSizeAtPath(path);
    const double ratio = size == 0 ? 0.0 : std::min<double>(double(bytes / size), 1.0);
    // Overall progress is the finished uploads plus the current fraction, divided by the total.
    // With 1 of 3 done and half of the second sent, (0.5 + 1) / 3 = 0.5. Visibility stays as it
    // was.
    setBar(m_barShown, of == 0 ? 0 : (ratio + done) / of);
}

void ThemePoster::failStep(const QString &message, double seconds)
{
    // The post is kept (drop false), so it can be handed back and retried.
    clearMyRequestData(false);
    emit composeEnabledChanged(true);
    CommonHelper::showAlertWithMsg(message, seconds);
}

void ThemePoster::finishWithSuccess()
{
    clearMyRequestData(true);
    emit composeEnabledChanged(true);
    CommonHelper::showAlertWithMsg(kPosted, kToastSeconds);
    // Emitted last, after the post is dropped and compose is enabled again.
    emit posted();
}

void ThemePoster::clearMyRequestData(bool drop)
{
    setBar(false, 0);
    // Files are deleted only when this poster wrote them, that is while it holds the folder.
    if (drop && m_post && m_post->mediuType == 1 && m_holdsPictureFolder)
        pictureOperate::deteleImages(int(m_post->pictureArr.size()));
    // A failed post rewrites its files on the next try, so the folder is not kept from comments.
    releasePictureFolder();
    if (drop)
        m_post.reset();
    m_themeID.clear();
    // Reset to 1 so a retry starts again from the first picture.
    m_counter = 1;
}

void ThemePoster::releasePictureFolder()
{
    PendingPictureStore::shared().giveBack(this);
    m_holdsPictureFolder = false;
}

void ThemePoster::loadData()
{
    // With no source or no fix, the report sends 0, 0 as the coordinates.
    const Place place = m_placeSource ? m_placeSource() : Place();
    m_requests->reportPosition(
        currentUser(), place.hasFix ? place.latitude : 0.0, place.hasFix ? place.longitude : 0.0,
        place.address, [](const RequestResult<NoPayload> &result) {
            // The outcome is only logged; the post chain does not depend on it.
            if (result.replied)
                qInfo("%s", result.succeeded() ? "更新位置信息成功" : "更新位置信息失败");
            else
                qInfo("更新位置信息失败:%s", qPrintable(result.failure));
        });
}
