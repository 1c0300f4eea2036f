/*
 * Tests ShareCodes. It turns a share title into a platform code and an action title into an action
 * code by checking whether known texts are contained in the title, and it builds the default
 * platform and action lists. Rules are tried in a fixed order, not by where a text stands in the
 * title, and unmatched titles fall back to 19 for platforms and 3 for actions. The default
 * platform list follows the clients Kits::share() reports as installed, so cleanup resets Kits
 * after each test.
 */
#include "kit/share/ShareCodes.h"
#include "platform/kits/Kits.h"
#include "platform/kits/ShareKit.h"

#include <QTest>

class TestShareCodes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { Kits::reset(); }
    void platformTitleToCode_data();
    void platformTitleToCode();
    void actionTitleToCode_data();
    void actionTitleToCode();
    void defaultPlatformsFollowTheClients_data();
    void defaultPlatformsFollowTheClients();
    void defaultActions();
};

// A title only needs to contain a known text; the trailing line feed is optional.
void TestShareCodes::platformTitleToCode_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<quint64>("code");
    QTest::newRow("QQ friend") << QStringLiteral("QQ好友\n") << quint64(24);
    QTest::newRow("WeChat friend") << QStringLiteral("微信好友\n") << quint64(22);
    QTest::newRow("QQ zone") << QStringLiteral("QQ空间\n") << quint64(6);
    QTest::newRow("WeChat moments") << QStringLiteral("微信朋友圈\n") << quint64(23);
    QTest::newRow("Sina Weibo") << QStringLiteral("新浪微博\n") << quint64(1);
    QTest::newRow("mail") << QStringLiteral("邮件\n") << quint64(18);
    QTest::newRow("SMS") << QStringLiteral("短信\n") << quint64(19);
    QTest::newRow("without line feed") << QStringLiteral("QQ空间") << quint64(6);
    QTest::newRow("contained in a longer title") << QStringLiteral("分享到微信朋友圈吧") << quint64(23);
    QTest::newRow("first match wins") << QStringLiteral("QQ空间和新浪微博") << quint64(6);
    // Rule order, not position, decides: "QQ好友" is tried before "QQ空间" even though it comes second
    // in the title.
    QTest::newRow("friend before zone") << QStringLiteral("QQ空间QQ好友") << quint64(24);
    // Unknown and empty titles both give 19, the same code as "短信".
    QTest::newRow("unknown means SMS") << QStringLiteral("Facebook") << quint64(19);
    QTest::newRow("empty means SMS") << QString() << quint64(19);
}

void TestShareCodes::platformTitleToCode()
{
    QFETCH(QString, title);
    QFETCH(quint64, code);
    QCOMPARE(ShareCodes::platformCode(title), code);
}

// "收藏" is tried before "删除", and "删除" before "举报". Any title containing "收藏" gives 0, including
// "已收藏" and "取消收藏".
void TestShareCodes::actionTitleToCode_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("code");
    QTest::newRow("collect") << QStringLiteral("收藏\n") << 0;
    QTest::newRow("collected") << QStringLiteral("已收藏\n") << 0;
    QTest::newRow("uncollect") << QStringLiteral("取消收藏") << 0;
    QTest::newRow("delete") << QStringLiteral("删除\n") << 2;
    QTest::newRow("report") << QStringLiteral("举报\n") << 1;
    // "报错" gives 3, the same code as any unmatched title.
    QTest::newRow("report an error") << QStringLiteral("报错") << 3;
    QTest::newRow("collect wins over delete") << QStringLiteral("删除收藏") << 0;
    QTest::newRow("delete wins over report") << QStringLiteral("举报删除") << 2;
    QTest::newRow("anything else") << QStringLiteral("转发") << 3;
    QTest::newRow("empty") << QString() << 3;
}

void TestShareCodes::actionTitleToCode()
{
    QFETCH(QString, title);
    QFETCH(int, code);
    QCOMPARE(ShareCodes::actionCode(title), code);
}

