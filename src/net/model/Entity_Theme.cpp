/*
 * Fills a theme record from one server map, field by field, using the ServerValues rules, the
 * grade table and the caller's age function. EntityThemeWithDict() passes a default record through
 * initWithDict(). initWithDict() overwrites every field, so calling it again on a used record
 * leaves none of the old values.
 */
#include "Entity_Theme.h"

#include "ServerValues.h"
#include "net/convert/GradeTable.h"
#include "platform/util/VariantText.h"

Entity_Theme::Entity_Theme() = default;

Entity_Theme Entity_Theme::EntityThemeWithDict(const QVariantMap &dic, const AgeText &ageOf)
{
    Entity_Theme theme;
    theme.initWithDict(dic, ageOf);
    return theme;
}

void Entity_Theme::initWithDict(const QVariantMap &dic, const AgeText &ageOf)
{
    using namespace ServerValues;
    // Kept values go to the screens as text: a number sent for an identifier reads as its digits.
    const auto kept = [&dic](const char *key) { return VariantText::text(keptOf(dic, key)); };
    m_ThemeID = kept("ThemeID");
    m_ClubID = kept("ClubID");
    m_Address = kept("Address");
    m_UserID = kept("UserID");
    // A count or kind sent as 3.0 or "03" is stored as "3", and a null one as an empty string.
    m_MsgType = integerTextOf(dic, "MsgType");
    m_IsScored = integerTextOf(dic, "IsScored");
    m_Meanscore = textOf(dic, "Meanscore");
    m_ScoredCount = integerTextOf(dic, "ScoredCount");
    const QVariant grade = dic.value(QStringLiteral("Grade"));
    // A null Grade never reaches the table. Any other value is read as an integer first, so a
    // grade sent as text or as a float still finds its name.
    m_Grade = VariantText::isNull(grade) ? QString() : changeGrade(VariantText::intValue(grade));
    m_Title = kept("Title");
    m_MediaType = integerTextOf(dic, "MediaType");
    m_SubjectID = kept("SubjectID");
    m_IsShareOrType = kept("IsShareOrType");
    m_ShareComm = kept("ShareComm");
    m_SharedMessageID = kept("SharedMessageID");
    m_Content = textOf(dic, "Content");
    const QVariant sendTime = dic.value(QStringLiteral("SendTime"));
    // The age is worked out once, here, from the server's text, and does not change as time
    // passes. Without an age function the send time stays empty.
    m_SendTime = VariantText::isNull(sendTime) || !ageOf ? QString() : ageOf(VariantText::text(sendTime));
    m_State = textOf(dic, "State");
    m_PostUserName = textOf(dic, "PostUserName");
    m_HeadImagePath = textOf(dic, "HeadImagePath");
    m_PraiseNum = integerTextOf(dic, "PraiseNum");
    m_IsAttention = textOf(dic, "IsAttention");
    m_IsPraise = textOf(dic, "IsPraise");
    m_IsCollection = textOf(dic, "IsCollection");
    m_CommNum = textOf(dic, "CommNum");
    m_ShareNum = textOf(dic, "ShareNum");
    m_IsHaveMedia = textOf(dic, "IsHaveMedia");
    m_IsHaveAdver = textOf(dic, "IsHaveAdver");
    m_MediaList = listOf(dic, "MediaList");
    m_AdverList = listOf(dic, "AdverList");
    m_AdverShowType = textOf(dic, "AdverShowType");
    // The animation flag is no server field, so every built record starts with it off.
    m_isAnimation = false;
}

QString Entity_Theme::changeGrade(int grade)
{
    return GradeTable::nameOf(grade);
}
