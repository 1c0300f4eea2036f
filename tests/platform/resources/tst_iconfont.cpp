/*
 * Checks the bundled icon font against a table that maps each of its characters to a Font Awesome
 * code point, by drawing glyphs as black-on-white 96x96 images and counting dark pixels.
 * initTestCase loads the font resource into m_font at 64 pixels, and every later test reads that
 * shared raw font. The rasterize, inkCount and differingPixels helpers turn a glyph into an image
 * and count its ink or its mismatches with another image. The Font Awesome comparison runs only
 * when that font is readable at a fixed system path; otherwise the test skips after the coverage
 * checks. cleanupTestCase optionally draws a labelled sheet of all glyphs.
 */
#include "platform/resources/ImageNamed.h"

#include "Shots.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QTest>
#include <QTextLayout>

namespace {

// Each character of the icon font, the Font Awesome 4.7 glyph it copies and its drawing's name.
struct Glyph
{
    // The character in the icon font. faCode is the Font Awesome code point it must look like;
    // several rows share one drawing, e.g. 0x00D4 and 0x0054 are both "fa-search".
    char16_t code;
    char16_t faCode;
    // Compared with qstrcmp in differentDrawingsLookDifferent, so equal strings mean the two
    // characters must render alike; "fa-search (bold)" is a different string and so must look
    // different from "fa-search".
    const char *drawing;
    // When true, the test expects more ink than the reference instead of a near pixel match.
    bool emboldened = false;
};

// Each row becomes one data row of everyCharacterIsItsFontAwesomeGlyph and one cell of the glyph
// sheet.
const Glyph kGlyphs[] = {
    {0x003C, 0xF053, "fa-chevron-left"},
    {0x003E, 0xF054, "fa-chevron-right"},
    {0x004E, 0xF0C9, "fa-bars"},
    {0x004D, 0xF044, "fa-pencil-square-o"},
    {0x0070, 0xF1E0, "fa-share-alt"},
    {0x0072, 0xF045, "fa-share-square-o"},
    {0x002B, 0xF067, "fa-plus"},
    {0x00F8, 0xF00D, "fa-times"},
    {0x00E6, 0xF00C, "fa-check"},
    {0x2013, 0xF0D7, "fa-caret-down"},
    {0x003F, 0xF0D8, "fa-caret-up"},
    {0x00B4, 0xF107, "fa-angle-down"},
    {0x00D4, 0xF002, "fa-search"},
    {0x0054, 0xF002, "fa-search"},
    {0x006B, 0xF023, "fa-lock"},
    {0x0055, 0xF10B, "fa-mobile"},
    {0x006C, 0xF013, "fa-cog"},
    {0x00CF, 0xF015, "fa-home"},
    {0x00C1, 0xF015, "fa-home"},
    {0x00CC, 0xF01D, "fa-play-circle-o"},
    {0x00CB, 0xF144, "fa-play-circle"},
    {0x00D3, 0xF0E6, "fa-comments-o"},
    {0x00C8, 0xF086, "fa-comments"},
    {0x00CD, 0xF002, "fa-search (bold)", true},
    {0xF8FF, 0xF2C0, "fa-user-o"},
    {0x00CE, 0xF007, "fa-user"},
    {0x2014, 0xF0A2, "fa-bell-o"},
    {0x02DA, 0xF290, "fa-shopping-bag"},
    {0x00B8, 0xF022, "fa-list-alt"},
    {0x02DD, 0xF219, "fa-diamond"},
    {0x02DB, 0xF234, "fa-user-plus"},
    {0x0192, 0xF274, "fa-calendar-check-o"},
    {0x201C, 0xF2C3, "fa-id-card-o"},
    {0x201D, 0xF03E, "fa-picture-o"},
    {0x2018, 0xF0E6, "fa-comments-o"},
    {0x2019, 0xF008, "fa-film"},
    {0x00F7, 0xF055, "fa-plus-circle"},
    {0x2039, 0xF073, "fa-calendar"},
    {0x02DC, 0xF1FC, "fa-paint-brush"},
    {0x0069, 0xF08A, "fa-heart-o"},
    {0x006A, 0xF0C0, "fa-users"},
    {0x0067, 0xF097, "fa-bookmark-o"},
    {0x0041, 0xF087, "fa-thumbs-o-up"},
    {0x0042, 0xF27B, "fa-commenting-o"},
    {0x00FF, 0xF141, "fa-ellipsis-h"},
    {0x0044, 0xF142, "fa-ellipsis-v"},
    {0x2248, 0xF087, "fa-thumbs-o-up"},
    {0x2206, 0xF0E5, "fa-comment-o"},
    {0x0065, 0xF123, "fa-star-half-o"},
    {0x20AC, 0xF041, "fa-map-marker"},
    {0x005F, 0xF04B, "fa-play"},
    {0x00C0, 0xF112, "fa-reply"},
    {0x201E, 0xF006, "fa-star-o"},
    {0x005B, 0xF005, "fa-star"},
    {0x2126, 0xF014, "fa-trash-o"},
    {0x2030, 0xF11D, "fa-flag-o"},
    {0x203A, 0xF071, "fa-exclamation-triangle"},
    {0x00C3, 0xF03E, "fa-picture-o"},
    {0x00D5, 0xF030, "fa-camera"},
    {0x0153, 0xF130, "fa-microphone"},
    {0x0152, 0xF03D, "fa-video-camera"},
    {0x0034, 0xF130, "fa-microphone"},
    {0x006D, 0xF1D9, "fa-paper-plane-o"},
    {0x00AF, 0xF03D, "fa-video-camera"},
    {0x00A8, 0xF04B, "fa-play"},
    {0x2260, 0xF04C, "fa-pause"},
    {0x2264, 0xF065, "fa-expand"},
    {0x2265, 0xF066, "fa-compress"},
    {0x0040, 0xF004, "fa-heart"},
    {0x0178, 0xF276, "fa-map-pin"},
    {0x00B7, 0xF222, "fa-mars"},
    {0x2021, 0xF221, "fa-venus"},
    {0x02D9, 0xF228, "fa-venus-mars"},
    {0x222B, 0xF0F6, "fa-file-text-o"},
    {0x005E, 0xF040, "fa-pencil"},
    {0x004A, 0xF058, "fa-check-circle"},
    {0xE601, 0xF0AE, "fa-tasks"},
};

// Qt resource path, read as raw bytes in initTestCase and also registered through QFontDatabase.
const QString kFontResource = QStringLiteral(":/fonts/tmvfont-Regular.ttf");
// Fixed absolute path; when it can't be read, fileBytes returns an empty array and the comparison
// test skips.
const QString kFontAwesome = QStringLiteral("/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf");
// Pixel size every raw font is loaded at; rasterize adds a 16-pixel margin on each side, so images
// are 96x96.
constexpr int kRaster = 64;

// Returns the whole file, or an empty array when it can't be opened; callers treat empty as
// missing.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The glyph of one character filled in black on white, baseline near the bottom.
QImage rasterize(const QRawFont &font, QChar ch)
{
    // The 16-pixel margin lets parts of a glyph that reach above the ascent or below the baseline
    // still land on the image.
    QImage image(kRaster + 32, kRaster + 32, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    // Glyph index 0 is the font's missing glyph, so an unmapped character yields a plain white
    // image with zero ink rather than a placeholder box.
    const QList<quint32> indexes = font.glyphIndexesForString(QString(ch));
    if (indexes.isEmpty() || indexes.first() == 0)
        return image;
    QPainter painter(&image);
    // Without antialiasing every pixel is pure black or white, so the 128 threshold in the
    // counters splits them exactly.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Puts the baseline at y = 16 + ascent, e.g. an ascent of 55 puts the baseline at row 71 with
    // the top of the ascent at row 16.
    painter.translate(16, 16 + font.ascent());
    painter.fillPath(font.pathForGlyph(indexes.first()), Qt::black);
    return image;
}

// Ink is any pixel darker than mid-grey (value below 128).
int inkCount(const QImage &image)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x)
            ink += line[x] < 128;
    }
    return ink;
}

