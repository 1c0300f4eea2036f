#include "net/session/NSNullHelper.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

class TestNSNullHelper : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nullsBecomeEmptyTextOthersStay();
};

void TestNSNullHelper::nullsBecomeEmptyTextOthersStay()
{
    // Straight from a JSON reply, as the profile writers get it.
    const QVariantMap reply =
        QJsonDocument::fromJson(R"({"Name":null,"Phone":"138","Grade":3,"List":[null],"Sub":{"x":null}})")
            .object()
            .toVariantMap();
    const QVariantMap cleaned = NSNullHelper::NSNullToStringEmpty(reply);

    QCOMPARE(cleaned.keys(), reply.keys());
    QCOMPARE(cleaned.value(QStringLiteral("Name")), QVariant(QString(QLatin1String(""))));
    QCOMPARE(cleaned.value(QStringLiteral("Phone")), reply.value(QStringLiteral("Phone")));
    QCOMPARE(cleaned.value(QStringLiteral("Grade")), reply.value(QStringLiteral("Grade")));
    // Nested values are not visited.
    QCOMPARE(cleaned.value(QStringLiteral("List")), reply.value(QStringLiteral("List")));
    QCOMPARE(cleaned.value(QStringLiteral("Sub")), reply.value(QStringLiteral("Sub")));
    // An invalid value (a key set to nothing) counts as null too.
    QCOMPARE(
        NSNullHelper::NSNullToStringEmpty({{QStringLiteral("k"), QVariant()}}).value(QStringLiteral("k")),
        QVariant(QString(QLatin1String(""))));
}

QTEST_GUILESS_MAIN(TestNSNullHelper)
#include "tst_nsnullhelper.moc"
