#pragma once

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>
#include <QVariantList>

#include <functional>
#include <optional>

class SessionClient;

// The requests of the activity list: a page of every activity ("9501") or of the signed-in
// user's own ("9510"). Make one as a child of the screen: its answers run only while it lives.
class ActivityRequests : public QObject
{
    Q_OBJECT
public:
    static constexpr int pageSize = 20;
    // The page's "ActivityList" (empty when missing); nullopt when "Value" is not JSON text.
    using PageResult = RequestResult<std::optional<QVariantList>>;
    using Answer = std::function<void(const PageResult &result)>;

    explicit ActivityRequests(QObject *owner);

    // A newer page load supersedes an older one still out.
    bool page(bool mine, const QString &userId, int pageIndex, Answer answer);

private:
    SessionClient *m_client = nullptr;
};
