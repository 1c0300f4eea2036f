/*
 * Tests PlistIO reading and writing of property lists inside a TestHome. The tests cover round
 * trips of every value kind and the choice of XML or binary by content. They also check refusal of
 * malformed, deeply nested, oversized or non-regular input, owner-only and atomic writes, links in
 * and around the home, and the cache kept by a ReadOnceScope. A failed read gives an invalid
 * QVariant from read and fromData, and an empty map from readDictionary. FileOpenCounter watches
 * the Documents folder so the tests can count how often a file is opened.
 */
#include "TestHome.h"

#include "platform/services/PlistIO.h"

#include "FileOpenCounter.h"
#include "StorageData.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Joins the two texts with a single U+0000 between them, for rows that need a NUL inside a value
// or a key.
QString nul(const char16_t *before, const char16_t *after)
{
    return QString::fromUtf16(before) + QChar(u'\0') + QString::fromUtf16(after);
}
} // namespace

class TestPlistIO : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTripsEveryKind();
    void unreadableFilesReadAsNothing_data();
    void unreadableFilesReadAsNothing();
    void ownerOnlyFiles();
    void writesAtomically();
    void textOfAnyCharacterReadsBackWhole_data();
    void textOfAnyCharacterReadsBackWhole();
    void malformedFilesReadAsNothing_data();
    void malformedFilesReadAsNothing();
    void binaryKeysKeepTheirLength_data();
    void binaryKeysKeepTheirLength();
    void deepNestingReadsAsNothing_data();
    void deepNestingReadsAsNothing();
    void onlyRegularFilesUpToTheLimitAreRead_data();
    void onlyRegularFilesUpToTheLimitAreRead();
    void writesReplaceALinkAndNeverTheFileItNames_data();
    void writesReplaceALinkAndNeverTheFileItNames();
    void nothingOutsideTheHomeIsWrittenOrDeleted();
    void aReadOnceScopeReadsEachFileOnce();
};

void TestPlistIO::roundTripsEveryKind()
{
    TestHome home;
    // The trailing Z makes the date UTC, and the read date must equal it as the same moment.
    const QDateTime when = QDateTime::fromString(QStringLiteral("2026-12-01T08:30:00Z"), Qt::ISODate);
    // One value of each kind: non-ASCII text, an integer, a real, a boolean, bytes holding 0x00
    // and 0xff, a date, and a list that mixes text, an integer and a dictionary.
    const QVariantMap root{
        {QStringLiteral("text"), QStringLiteral("中文 + ascii")},
        {QStringLiteral("number"), 42},
        {QStringLiteral("real"), 2.5},
        {QStringLiteral("flag"), true},
        {QStringLiteral("data"), QByteArray("\x00\x01\xff", 3)},
        {QStringLiteral("date"), when},
        {QStringLiteral("list"),
         QVariantList{QStringLiteral("a"), 1, QVariantMap{{QStringLiteral("k"), QStringLiteral("v")}}}},
    };
    // The "sub" folder does not exist yet, so write must create it.
    const QString path = home.documents() + QStringLiteral("/sub/file.plist");
    QVERIFY(PlistIO::write(path, root));
    const QVariantMap back = PlistIO::readDictionary(path);
    QCOMPARE(back.value(QStringLiteral("text")).toString(), QStringLiteral("中文 + ascii"));
    // toLongLong lets the check pass whether the integer reads back as int or as qlonglong.
    QCOMPARE(back.value(QStringLiteral("number")).toLongLong(), 42);
    QCOMPARE(back.value(QStringLiteral("real")).toDouble(), 2.5);
    QCOMPARE(back.value(QStringLiteral("flag")).toBool(), true);
    QCOMPARE(back.value(QStringLiteral("data")).toByteArray(), QByteArray("\x00\x01\xff", 3));
    QCOMPARE(back.value(QStringLiteral("date")).toDateTime(), when);
    const QVariantList list = back.value(QStringLiteral("list")).toList();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(2).toMap().value(QStringLiteral("k")).toString(), QStringLiteral("v"));
    // Content like this, which XML can carry, is written as XML; compare the binary choice tested
    // further down.
    QVERIFY(home.readFile(QStringLiteral("Documents/sub/file.plist")).startsWith("<?xml"));
}

