#include "ThemePoster.h"

#include "pictureOperate.h"

#include "core/common/CommonHelper.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/voice/MyPathObject.h"
#include "net/request/FormRequest.h"
#include "net/request/RequestEnvelope.h"
#include "net/request/SessionClient.h"
#include "net/request/postRequest.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioConverter.h"
#include "platform/ui/AlertView.h"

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

QString text(const QVariant &value)
{
    return value.isNull() ? QString() : value.toString();
}
} // namespace

ThemePoster::ThemePoster(QObject *parent) : QObject(parent) {}

ThemePoster::~ThemePoster()
{
    releasePictureFolder();
}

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
    emit composeEnabledChanged(false);
    switch (model->mediuType) {
    case 0:
    case 1:
        themeRequest(QString());
        break;
    case 2:
        convertVoice();
        break;
    case 3:
        setBar(true, m_progress);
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
    m_post->soundRecordingPathAMR = amr;
    // Encoding a long clip takes long enough to stall the screen: done on a worker.
    QPointer<ThemePoster> self(this);
    QThreadPool::globalInstance()->start([self, wav, amr] {
        const bool converted = AudioConverter::encodeWavToAmr(wav, amr);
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
    const qint64 seconds = qint64(std::floor(m_post->times));
    postRequest::issueVoiceTopicsUserID(currentUser(), QString::number(seconds * 1000), amr, this, QString(),
                                        VoiceTag);
}

void ThemePoster::sendVideo()
{
    if (!m_post)
        return;
    const QVariantMap params{{QStringLiteral("UserID"), currentUser()},
                             {QStringLiteral("CoverImageType"), QStringLiteral("2")},
                             {QStringLiteral("ImageID"), QString()},
                             {QStringLiteral("MediaLength"), m_post->videoDuration()},
                             {QStringLiteral("VideoHeight"), m_post->videoHeight()},
                             {QStringLiteral("VideoWidth"), m_post->videoWidth()}};
    postRequest::uploadVoiceDataParamsAndMedialData(params, QStringLiteral("4010"), this, VideoTag,
                                                    m_post->videoPath());
}

void ThemePoster::themeRequest(const QString &mediaID)
{
    if (!m_post)
        return;
    QVariantMap params{
        {QStringLiteral("UserID"), currentUser()},
        {QStringLiteral("MediaType"), QString::number(m_post->mediuType)},
        {QStringLiteral("Content"), m_post->themeText},
        {QStringLiteral("MediaIDItem"), mediaID},
        {QStringLiteral("IsAsyncShow"), m_post->mediuType == 1 ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("MsgType"), QString::number(m_target.msgType)},
    };
    if (m_target.msgType == 0) {
        params.insert(QStringLiteral("ClubID"), m_target.clubID);
        params.insert(QStringLiteral("Address"), m_post->cityStirng);
        params.insert(QStringLiteral("IsOnlyForClub"),
                      m_post->isFriend ? QStringLiteral("1") : QStringLiteral("0"));
    } else {
        params.insert(QStringLiteral("LabelList"), m_post->labeleArr);
    }
    m_pending = postRequest::postWithDictionaryParams(params, QStringLiteral("2015"), this, ThemeTag);
}

void ThemePoster::sendPicture()
{
    const int n = int(m_post->pictureArr.size());
    postRequest::getBusinessUserID(currentUser(), QStringLiteral("1"), m_themeID,
                                   m_counter >= n ? QStringLiteral("1") : QStringLiteral("0"),
                                   pictureOperate::getPictureCount(m_counter - 1), this, PictureTag);
}

void ThemePoster::picturesWritten()
{
    if (!m_post)
        return;
    sendPicture();
    setBar(true, m_progress);
}

void ThemePoster::requestFinished(FormRequest *request)
{
    if (request == m_pending)
        m_pending = nullptr;
    if (!m_post)
        return;
    const ParsedReply &reply = request->reply();
    const QString code = reply.code();
    if (code.isEmpty()) {
        // A reply without a code ends the chain like any failure, so the post can be tried again.
        failStep(kActionFailed, kToastSeconds);
        return;
    }
    if (code != QLatin1String("10000")) {
        failStep(kActionFailed, kToastSeconds);
        return;
    }
    const QVariant value = reply.value();
    const std::optional<QVariantMap> parsed = reply.valueObject();
    switch (request->tag()) {
    case ThemeTag:
        if (value.isNull()) {
            CommonHelper::showAlertWithMsg(kLoadFailed, kToastSeconds);
            return;
        }
        if (m_post->mediuType == 1) {
            m_themeID = text(parsed.value_or(QVariantMap()).value(QStringLiteral("ThemeID")));
            // The pending files are shared with comments: written and sent only in this post's turn.
            QPointer<ThemePoster> self(this);
            const QList<QDImageModelPtr> pictures = m_post->pictureArr;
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
        loadData();
        return;
    case PictureTag:
        if (m_counter < int(m_post->pictureArr.size())) {
            ++m_counter;
            sendPicture();
        } else {
            finishWithSuccess();
        }
        return;
    case VoiceTag:
    case VideoTag: {
        if (value.isNull()) {
            CommonHelper::showAlertWithMsg(kUploadFailed, kToastSeconds);
            return;
        }
        const QString key =
            request->tag() == VoiceTag ? QStringLiteral("VoiceID") : QStringLiteral("MediaID");
        themeRequest(text(parsed.value_or(QVariantMap()).value(key)));
        return;
    }
    default:
        return;
    }
}

void ThemePoster::requestFailed(FormRequest *request)
{
    if (request == m_pending)
        m_pending = nullptr;
    if (!m_post)
        return;
    failStep(kLoadFailed, kTransportToastSeconds);
}

void ThemePoster::requestUploadSize(FormRequest *request, qint64 bytes)
{
    if (!m_post)
        return;
    auto ratio = [bytes](const QString &path) {
        const qint64 size = MyPathObject::fileSizeAtPath(path);
        return size == 0 ? 0.0 : std::min<double>(double(bytes / size), 1.0);
    };
    switch (request->tag()) {
    case PictureTag: {
        const int n = int(m_post->pictureArr.size());
        const double r = ratio(pictureOperate::getPictureCount(m_counter - 1));
        setBar(m_barShown, n == 0 ? 0 : (r + m_counter - 1) / n);
        return;
    }
    case VoiceTag:
        setBar(m_barShown, ratio(m_post->soundRecordingPathAMR));
        return;
    case VideoTag:
        setBar(m_barShown, ratio(m_post->videoPath()));
        return;
    default:
        return;
    }
}

void ThemePoster::failStep(const QString &message, double seconds)
{
    clearMyRequestData(false);
    emit composeEnabledChanged(true);
    CommonHelper::showAlertWithMsg(message, seconds);
}

void ThemePoster::finishWithSuccess()
{
    clearMyRequestData(true);
    emit composeEnabledChanged(true);
    CommonHelper::showAlertWithMsg(kPosted, kToastSeconds);
    emit posted();
}

void ThemePoster::clearMyRequestData(bool drop)
{
    setBar(false, 0);
    if (drop && m_post && m_post->mediuType == 1 && m_holdsPictureFolder)
        pictureOperate::deteleImages(int(m_post->pictureArr.size()));
    // A failed post rewrites its files on the next try, so the folder is not kept from comments.
    releasePictureFolder();
    if (drop)
        m_post.reset();
    m_themeID.clear();
    m_counter = 1;
}

void ThemePoster::releasePictureFolder()
{
    PendingPictureStore::shared().giveBack(this);
    m_holdsPictureFolder = false;
}

void ThemePoster::loadData()
{
    const Place place = m_placeSource ? m_placeSource() : Place();
    QVariantMap param{
        {QStringLiteral("longitude"), QString::asprintf("%f", place.hasFix ? place.longitude : 0.0)},
        {QStringLiteral("latitude"), QString::asprintf("%f", place.hasFix ? place.latitude : 0.0)},
        {QStringLiteral("coord_type"), QStringLiteral("3")}};
    const QString user = currentUser();
    if (!user.isEmpty())
        param.insert(QStringLiteral("UserID"), user);
    if (!place.address.isEmpty())
        param.insert(QStringLiteral("address"), place.address);
    QVariantMap form;
    for (const FormField &field : RequestEnvelope::fields(QStringLiteral("7801"), param))
        form.insert(field.first, field.second);
    if (!m_sessionClient)
        m_sessionClient = new SessionClient(this);
    m_sessionClient->post(
        form,
        [](const ParsedReply &reply) {
            qInfo("%s", reply.code() == QLatin1String("10000") ? "更新位置信息成功" : "更新位置信息失败");
        },
        [](const ParsedReply &reply) { qInfo("更新位置信息失败:%s", qPrintable(reply.errorString())); });
}
