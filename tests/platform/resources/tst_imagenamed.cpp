/*
 * Exercises ImageNamed's lookup of pictures by name. Every name in kPictures must exist, report a
 * natural size and render mostly non-transparent at the requested size, where an empty size means
 * the natural one. The other tests fix the rules around that lookup: unknown or path-like names
 * give null results, the extension may be dropped or upper-cased, a device pixel ratio scales the
 * pixmap, repeated requests return the cached pixmap, and the pictures of a series must all differ
 * at 48x48. cleanupTestCase draws a contact sheet when Shots is enabled.
 */
#include "platform/resources/ImageNamed.h"

#include "Shots.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

// Every picture the screens ask for, by the name they use, with the size they show it at
// (an empty size where it varies: the picture's own size).
struct Picture
{
    // The name exactly as callers pass it, as UTF-8 text, with or without an extension.
    const char *name;
    // The brace default is QSizeF's (-1, -1), and any size with a side of zero or less counts as
    // empty, which requests the natural size.
    QSizeF size;
};

// Some names appear twice, e.g. defaultHead.png with no size and at 50x50, so both the natural
// path and the scaled path are tried.
const Picture kPictures[] = {
    {"icon1a.png", {27, 27}},
    {"icon1b.png", {27, 27}},
    {"icon2a.png", {27, 27}},
    {"icon2b.png", {27, 27}},
    {"icon3a.png", {27, 27}},
    {"icon3b.png", {27, 27}},
    {"icon4a.png", {27, 27}},
    {"icon4b.png", {27, 27}},
    {"icon5a.png", {27, 27}},
    {"icon5b.png", {27, 27}},
    {"UI_2_720x1280", {375, 667}},
    {"UI_3_720x1280", {375, 667}},
    {"打勾_1.png", {15, 15}},
    {"打勾_2.png", {15, 15}},
    {"mybg_0.png", {375, 150}},
    {"mybg_1.png", {375, 150}},
    {"mybg_2.png", {375, 150}},
    {"mybg_3.png", {375, 150}},
    {"mybg_4.png", {320, 118}},
    {"我的-背景1.png", {375, 150}},
    {"sdbg_0.png", {250, 207}},
    {"sdbg_1.png", {250, 207}},
    {"sdbg_2.png", {250, 207}},
    {"sdbg_3.png", {250, 207}},
    {"sdbg_4.png", {250, 207}},
    {"defaultHead.png", {}},
    {"defaultHead.png", {50, 50}},
    {"图片.png", {}},
    {"图片", {110, 110}},
    {"系统提示头像.png", {50, 50}},
    {"lunBoPlaceholder.jpg", {375, 211}},
    {"lunBoPlaceholder", {375, 211}},
    {"加在图标_视频.png", {}},
    {"nocontent.png", {}},
    {"logo_qq.png", {39, 39}},
    {"logo_wechat.png", {39, 39}},
    {"logo_qzone.png", {39, 39}},
    {"logo_wechatmoments.png", {39, 39}},
    {"logo_sinaweibo.png", {39, 39}},
    {"logo_email.png", {39, 39}},
    {"logo_shortmessage.png", {39, 39}},
    {"sharevoice.png", {}},
    {"分享连接图标.png", {}},
    {"分享连接图标", {}},
    {"qq_1.png", {36, 36}},
    {"微信_1.png", {36, 36}},
    {"微博_1.png", {36, 36}},
    {"qq_2", {36, 36}},
    {"微信_2", {36, 36}},
    {"微博_2", {36, 36}},
    {"按钮-1.png", {345, 40}},
    {"按钮-2.png", {345, 40}},
    {"按钮-3.png", {345, 40}},
    {"获取验证码按钮-1.png", {100, 34}},
    {"获取验证码按钮-2.png", {100, 34}},
    {"获取验证码按钮-3.png", {100, 34}},
    {"登录－协议勾选框－1.png", {16, 16}},
    {"登录－协议勾选框－2.png", {16, 16}},
    {"学生.png", {}},
    {"老师.png", {}},
    {"机构.png", {}},
    {"向右箭头.png", {10, 15}},
    {"UI_软件设置_log.png", {375, 147}},
    {"syicon1.png", {}},
    {"syicon2.png", {}},
    {"syicon3.png", {}},
    {"syicon4.png", {}},
    {"syicon5.png", {}},
    {"syicon6.png", {}},
    {"syicon7.png", {}},
    {"syicon8.png", {}},
    {"syicon9.png", {}},
    {"zbbg01", {375, 375}},
    {"zbbg02", {375, 375}},
    {"zbbg03", {375, 375}},
    {"zbbg04", {375, 375}},
    {"select_icon.png", {20, 20}},
    {"select_icon.png", {26, 26}},
    {"group_default", {}},
    {"voice_ugc_icon_recordinglight.png", {140, 140}},
    {"voice_ugc_icon_recording.png", {80, 120}},
    {"voice_ugc_icon_recordingring.9.png", {80, 120}},
    {"留言语音图标.png", {70, 140}},
    {"measure_volume1.png", {43, 140}},
    {"measure_volume2.png", {43, 140}},
    {"measure_volume3.png", {43, 140}},
    {"measure_volume4.png", {43, 140}},
    {"measure_volume5.png", {43, 140}},
    {"measure_volume6.png", {43, 140}},
    {"measure_volume7.png", {43, 140}},
    {"留言语音撤销.png", {80, 80}},
    {"globle_player_btn_play.png", {26, 26}},
    {"globle_player_btn_stop.png", {26, 26}},
    {"留言对话框1.png", {}},
    {"留言语音播放0.png", {20, 20}},
    {"留言语音播放01.png", {20, 20}},
    {"留言语音播放02.png", {20, 20}},
    {"留言语音播放03.png", {20, 20}},
    {"加在图标_播音.png", {55, 55}},
    {"加在图标_播音3.png", {55, 55}},
    {"加在图标_播音4.png", {55, 55}},
    {"加在图标_播音5.png", {55, 55}},
    {"加在图标_播音6.png", {55, 55}},
    {"movieTicketsPayType_select.png", {}},
    {"newIcon.png", {26, 26}},
    {"ios-下拉框", {150, 240}},
};