// Each row must read as an empty dictionary: no bytes, junk, XML cut off mid-element, or a valid
// plist whose root is an array.
void TestPlistIO::unreadableFilesReadAsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("garbage") << QByteArray("not a plist at all \x01\x02");
    QTest::newRow("truncated xml") << QByteArray(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><str");
    QTest::newRow("array root") << QByteArray(
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>");
}

void TestPlistIO::unreadableFilesReadAsNothing()
{
    QFETCH(QByteArray, content);
    TestHome home;
    home.writeFile(QStringLiteral("Documents/bad.plist"), content);
    QVERIFY(PlistIO::readDictionary(home.documents() + QStringLiteral("/bad.plist")).isEmpty());
    // A missing file gives an invalid QVariant from read, not a valid empty one.
    QVERIFY(!PlistIO::read(home.documents() + QStringLiteral("/missing.plist")).isValid());
}

void TestPlistIO::ownerOnlyFiles()
{
    TestHome home;
    const QString path = home.documents() + QStringLiteral("/secret.plist");
    // With true as the third argument, any owner bits may be set, but no group or other read or
    // write bit may be.
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("UUID"), QStringLiteral("x")}}, true));
    const QFile::Permissions perms = QFile::permissions(path);
    QVERIFY(perms & QFile::ReadOwner);
    QVERIFY(!(perms & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther)));
}

void TestPlistIO::writesAtomically()
{
    // A second write replaces the file whole; no temporary files are left beside it.
    TestHome home;
    const QString path = home.documents() + QStringLiteral("/a.plist");
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("v"), 1}}));
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("v"), 2}}));
    QCOMPARE(PlistIO::readDictionary(path).value(QStringLiteral("v")).toInt(), 2);
    // Only a.plist may remain in Documents; a temporary file left by either write would show up
    // here.
    QCOMPARE(QDir(home.documents()).entryList(QDir::Files), QStringList{QStringLiteral("a.plist")});
}

// Rows marked binary hold characters XML cannot carry: NUL, a control character, U+FFFE and an
// unpaired surrogate. Those files must start with "bplist00", and toXml must return nothing.
// Carriage returns and a surrogate pair stay in XML and must still read back unchanged.
void TestPlistIO::textOfAnyCharacterReadsBackWhole_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("binary");
    QTest::newRow("plain") << QStringLiteral("中文 <&> \"'") << false;
    QTest::newRow("carriage return and line feed") << QStringLiteral("a\r\nb\rc\n") << false;
    QTest::newRow("emoji (a surrogate pair)") << QStringLiteral("\U0001F600") << false;
    QTest::newRow("NUL in the middle") << nul(u"8900 reply ", u" rest") << true;
    QTest::newRow("NUL only") << QString(QChar(u'\0')) << true;
    QTest::newRow("control character") << QStringLiteral("a") + QChar(1) + QStringLiteral("b") << true;
    QTest::newRow("U+FFFE") << QString(QChar(0xFFFE)) << true;
    QTest::newRow("unpaired surrogate") << QString(QChar(0xD800)) + QStringLiteral("x") << true;
    // 1000 repeats of x, NUL, y give 3000 characters holding 1000 NULs.
    QTest::newRow("long NUL-bearing text") << nul(u"x", u"y").repeated(1000) << true;
}

