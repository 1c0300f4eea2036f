#pragma once

#include "PersonalRequests.h"

#include "core/base/MasterForMyController.h"
#include "kit/list/MyTouchScroller.h"
#include "kit/ui/Palette.h"
#include "platform/ui/pickers/BottomPicker.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

class BottomPicker;
class LimitedTextField;
class MyButton;
class PublicPersonalinformationView;
class ScrollerCell;

// The signed-in user's own profile ("个人信息"): the stored profile in the field list, refreshed
// from the server ("1020") on opening and on a pull. "编辑" (or any row) turns the edit mode on;
// "完成" checks the name and the mail and saves ("1021"); only a save the server takes closes the
// editor. The head changes through the picker and the square crop and is uploaded at once
// ("1025"). Edits work on a copy of the stored profile: the file changes only with a taken save,
// the user's own "1020" reply or the new head's address.
class PersonalInfoVC : public MasterForMyController, public MyTouchScrollerDelegate
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int nameLimit = 12;
        static constexpr int mailLimit = 100;
        static constexpr int introLimit = 198;
        static constexpr int schoolLimit = 50;
        static constexpr double toastSeconds = 0.7;
        static constexpr int jpegQuality = 50;
        static inline const QColor title = Palette::textGrey;
        static inline const QColor barButtons = Palette::accentRed;
        static inline const QColor page = Palette::formGrey;
        static inline const QString titleText = QStringLiteral("个人信息");
        static inline const QString edit = QStringLiteral("编辑");
        static inline const QString done = QStringLiteral("完成");
        static inline const QString unfilled = QStringLiteral("未填写");
        static inline const QString unset = QStringLiteral("未设置");
        static inline const QString unchosen = QStringLiteral("未选择");
        static inline const QString blankName = QStringLiteral("昵称不能为空");
        static inline const QString badMail = QStringLiteral("邮箱格式错误");
        static inline const QString failed = QStringLiteral("操作失败,请确认信息填写正确!");
        static inline const QString saved = QStringLiteral("保存成功");
        static inline const QString leavePrompt = QStringLiteral("是否保存个人信息？");
    };
    enum FieldTag
    {
        NameField = 0,
        MailField = 1,
        IntroField = 2,
        SchoolField = 3
    };
    enum PickerTag
    {
        SexPickerTag = 0,
        BirthdayPickerTag = 1,
        GradePickerTag = 2,
        AreaPickerTag = 3
    };

    explicit PersonalInfoVC(QObject *parent = nullptr);
    ~PersonalInfoVC() override;

    // Subjects by "SubjectID" - 1, and the grades offered (stored as 10, 11, 12).
    static QStringList subjects();
    static QStringList grades();
    // "currentImage.jpg" in the documents folder: the head picture as last cut.
    static QString touxiangFullPath();

    PublicPersonalinformationView *personalin() const { return m_personalin; }
    LimitedTextField *field(FieldTag tag) const;
    BottomPicker *pickview() const { return m_pickview; }
    bool isEditing() const { return m_RightButtonState; }
    bool isSaving() const { return m_saving; }
    QVariantMap infoDicMutable() const { return m_infoDicMutable; }

    void NavButtonClick(Button *sender) override;
    void PullToRefresh() override;
    // Edits not yet taken by the server: "<" asks whether to save them, and so does a back-swipe.
    bool asksBeforeLeaving() const override { return m_isEdited; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createView();
    void setUpTextField(ScrollerCell *cell, FieldTag tag, int limit);
    void initUserInfos();
    void bindUserInfoDatas();
    void bindAddress();
    void setEditMode(bool on);
    void beginEditInfos();
    void endEditingInfos();
    void endEditAndPostSave(bool fromPrompt);
    void tapClick();
    void removePicker();
    void scrollerCellClick(MyButton *button);
    void showListPicker(const QStringList &items, const QString &selected, PickerTag tag, ScrollerCell *row);
    void showDatePicker();
    void showAreaPicker();
    void chooseHead();
    void headSourceChosen(int index, bool camera);
    void selectImageView(const QImage &picture);
    void askBeforeLeaving();
    void closeEditor(bool animated);
    void profileArrived(const PersonalRequests::RecordResult &result);
    void saveAnswered(const PersonalRequests::RecordResult &result);
    void headUploaded(const PersonalRequests::RecordResult &result);
    QString gradeToSend() const;
    QList<ScrollerCell *> textRows() const;

    PersonalRequests *m_requests = nullptr;
    PublicPersonalinformationView *m_personalin = nullptr;
    QVariantMap m_infoDicMutable;
    bool m_RightButtonState = false;
    bool m_isEdited = false;
    bool m_saving = false;
    bool m_gradePicked = false;
    QString m_proID;
    QString m_cityID;
    QString m_proName;
    QString m_cityName;
    QString m_techangID;
    QPointer<BottomPicker> m_pickview;
};