QString nameOf(const Picture &p)
{
    // fromUtf8 is needed because many names hold Chinese characters.
    return QString::fromUtf8(p.name);
}

// Share of pixels that are not fully transparent.
double coverage(const QImage &image)
{
    // Converting to ARGB32 lets alpha be read the same way from any source format; a format
    // without alpha comes out fully opaque, giving coverage 1.0.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    qint64 painted = 0;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            painted += qAlpha(line[x]) > 0;
    }
    // The qint64 product keeps large images from overflowing int.
    return double(painted) / (qint64(argb.width()) * argb.height());
}

QImage imageOf(const QString &name, QSizeF size = {})
{
    // An empty default size asks for the picture at its natural size.
    return ImageNamed::pixmap(name, size).toImage();
}

} // namespace

class TestImageNamed : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyPictureRendersAtItsSize_data();
    void everyPictureRendersAtItsSize();
    void unknownNamesGiveNoPicture_data();
    void unknownNamesGiveNoPicture();
    void extensionIsOptional_data();
    void extensionIsOptional();
    void emptySizeMeansTheOwnSize();
    void rendersSharpOnDenseScreens();
    void repeatedRequestsComeFromTheCache();
    void framesAndStatesDiffer_data();
    void framesAndStatesDiffer();
    void cleanupTestCase();
};

void TestImageNamed::everyPictureRendersAtItsSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSizeF>("size");
    for (const Picture &p : kPictures)
        QTest::addRow("%s %gx%g", p.name, p.size.width(), p.size.height()) << nameOf(p) << p.size;
}

