/*
 * Drives one upload of the user's own video as a chain of callbacks. start opens the recorder and
 * recorded pushes the composer. composed grabs still frames, stillsReady uploads them, and
 * frameUploaded sends the content scan once every frame has an address. uploadClip then uploads
 * the file and publish sends the publish request. Each step captures m_generation when it begins,
 * and reset increments it, so late callbacks of an ended upload do nothing. setState keeps a count
 * of non-idle chains across all instances, which start checks so only one upload runs in the app.
 */
#include "VideoUploadChain.h"

#include "VideoRequests.h"

#include "core/common/CommonHelper.h"
#include "core/shell/ComposerScreens.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/Kits.h"
#include "platform/media/VideoStills.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/ui/NavigationController.h"
#include "platform/util/BackgroundWork.h"

#include <QFile>

#include <exception>

namespace {
// Space name passed to every cloudMedia upload, for the frames and for the clip.
const QString kUploadSpace = QStringLiteral("tamorvel");
// Message fail shows for every failure except a scan answered with code 10101.
const QString kUploadError = QStringLiteral("上传错误,请在网络流畅的情况下重试");
// Success code that the scan and publish answers are compared against.
const QString kCodeSuccess = QStringLiteral("10000");
constexpr int kJpegQuality = 100;
// Fraction of the progress line that the frames fill; the clip fills the remaining 0.25.
constexpr double kFramesPart = 0.75;

// Chains with an upload under way, whichever screen runs them: one upload at a time in the app.
int &runningUploadChains()
{
    // Changed only by setState when a chain leaves or enters Idle, and by the destructor of a
    // chain that is still running.
    static int running = 0;
    return running;
}

std::function<QDateTime()> &uploadClock()
{
    // Left empty unless setClock sets it; composed then uses the current time.
    static std::function<QDateTime()> clock;
    return clock;
}

// Under 3 s one frame at 1 s; else at 1 s, the middle and 1 s before the end.
QList<qint64> framePositionsFor(double seconds)
{
    // For a 2.5 s clip this gives {1000}, a single frame at 1 s.
    if (seconds < 3)
        return {1000};
    // Half the duration in ms is seconds * 500; for a 10 s clip this gives {1000, 5000, 9000}, and
    // for 3 s it gives {1000, 1500, 2000}.
    return {1000, qint64(seconds * 500), qint64((seconds - 1) * 1000)};
}
} // namespace

// m_requests is parented to the chain, so it is deleted along with it.
VideoUploadChain::VideoUploadChain(QObject *parent) : QObject(parent), m_requests(new VideoRequests(this))
{
    // The timer only paints a progress value that showProgress held back; it never repeats.
    m_paintTimer.setSingleShot(true);
    connect(&m_paintTimer, &QTimer::timeout, this, &VideoUploadChain::paintProgress);
    // While the chain runs, the recorder's files stay out of the cache clearing's reach.
    connect(this, &VideoUploadChain::stateChanged, this, [this](State state) {
        BackgroundWork::mark(this, BackgroundWork::Kind::VideoChain, state != State::Idle);
    });
}

// A chain destroyed mid-upload never reaches setState(Idle), so it hands back its count here;
// otherwise anyRunning would stay true.
VideoUploadChain::~VideoUploadChain()
{
    if (isRunning())
        --runningUploadChains();
}

bool VideoUploadChain::anyRunning()
{
    return runningUploadChains() > 0;
}

void VideoUploadChain::setNavigationController(NavigationController *navigation)
{
    m_navigation = navigation;
}

VideoRecordSettings VideoUploadChain::videoTabSettings()
{
    return VideoRecordSettings::shortVideo(180);
}

void VideoUploadChain::setClock(std::function<QDateTime()> clock)
{
    uploadClock() = std::move(clock);
}

void VideoUploadChain::setState(State state)
{
    // Returning early on an unchanged state keeps the count from moving twice for one transition.
    if (m_state == state)
        return;
    // Moving from Idle to any state adds one, and moving back to Idle removes one; a step between
    // two busy states leaves the count alone.
    if (m_state == State::Idle)
        ++runningUploadChains();
    else if (state == State::Idle)
        --runningUploadChains();
    m_state = state;
    emit stateChanged(state);
}

