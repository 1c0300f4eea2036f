#pragma once

#include "kit/ui/Palette.h"

#include <QColor>
#include <QDateTime>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>

class Button;
class ImageView;
class QLineEdit;
class QWidget;

// The media and widget helpers of the shared helper class: widget makers, a colour parser, a
// text decoder, the player's orientation code, an image scaler and the video file helpers of the
// upload chains. Each is a function of its arguments and the device; none keeps state.
// (The shared helper class takes these in by deriving from this one.)
class CommonHelperMedia
{
public:
    struct Style
    {
        static inline const QColor accent = Palette::accentRed;
        static constexpr qreal fieldBorderWidth = 0.5;
        static constexpr qreal fieldCornerRadius = 5;
        static constexpr qreal fieldFontSize = 14;
        static constexpr int videoTimeScale = 60; // thumbnail times count in sixtieths of a second
    };

    enum class DeviceOrientation
    {
        Unknown,
        Portrait,
        PortraitUpsideDown,
        LandscapeLeft,  // home button on the right
        LandscapeRight, // home button on the left
        FaceUp,
        FaceDown
    };

    // A plain button with an icon-font glyph as its normal title and two title colours.
    static Button *createBtnFontIconWithFrame(const QRectF &frame, const QString &title, const QColor &normal,
                                              const QColor &highlighted, qreal fontSize,
                                              QWidget *parent = nullptr);
    // The search field of the circle search: red border and cursor, rounded, clear button.
    static QLineEdit *createTextFieldWithFrame(const QRectF &frame, const QString &placeholder,
                                               QWidget *parent = nullptr);
    // The image stretched into a bitmap of size (scale 1).
    static QImage imageWithImageSimple(const QImage &image, const QSizeF &size);
    // "#RRGGBB", "0XRRGGBB" or "RRGGBB" (spaces around allowed); anything else is the clear colour.
    static QColor colorWithHexString(const QString &text);
    // Turns the server's "\u" escapes into characters; null text when the text cannot be read.
    static QString replaceUnicode(const QString &text);
    // 0 upright (and unknown), 1 landscape with the home button right, 2 with it left.
    static int selfPlayOrientation(DeviceOrientation orientation);
    static int selfPlayOrientation();

    // The video answers below come later, on context's thread; not at all once context is gone.
    // The first frame of a local video, turned upright; null when none.
    static void getImage(const QString &videoPath, QObject *context,
                         std::function<void(const QImage &)> done);
    // The frame at time sixtieths of a second; null (and a log line) when none.
    static void thumbnailImageForVideo(const QUrl &video, qint64 time, QObject *context,
                                       std::function<void(const QImage &)> done);
    // The duration in seconds; nothing for a file that cannot be read.
    static void getVideoSecond(const QString &videoPath, QObject *context,
                               std::function<void(std::optional<double>)> done);
    // The part after the first ".com" and before the last "/"; empty when either is missing.
    static QString getVideoString(const QString &address);
    // The part after the last start marker and before the next end marker; empty when missing.
    static QString getVideoName(const QString &text, const QString &start, const QString &end);
    // The date's parts as decimal text: "year", "month" and "day" (two digits), "hour", "minute",
    // "second", "week" (of the year), "weekday" (1 Sunday), "weekdayOrdinal" (its count in the month).
    static QVariantMap getTimeMinutesAndSeconds(const QDateTime &now = QDateTime::currentDateTime());

    // Loads the address into the view. With a placeholder name the view shows that picture until
    // the image arrives; without one it fills aspect-wise and loads with "图片.png", retrying
    // failed addresses at low priority. None, null, "<null>" and "(null)" load nothing.
    static void net_setImageWithStringUrl(const QVariant &address, ImageView *view,
                                          const std::optional<QString> &holderImgPath);
};