void TestPlistIO::textOfAnyCharacterReadsBackWhole()
{
    QFETCH(QString, text);
    QFETCH(bool, binary);
    TestHome home;
    const QString path = home.documents() + QStringLiteral("/text.plist");
    // The text is tried as a value, as a key and as a list item, so every place where text is
    // written must carry it.
    const QVariantMap root{{QStringLiteral("Value"), text},
                           {text, QStringLiteral("as a key")},
                           {QStringLiteral("list"), QVariantList{text, qlonglong(1)}}};
    QVERIFY(PlistIO::write(path, root));
    // The whole map must compare equal, so every character survives. qlonglong(1) is used so the
    // list item matches its type after the read.
    QCOMPARE(PlistIO::readDictionary(path), root);
    QCOMPARE(home.readFile(QStringLiteral("Documents/text.plist")).startsWith("bplist00"), binary);
    QCOMPARE(PlistIO::toXml(root).isEmpty(), binary); // XML cannot carry it: no XML at all
}

void TestPlistIO::malformedFilesReadAsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // Each named fixture is loaded through storageData, and QVERIFY2 fails the table, naming the
    // file, if one is missing or empty.
    for (const char *name :
         {"nul-in-string.plist", "nul-in-key.plist", "login-nul-in-string.plist",
          "profile-nul-in-string.plist", "identity-nul-in-string.plist", "first-use-nul-in-string.plist",
          "defaults-nul-in-string.plist", "binary-key-not-text.plist", "binary-key-out-of-range.plist",
          "binary-cycle.plist", "binary-text-past-end.plist", "binary-table-outside.plist",
          "binary-count-too-big.plist", "binary-truncated.plist"}) {
        const QByteArray content = storageData(QString::fromLatin1(name));
        QVERIFY2(!content.isEmpty(), name);
        QTest::newRow(name) << content;
    }
    // Each XML row breaks one rule: a key with no dictionary, a key without a value, stray text,
    // two root values, an unknown element, a bad number, base64 or date, a reference to NUL, or no
    // plist root.
    QTest::newRow("XML: a key outside a dictionary") << QByteArray("<plist><key>a</key></plist>");
    QTest::newRow("XML: a dictionary key without a value")
        << QByteArray("<plist><dict><key>a</key></dict></plist>");
    QTest::newRow("XML: text between values") << QByteArray("<plist><array>x<true/></array></plist>");
    QTest::newRow("XML: two values") << QByteArray("<plist><true/><false/></plist>");
    QTest::newRow("XML: unknown element") << QByteArray("<plist><script/></plist>");
    QTest::newRow("XML: not a number") << QByteArray("<plist><integer>12a</integer></plist>");
    QTest::newRow("XML: bad base64") << QByteArray("<plist><data>!!!!</data></plist>");
    QTest::newRow("XML: bad date") << QByteArray("<plist><date>yesterday</date></plist>");
    QTest::newRow("XML: character reference to NUL") << QByteArray("<plist><string>&#0;</string></plist>");
    QTest::newRow("XML: no plist root") << QByteArray("<dict><key>a</key><string>b</string></dict>");
    // These two rows have the binary header but no usable objects or trailer after it.
    QTest::newRow("binary: header only") << QByteArray("bplist00");
    QTest::newRow("binary: zeros") << QByteArray("bplist00") + QByteArray(40, '\0');
}

void TestPlistIO::malformedFilesReadAsNothing()
{
    // Whatever the bytes, the app gets "no file", never a crash, never part of a file.
    QFETCH(QByteArray, content);
    TestHome home;
    home.writeFile(QStringLiteral("Documents/bad.plist"), content);
    // read from a file and fromData from memory must both refuse the same bytes.
    QVERIFY(!PlistIO::read(home.documents() + QStringLiteral("/bad.plist")).isValid());
    QVERIFY(!PlistIO::fromData(content).isValid());
}

void TestPlistIO::binaryKeysKeepTheirLength_data()
{
    // The system libplist asserts on the second key of these files.
    QTest::addColumn<QString>("file");
    QTest::newRow("UTF-16 key") << QStringLiteral("binary-utf16-key-with-nul.plist");
    QTest::newRow("ASCII key") << QStringLiteral("binary-nul-in-key.plist");
}