// Counts positions where exactly one image has ink; b must be at least as large as a, which holds
// for two rasterize results.
int differingPixels(const QImage &a, const QImage &b)
{
    int diff = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            diff += (a.constScanLine(y)[x] < 128) != (b.constScanLine(y)[x] < 128);
    }
    return diff;
}

} // namespace

class TestIconFont : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void registersUnderItsFamilyName();
    void everyCharacterIsItsFontAwesomeGlyph_data();
    void everyCharacterIsItsFontAwesomeGlyph();
    void differentDrawingsLookDifferent();
    void blankIsAnOrdinarySpace();
    void chineseFallsBackToTheSystemFont();
    void cleanupTestCase();

private:
    // Set once in initTestCase, which QtTest runs before the other slots, and shared by all of
    // them.
    QRawFont m_font;
};

void TestIconFont::initTestCase()
{
    // Loading from bytes makes the tests inspect this exact file, whatever fonts the system has
    // installed.
    const QByteArray data = fileBytes(kFontResource);
    QVERIFY2(!data.isEmpty(), "icon font missing from the resources");
    m_font = QRawFont(data, kRaster);
    QVERIFY(m_font.isValid());
}

void TestIconFont::registersUnderItsFamilyName()
{
    // Registering the resource puts its family in the font database, so the QFont from
    // ImageNamed::iconFont can resolve to it below.
    const int id = QFontDatabase::addApplicationFont(kFontResource);
    QVERIFY(id >= 0);
    QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{QStringLiteral("tmvfont-Regular")});
    QCOMPARE(m_font.familyName(), QStringLiteral("tmvfont-Regular"));

    QCOMPARE(ImageNamed::iconFontFamily(), QStringLiteral("tmvfont-Regular"));
    const QFont font = ImageNamed::iconFont(21.6);
    // The requested 21.6 is expected to come out as pixel size 22, i.e. rounded to the nearest
    // whole pixel.
    QCOMPARE(font.pixelSize(), 22);
    // QFontInfo reports the family actually matched, so this fails if Qt substituted another font.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("tmvfont-Regular"));
    QCOMPARE(QRawFont::fromFont(font).familyName(), QStringLiteral("tmvfont-Regular"));
}

