#pragma once

// One server reply body read as each screen that takes a list from the session client reads its
// own reply, then laid out as that screen lays it out: the questions of a subjective paper
// ("5210"), the nearby users ("7810"), the related-to-me rows ("1350"), the videos of the
// favourites' and the teaching grids ("1212", "1216", "6210") and the home adverts ("3703") in the
// carousel. The fuzz target fuzz_screen_reply and the replay test share these calls. A layout no
// screen can show (a size that is not a number, a row past the screen, a carousel holding more
// than its neighbourhood) is reported as a fault, so a replay input fails without the sanitizers.

#include "activities/exams/SubjectiveFrame.h"
#include "activities/nearby/KNeighbouringModel.h"
#include "discover/HomeCarousel.h"
#include "discover/HomeRequests.h"
#include "net/request/ParsedReply.h"
#include "personal/messages/RelatedToMeFrame.h"
#include "platform/images/PictureLimits.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"
#include "videos/InstructionalCollectionFrame.h"
#include "videos/QDVideoCollectionFrame.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QRectF>
#include <QStringList>

#include <cmath>

namespace ScreenReplyReaders {

struct ScreenReading
{
    int questions = 0;
    int neighbours = 0;
    int relatedRows = 0;
    int videos = 0;
    int adverts = 0;
    // Empty, or what no screen could show.
    QStringList faults;
};

// The screen sizes the layouts are made for.
inline const QSizeF kScreens[] = {{375, 667}, {320, 568}};

inline bool isShowable(const QRectF &rect, qreal height)
{
    const auto finite = [](qreal v) { return std::isfinite(v); };
    return finite(rect.x()) && finite(rect.y()) && finite(rect.width()) && finite(rect.height()) &&
           rect.width() >= 0 && rect.height() >= 0 && finite(height) && height >= 0;
}

inline QVariantList listUnder(const std::optional<QVariantMap> &value, const char *key)
{
    return value ? VariantText::normalised(value->value(QLatin1String(key))).toList() : QVariantList();
}

inline void readQuestions(const std::optional<QVariantMap> &value, ScreenReading &reading)
{
    const QList<SubjectiveModel> questions =
        SubjectiveModel::questions(listUnder(value, "ExamPapersQueList"));
    reading.questions = int(questions.size());
    for (const SubjectiveModel &question : questions) {
        for (const QSizeF &screen : kScreens) {
            SubjectiveFrame frame;
            frame.setSubjectModel(question, screen.width(), screen.height());
            if (!isShowable(frame.img_pictureFrame(), frame.cellHeight()) ||
                frame.img_pictureFrame().height() > screen.height())
                reading.faults << QStringLiteral("question picture %1 in a page of %2")
                                      .arg(QString::number(frame.img_pictureFrame().height()))
                                      .arg(frame.cellHeight());
        }
    }
}

inline void readNeighbours(const ParsedReply &reply, ScreenReading &reading)
{
    const QJsonDocument value = QJsonDocument::fromJson(reply.valueText().toUtf8());
    if (!value.isObject())
        return;
    reading.neighbours = int(KNeighbouringModel::neighbouring(
                                 value.object().toVariantMap().value(QStringLiteral("UserList")).toList())
                                 .size());
}

inline void readRelatedRows(const std::optional<QVariantMap> &value, ScreenReading &reading)
{
    const QVariantList rows = listUnder(value, "DynamicList");
    for (const QSizeF &screen : kScreens) {
        ScreenMetrics::setSize(screen);
        for (const QVariant &row : rows) {
            if (row.typeId() != QMetaType::QVariantMap)
                continue;
            const RelatedToMeFrame frame(RelatedToMeModel::QDRelatedToMeModelWithDict(row.toMap()));
            // The bubble and the length beside it stay inside the row's box.
            if (!isShowable(frame.RTMF_commentBubble, frame.RTMF_cellHeight) ||
                frame.RTMF_commentBubble.width() < 60 ||
                frame.RTMF_commentTime.left() > frame.RTMF_kuangView.right() ||
                (frame.RTMF_commentTime.width() < frame.RTMF_kuangView.width() &&
                 frame.RTMF_commentTime.right() > frame.RTMF_kuangView.right() + 1))
                reading.faults << QStringLiteral(
                                      "voice bubble %1 wide, its length ending at %2 in a row of %3")
                                      .arg(frame.RTMF_commentBubble.width())
                                      .arg(frame.RTMF_commentTime.right())
                                      .arg(screen.width());
        }
    }
    ScreenMetrics::reset();
    reading.relatedRows = int(rows.size());
}

inline void readVideos(const std::optional<QVariantMap> &value, ScreenReading &reading)
{
    const QVariantList videos = listUnder(value, "VideoList");
    reading.videos = int(videos.size());
    for (const QSizeF &screen : kScreens) {
        const qreal column = QDVideoCollectionFrame::columnWidth(screen.width());
        // No believable cover is taller than its aspect limit allows, nor a cell than that and its lines.
        const qreal tallest = column * PictureLimits::kMaxStatedAspect + column;
        for (const QVariant &video : videos) {
            const QVariantMap record = VariantText::normalised(video).toMap();
            const QDVideoCollectionFrame entertainment(
                QDVideoCollectionModel::QDVideoCollectionModelDict(record), screen.width());
            const InstructionalCollectionFrame teaching(
                InstructionalCollectionModel::QDInstructionalCollectionModelDict(record), screen.width());
            for (const qreal height : {entertainment.cellHeight(), teaching.cellHeight()}) {
                if (!std::isfinite(height) || height < 0 || height > tallest)
                    reading.faults << QStringLiteral("a grid cell %1 high").arg(height);
            }
        }
    }
}

// The carousel of the home tab given the adverts' pictures: however many, it fetches and holds
// only those near the screen. Nothing is shown and no event loop runs, so nothing is fetched;
// the aborted loads are cleared before the next input.
inline void readAdverts(const ParsedReply &reply, ScreenReading &reading)
{
    const HomeRequests::HomeData data = HomeRequests::readHomeData(reply.value());
    QStringList pictures;
    for (const QVariantMap &advert : data.adverts) {
        const QString picture = VariantText::text(advert.value(QStringLiteral("ImageUrl")));
        if (!picture.isEmpty())
            pictures << picture;
    }
    reading.adverts = int(pictures.size());
    if (pictures.isEmpty())
        return;
    {
        QPixmap placeholder(4, 4);
        placeholder.fill(Qt::gray);
        HomeCarousel carousel(placeholder);
        carousel.resize(375, 211);
        carousel.setImageURLStringsGroup(pictures);
        const int near = carousel.picturesHeld() + carousel.picturesLoading();
        if (near > 3)
            reading.faults
                << QStringLiteral("%1 of %2 advert pictures held or loading").arg(near).arg(pictures.size());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Needs a QApplication (the carousel is a widget).
inline ScreenReading readScreenReplies(const QByteArray &body)
{
    ScreenReading reading;
    const ParsedReply reply = ParsedReply::fromBody(200, body);
    const std::optional<QVariantMap> value = reply.valueObject();
    readQuestions(value, reading);
    readNeighbours(reply, reading);
    readRelatedRows(value, reading);
    readVideos(value, reading);
    readAdverts(reply, reading);
    return reading;
}

} // namespace ScreenReplyReaders