void TestPlistIO::binaryKeysKeepTheirLength()
{
    QFETCH(QString, file);
    // The map must hold both keys. The second is "UserID", NUL, "x", so a reader that stopped at
    // the NUL would collapse it onto the first key.
    const QVariantMap root = PlistIO::fromData(storageData(file)).toMap();
    QCOMPARE(root, (QVariantMap{{QStringLiteral("UserID"), QStringLiteral("10086")},
                                {nul(u"UserID", u"x"), QStringLiteral("evil")}}));
}

void TestPlistIO::deepNestingReadsAsNothing_data()
{
    QTest::addColumn<QByteArray>("content");
    // At depth 100000 the XML row is 15 bytes per level, about 1.5 MB, and the test checks it
    // stays under maxFileBytes.
    const int depth = 100000;
    QTest::newRow("XML") << QByteArray("<plist>") + QByteArray("<array>").repeated(depth) +
                                QByteArray("</array>").repeated(depth) + QByteArray("</plist>");
    // Each list holds the next one: object i is 0xA1 and the four-byte reference i + 1.
    const auto appendNumber = [](QByteArray &out, quint64 value, int width) {
        // Writes value big-endian in width bytes; for example, 258 at width 4 gives 00 00 01 02.
        for (int shift = (width - 1) * 8; shift >= 0; shift -= 8)
            out += char((value >> shift) & 0xFF);
    };
    QByteArray binary("bplist00");
    QByteArray table;
    for (int i = 0; i < depth; ++i) {
        // The offset of each object is recorded, four bytes wide, before the object itself is
        // appended.
        appendNumber(table, quint64(binary.size()), 4);
        if (i + 1 < depth) {
            binary += char(0xA1);
            appendNumber(binary, quint64(i + 1), 4);
        } else {
            // The last object, 0xA0, is a list with no members and ends the chain.
            binary += char(0xA0);
        }
    }
    const quint64 tableOffset = quint64(binary.size());
    binary += table;
    // The trailer follows the offset table: byte widths, then the object count (depth), the top
    // object 0, and the table's offset.
    binary += QByteArray(6, '\0') + char(0) + char(4) + char(4);
    appendNumber(binary, quint64(depth), 8);
    appendNumber(binary, 0, 8);
    appendNumber(binary, tableOffset, 8);
    QTest::newRow("binary") << binary;
}

void TestPlistIO::deepNestingReadsAsNothing()
{
    QFETCH(QByteArray, content);
    // Both rows are under the size limit, so the refusal checked next is due to depth, not size.
    QVERIFY(content.size() < PlistIO::maxFileBytes);
    QVERIFY(!PlistIO::fromData(content).isValid());
    // Nesting that deep is not written either, so what is written can be read.
    QVariant deep = QVariantList{1};
    // The loop wraps {1} in 600 more lists, 601 levels in all, deep enough that toData must return
    // empty bytes.
    for (int i = 0; i < 600; ++i)
        deep = QVariantList{deep};
    QVERIFY(PlistIO::toData(deep).isEmpty());
}

void TestPlistIO::onlyRegularFilesUpToTheLimitAreRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("readable");
    QTest::newRow("regular file") << QStringLiteral("regular") << true;
    QTest::newRow("at the limit") << QStringLiteral("limit") << true;
    QTest::newRow("one byte over the limit") << QStringLiteral("over") << false;
    QTest::newRow("FIFO") << QStringLiteral("fifo") << false;
    QTest::newRow("link to /dev/zero") << QStringLiteral("zero") << false;
    QTest::newRow("link to a regular file") << QStringLiteral("link") << true;
    QTest::newRow("folder") << QStringLiteral("folder") << false;
}