bool VideoUploadChain::start()
{
    // The count includes this chain itself, so a second start on a busy chain is refused too.
    if (anyRunning()) {
        CommonHelper::showAlertWithMsg(QStringLiteral("正在上传视频，请稍候"), 1);
        return false;
    }
    // A new generation drops the callbacks of any earlier recording that has not reported yet.
    const quint64 generation = ++m_generation;
    // The chain counts as running before the recorder opens, so a start on another screen while
    // recording is refused.
    setState(State::Recording);
    QPointer<VideoUploadChain> self(this);
    // A callback acts only while the chain still exists and no reset or new start has changed its
    // generation.
    const auto current = [self, generation] { return self && self->m_generation == generation; };
    try {
        // The recorder gets three callbacks: a recorded clip with its thumbnail, one that returns
        // the chain to Idle, and a pack name.
        Kits::videoRecorder().record(
            m_settings,
            [self, current](const QString &video, const QString &thumbnail) {
                if (current())
                    self->recorded(video, thumbnail);
            },
            [self, current] {
                if (current())
                    self->setState(State::Idle);
            },
            [self, current](const QString &packName) {
                if (!current())
                    return;
                self->setState(State::Idle);
                // A kept pack is not uploaded: its combined clip goes to the phone's album.
                Kits::videoRecorder().combinePack(packName, [](const QString &video) {
                    // An empty path means the combined clip was not produced, so nothing is saved.
                    if (video.isEmpty())
                        return;
                    PhotoAlbum::saveVideo(video, nullptr, {});
                    qInfo("%s", qPrintable(video));
                });
            });
    } catch (const std::exception &error) {
        qWarning("exception:%s", error.what());
        setState(State::Idle);
    }
    return true;
}

void VideoUploadChain::recorded(const QString &videoPath, const QString &thumbnailPath)
{
    m_videoPath = videoPath;
    m_thumbnailPath = thumbnailPath;
    const auto &maker = ComposerScreens::shared().videoComposer;
    // With no composer factory or no navigation stack (the QPointer clears itself when the stack
    // is destroyed), the upload ends before composing.
    if (!maker || !m_navigation) {
        setState(State::Idle);
        return;
    }
    setState(State::Composing);
    // The generation does not change here, because the same upload goes on.
    const quint64 generation = m_generation;
    QPointer<VideoUploadChain> self(this);
    ViewController *composer =
        maker(videoPath, thumbnailPath, [self, generation](const QVariantMap &pubData) {
            // Requiring Composing ignores a second publish from the composer after the chain has
            // moved on.
            if (self && self->m_generation == generation && self->m_state == State::Composing)
                self->composed(pubData);
        });
    // Leaving the composer without "发布" ends this upload before it began.
    connect(composer, &QObject::destroyed, this, [this, generation] {
        if (m_generation == generation && m_state == State::Composing)
            setState(State::Idle);
    });
    m_navigation->pushViewController(composer, true);
}

void VideoUploadChain::composed(const QVariantMap &pubData)
{
    // composed may run after an earlier upload, so the progress fields are zeroed first. m_painted
    // is set to -1 so that painting 0 still differs from it and goes through.
    m_pubData = pubData;
    m_frameShare = {};
    m_clipShare = 0;
    m_shown = 0;
    m_painted = -1;
    // The line is shown at 0 and painted at once as a milestone.
    if (m_sink.setHidden)
        m_sink.setHidden(false);
    showProgress(true);
    // A unique name is shared by all of one upload's files: name1.jpg to name3.jpg and name.mp4.
    m_name = CommonHelper::getUniqueStrByUUID();
    const QVariantMap date = CommonHelper::getTimeMinutesAndSeconds(
        uploadClock() ? uploadClock()() : QDateTime::currentDateTime());
    // The folder has the form /funvideo/<year><month>/<day>, using the test clock when one is set.
    m_folder = QStringLiteral("/funvideo/%1%2/%3")
                   .arg(date.value(QStringLiteral("year")).toString(),
                        date.value(QStringLiteral("month")).toString(),
                        date.value(QStringLiteral("day")).toString());
    m_frameAddress = {};
    m_scanList.clear();
    m_scanSent = false;
    m_cover.clear();
    setState(State::Frames);
    const quint64 generation = m_generation;
    QPointer<VideoUploadChain> self(this);
    // framePositionsFor picks the positions once the grabber knows the duration.
    VideoStillsGrab::grab(m_videoPath, framePositionsFor, kJpegQuality, this,
                          [self, generation](const VideoStills &stills) {
                              if (self && self->m_generation == generation)
                                  self->stillsReady(stills);
                          });
}

