/*
 * Checks MD5Encypt::StringWithMD5String, the password digest sent to the server. The data rows pin
 * the exact output for ASCII, empty, Chinese and symbol inputs against fixed expected digests.
 * isStableLowerCaseHex checks that repeated calls agree, that the result is exactly 32 lower-case
 * hex digits, and that it differs from one plain MD5 of the same text.
 */
#include "net/convert/MD5Encypt.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QTest>

class TestMD5Encypt : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void digestsPasswords_data();
    void digestsPasswords();
    void isStableLowerCaseHex();
};

void TestMD5Encypt::digestsPasswords_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("digest");
    // Expected values come from an independent implementation of the same two-round digest.
    QTest::newRow("worked example") << QStringLiteral("abc")
                                    << QStringLiteral("a607e1c6170b41009dd4d993840b2426");
    // A null QString is still digested: the row expects a fixed 32-digit result, not an empty
    // string.
    QTest::newRow("empty text") << QString() << QStringLiteral("f495091299e7400cb80bc07ddd7e9aee");
    // The expected digest assumes the text is hashed as UTF-8 bytes, so a change of encoding would
    // fail this row.
    QTest::newRow("chinese, as utf-8")
        << QStringLiteral("密码123") << QStringLiteral("733d17f7254c2225c52edc5b45bfe3a6");
    QTest::newRow("space and symbols")
        << QStringLiteral("P@ss word!") << QStringLiteral("35c44bc59d5c418c4b635f9169f7dce7");
}

void TestMD5Encypt::digestsPasswords()
{
    QFETCH(QString, password);
    QFETCH(QString, digest);
    QCOMPARE(MD5Encypt::StringWithMD5String(password), digest);
}

void TestMD5Encypt::isStableLowerCaseHex()
{
    const QString once = MD5Encypt::StringWithMD5String(QStringLiteral("tamor-密码"));
    QCOMPARE(MD5Encypt::StringWithMD5String(QStringLiteral("tamor-密码")), once);
    // The pattern is anchored, so it rejects upper-case digits, separators and any length other
    // than 32.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(once).hasMatch());
    // The second round is what the server compares: a plain MD5 of the password must not leak out.
    QVERIFY(once !=
            QString::fromLatin1(QCryptographicHash::hash("tamor-密码", QCryptographicHash::Md5).toHex()));
}

QTEST_GUILESS_MAIN(TestMD5Encypt)
#include "tst_md5encypt.moc"