void TestPlistIO::onlyRegularFilesUpToTheLimitAreRead()
{
    QFETCH(QString, kind);
    QFETCH(bool, readable);
    TestHome home;
    const QString path = home.documents() + QStringLiteral("/file.plist");
    const QByteArray small = PlistIO::toXml(QVariantMap{{QStringLiteral("UserID"), QStringLiteral("1")}});
    // A valid file of exactly n bytes: a comment pads it.
    const auto sized = [&](qint64 n) {
        const QByteArray head("<plist><string>1</string></plist><!--");
        return head + QByteArray(n - head.size() - 3, 'x') + QByteArray("-->");
    };
    if (kind == u"regular") {
        home.writeFile(QStringLiteral("Documents/file.plist"), small);
    } else if (kind == u"limit" || kind == u"over") {
        home.writeFile(QStringLiteral("Documents/file.plist"),
                       sized(PlistIO::maxFileBytes + (kind == u"over" ? 1 : 0)));
    } else if (kind == u"fifo") {
        // Opening a FIFO for reading with no writer would block; the timing check below would
        // catch any wait.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == u"zero") {
        // The link leads to a device that never runs out of bytes, while the "link" row shows that
        // a link to a regular file is still read.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == u"link") {
        home.writeFile(QStringLiteral("Documents/real.plist"), small);
        QVERIFY(QFile::link(home.documents() + QStringLiteral("/real.plist"), path));
    } else {
        // mkpath puts a folder at the file's own path.
        QVERIFY(QDir().mkpath(path));
    }
    QElapsedTimer clock;
    clock.start();
    // Refused kinds must fail within 500 ms.
    QCOMPARE(PlistIO::read(path).isValid(), readable);
    // What is refused is refused without reading it: no waiting for a writer, no endless bytes.
    if (!readable)
        QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
}

// Each row names what a link in Documents leads to: an existing file outside the home, a missing
// file outside it, or /dev/null.
void TestPlistIO::writesReplaceALinkAndNeverTheFileItNames_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("a file outside the home") << QStringLiteral("outside/settings.plist");
    QTest::newRow("a missing file outside the home") << QStringLiteral("outside/none.plist");
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null");
}

void TestPlistIO::writesReplaceALinkAndNeverTheFileItNames()
{
    QFETCH(QString, target);
    QTemporaryDir outside;
    TestHome home;
    // A relative target keeps only the part after the first "/", placed in the outside folder:
    // "outside/settings.plist" becomes outside.filePath("settings.plist").
    const QString aimed = target.startsWith(u'/') ? target : outside.filePath(target.section(u'/', 1));
    if (target.endsWith(u"settings.plist")) {
        QFile file(aimed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("outside content");
    }
    const QString path = home.documents() + QStringLiteral("/shareAndUpdate.plist");
    QVERIFY(QFile::link(aimed, path));

    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("Value"), QStringLiteral("{}")}}, true));

    // Writing through the link replaces the link itself with a regular file in the home.
    QVERIFY(!QFileInfo(path).isSymLink());
    QVERIFY(QFileInfo(path).isFile());
    QCOMPARE(PlistIO::readDictionary(path).value(QStringLiteral("Value")), QVariant(QStringLiteral("{}")));
    // The outside file keeps its bytes, and a missing target is not created by the write.
    if (target.endsWith(u"settings.plist")) {
        QFile file(aimed);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("outside content"));
    } else if (!target.startsWith(u'/')) {
        QVERIFY(!QFile::exists(aimed));
    }
    // Removing deletes the file in the home, never the one outside.
    QVERIFY(QFile::link(aimed, home.documents() + QStringLiteral("/link.plist")));
    QVERIFY(PlistIO::remove(home.documents() + QStringLiteral("/link.plist")));
    QVERIFY(!QFileInfo(home.documents() + QStringLiteral("/link.plist")).isSymLink());
    // Only /dev/null and the existing outside file should still exist; the missing target remains
    // absent.
    QCOMPARE(QFile::exists(aimed), target.startsWith(u'/') || target.endsWith(u"settings.plist"));
}