// Without QQ, "QQ好友" and "QQ空间" drop out. Without WeChat, "微信好友" and "微信朋友圈" drop out. The last
// three entries stay in every row, and the rest keep their order.
void TestShareCodes::defaultPlatformsFollowTheClients_data()
{
    QTest::addColumn<bool>("qq");
    QTest::addColumn<bool>("weChat");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("images");
    QTest::addColumn<QList<quint64>>("codes");
    QTest::newRow("both clients") << true << true
                                  << QStringList{"QQ好友\n",   "微信好友\n", "QQ空间\n", "微信朋友圈\n",
                                                 "新浪微博\n", "邮件\n",     "短信\n"}
                                  << QStringList{"logo_qq.png",          "logo_wechat.png",
                                                 "logo_qzone.png",       "logo_wechatmoments.png",
                                                 "logo_sinaweibo.png",   "logo_email.png",
                                                 "logo_shortmessage.png"}
                                  << QList<quint64>{24, 22, 6, 23, 1, 18, 19};
    QTest::newRow("no WeChat") << true << false
                               << QStringList{"QQ好友\n", "QQ空间\n", "新浪微博\n", "邮件\n", "短信\n"}
                               << QStringList{"logo_qq.png", "logo_qzone.png", "logo_sinaweibo.png",
                                              "logo_email.png", "logo_shortmessage.png"}
                               << QList<quint64>{24, 6, 1, 18, 19};
    QTest::newRow("no QQ") << false << true
                           << QStringList{"微信好友\n", "微信朋友圈\n", "新浪微博\n", "邮件\n", "短信\n"}
                           << QStringList{"logo_wechat.png", "logo_wechatmoments.png", "logo_sinaweibo.png",
                                          "logo_email.png", "logo_shortmessage.png"}
                           << QList<quint64>{22, 23, 1, 18, 19};
    QTest::newRow("neither") << false << false << QStringList{"新浪微博\n", "邮件\n", "短信\n"}
                             << QStringList{"logo_sinaweibo.png", "logo_email.png", "logo_shortmessage.png"}
                             << QList<quint64>{1, 18, 19};
}

// Each title is also mapped back through platformCode, which checks the default list against the
// title table.
void TestShareCodes::defaultPlatformsFollowTheClients()
{
    QFETCH(bool, qq);
    QFETCH(bool, weChat);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, images);
    QFETCH(QList<quint64>, codes);
    Kits::shareStandIn().setClientInstalled(SharePlatform::QQ, qq);
    Kits::shareStandIn().setClientInstalled(SharePlatform::WeChat, weChat);
    const QList<ShareEntry> entries = ShareCodes::defaultPlatforms(Kits::share());
    QCOMPARE(ShareCodes::titles(entries), titles);
    QCOMPARE(ShareCodes::images(entries), images);
    QList<quint64> mapped;
    // The titles are mapped in list order, so the codes line up with the expected list.
    for (const QString &title : ShareCodes::titles(entries))
        mapped << ShareCodes::platformCode(title);
    QCOMPARE(mapped, codes);
}

void TestShareCodes::defaultActions()
{
    // Passing true gives four titles, each ending in a line feed, with glyph strings as images.
    const QList<ShareEntry> withFeed = ShareCodes::defaultActions(true);
    QCOMPARE(ShareCodes::titles(withFeed), (QStringList{"收藏\n", "删除\n", "举报\n", "报错\n"}));
    QCOMPARE(ShareCodes::images(withFeed), (QStringList{QStringLiteral("\u201E"), QStringLiteral("\u2126"),
                                                        QStringLiteral("\u2030"), QStringLiteral("\u203A")}));
    // Passing false is checked only through its last entry, "报错" without a line feed.
    QCOMPARE(ShareCodes::defaultActions(false).last().title, QStringLiteral("报错"));
    QList<int> codes;
    for (const ShareEntry &entry : withFeed)
        codes << ShareCodes::actionCode(entry.title);
    // In list order the codes are 0, 2, 1 and 3, not ascending.
    QCOMPARE(codes, (QList<int>{0, 2, 1, 3}));
}

QTEST_MAIN(TestShareCodes)
#include "tst_sharecodes.moc"