void TestImageNamed::everyPictureRendersAtItsSize()
{
    QFETCH(QString, name);
    QFETCH(QSizeF, size);
    QVERIFY(ImageNamed::exists(name));
    const QSize natural = ImageNamed::naturalSize(name);
    // Both sides of the natural size must be positive.
    QVERIFY(natural.isValid() && !natural.isEmpty());

    const QPixmap pixmap = ImageNamed::pixmap(name, size);
    QVERIFY(!pixmap.isNull());
    // An empty request expects the natural size; otherwise toSize rounds each side, e.g. 27x27
    // stays 27x27.
    const QSize expected = size.isEmpty() ? natural : size.toSize();
    QCOMPARE(pixmap.size(), expected);
    // A file the renderer cannot draw comes out blank.
    QVERIFY2(coverage(pixmap.toImage()) > 0.02, "picture renders (almost) nothing");
}

void TestImageNamed::unknownNamesGiveNoPicture_data()
{
    QTest::addColumn<QString>("name");
    // Each row must be rejected, including names that climb out of the picture folder, an absolute
    // path, and measure_volume8, one past the last frame the table lists (1 to 7).
    QTest::newRow("unknown") << QStringLiteral("noSuchPicture.png");
    QTest::newRow("empty") << QString();
    QTest::newRow("only an extension") << QStringLiteral(".png");
    QTest::newRow("path outside the pictures") << QStringLiteral("../fonts/tmvfont-Regular.ttf");
    QTest::newRow("absolute path") << QStringLiteral("/etc/passwd");
    QTest::newRow("frame past the last") << QStringLiteral("measure_volume8.png");
}

void TestImageNamed::unknownNamesGiveNoPicture()
{
    QFETCH(QString, name);
    // Every query must agree on absence, and a sized request must be null too rather than a blank
    // pixmap of that size.
    QVERIFY(!ImageNamed::exists(name));
    QVERIFY(!ImageNamed::naturalSize(name).isValid());
    QVERIFY(ImageNamed::pixmap(name).isNull());
    QVERIFY(ImageNamed::pixmap(name, QSizeF(20, 20)).isNull());
}

void TestImageNamed::extensionIsOptional_data()
{
    QTest::addColumn<QString>("withExtension");
    QTest::addColumn<QString>("without");
    QTest::newRow("png") << QStringLiteral("defaultHead.png") << QStringLiteral("defaultHead");
    QTest::newRow("jpg") << QStringLiteral("lunBoPlaceholder.jpg") << QStringLiteral("lunBoPlaceholder");
    QTest::newRow("chinese name") << QStringLiteral("图片.png") << QStringLiteral("图片");
    // An upper-case extension must find the same file as the lower-case one.
    QTest::newRow("upper case extension") << QStringLiteral("mybg_3.PNG") << QStringLiteral("mybg_3");
    // Only the last extension is optional; the ".9" stays part of the name.
    QTest::newRow("nine-patch name") << QStringLiteral("voice_ugc_icon_recordingring.9.png")
                                     << QStringLiteral("voice_ugc_icon_recordingring.9");
}

void TestImageNamed::extensionIsOptional()
{
    QFETCH(QString, withExtension);
    QFETCH(QString, without);
    QVERIFY(ImageNamed::exists(withExtension));
    // Both spellings must give the same natural size and pixel-identical images at 64x48.
    QCOMPARE(ImageNamed::naturalSize(withExtension), ImageNamed::naturalSize(without));
    const QImage a = imageOf(withExtension, QSizeF(64, 48));
    QVERIFY(!a.isNull());
    QCOMPARE(a, imageOf(without, QSizeF(64, 48)));
}