void TestPlistIO::nothingOutsideTheHomeIsWrittenOrDeleted()
{
    // A folder of the home that is a link to a folder outside it is not written through.
    QTemporaryDir outside;
    TestHome home;
    QFile kept(outside.filePath(QStringLiteral("kept.plist")));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("outside");
    kept.close();
    // Documents/Audio becomes a link to the folder outside the home.
    const QString linked = home.documents() + QStringLiteral("/Audio");
    QVERIFY(QFile::link(outside.path(), linked));

    // Each attempt fails: writing a new file, overwriting the existing one, writing into a
    // subfolder that would have to be made, removing the existing file, and writing above the home
    // through "..".
    QVERIFY(!PlistIO::write(linked + QStringLiteral("/new.plist"), QVariantMap{{QStringLiteral("a"), 1}}));
    QVERIFY(!PlistIO::write(linked + QStringLiteral("/kept.plist"), QVariantMap{{QStringLiteral("a"), 1}}));
    QVERIFY(
        !PlistIO::write(linked + QStringLiteral("/sub/new.plist"), QVariantMap{{QStringLiteral("a"), 1}}));
    QVERIFY(!PlistIO::remove(linked + QStringLiteral("/kept.plist")));
    QVERIFY(!PlistIO::write(home.path() + QStringLiteral("/../escaped.plist"),
                            QVariantMap{{QStringLiteral("a"), 1}}));

    QCOMPARE(QDir(outside.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("kept.plist")});
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("outside"));
    // absolutePath here is the folder holding the home, where "../escaped.plist" would have
    // landed.
    QVERIFY(!QFile::exists(QFileInfo(home.path()).absolutePath() + QStringLiteral("/escaped.plist")));
}

// Inside a ReadOnceScope, repeated reads of one file open it once, while writes and removals
// through PlistIO change what later reads in the scope see. After the scope ends, every read opens
// the file again.
void TestPlistIO::aReadOnceScopeReadsEachFileOnce()
{
    TestHome home;
    const QString path = home.documents() + QStringLiteral("/login.plist");
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("v"), 1}}));
    FileOpenCounter counter(home.documents());
    // The open counts below mean nothing unless the counter is watching the folder.
    QVERIFY(counter.isWatching());
    {
        const PlistIO::ReadOnceScope scope;
        for (int i = 0; i < 5; ++i)
            QCOMPARE(PlistIO::readDictionary(path).value(QStringLiteral("v")), QVariant(1));
        QVERIFY(!PlistIO::read(home.documents() + QStringLiteral("/missing.plist")).isValid());
        QVERIFY(!PlistIO::read(home.documents() + QStringLiteral("/missing.plist")).isValid());
        // Five reads of login.plist, and only one open.
        QCOMPARE(counter.opens(QStringLiteral("login.plist")), 1);

        // A write through PlistIO is what the next read sees, and so is a removal.
        QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("v"), 2}}));
        QCOMPARE(PlistIO::readDictionary(path).value(QStringLiteral("v")), QVariant(2));
        QVERIFY(PlistIO::remove(path));
        // After the removal, the read inside the scope is invalid, so the scope does not return
        // the removed file's old content.
        QVERIFY(!PlistIO::read(path).isValid());
    }
    // Outside a scope every read goes to the disk.
    counter.reset();
    QVERIFY(PlistIO::write(path, QVariantMap{{QStringLiteral("v"), 3}}));
    // Resetting after the write leaves only the two reads below to count, giving 2.
    counter.reset();
    PlistIO::read(path);
    PlistIO::read(path);
    QCOMPARE(counter.opens(QStringLiteral("login.plist")), 2);
}

QTEST_GUILESS_MAIN(TestPlistIO)
#include "tst_plistio.moc"
