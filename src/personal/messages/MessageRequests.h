#pragma once

#include "net/request/RequestResult.h"
#include "net/request/SendOptions.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

class CoreRequests;
class SessionClient;

// Every request of the messages screens: the new-message state, the related-to-me pages and the
// system notices. Make one as a child of the screen that asks: its answers run only while that
// screen lives, and cancel() drops whatever is under way.
class MessageRequests : public QObject
{
    Q_OBJECT
public:
    // Which kinds of message the server still reports unseen.
    struct NewMessages
    {
        bool systemInfo = false;   // "NewSystemInfo" not 0
        bool themeDynamic = false; // "NewThemeDynamic" not 0
    };
    using NewMessagesResult = RequestResult<NewMessages>;
    // A list out of "Value": nothing when "Value" held no object; an empty list when the object
    // had no list under the key.
    using ListResult = RequestResult<std::optional<QVariantList>>;
    using DoneResult = RequestResult<NoPayload>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit MessageRequests(QObject *owner);

    // The user's news flags (`CoreRequests::newMsgShowWithUserID`); only the newest load is
    // answered.
    bool newMessages(const QString &userId, Answer<NewMessagesResult> answer);
    // "1350": one page of the related-to-me items ("DynamicList"); paging holds "PageIndex" and
    // "ShowIndexNum". Only the newest page asked for is answered.
    bool relatedPage(const QString &userId, const QVariantMap &paging, Answer<ListResult> answer);
    // "1310": the notices ("MsgList"); an empty user sends an empty Param.
    bool systemNotices(const QString &userId, Answer<ListResult> answer);
    // "1313" with "SetType" "1": one notice, named by its ID alone ("UserID" empty).
    bool deleteNotice(const QString &msgId, Answer<DoneResult> answer);
    // "1313" with "SetType" "2": every notice of the user.
    bool deleteAllNotices(const QString &userId, Answer<DoneResult> answer);

    // Drops every request under way; their answers never run.
    void cancel();

private:
    bool sendDelete(const QString &setType, const QString &userId, const QString &msgId,
                    Answer<DoneResult> answer);

    SessionClient *m_client = nullptr;
    CoreRequests *m_core = nullptr;
};
