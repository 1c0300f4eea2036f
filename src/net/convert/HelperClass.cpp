/*
 * Server dictionaries become model records here. Theme conversion walks a fixed table of keys and
 * setters, calling each setter with textOf of its key, then handles the grade number and the two
 * lists separately. System messages are read key by key.
 */
#include "HelperClass.h"

#include "GradeTable.h"
#include "net/model/ServerValues.h"
#include "platform/util/VariantText.h"

#include <array>
#include <utility>

namespace {

using ThemeTextSetter = void (Entity_Theme::*)(const QString &);

// Keys that go over as text; "Grade" and the lists have rules of their own.
const std::array<std::pair<const char *, ThemeTextSetter>, 25> &themeTextFields()
{
    // Adding a key means raising 25 in both places; an initializer with more than 25 entries does
    // not compile.
    static const std::array<std::pair<const char *, ThemeTextSetter>, 25> fields{{
        {"ThemeID", &Entity_Theme::setEt_ThemeID},
        {"ClubID", &Entity_Theme::setEt_ClubID},
        {"Address", &Entity_Theme::setEt_Address},
        {"UserID", &Entity_Theme::setEt_UserID},
        {"Title", &Entity_Theme::setEt_Title},
        {"MediaType", &Entity_Theme::setEt_MediaType},
        {"MsgType", &Entity_Theme::setEt_MsgType},
        {"SubjectID", &Entity_Theme::setEt_SubjectID},
        {"IsShareOrType", &Entity_Theme::setEt_IsShareOrType},
        {"ShareComm", &Entity_Theme::setEt_ShareComm},
        {"SharedMessageID", &Entity_Theme::setEt_SharedMessageID},
        {"Content", &Entity_Theme::setEt_Content},
        {"SendTime", &Entity_Theme::setEt_SendTime},
        {"State", &Entity_Theme::setEt_State},
        {"PostUserName", &Entity_Theme::setEt_PostUserName},
        {"HeadImagePath", &Entity_Theme::setEt_HeadImagePath},
        {"PraiseNum", &Entity_Theme::setEt_PraiseNum},
        {"IsAttention", &Entity_Theme::setEt_IsAttention},
        {"IsPraise", &Entity_Theme::setEt_IsPraise},
        {"IsCollection", &Entity_Theme::setEt_IsCollection},
        {"CommNum", &Entity_Theme::setEt_CommNum},
        {"ShareNum", &Entity_Theme::setEt_ShareNum},
        {"IsHaveMedia", &Entity_Theme::setEt_IsHaveMedia},
        {"IsHaveAdver", &Entity_Theme::setEt_IsHaveAdver},
        {"AdverShowType", &Entity_Theme::setEt_AdverShowType},
    }};
    return fields;
}

using ServerValues::listOf;
using ServerValues::textOf;

} // namespace

SystemMessageObj HelperClass::changeSystemMessageObject(const QVariantMap &dic)
{
    SystemMessageObj message;
    message.setSys_createDate(textOf(dic, "CreateDate"));
    message.setSys_id(textOf(dic, "ID"));
    message.setSys_note(textOf(dic, "Note"));
    message.setSys_openUrl(textOf(dic, "OpenUrl"));
    message.setSys_title(textOf(dic, "Title"));
    // "Type" goes through VariantText::intValue rather than textOf because the record keeps it as
    // a number.
    message.setSys_type(VariantText::intValue(dic.value(QStringLiteral("Type"))));
    return message;
}

QString HelperClass::changeGrade(int grade)
{
    return GradeTable::nameOf(grade);
}

Entity_Theme HelperClass::changeDicEntity(const QVariantMap &dic)
{
    Entity_Theme theme;
    // Each entry calls its setter on the local record through a pointer to member, in table order.
    for (const auto &[key, setter] : themeTextFields())
        (theme.*setter)(textOf(dic, key));
    // The grade number is turned into its name here, so a grade outside 1..16 leaves the field
    // empty.
    theme.setEt_Grade(changeGrade(VariantText::intValue(dic.value(QStringLiteral("Grade")))));
    theme.setEt_MediaList(listOf(dic, "MediaList"));
    theme.setEt_AdverList(listOf(dic, "AdverList"));
    // Every new record starts with et_isAnimation false; no dictionary key sets it.
    theme.setEt_isAnimation(false);
    return theme;
}