void TestIconFont::everyCharacterIsItsFontAwesomeGlyph_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("faCode");
    QTest::addColumn<bool>("emboldened");
    for (const Glyph &g : kGlyphs) {
        QTest::addRow("U+%04X %s", unsigned(g.code), g.drawing)
            << int(g.code) << int(g.faCode) << g.emboldened;
    }
}

void TestIconFont::everyCharacterIsItsFontAwesomeGlyph()
{
    QFETCH(int, code);
    QFETCH(int, faCode);
    QFETCH(bool, emboldened);
    const QChar ch(code);
    QVERIFY(m_font.supportsCharacter(ch));
    // Coverage is checked both on the raw file and through the QFont route the app uses.
    QVERIFY(QRawFont::fromFont(ImageNamed::iconFont(kRaster)).supportsCharacter(ch));
    const QImage ours = rasterize(m_font, ch);
    // More than 40 dark pixels out of 9216, so a blank or nearly empty glyph fails before any
    // comparison.
    QVERIFY2(inkCount(ours) > 40, "glyph draws nothing");

    const QByteArray faData = fileBytes(kFontAwesome);
    // Only coverage and ink have been checked at this point.
    if (faData.isEmpty())
        QSKIP("Font Awesome is not installed; only coverage was checked");
    const QImage reference = rasterize(QRawFont(faData, kRaster), QChar(faCode));
    if (emboldened) {
        // Heavier than the source glyph, yet still the same symbol.
        QVERIFY(inkCount(ours) > inkCount(reference) * 11 / 10);
        QVERIFY(differingPixels(ours, reference) < inkCount(reference));
    } else {
        // Tolerance is 2% of the reference's ink plus 4 pixels, e.g. a reference with 1000 ink
        // pixels allows up to 24 differing pixels.
        QVERIFY2(differingPixels(ours, reference) <= inkCount(reference) / 50 + 4,
                 "glyph differs from its Font Awesome drawing");
    }
}

