#pragma once

#include "circles/CircleRequests.h"
#include "core/base/PublicController.h"
#include "kit/ui/Palette.h"

#include <QColor>
#include <QPixmap>
#include <QPointer>

#include <memory>
#include <optional>

class ArtCircleSearchCellModel;
class ArtCirclePageVC;
class LimitedTextField;
class QDMyTextBoderView;
class QDTextView;
class ScrollView;
class Switch;

// One form that creates a circle ("创建圈子") or changes the one it was given ("修改圈子"): the
// description, the illustration, the name, the head picture and, for a private circle, a
// four-digit password. Chosen pictures are cut in the crop preview, kept as JPEG files in the
// documents folder and uploaded one after the other ("4001") before the circle goes out ("2067"
// to create, "2068" to change).
class ArtCircleCreateVC : public PublicController
{
    Q_OBJECT
public:
    enum Tag
    {
        IllustrationTag = 0,
        HeadTag = 1,
        CircleTag = 2,
        IllustrationButtonTag = 123,
        HeadButtonTag = 124,
        SheetTag = 125,
    };

    struct Style
    {
        static constexpr qreal descriptionHeight = 150;
        static constexpr int maxDescription = 1498;
        static constexpr qreal rowHeight = 50;
        static constexpr qreal labelX = 10;
        static constexpr qreal labelY = 15;
        static constexpr qreal labelWidth = 60;
        static constexpr qreal privateLabelWidth = 90;
        static constexpr qreal labelHeight = 20;
        static constexpr qreal fieldX = 75;
        static constexpr qreal keyboardLift = 216;
        static constexpr qreal dashWidth = 0.7;
        static constexpr qreal dashOn = 4;
        static constexpr qreal dashOff = 2;
        static constexpr double messageSeconds = 0.7;
        static constexpr double transportSeconds = 0.7;
        static constexpr double jpegQuality = 0.5;
        static inline const QColor label = Palette::textGrey;
        static inline const QColor grey = Palette::barGrey;
        static inline const QColor confirm = Palette::buttonPink;
        static inline const QString createTitle = QStringLiteral("创建圈子");
        static inline const QString editTitle = QStringLiteral("修改圈子");
        static inline const QString noPicture = QStringLiteral("+");
        static inline const QString illustrationFile = QStringLiteral("chatuPath.jpg");
        static inline const QString headFile = QStringLiteral("touxiangPath.jpg");
        static inline const QString createFailed = QStringLiteral("创建失败，请在良好网络环境下重试");
        static inline const QString editFailed = QStringLiteral("修改失败，请在良好网络环境下重试");
        static inline const QString transportFailed = QStringLiteral("操作失败，请在良好网络环境下重试");
    };

    explicit ArtCircleCreateVC(QObject *parent = nullptr);
    ~ArtCircleCreateVC() override;

    // Set by the opener before the push; a circle makes this the editor of that circle for good.
    void setAcscm(const std::shared_ptr<ArtCircleSearchCellModel> &circle);
    std::shared_ptr<ArtCircleSearchCellModel> acscm() const { return m_acscm; }
    // The circles tab, told through the refresh flag to reload its circles after a change.
    void setAcp(ArtCirclePageVC *tab);
    bool isEditing() const { return m_acscm != nullptr; }

    ScrollView *scrollView() const { return m_scroll; }
    QDTextView *descriptionView() const { return m_description; }
    Button *illustrationButton() const { return m_illustration; }
    Button *headButton() const { return m_head; }
    LimitedTextField *nameField() const { return m_name; }
    Switch *privateSwitch() const { return m_switch; }
    QWidget *passwordRow() const { return m_passwordRow; }
    QDMyTextBoderView *passwordField() const { return m_password; }
    Button *okButton() const { return m_ok; }
    std::optional<QString> BGImageID() const { return m_BGImageID; }
    std::optional<QString> HeadImageID() const { return m_HeadImageID; }

    static QString picturePath(const QString &file);
    // A transparent picture of that size with a dashed grey rectangle along its edges.
    static QPixmap createDashLineBorderWithSize(const QSize &size);

    void NavButtonClick(Button *sender) override;
    // The picture cut in the crop preview: kept as a file and shown on its button.
    void selectImageView(const QImage &picture);
    // The answers of the chain's steps: a picture's upload (which picture it was) and the circle.
    void requestFinished(int tag, const CircleRequests::PictureResult &result);
    void requestFinished(const CircleRequests::SavedResult &result);
    // No reply came back.
    void requestFailed();

signals:
    // An edit went through: the held circle carries the new name and description.
    void circleEdited();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    QWidget *addRow(qreal y, const QString &label, qreal labelWidth);
    Button *createBtnWithFrame(const QRect &frame, int tag);
    void fillFromCircle();
    void btnClick(Button *button);
    void actionSheetClicked(const QString &title);
    void openPicker(int sourceType);
    void picked(const QImage &picture);
    void changeSwith(bool on);
    void tapClick();
    void dropKeyboard();
    void okClick();
    void nextStep();
    void uploadPicture(int tag);
    void requestCorcleMessage();
    void requestUploadCircleMessage();
    void sent(bool going);
    bool answeredWithCode(const QString &code);
    CircleRequests::CircleForm circleForm() const;
    void succeeded(const QString &createdId);
    void showMsg(const QString &text);
    void setFormEnabled(bool enabled);
    bool saveImage(const QImage &picture, const QString &path);
    void deleteImage(const QString &path);
    void showPicture(Button *button, const QPixmap &picture);
    QString failure() const;
    QString userID() const;

    std::shared_ptr<ArtCircleSearchCellModel> m_acscm;
    QPointer<ArtCirclePageVC> m_acp;
    QString m_textDiscript;
    QString m_textName;
    std::optional<QString> m_BGImageID;
    std::optional<QString> m_HeadImageID;
    bool m_needUploadBg = false;
    bool m_needUploadHead = false;
    int m_chaTuOrTouXiang = 0;
    bool m_filled = false;
    CircleRequests *m_requests = nullptr;

    ScrollView *m_scroll = nullptr;
    QDTextView *m_description = nullptr;
    Button *m_illustration = nullptr;
    Button *m_head = nullptr;
    LimitedTextField *m_name = nullptr;
    Switch *m_switch = nullptr;
    QWidget *m_passwordRow = nullptr;
    QDMyTextBoderView *m_password = nullptr;
    Button *m_ok = nullptr;
};
