#pragma once

// What the videos tab's tests share: the stored label dates, the toasts on screen, the requests the
// server saw and pulls on a grid through the window.

#include "../platform/ui/scroll/ScrollTestSupport.h"

#include "core/app/StartupExchanges.h"
#include "kit/list/MyCollectionView.h"
#include "kit/ui/QDAlerterView.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/Label.h"
#include "videos/VideoLabelCache.h"

#include "LocalServer.h"
#include "Touch.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace VideoTestKit {

// "Documents/shareAndUpdate.plist" as start-up stores it, with the given label date.
inline void storeSettingsDate(const QString &date)
{
    const QJsonObject value{{QStringLiteral("FunVideoLabelUpdateDate"), date}};
    PlistIO::write(StartupExchanges::settingsFilePath(),
                   QVariantMap{{QStringLiteral("Value"),
                                QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact))}});
}

// The label cache holding these label names (IDs from 11) under the date.
inline void storeLabelCache(const QString &date, const QStringList &names)
{
    QJsonArray labels;
    for (int i = 0; i < names.size(); ++i)
        labels.append(QJsonObject{{QStringLiteral("ID"), 11 + i}, {QStringLiteral("Name"), names.at(i)}});
    const QJsonObject value{{QStringLiteral("FunVideoLabelUpdateDate"), date},
                            {QStringLiteral("LabelList"), labels}};
    VideoLabelCache::write(QString::fromUtf8(QJsonDocument(value).toJson(QJsonDocument::Compact)));
}

inline QString cachedValueText()
{
    return PlistIO::readDictionary(VideoLabelCache::filePath()).value(QStringLiteral("Value")).toString();
}

// The "Value" text of a sample reply file.
inline QString sampleValueText(const QString &file)
{
    QFile sample(QFINDTESTDATA("../../testserver/samples/" + file));
    if (!sample.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(sample.readAll()).object().value(QStringLiteral("Value")).toString();
}

inline QStringList toastTexts(QWidget *window)
{
    QStringList texts;
    for (QDAlerterView *tip : window->findChildren<QDAlerterView *>())
        if (tip->isVisible())
            texts << tip->lableMessage()->text();
    return texts;
}

inline QStringList params(LocalServer &server, const QString &action)
{
    QStringList texts;
    for (const RecordedRequest &request : server.requestsFor(action))
        texts << request.fieldText(QStringLiteral("Param"));
    return texts;
}

// A finger drag across the window from a point of the widget by delta, held still before release.
inline void dragBy(QWidget *widget, QPoint from, QPoint delta)
{
    Touch::drag(widget->window(), Touch::windowPoint(widget, from), Touch::windowPoint(widget, from + delta));
}

inline void pullUp(MyCollectionView *grid)
{
    grid->setContentOffset(grid->maximumContentOffset());
    dragBy(grid, QPoint(grid->width() / 2, grid->height() - 40), QPoint(0, -300));
    ScrollTestSupport::waitForRest(grid);
}

inline void pullDown(MyCollectionView *grid)
{
    grid->setContentOffset({0, 0});
    dragBy(grid, QPoint(grid->width() / 2, 60), QPoint(0, 300));
    ScrollTestSupport::waitForRest(grid);
}

} // namespace VideoTestKit

// The test's main for screens that open a video's web page: started as the app starts, with no
// shared GL context until the first page asks for one.
#define VIDEO_WEB_TEST_MAIN(TestClass)                                                                       \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        QApplication app(argc, argv);                                                                        \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