void TestImageNamed::emptySizeMeansTheOwnSize()
{
    // The natural size need not match the size the screens use: this button is 345x44 naturally
    // but shown at 345x40 in kPictures, and UI_2_720x1280 is naturally 360x640.
    QCOMPARE(ImageNamed::naturalSize(QStringLiteral("按钮-1.png")), QSize(345, 44));
    QCOMPARE(ImageNamed::naturalSize(QStringLiteral("UI_2_720x1280")), QSize(360, 640));
    QCOMPARE(ImageNamed::pixmap(QStringLiteral("向右箭头.png")).size(), QSize(10, 15));
    // One dimension missing counts as no size at all.
    QCOMPARE(ImageNamed::pixmap(QStringLiteral("向右箭头.png"), QSizeF(30, 0)).size(), QSize(10, 15));
}

void TestImageNamed::rendersSharpOnDenseScreens()
{
    // The third argument is the device pixel ratio: 20x20 logical at 3 gives a 60x60 pixmap, while
    // a ratio of 0 gives a null pixmap.
    const QPixmap pixmap = ImageNamed::pixmap(QStringLiteral("select_icon.png"), QSizeF(20, 20), 3.0);
    QCOMPARE(pixmap.size(), QSize(60, 60));
    QCOMPARE(pixmap.devicePixelRatio(), 3.0);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(20, 20));
    QVERIFY(ImageNamed::pixmap(QStringLiteral("select_icon.png"), QSizeF(20, 20), 0).isNull());
}

void TestImageNamed::repeatedRequestsComeFromTheCache()
{
    // Equal cacheKey values mean the same pixmap is returned: dropping the extension reaches the
    // same entry, another ratio gets its own entry, and another size renders at that size.
    const QPixmap first = ImageNamed::pixmap(QStringLiteral("newIcon.png"), QSizeF(26, 26));
    QCOMPARE(ImageNamed::pixmap(QStringLiteral("newIcon"), QSizeF(26, 26)).cacheKey(), first.cacheKey());
    QVERIFY(ImageNamed::pixmap(QStringLiteral("newIcon.png"), QSizeF(26, 26), 2).cacheKey() !=
            first.cacheKey());
    QCOMPARE(ImageNamed::pixmap(QStringLiteral("newIcon.png"), QSizeF(30, 30)).size(), QSize(30, 30));
}

void TestImageNamed::framesAndStatesDiffer_data()
{
    QTest::addColumn<QStringList>("names");
    // series builds one name for each i from "from" to "to" inclusive, e.g. ("zbbg0%1", 1, 4)
    // gives zbbg01 through zbbg04.
    auto series = [](const char *pattern, int from, int to) {
        QStringList list;
        for (int i = from; i <= to; ++i)
            list << QString::fromUtf8(pattern).arg(i);
        return list;
    };
    QTest::newRow("loudness steps") << series("measure_volume%1.png", 1, 7);
    QTest::newRow("radar sweep") << series("zbbg0%1", 1, 4);
    QTest::newRow("voice theme icon") << series("加在图标_播音%1.png", 3, 6);
    QTest::newRow("voice bubble speaker") << series("留言语音播放0%1.png", 1, 3);
    QTest::newRow("me headers") << series("mybg_%1.png", 0, 4) +
                                       QStringList{QStringLiteral("我的-背景1.png")};
    QTest::newRow("drawer heads") << series("sdbg_%1.png", 0, 4);
    QTest::newRow("submit button states") << series("按钮-%1.png", 1, 3);
    QTest::newRow("code button states") << series("获取验证码按钮-%1.png", 1, 3);
    QTest::newRow("agreement box") << QStringList{QStringLiteral("登录－协议勾选框－1.png"),
                                                  QStringLiteral("登录－协议勾选框－2.png")};
    QTest::newRow("intro tick") << QStringList{QStringLiteral("打勾_1.png"), QStringLiteral("打勾_2.png")};
    QTest::newRow("player") << QStringList{QStringLiteral("globle_player_btn_play.png"),
                                           QStringLiteral("globle_player_btn_stop.png")};
    // The a and b icons are joined into one list, so each must differ from all ten, not just from
    // its partner.
    QTest::newRow("tab pictures") << series("icon%1a.png", 1, 5) + series("icon%1b.png", 1, 5);
    QTest::newRow("home tiles") << series("syicon%1.png", 1, 9);
    QTest::newRow("share platforms") << QStringList{
        QStringLiteral("logo_qq.png"),          QStringLiteral("logo_wechat.png"),
        QStringLiteral("logo_qzone.png"),       QStringLiteral("logo_wechatmoments.png"),
        QStringLiteral("logo_sinaweibo.png"),   QStringLiteral("logo_email.png"),
        QStringLiteral("logo_shortmessage.png")};
    QTest::newRow("external sign-in")
        << QStringList{QStringLiteral("qq_1.png"), QStringLiteral("微信_1.png"), QStringLiteral("微博_1.png"),
                       QStringLiteral("qq_2"),     QStringLiteral("微信_2"),     QStringLiteral("微博_2")};
    QTest::newRow("identities") << QStringList{QStringLiteral("学生.png"), QStringLiteral("老师.png"),
                                               QStringLiteral("机构.png")};
    QTest::newRow("intro pages") << QStringList{QStringLiteral("UI_2_720x1280"),
                                                QStringLiteral("UI_3_720x1280")};
}