void VideoUploadChain::stillsReady(const VideoStills &stills)
{
    // All stills must be present: a duration, at least one jpeg, and no empty jpeg. Any gap ends
    // the upload.
    const bool complete = stills.durationSeconds && !stills.jpegs.isEmpty() &&
                          std::none_of(stills.jpegs.cbegin(), stills.jpegs.cend(),
                                       [](const QByteArray &jpeg) { return jpeg.isEmpty(); });
    if (!complete) {
        fail(kUploadError);
        return;
    }
    m_durationSeconds = *stills.durationSeconds;
    m_videoSize = stills.firstFrameSize;
    // The frame count comes from the jpegs received; the progress part of each frame and the check
    // for all addresses both rely on it.
    m_frameCount = int(stills.jpegs.size());
    // The first still is the cover, so its size becomes the cover's width and height.
    const QSize cover = stills.sizes.constFirst();
    m_cover.insert(QStringLiteral("imageHeight"), QString::number(cover.height()));
    m_cover.insert(QStringLiteral("imageWidth"), QString::number(cover.width()));
    const quint64 generation = m_generation;
    QPointer<VideoUploadChain> self(this);
    const auto current = [self, generation] { return self && self->m_generation == generation; };
    // All frame uploads start together and may finish in any order, which is why frameUploaded
    // checks every address.
    for (int index = 0; index < m_frameCount; ++index) {
        Kits::cloudMedia().upload(
            stills.jpegs.at(index), kUploadSpace, m_folder, m_name + QStringLiteral("%1.jpg").arg(index + 1),
            [self, current, index](int percent) {
                if (current())
                    self->setFrameShare(index, percent);
            },
            [self, current, index](const QString &address) {
                if (current())
                    self->frameUploaded(index, address);
            },
            [self, current](const QString &) {
                if (current())
                    self->fail(kUploadError);
            });
    }
}

void VideoUploadChain::frameUploaded(int index, const QString &address)
{
    // m_scanList follows the order in which frames finish, while addresses are stored by index.
    // Only the first frame is marked IsCantDelete "1".
    m_frameAddress[size_t(index)] = address;
    setFrameShare(index, 100);
    m_scanList.append(QVariantMap{
        {QStringLiteral("dir"), m_folder},
        {QStringLiteral("name"), m_name + QStringLiteral("%1.jpg").arg(index + 1)},
        {QStringLiteral("IsCantDelete"), index == 0 ? QStringLiteral("1") : QStringLiteral("0")}});
    // The cover URL is the folder plus the name that CommonHelper::getVideoName takes from the
    // returned address.
    if (index == 0)
        m_cover.insert(QStringLiteral("imageURL"),
                       QStringLiteral("%1/%2.jpg")
                           .arg(m_folder, CommonHelper::getVideoName(address, QStringLiteral("/"),
                                                                     QStringLiteral(".jpg"))));
    // Only the first m_frameCount slots count: with 3 frames and 2 done, this is false and the
    // scan waits.
    const bool all = std::all_of(m_frameAddress.cbegin(), m_frameAddress.cbegin() + m_frameCount,
                                 [](const QString &a) { return !a.isEmpty(); });
    // m_scanSent keeps a repeated success callback from sending the scan twice.
    if (all && !m_scanSent)
        sendScan();
}

