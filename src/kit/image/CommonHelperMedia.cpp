/*
 * Implements the stateless media and widget helpers: widget makers, text and colour parsers,
 * orientation codes, date parts, address slicing and video helpers that pass work to VideoProbe.
 * Two private helpers serve them: readQuotedString decodes escaped text for replaceUnicode, and
 * weekOfYear gives the "week" of getTimeMinutesAndSeconds. The video functions answer through
 * callbacks rather than return values, and net_setImageWithStringUrl picks the placeholder and
 * load options before handing the view to the shared remote image loader.
 */
#include "CommonHelperMedia.h"

#include "platform/images/RemoteImageLoader.h"
#include "platform/ui/ImageView.h"

#include "platform/media/VideoProbe.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QtDebug>

namespace {
// A line edit drawn with a thin rounded border of its own.
class BorderedLineEdit : public QLineEdit
{
public:
    explicit BorderedLineEdit(QWidget *parent) : QLineEdit(parent)
    {
        m_box.borderWidth = CommonHelperMedia::Style::fieldBorderWidth;
        m_box.borderColor = CommonHelperMedia::Style::accent;
        m_box.cornerRadius = CommonHelperMedia::Style::fieldCornerRadius;
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // The base panel is painted first so the border stays visible on top of it.
        QLineEdit::paintEvent(event);
        // The border goes over the field's own white panel.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        m_box.paint(painter, QRectF(rect()));
    }

private:
    BoxStyle m_box;
};

// Reads a quoted old-style property-list string: backslash escapes (\n, \t, \\, \", octal \ooo,
// \U with up to four hex digits, ...). Nothing when the quotes do not close at the end.
std::optional<QString> readQuotedString(const QString &quoted)
{
    // A string must start with a quote and hold at least the two quotes.
    if (quoted.size() < 2 || !quoted.startsWith(QLatin1Char('"')))
        return std::nullopt;
    QString out;
    qsizetype i = 1;
    const qsizetype n = quoted.size();
    while (i < n) {
        const QChar c = quoted[i];
        if (c == QLatin1Char('"'))
            return i == n - 1 ? std::optional<QString>(out) : std::nullopt;
        if (c != QLatin1Char('\\')) {
            out += c;
            ++i;
            continue;
        }
        // A backslash as the last character leaves no escape to read.
        if (++i >= n)
            return std::nullopt;
        const QChar e = quoted[i++];
        switch (e.unicode()) {
        case 'a':
            out += QChar(7);
            break;
        case 'b':
            out += QChar(8);
            break;
        case 'f':
            out += QChar(12);
            break;
        case 'n':
            out += QChar(10);
            break;
        case 'r':
            out += QChar(13);
            break;
        case 't':
            out += QChar(9);
            break;
        case 'v':
            out += QChar(11);
            break;
        case 'U': {
            uint code = 0;
            int digits = 0;
            // Reads at most four hex digits, so "\U00e9" gives é and a fifth digit stays as text;
            // with no digits the code is 0.
            while (digits < 4 && i < n && isxdigit(quoted[i].toLatin1())) {
                code = code * 16 + QString(quoted[i]).toUInt(nullptr, 16);
                ++i;
                ++digits;
            }
            out += QChar(char16_t(code));
            break;
        }
        default:
            // Up to three octal digits in all: "\101" gives 65, "A".
            if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                uint code = e.unicode() - '0';
                for (int k = 0;
                     k < 2 && i < n && quoted[i] >= QLatin1Char('0') && quoted[i] <= QLatin1Char('7'); ++k)
                    code = code * 8 + (quoted[i++].unicode() - '0');
                out += QChar(char16_t(code));
            } else {
                // Any other escaped character stands for itself, so "\\" gives one backslash and
                // "\"" one quote.
                out += e;
            }
        }
    }
    // Running off the end without a closing quote.
    return std::nullopt;
}

int weekOfYear(const QDate &date)
{
    // Weeks start on Sunday; the week holding 1 January is week 1, also at the end of December.
    const auto sundayBased = [](const QDate &d) { return d.dayOfWeek() % 7; }; // 0 Sunday
    // The Sunday that starts the date's week.
    const QDate weekStart = date.addDays(-sundayBased(date));
    // A week that reaches into the next year is week 1: 31 December 2023 is a Sunday whose week
    // ends 6 January 2024.
    if (weekStart.addDays(6).year() > date.year())
        return 1;
    const QDate janFirst(date.year(), 1, 1);
    // Counting from the Sunday on or before 1 January: 7 January 2024, a Sunday, gives (6 + 1) / 7
    // + 1 = 2.
    return (date.dayOfYear() - 1 + sundayBased(janFirst)) / 7 + 1;
}
} // namespace