void TestIconFont::differentDrawingsLookDifferent()
{
    // Each unordered pair is visited once through the a.code < b.code guard, and both glyphs are
    // rasterized afresh for every pair.
    for (const Glyph &a : kGlyphs) {
        for (const Glyph &b : kGlyphs) {
            if (a.code >= b.code)
                continue;
            const bool same = qstrcmp(a.drawing, b.drawing) == 0;
            const int diff =
                differingPixels(rasterize(m_font, QChar(a.code)), rasterize(m_font, QChar(b.code)));
            // Same drawing name: at most 4 pixels apart; different names: more than 60 pixels
            // apart.
            if (same)
                QVERIFY2(diff <= 4, qPrintable(QStringLiteral("%1 drawn twice differently").arg(a.drawing)));
            else
                QVERIFY2(diff > 60, qPrintable(QStringLiteral("%1 looks like %2").arg(a.drawing, b.drawing)));
        }
    }
}

void TestIconFont::blankIsAnOrdinarySpace()
{
    const QChar blank(u' ');
    QVERIFY(m_font.supportsCharacter(blank));
    const QList<quint32> index = m_font.glyphIndexesForString(QString(blank));
    QCOMPARE(index.size(), 1);
    // A space must have no outline, only an advance.
    QVERIFY(m_font.pathForGlyph(index.first()).isEmpty());
    const qreal advance = m_font.advancesForGlyphIndexes(index).first().x();
    // The advance must lie between 20% and 40% of the 64-pixel size, i.e. 12.8 to 25.6 pixels.
    QVERIFY(advance >= kRaster * 0.2 && advance <= kRaster * 0.4);
}

void TestIconFont::chineseFallsBackToTheSystemFont()
{
    // None of these characters may be in the icon font, so Qt has to fall back to another font for
    // them.
    for (const QChar ch : QStringLiteral("签到更多圈子筛选"))
        QVERIFY2(!m_font.supportsCharacter(ch), qPrintable(QString(ch)));

    // A mixed title is laid out in two fonts: the glyph in ours, the Chinese in a fallback.
    QTextLayout layout(QStringLiteral("ƒ 签到"), ImageNamed::iconFont(18));
    // A single line is created so that glyphRuns covers the whole string.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    // Qt splits a line into one run per font, so the families list records each font used.
    for (const QGlyphRun &run : layout.glyphRuns())
        families << run.rawFont().familyName();
    QVERIFY(families.contains(QStringLiteral("tmvfont-Regular")));
    QVERIFY2(families.size() >= 2, qPrintable(families.join(u',')));
    // Passing needs a system font whose family name contains "CJK".
    QVERIFY(std::any_of(families.cbegin(), families.cend(),
                        [](const QString &f) { return f.contains(QLatin1String("CJK")); }));
}

void TestIconFont::cleanupTestCase()
{
    // A sheet of every glyph for people to look at; not part of any check.
    if (!Shots::enabled())
        return;
    // Grid of 8 columns of 120-pixel cells; rows round up, e.g. 17 glyphs would give (17 + 7) / 8
    // = 3 rows.
    const int cols = 8, cell = 120;
    const int count = int(std::size(kGlyphs));
    QImage sheet(cols * cell, (count + cols - 1) / cols * cell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont label = QGuiApplication::font();
    label.setPixelSize(11);
    for (int i = 0; i < count; ++i) {
        const QRect box((i % cols) * cell, (i / cols) * cell, cell, cell);
        painter.setPen(QColor(220, 220, 220));
        painter.drawRect(box.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(0xe6, 0x00, 0x44));
        painter.setFont(ImageNamed::iconFont(48));
        // The glyph is drawn in the upper part of the cell, with 36 pixels left free at the bottom
        // for the label.
        painter.drawText(box.adjusted(0, 8, 0, -36), Qt::AlignCenter, QString(QChar(kGlyphs[i].code)));
        painter.setPen(Qt::black);
        painter.setFont(label);
        // toUpper runs before the second arg, so only the "U+" hex code is upper-cased and the
        // drawing name keeps its case.
        painter.drawText(box.adjusted(2, 0, -2, -4), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
                         QStringLiteral("U+%1\n%2")
                             .arg(int(kGlyphs[i].code), 4, 16, QLatin1Char('0'))
                             .toUpper()
                             .arg(QString::fromLatin1(kGlyphs[i].drawing)));
    }
    painter.end();
    // Hands the finished sheet to Shots::save with the names "res" and "glyphs".
    Shots::save(sheet, "res", "glyphs");
}

QTEST_MAIN(TestIconFont)
#include "tst_iconfont.moc"
