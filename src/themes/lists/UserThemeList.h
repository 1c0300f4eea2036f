#pragma once

#include "ThemeListHost.h"

// The themes one user posted, of one message type (Action "1030"): the signed-in user's own, or
// another user's when made with that ID.
class UserThemeList : public ThemeListHost
{
    Q_OBJECT
public:
    QString userID() const { return m_userID; }
    // Takes effect with the next page request.
    void setUserID(const QString &userID) { m_userID = userID; }

protected:
    UserThemeList(const QRect &frame, ThemeListKind kind, const QString &userID, QWidget *parent);

    QVariantMap pageParam(const QVariantMap &pageKeys) const override;

private:
    QString m_userID;
};

// "主题" of the my-themes page.
class MyArtCircleThemeView : public UserThemeList
{
    Q_OBJECT
public:
    explicit MyArtCircleThemeView(const QRect &frame, const QString &userID = QString(),
                                  QWidget *parent = nullptr);
};

// "问答" of the my-themes page.
class MyArtCircleWenDaView : public UserThemeList
{
    Q_OBJECT
public:
    explicit MyArtCircleWenDaView(const QRect &frame, const QString &userID = QString(),
                                  QWidget *parent = nullptr);
    void setSuperWenDaController(ViewController *host) { setSuperController(host); }
};

// "大众评分" of the my-themes page.
class MyArtCircleDaZhongView : public UserThemeList
{
    Q_OBJECT
public:
    explicit MyArtCircleDaZhongView(const QRect &frame, const QString &userID = QString(),
                                    QWidget *parent = nullptr);
    void setSuperDaZhongController(ViewController *host) { setSuperController(host); }
};