Button *CommonHelperMedia::createBtnFontIconWithFrame(const QRectF &frame, const QString &title,
                                                      const QColor &normal, const QColor &highlighted,
                                                      qreal fontSize, QWidget *parent)
{
    auto *button = new Button(parent);
    button->setGeometry(frame.toRect());
    button->setTitle(title, Button::Normal);
    // The title uses the icon font, so title is expected to be a glyph of that font.
    button->setTitleFont(Fonts::icon(fontSize));
    button->setTitleColor(normal, Button::Normal);
    button->setTitleColor(highlighted, Button::Highlighted);
    return button;
}

QLineEdit *CommonHelperMedia::createTextFieldWithFrame(const QRectF &frame, const QString &placeholder,
                                                       QWidget *parent)
{
    auto *field = new BorderedLineEdit(parent);
    field->setGeometry(frame.toRect());
    field->setPlaceholderText(placeholder);
    field->setFrame(false);
    field->setFont(Fonts::system(Style::fieldFontSize));
    field->setClearButtonEnabled(true);
    // A 4-pixel left margin keeps the text off the rounded border.
    field->setTextMargins(4, 0, 0, 0);
    return field;
}

QImage CommonHelperMedia::imageWithImageSimple(const QImage &image, const QSizeF &size)
{
    const QSize pixels = size.toSize();
    // A null image, or a size that rounds to nothing, gives a null image.
    if (image.isNull() || pixels.isEmpty())
        return {};
    QImage result(pixels, QImage::Format_ARGB32_Premultiplied);
    // Clearing to transparent first keeps the image's own transparency in the result.
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(QPointF(0, 0), size), image);
    return result;
}

QColor CommonHelperMedia::colorWithHexString(const QString &text)
{
    QString s = text.trimmed().toUpper();
    // Checked before the prefixes are stripped, so "#FFF" is rejected here.
    if (s.size() < 6)
        return Qt::transparent;
    if (s.startsWith(QLatin1String("0X")))
        s = s.mid(2);
    if (s.startsWith(QLatin1Char('#')))
        s = s.mid(1);
    // After stripping exactly six digits must remain; "#AABBCCDD" gives the clear colour.
    if (s.size() != 6)
        return Qt::transparent;
    bool okR = false, okG = false, okB = false;
    const int r = s.mid(0, 2).toInt(&okR, 16);
    const int g = s.mid(2, 2).toInt(&okG, 16);
    const int b = s.mid(4, 2).toInt(&okB, 16);
    // A pair that is not hexadecimal reads as 0, as a hex scanner leaves it.
    return QColor(okR ? r : 0, okG ? g : 0, okB ? b : 0);
}

QString CommonHelperMedia::replaceUnicode(const QString &text)
{
    QString escaped = text;
    // readQuotedString reads only the upper-case form of the escape.
    escaped.replace(QLatin1String("\\u"), QLatin1String("\\U"));
    // Quotes in the text are escaped so they do not end the quoted string early.
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    // A trailing lone backslash in the text escapes the closing quote, and the read fails, giving
    // null text.
    const std::optional<QString> read = readQuotedString(QLatin1Char('"') + escaped + QLatin1Char('"'));
    if (!read)
        return {};
    QString result = *read;
    // A doubled backslash read above leaves a literal backslash-r backslash-n pair, which becomes
    // one newline.
    result.replace(QLatin1String("\\r\\n"), QLatin1String("\n"));
    return result;
}

int CommonHelperMedia::selfPlayOrientation(DeviceOrientation orientation)
{
    switch (orientation) {
    case DeviceOrientation::LandscapeLeft:
        return 1;
    case DeviceOrientation::LandscapeRight:
        return 2;
    default:
        return 0;
    }
}

int CommonHelperMedia::selfPlayOrientation()
{
    // With no screen, as before a display exists, the code is upright.
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 0;
    switch (screen->orientation()) {
    case Qt::LandscapeOrientation:
        // Qt's landscape is taken as the home-button-right orientation, giving 1.
        return selfPlayOrientation(DeviceOrientation::LandscapeLeft);
    case Qt::InvertedLandscapeOrientation:
        return selfPlayOrientation(DeviceOrientation::LandscapeRight);
    default:
        return 0;
    }
}

