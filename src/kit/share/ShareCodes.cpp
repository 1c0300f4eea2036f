/*
 * Holds the shared rules of both share panels. platformCode and actionCode turn a cell title into
 * a code by scanning a fixed table for the first name the title contains, with a fallback when
 * none matches. defaultPlatforms and defaultActions build the default cell lists, and titles and
 * images split a list into the two index-aligned string lists the panels keep.
 */
#include "ShareCodes.h"

#include "platform/kits/ShareKit.h"

#include <utility>

namespace {
// Most default titles carry a trailing line feed; ShareTitleFit skips empty lines, so it does not
// affect the font fit.
const QString lf = QStringLiteral("\n");
} // namespace

quint64 ShareCodes::platformCode(const QString &title)
{
    // The table order decides ties. "微信朋友圈\n" contains "微信朋友圈" but not "微信好友", so it maps to
    // WeChatTimeline. "短信\n" matches no entry and reaches the SMS fallback.
    static const std::pair<QString, quint64> table[] = {
        {QStringLiteral("QQ好友"), SharePlatform::QQFriend},
        {QStringLiteral("微信好友"), SharePlatform::WeChatSession},
        {QStringLiteral("QQ空间"), SharePlatform::QQZone},
        {QStringLiteral("微信朋友圈"), SharePlatform::WeChatTimeline},
        {QStringLiteral("新浪微博"), SharePlatform::SinaWeibo},
        {QStringLiteral("邮件"), SharePlatform::Mail},
    };
    for (const auto &[name, code] : table) {
        if (title.contains(name))
            return code;
    }
    // An empty or unknown title also lands here.
    return SharePlatform::SMS;
}

int ShareCodes::actionCode(const QString &title)
{
    // Matching is by substring, so "已收藏" and "取消收藏" both contain "收藏" and give Collect. "报错"
    // matches none of the three and falls through to ReportError.
    static const std::pair<QString, int> table[] = {
        {QStringLiteral("收藏"), ShareAction::Collect},
        {QStringLiteral("删除"), ShareAction::Delete},
        {QStringLiteral("举报"), ShareAction::Report},
    };
    for (const auto &[name, code] : table) {
        if (title.contains(name))
            return code;
    }
    return ShareAction::ReportError;
}

QList<ShareEntry> ShareCodes::defaultPlatforms(const ShareKit &kit)
{
    // Both clients are queried on every call; each flag gates two cells.
    const bool qq = kit.isClientInstalled(SharePlatform::QQ);
    const bool weChat = kit.isClientInstalled(SharePlatform::WeChat);
    struct Row
    {
        ShareEntry entry;
        bool shown;
    };
    const Row rows[] = {
        {{QStringLiteral("QQ好友") + lf, QStringLiteral("logo_qq.png")}, qq},
        {{QStringLiteral("微信好友") + lf, QStringLiteral("logo_wechat.png")}, weChat},
        {{QStringLiteral("QQ空间") + lf, QStringLiteral("logo_qzone.png")}, qq},
        {{QStringLiteral("微信朋友圈") + lf, QStringLiteral("logo_wechatmoments.png")}, weChat},
        {{QStringLiteral("新浪微博") + lf, QStringLiteral("logo_sinaweibo.png")}, true},
        {{QStringLiteral("邮件") + lf, QStringLiteral("logo_email.png")}, true},
        {{QStringLiteral("短信") + lf, QStringLiteral("logo_shortmessage.png")}, true},
    };
    QList<ShareEntry> entries;
    // Rows keep their table order. With neither client installed, only the Weibo, mail and SMS
    // cells remain.
    for (const Row &row : rows) {
        if (row.shown)
            entries.append(row.entry);
    }
    return entries;
}

QList<ShareEntry> ShareCodes::defaultActions(bool lastEndsWithLineFeed)
{
    return {
        {QStringLiteral("收藏") + lf, QStringLiteral("\u201E")},
        {QStringLiteral("删除") + lf, QStringLiteral("\u2126")},
        {QStringLiteral("举报") + lf, QStringLiteral("\u2030")},
        {QStringLiteral("报错") + (lastEndsWithLineFeed ? lf : QString()), QStringLiteral("\u203A")},
    };
}

QStringList ShareCodes::titles(const QList<ShareEntry> &entries)
{
    QStringList out;
    for (const ShareEntry &entry : entries)
        out << entry.title;
    return out;
}

QStringList ShareCodes::images(const QList<ShareEntry> &entries)
{
    QStringList out;
    for (const ShareEntry &entry : entries)
        out << entry.image;
    return out;
}
