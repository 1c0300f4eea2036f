/*
 * Checks SystemMessageObj as a plain value holder: a new record has empty text fields and type 0.
 * A setter changes only its own field and keeps text with its spaces and types as given.
 */
#include "net/model/SystemMessageObj.h"

#include <QTest>

class TestSystemMessageObj : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newRecordIsEmpty();
    void settersStoreOnlyTheirField();
};

void TestSystemMessageObj::newRecordIsEmpty()
{
    const SystemMessageObj message;
    QVERIFY(message.sys_createDate().isEmpty());
    QVERIFY(message.sys_id().isEmpty());
    QVERIFY(message.sys_note().isEmpty());
    QVERIFY(message.sys_openUrl().isEmpty());
    QVERIFY(message.sys_title().isEmpty());
    QCOMPARE(message.sys_type(), 0);
}

void TestSystemMessageObj::settersStoreOnlyTheirField()
{
    SystemMessageObj message;
    message.setSys_note(QStringLiteral("  note  "));
    // A negative type is stored as given, with no clamping to a range.
    message.setSys_type(-4);
    QCOMPARE(message.sys_note(), QStringLiteral("  note  "));
    QCOMPARE(message.sys_type(), -4);
    QVERIFY(message.sys_title().isEmpty());
    QVERIFY(message.sys_id().isEmpty());
}

QTEST_GUILESS_MAIN(TestSystemMessageObj)
#include "tst_systemmessageobj.moc"