void CommonHelperMedia::getImage(const QString &videoPath, QObject *context,
                                 std::function<void(const QImage &)> done)
{
    // Time 0 asks for the first frame.
    VideoProbe::instance().frameAt(QUrl::fromLocalFile(videoPath), 0, context, std::move(done));
}

void CommonHelperMedia::thumbnailImageForVideo(const QUrl &video, qint64 time, QObject *context,
                                               std::function<void(const QImage &)> done)
{
    // Sixtieths become thousandths, truncating: time 90 gives 1500, time 1 gives 16.
    VideoProbe::instance().frameAt(video, time * 1000 / Style::videoTimeScale, context,
                                   [video, time, done](const QImage &image) {
                                       if (image.isNull())
                                           qWarning().noquote() << "thumbnailImageForVideo: no frame at"
                                                                << time << "/ 60 s of" << video.toString();
                                       done(image);
                                   });
}

void CommonHelperMedia::getVideoSecond(const QString &videoPath, QObject *context,
                                       std::function<void(std::optional<double>)> done)
{
    VideoProbe::instance().durationSeconds(QUrl::fromLocalFile(videoPath), context, std::move(done));
}

QString CommonHelperMedia::getVideoString(const QString &address)
{
    const qsizetype com = address.indexOf(QLatin1String(".com"));
    const qsizetype slash = address.lastIndexOf(QLatin1Char('/'));
    // Also empty when the last slash lies inside ".com" or before it.
    if (com < 0 || slash < com + 4)
        return {};
    return address.mid(com + 4, slash - com - 4);
}

QString CommonHelperMedia::getVideoName(const QString &text, const QString &start, const QString &end)
{
    const qsizetype from = text.lastIndexOf(start);
    // An empty start marker gives an empty result, whatever lastIndexOf returned.
    if (from < 0 || start.isEmpty())
        return {};
    const qsizetype begin = from + start.size();
    const qsizetype to = text.indexOf(end, begin);
    if (to < 0 || end.isEmpty())
        return {};
    // getVideoName("a/x.mp4", "/", ".") gives "x".
    return text.mid(begin, to - begin);
}

QVariantMap CommonHelperMedia::getTimeMinutesAndSeconds(const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    // Pads to two digits with a zero, so 3 gives "03"; hour, minute and second are not padded.
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return {
        {QStringLiteral("year"), QString::number(date.year())},
        {QStringLiteral("month"), two(date.month())},
        {QStringLiteral("day"), two(date.day())},
        {QStringLiteral("hour"), QString::number(time.hour())},
        {QStringLiteral("minute"), QString::number(time.minute())},
        {QStringLiteral("second"), QString::number(time.second())},
        {QStringLiteral("week"), QString::number(weekOfYear(date))},
        {QStringLiteral("weekday"), QString::number(date.dayOfWeek() % 7 + 1)},
        {QStringLiteral("weekdayOrdinal"), QString::number((date.day() - 1) / 7 + 1)},
    };
}

void CommonHelperMedia::net_setImageWithStringUrl(const QVariant &address, ImageView *view,
                                                  const std::optional<QString> &holderImgPath)
{
    if (!view)
        return;
    // A null variant and the two null spellings all end as an empty address.
    QString text = address.isNull() ? QString() : address.toString();
    if (text == QLatin1String("<null>") || text == QLatin1String("(null)"))
        text.clear();

    // With a placeholder name the options stay default: no retry, normal priority.
    RemoteImageLoader::Options options;
    QString placeholder;
    if (holderImgPath) {
        placeholder = *holderImgPath;
    } else {
        view->setContentMode(ImageView::ContentMode::AspectFill);
        placeholder = QStringLiteral("图片.png");
        options = RemoteImageLoader::RetryFailed | RemoteImageLoader::LowPriority;
    }
    // A null pixmap stands for the named placeholder, which the view renders sharp at its size.
    RemoteImageLoader::shared().setImage(
        view, text, QPixmap(),
        [view, placeholder](const QPixmap &pixmap) {
            if (pixmap.isNull())
                view->setImageName(placeholder);
            else
                view->setImage(pixmap);
        },
        options);
}
