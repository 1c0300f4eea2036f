#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <functional>

// The theme detail record: the fields of a theme row plus circle, message type and rating fields,
// all kept as the server's values written as text. Setting a field only stores the value.
class Entity_Theme
{
public:
    // The relative age ("刚刚", "5分钟前" ...) of a server date-time; the detail pages pass the
    // kit's StringFrame::returnUploadTime, computed once when the record is built.
    using AgeText = std::function<QString(const QString &serverDateTime)>;

    Entity_Theme();

    // A record from the "Value" of a theme-detail reply. Each key has its own rule: identifiers,
    // place, title and share fields kept (as text), counts and kinds as integer text ("02" -> "2"),
    // the rest as text; a null or absent key gives "" (a grade too) and a null list an empty list.
    static Entity_Theme EntityThemeWithDict(const QVariantMap &dic, const AgeText &ageOf);
    void initWithDict(const QVariantMap &dic, const AgeText &ageOf);

    // "小一" to "大四" for 1 to 16; a null string (no grade) otherwise.
    static QString changeGrade(int grade);

    const QString &et_ThemeID() const { return m_ThemeID; }
    void setEt_ThemeID(const QString &value) { m_ThemeID = value; }
    const QString &et_ClubID() const { return m_ClubID; }
    void setEt_ClubID(const QString &value) { m_ClubID = value; }
    const QString &et_Address() const { return m_Address; }
    void setEt_Address(const QString &value) { m_Address = value; }
    const QString &et_UserID() const { return m_UserID; }
    void setEt_UserID(const QString &value) { m_UserID = value; }
    const QString &et_Grade() const { return m_Grade; }
    void setEt_Grade(const QString &value) { m_Grade = value; }
    const QString &et_Title() const { return m_Title; }
    void setEt_Title(const QString &value) { m_Title = value; }
    const QString &et_MediaType() const { return m_MediaType; }
    void setEt_MediaType(const QString &value) { m_MediaType = value; }
    const QString &et_MsgType() const { return m_MsgType; }
    void setEt_MsgType(const QString &value) { m_MsgType = value; }
    const QString &et_IsScored() const { return m_IsScored; }
    void setEt_IsScored(const QString &value) { m_IsScored = value; }
    const QString &et_Meanscore() const { return m_Meanscore; }
    void setEt_Meanscore(const QString &value) { m_Meanscore = value; }
    const QString &et_ScoredCount() const { return m_ScoredCount; }
    void setEt_ScoredCount(const QString &value) { m_ScoredCount = value; }
    const QString &et_SubjectID() const { return m_SubjectID; }
    void setEt_SubjectID(const QString &value) { m_SubjectID = value; }
    const QString &et_IsShareOrType() const { return m_IsShareOrType; }
    void setEt_IsShareOrType(const QString &value) { m_IsShareOrType = value; }
    const QString &et_ShareComm() const { return m_ShareComm; }
    void setEt_ShareComm(const QString &value) { m_ShareComm = value; }
    const QString &et_SharedMessageID() const { return m_SharedMessageID; }
    void setEt_SharedMessageID(const QString &value) { m_SharedMessageID = value; }
    const QString &et_Content() const { return m_Content; }
    void setEt_Content(const QString &value) { m_Content = value; }
    const QString &et_SendTime() const { return m_SendTime; }
    void setEt_SendTime(const QString &value) { m_SendTime = value; }
    const QString &et_State() const { return m_State; }
    void setEt_State(const QString &value) { m_State = value; }
    const QString &et_PostUserName() const { return m_PostUserName; }
    void setEt_PostUserName(const QString &value) { m_PostUserName = value; }
    const QString &et_HeadImagePath() const { return m_HeadImagePath; }
    void setEt_HeadImagePath(const QString &value) { m_HeadImagePath = value; }
    const QString &et_PraiseNum() const { return m_PraiseNum; }
    void setEt_PraiseNum(const QString &value) { m_PraiseNum = value; }
    const QString &et_IsAttention() const { return m_IsAttention; }
    void setEt_IsAttention(const QString &value) { m_IsAttention = value; }
    const QString &et_IsPraise() const { return m_IsPraise; }
    void setEt_IsPraise(const QString &value) { m_IsPraise = value; }
    const QString &et_IsCollection() const { return m_IsCollection; }
    void setEt_IsCollection(const QString &value) { m_IsCollection = value; }
    const QString &et_CommNum() const { return m_CommNum; }
    void setEt_CommNum(const QString &value) { m_CommNum = value; }
    const QString &et_ShareNum() const { return m_ShareNum; }
    void setEt_ShareNum(const QString &value) { m_ShareNum = value; }
    const QString &et_IsHaveMedia() const { return m_IsHaveMedia; }
    void setEt_IsHaveMedia(const QString &value) { m_IsHaveMedia = value; }
    const QString &et_IsHaveAdver() const { return m_IsHaveAdver; }
    void setEt_IsHaveAdver(const QString &value) { m_IsHaveAdver = value; }
    const QString &et_AdverShowType() const { return m_AdverShowType; }
    void setEt_AdverShowType(const QString &value) { m_AdverShowType = value; }

    const QVariantList &et_MediaList() const { return m_MediaList; }
    void setEt_MediaList(const QVariantList &value) { m_MediaList = value; }
    const QVariantList &et_AdverList() const { return m_AdverList; }
    void setEt_AdverList(const QVariantList &value) { m_AdverList = value; }

    bool et_isAnimation() const { return m_isAnimation; }
    void setEt_isAnimation(bool value) { m_isAnimation = value; }

private:
    QString m_ThemeID;
    QString m_ClubID;
    QString m_Address;
    QString m_UserID;
    QString m_Grade;
    QString m_Title;
    QString m_MediaType;
    QString m_MsgType;
    QString m_IsScored;
    QString m_Meanscore;
    QString m_ScoredCount;
    QString m_SubjectID;
    QString m_IsShareOrType;
    QString m_ShareComm;
    QString m_SharedMessageID;
    QString m_Content;
    QString m_SendTime;
    QString m_State;
    QString m_PostUserName;
    QString m_HeadImagePath;
    QString m_PraiseNum;
    QString m_IsAttention;
    QString m_IsPraise;
    QString m_IsCollection;
    QString m_CommNum;
    QString m_ShareNum;
    QString m_IsHaveMedia;
    QString m_IsHaveAdver;
    QString m_AdverShowType;
    QVariantList m_MediaList;
    QVariantList m_AdverList;
    bool m_isAnimation = false;
};