void VideoUploadChain::sendScan()
{
    // The flag is set before the request so that no re-entry can send it again.
    m_scanSent = true;
    setState(State::Scanning);
    showProgress(true);
    m_requests->uploadScan(m_scanList,
                           [this, generation = m_generation](const VideoRequests::PlainResult &answer) {
                               if (m_generation != generation)
                                   return;
                               // Success moves on to the clip. Code 10101 gets its own message,
                               // saying the content may break the rules. No reply, or any other
                               // code, gets the generic error.
                               if (answer.replied && answer.code == kCodeSuccess)
                                   uploadClip();
                               else if (answer.replied && answer.code == QLatin1String("10101"))
                                   fail(QStringLiteral("上传失败，可能包含违规内容!"));
                               else
                                   fail(kUploadError);
                           });
}

void VideoUploadChain::uploadClip()
{
    setState(State::Clip);
    QFile file(m_videoPath);
    // A clip file that cannot be opened ends the upload.
    if (!file.open(QIODevice::ReadOnly)) {
        fail(kUploadError);
        return;
    }
    // Read once; the upload sends these very bytes.
    const QByteArray clip = file.readAll();
    // The byte count read here is sent as ali_filesize.
    m_fileSize = clip.size();
    const quint64 generation = m_generation;
    QPointer<VideoUploadChain> self(this);
    const auto current = [self, generation] { return self && self->m_generation == generation; };
    Kits::cloudMedia().upload(
        clip, kUploadSpace, m_folder, m_name + QStringLiteral(".mp4"),
        [self, current](int percent) {
            if (current())
                self->setClipShare(percent);
        },
        [self, current](const QString &address) {
            if (!current())
                return;
            // publishParam does not use this address; ali_uri is built from the folder and the
            // name.
            self->m_videoUrl = address;
            // Reaching 100 is a milestone, so the full line paints before publishing.
            self->setClipShare(100);
            self->publish();
        },
        [self, current](const QString &) {
            if (current())
                self->fail(kUploadError);
        });
}

QVariantMap VideoUploadChain::publishParam() const
{
    // The label IDs of selectData are joined with commas, for example "3,7".
    QStringList labels;
    for (const QVariant &entry : m_pubData.value(QStringLiteral("selectData")).toList())
        labels << entry.toMap().value(QStringLiteral("ID")).toString();
    // MediaLength is the duration in ms: 12.34 s is sent as "12340".
    const MyMessageObject::Ptr user = MyMessageObject::MySelfInfoUser();
    // The profile in memory may not be filled yet; the session store knows who is signed in.
    const QString userId =
        user && !user->MySelfUserID().isEmpty()
            ? user->MySelfUserID()
            : WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
    // The folder and name are known here, so they are sent as made rather than cut out of the
    // stored address.
    return {
        {QStringLiteral("LabelID"), labels.join(QLatin1Char(','))},
        {QStringLiteral("VideoTitle"), m_pubData.value(QStringLiteral("text")).toString()},
        {QStringLiteral("UserID"), userId},
        {QStringLiteral("MediaLength"), QString::number(qint64(m_durationSeconds * 1000))},
        {QStringLiteral("CoverImageType"), QStringLiteral("1")},
        {QStringLiteral("ali_CoverImageHeight"), m_cover.value(QStringLiteral("imageHeight"))},
        {QStringLiteral("ali_coverImageWidth"), m_cover.value(QStringLiteral("imageWidth"))},
        {QStringLiteral("ali_CoverImageUri"), m_cover.value(QStringLiteral("imageURL"))},
        {QStringLiteral("ali_dir"), m_folder},
        {QStringLiteral("ali_filesize"), QString::number(m_fileSize)},
        {QStringLiteral("ali_mimeType"), QStringLiteral("video/mp4")},
        {QStringLiteral("ali_name"), m_name},
        {QStringLiteral("ali_uri"), QStringLiteral("%1/%2.mp4").arg(m_folder, m_name)},
        {QStringLiteral("ali_VideoHeight"), QString::number(m_videoSize.height())},
        {QStringLiteral("ali_VideoWidth"), QString::number(m_videoSize.width())},
    };
}