void TestImageNamed::framesAndStatesDiffer()
{
    QFETCH(QStringList, names);
    QList<QImage> images;
    for (const QString &name : names)
        images << imageOf(name, QSizeF(48, 48));
    // Every pair i < j must differ; an equal pair means two names produced the same pixels.
    for (int i = 0; i < images.size(); ++i) {
        QVERIFY2(!images[i].isNull(), qPrintable(names[i]));
        for (int j = i + 1; j < images.size(); ++j)
            QVERIFY2(images[i] != images[j], qPrintable(names[i] + QStringLiteral(" = ") + names[j]));
    }
}

void TestImageNamed::cleanupTestCase()
{
    // A contact sheet of every picture for people to look at; not part of any check.
    if (!Shots::enabled())
        return;
    // Cells are 130 pixels wide in 10 columns; the picture area is inset by pad on all sides and
    // leaves a 26-pixel strip at the bottom for the name.
    const int cols = 10, cell = 130, pad = 8, labelHeight = 26;
    const int count = int(std::size(kPictures));
    QImage sheet(cols * cell, (count + cols - 1) / cols * cell, QImage::Format_RGB32);
    sheet.fill(QColor(245, 245, 245));
    QPainter painter(&sheet);
    QFont label = QGuiApplication::font();
    label.setPixelSize(10);
    painter.setFont(label);
    for (int i = 0; i < count; ++i) {
        const QRect box((i % cols) * cell, (i / cols) * cell, cell, cell);
        const QRect area = box.adjusted(pad, pad, -pad, -pad - labelHeight);
        painter.fillRect(area, QColor(96, 96, 96)); // white artwork stays visible
        const QString name = nameOf(kPictures[i]);
        // The natural size is fitted into the area keeping its aspect ratio, e.g. 375x150 into the
        // 114x88 area becomes 114x45.6.
        QSizeF size = ImageNamed::naturalSize(name);
        size.scale(QSizeF(area.size()), Qt::KeepAspectRatio);
        // Rendered at ratio 2, the pixmap has twice the pixels of its fitted logical size.
        const QPixmap pixmap = ImageNamed::pixmap(name, size, 2.0);
        // Centres the picture by subtracting half of its logical size from the middle of the area.
        painter.drawPixmap(area.center() - QPoint(int(size.width() / 2), int(size.height() / 2)), pixmap);
        painter.setPen(Qt::black);
        painter.drawText(box.adjusted(2, 0, -2, -2),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWrapAnywhere, name);
    }
    painter.end();
    Shots::save(sheet, "res", "pictures");
}

QTEST_MAIN(TestImageNamed)
#include "tst_imagenamed.moc"