void VideoUploadChain::publish()
{
    // State stays Publishing until the answer, so anyRunning stays true until then.
    setState(State::Publishing);
    m_requests->uploadPublish(publishParam(),
                              [this, generation = m_generation](const VideoRequests::PlainResult &answer) {
                                  if (m_generation != generation)
                                      return;
                                  // No reply, or any code other than 10000, counts as a failed
                                  // upload.
                                  if (!answer.replied || answer.code != kCodeSuccess) {
                                      fail(kUploadError);
                                      return;
                                  }
                                  CommonHelper::showAlertWithMsg(QStringLiteral("上传成功!"), 1);
                                  // reset runs before the callback, so the callback already sees
                                  // this chain idle, with anyRunning false for it.
                                  const std::function<void()> published = m_published;
                                  reset();
                                  if (published)
                                      published();
                              });
}

void VideoUploadChain::fail(const QString &message)
{
    // reset runs first, so the chain is idle and the line hidden before the alert shows.
    reset();
    CommonHelper::showAlertWithMsg(message, 1);
}

void VideoUploadChain::reset()
{
    // The new generation makes every pending callback of this upload return without acting.
    ++m_generation;
    m_requests->cancelAll();
    m_paintTimer.stop();
    if (m_sink.setHidden)
        m_sink.setHidden(true);
    m_videoPath.clear();
    m_thumbnailPath.clear();
    m_pubData.clear();
    m_name.clear();
    m_folder.clear();
    m_frameCount = 0;
    m_frameAddress = {};
    m_scanList.clear();
    m_scanSent = false;
    m_cover.clear();
    m_videoSize = {};
    m_durationSeconds = 0;
    m_fileSize = 0;
    m_videoUrl.clear();
    m_frameShare = {};
    m_clipShare = 0;
    m_shown = 0;
    // setState releases the running count only if the chain was busy; a reset of an idle chain
    // leaves the count alone.
    setState(State::Idle);
}

void VideoUploadChain::setFrameShare(int index, int percent)
{
    // One frame fills all 0.75; three frames fill 0.25 each. For example, frame 2 at 40% of three
    // gives 0.1.
    const double part = m_frameCount == 1 ? kFramesPart : kFramesPart / 3;
    double &share = m_frameShare[size_t(index)];
    // qMax keeps a late, lower percent from shrinking the share.
    share = qMax(share, percent / 100.0 * part);
    showProgress(false);
}

void VideoUploadChain::setClipShare(int percent)
{
    // The clip fills up to 0.25: at 60% its share is 0.15.
    m_clipShare = qMax(m_clipShare, percent / 100.0 * (1 - kFramesPart));
    showProgress(percent >= 100);
}

void VideoUploadChain::showProgress(bool milestone)
{
    // With one frame, slots 1 and 2 stay 0 from composed, so the sum still tops out at 1.
    const double value = m_frameShare[0] + m_frameShare[1] + m_frameShare[2] + m_clipShare;
    // The line never goes back within one upload.
    m_shown = qBound(m_shown, value, 1.0);
    // Paint now at a milestone, at the first paint, or once 100 ms have passed; otherwise wait out
    // the rest. If 30 ms have passed, the timer fires after 70 ms.
    if (milestone || !m_lastPaint.isValid() || m_lastPaint.elapsed() >= kPaintIntervalMs) {
        paintProgress();
        return;
    }
    // One pending timer is enough, because it paints whatever m_shown holds when it fires.
    if (!m_paintTimer.isActive())
        m_paintTimer.start(int(kPaintIntervalMs - m_lastPaint.elapsed()));
}

void VideoUploadChain::paintProgress()
{
    // Stopped in case paintProgress runs directly while a deferred paint is pending.
    m_paintTimer.stop();
    // An unchanged value is not sent again to the sink.
    if (m_shown == m_painted)
        return;
    m_painted = m_shown;
    // The time of this paint is the base for the next 100 ms wait.
    m_lastPaint.restart();
    if (m_sink.setNumber)
        m_sink.setNumber(m_shown);
}
