/*
 * Runs the signed-in user's profile screen. It builds the rows, fills them from the stored profile
 * and asks the server for a fresh one, which is stored and bound again when it comes back. All
 * edits go into m_infoDicMutable, a copy read from the file, and reach the file only after a taken
 * save or a head upload. m_RightButtonState is the edit mode, m_isEdited decides whether leaving
 * asks first, and m_saving blocks the right button while a save is out. At most one bottom picker
 * lives in m_pickview, and it is removed before another opens, when a field gains focus, on a tap
 * and on disappearing.
 */
#include "PersonalInfoVC.h"

#include "PersonalPictureSource.h"
#include "PersonalProfileStore.h"
#include "PublicPersonalinformationView.h"

#include "core/common/CommonHelper.h"
#include "kit/form/RoundImageView.h"
#include "kit/form/ScrollerCell.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/MyButton.h"
#include "net/address/AreaAndCityHelper.h"
#include "net/common/CommonHelperNet.h"
#include "net/session/WriteHelper.h"
#include "platform/kits/AnalyticsKit.h"
#include "platform/kits/Kits.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Button.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/View.h"
#include "platform/ui/pickers/AreaPicker.h"
#include "platform/ui/pickers/DatePicker.h"
#include "platform/ui/pickers/ListPicker.h"
#include "platform/ui/scroll/RefreshHeader.h"
#include "platform/util/VariantText.h"

#include <QDir>
#include <QEvent>
#include <QFile>

namespace {

// The bar buttons are told apart by these tags in NavButtonClick: the left one leads to leaving,
// the right one to editing or saving.
constexpr int kInfoLeftTag = 110;
constexpr int kInfoRightTag = 112;
constexpr int kInfoSheetTag = 255;
// The birthday picker formats the picked day at midnight with this and keeps only its first ten
// characters, the yyyy-MM-dd part.
const QString kInfoDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// Looks the key up in the profile map and lets VariantText turn the value into text; a missing key
// passes an invalid QVariant on.
QString infoText(const QVariantMap &map, const char *key)
{
    return VariantText::text(map.value(QString::fromLatin1(key)));
}

// Empty text gives the fallback, which is how the placeholders such as Style::unfilled reach the
// labels.
QString infoOr(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace

// The request helper is parented to this controller, so it lives exactly as long as the screen.
PersonalInfoVC::PersonalInfoVC(QObject *parent)
    : MasterForMyController(parent), m_requests(new PersonalRequests(this))
{
    setTitle(Style::titleText);
}

PersonalInfoVC::~PersonalInfoVC()
{
    // A picker still on screen is taken away with the screen.
    removePicker();
}

// The order is the mapping: SubjectID 1 is index 0, so "3" shows as subjects().at(2).
// bindUserInfoDatas accepts only 1 to 8, one for each entry.
QStringList PersonalInfoVC::subjects()
{
    return {"舞蹈", "表演", "书法", "空乘", "美术", "音乐", "播音", "编导"};
}

// Index plus 10 is the stored grade: "高二" at index 1 goes out as 11.
QStringList PersonalInfoVC::grades()
{
    return {"高一", "高二", "高三"};
}

QString PersonalInfoVC::touxiangFullPath()
{
    return AppPaths::documents() + QStringLiteral("/currentImage.jpg");
}

// Indexes textRows() by the FieldTag value, so the enum order must match that list. Gives null
// before createView and when a cell's editor is not a LimitedTextField.
LimitedTextField *PersonalInfoVC::field(FieldTag tag) const
{
    const QList<ScrollerCell *> rows = textRows();
    return rows.isEmpty() ? nullptr : qobject_cast<LimitedTextField *>(rows.at(tag)->messageText());
}

// Name, mail, intro, school: FieldTag 0 to 3. Empty until the form view exists.
QList<ScrollerCell *> PersonalInfoVC::textRows() const
{
    if (!m_personalin)
        return {};
    return {m_personalin->nameCell, m_personalin->youXiangCell, m_personalin->geRenJieShaoCell,
            m_personalin->yuanXiaoCell};
}

// createView must run first: the gesture, field() and both binders use m_personalin. The stored
// profile is bound at once, so the rows are filled before the server's reply arrives.
void PersonalInfoVC::viewDidLoad()
{
    MasterForMyController::viewDidLoad();
    SetNavStateTitle(Style::titleText, Style::title, QColor(), QStringLiteral("<"), Style::barButtons,
                     QColor(), Style::edit, Style::barButtons, QColor(), false);
    createView();
    // A tap anywhere else on the view runs tapClick, closing the picker and the keyboard.
    auto *tap = new TapGesture(view());
    // Taps in a text field are the field's.
    tap->shouldReceiveTouch = [this](GestureRecognizer *, QPointF pos) {
        // Walks up from the hit widget, so a tap on any child of a line edit is left to that edit
        // too.
        for (QWidget *w = view()->childAt(pos.toPoint()); w; w = w->parentWidget())
            if (qobject_cast<QLineEdit *>(w))
                return false;
        return true;
    };
    connect(tap, &GestureRecognizer::triggered, this, &PersonalInfoVC::tapClick);
    initUserInfos();
    bindUserInfoDatas();
}

void PersonalInfoVC::viewWillAppear(bool animated)
{
    MasterForMyController::viewWillAppear(animated);
    // Paired with endLogPageView in viewDidDisappear under the same page name.
    Kits::analytics().beginLogPageView(QStringLiteral("PersonalInfoVC"));
}

void PersonalInfoVC::viewDidDisappear(bool animated)
{
    MasterForMyController::viewDidDisappear(animated);
    Kits::analytics().endLogPageView(QStringLiteral("PersonalInfoVC"));
    removePicker();
}

void PersonalInfoVC::createView()
{
    View::setBackgroundColor(view(), Style::page);
    // The form fills the whole view; it is the parent of every row used below.
    m_personalin = new PublicPersonalinformationView(view()->rect(), 0, view());
    m_personalin->show();
    // This controller is the scroller's touch delegate, which is how PullToRefresh reaches it.
    m_personalin->scrollView()->setTouchdelegate(this);
    // Each row's button carries its label as textTag; scrollerCellClick dispatches on these exact
    // strings, so both places must change together.
    const QList<std::pair<ScrollerCell *, QString>> rows = {
        {m_personalin->touXCell, "头像"},
        {m_personalin->nameCell, "昵称"},
        {m_personalin->xingBieCell, "性别"},
        {m_personalin->shengRiCell, "生日"},
        {m_personalin->diZhiCell, "我的地址"},
        {m_personalin->youXiangCell, "我的邮箱"},
        {m_personalin->geRenJieShaoCell, "个人介绍"},
        {m_personalin->yuanXiaoCell, "所在院校"},
        {m_personalin->greadCell, "我的年级"},
    };
    for (const auto &[cell, tag] : rows) {
        cell->mybutton()->textTag = tag;
        connect(cell->mybutton(), &Button::clicked, this,
                [this, button = cell->mybutton()] { scrollerCellClick(button); });
    }
    setUpTextField(m_personalin->nameCell, NameField, Style::nameLimit);
    setUpTextField(m_personalin->youXiangCell, MailField, Style::mailLimit);
    setUpTextField(m_personalin->geRenJieShaoCell, IntroField, Style::introLimit);
    setUpTextField(m_personalin->yuanXiaoCell, SchoolField, Style::schoolLimit);
    // Done after setUpTextField so the mail editor exists; field() finds it through the textRows
    // order.
    field(MailField)->setKeyboard(LimitedTextField::Keyboard::AsciiCapable);
}

void PersonalInfoVC::setUpTextField(ScrollerCell *cell, FieldTag tag, int limit)
{
    // Cells whose editor is not a LimitedTextField get no limit, tag, filter or return handling.
    auto *text = qobject_cast<LimitedTextField *>(cell->messageText());
    if (!text)
        return;
    View::setTag(text, tag);
    text->setLimit(limit);
    // The filter is what lets a field's FocusIn remove an open picker.
    text->installEventFilter(this);
    // Return only drops focus; nothing is saved until the right button is pressed.
    connect(text, &LimitedTextField::shouldReturn, this, [](LimitedTextField *f) { f->clearFocus(); });
}

bool PersonalInfoVC::eventFilter(QObject *watched, QEvent *event)
{
    // Starting to edit a field takes a picker away.
    if (event->type() == QEvent::FocusIn && qobject_cast<LimitedTextField *>(watched))
        removePicker();
    return MasterForMyController::eventFilter(watched, event);
}

void PersonalInfoVC::initUserInfos()
{
    // With no signed-in user, or a request that was not sent, the pull-to-refresh header is
    // stopped here, as no reply will arrive to stop it.
    const std::optional<QString> user = WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0"));
    const bool sent =
        user && m_requests->profile(
                    *user, [this](const PersonalRequests::RecordResult &result) { profileArrived(result); });
    if (!sent && m_personalin)
        m_personalin->scrollView()->refreshHeader()->endRefreshing();
}

void PersonalInfoVC::PullToRefresh()
{
    initUserInfos();
}

void PersonalInfoVC::bindUserInfoDatas()
{
    // Reloads the copy from the file each time, so anything held only in memory is lost; a missing
    // file gives an empty map and every row shows its placeholder.
    m_infoDicMutable = WriteHelper::getUserInfosFromFileWithUserID(
                           WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")))
                           .value_or(QVariantMap());
    const QVariantMap &info = m_infoDicMutable;
    PublicPersonalinformationView *rows = m_personalin;
    RoundImageView *head = rows->touXCell->touXiangImage();
    head->setImageName(QStringLiteral("defaultHead.png"));
    const QString headPath = infoText(info, "HeadImagePath");
    if (!headPath.isEmpty())
        CommonHelperMedia::net_setImageWithStringUrl(headPath, head, QStringLiteral("defaultHead.png"));
    rows->nameCell->showMessageLable()->setText(infoOr(infoText(info, "Name"), Style::unfilled));
    const QString sex = infoText(info, "Sex");
    // "1" shows 男, "2" shows 女; any other value, empty included, shows as not set.
    rows->xingBieCell->messageLable()->setText(sex == "2" ? "女" : sex == "1" ? "男" : Style::unset);
    const QString birthday = infoText(info, "Birthday");
    // Only the date part, the first ten characters, is shown.
    rows->shengRiCell->messageLable()->setText(birthday.isEmpty() ? Style::unset : birthday.left(10));
    bindAddress();
    rows->phoneCell->showMessageLable()->setText(infoOr(infoText(info, "Phone"), Style::unfilled));
    rows->youXiangCell->showMessageLable()->setText(infoOr(infoText(info, "Mail"), Style::unfilled));
    rows->geRenJieShaoCell->showMessageLable()->setText(infoOr(infoText(info, "MyMsg"), Style::unfilled));
    rows->yuanXiaoCell->showMessageLable()->setText(infoOr(infoText(info, "SchoolName"), Style::unfilled));
    const int grade = info.value(QStringLiteral("Grade")).toInt();
    // Only grades 10 to 12 have a name: 12 shows grades().at(2), "高三"; anything else shows as not
    // chosen.
    rows->greadCell->messageLable()->setText(grade >= 10 && grade <= 12 ? grades().at(grade - 10)
                                                                        : Style::unchosen);
    // A fresh bind forgets any earlier grade pick, so gradeToSend falls back to the stored grade.
    m_gradePicked = false;
    m_techangID = infoText(info, "SubjectID");
    const int subject = m_techangID.toInt();
    rows->teChangCell->showMessageLable()->setText(subject >= 1 && subject <= 8 ? subjects().at(subject - 1)
                                                                                : Style::unchosen);
    // Nineteen characters is the length of a yyyy-MM-dd HH:mm:ss time.
    rows->oldTimeCell->showMessageLable()->setText(infoText(info, "LastLoginDate").left(19));
    rows->zhuCeTimeCell->showMessageLable()->setText(infoText(info, "RegisterTime").left(19));
}

// A province the address database does not know shows as not set.
void PersonalInfoVC::bindAddress()
{
    m_proID = infoText(m_infoDicMutable, "PromaryID");
    m_cityID = infoText(m_infoDicMutable, "CityID");
    // The IDs are kept even when the helper has no name for them; the save sends them back as they
    // are.
    m_proName = AreaAndCityHelper::proNameWithProID(m_proID).value_or(QString());
    m_cityName = AreaAndCityHelper::cityNameWithCityID(m_cityID).value_or(QString());
    const bool known = !m_proID.isEmpty() && !m_proName.isEmpty();
    // The city name may be empty, and then the label ends in "/".
    m_personalin->diZhiCell->messageLable()->setText(known ? m_proName + QStringLiteral("/") + m_cityName
                                                           : Style::unset);
}

void PersonalInfoVC::setEditMode(bool on)
{
    // m_RightButtonState is the edit mode itself, read by NavButtonClick, scrollerCellClick and
    // isEditing.
    m_RightButtonState = on;
    if (Button *right = rightBarButton())
        right->setTitle(on ? Style::done : Style::edit);
}

void PersonalInfoVC::beginEditInfos()
{
    // Moves each shown label into its editor; the placeholder becomes an empty editor, not the
    // literal text.
    for (ScrollerCell *row : textRows()) {
        const QString shown = row->showMessageLable()->text();
        row->showMessageLable()->hide();
        row->messageText()->setText(shown == Style::unfilled ? QString() : shown);
        row->messageText()->show();
    }
}

void PersonalInfoVC::endEditingInfos()
{
    for (ScrollerCell *row : textRows()) {
        // A long stored text the edit mode put there is cut now, whether or not it was edited.
        if (auto *text = qobject_cast<LimitedTextField *>(row->messageText()))
            text->cutToLimit();
        row->messageText()->hide();
        // The label shows what the editor holds after the cut, or the placeholder when it is
        // empty.
        row->showMessageLable()->setText(infoOr(row->messageText()->text(), Style::unfilled));
        row->showMessageLable()->show();
    }
}

void PersonalInfoVC::NavButtonClick(Button *sender)
{
    if (!sender)
        return;
    if (sender->tag() == kInfoLeftTag) {
        // Closes the picker and keyboard before leaving or asking.
        tapClick();
        if (m_isEdited)
            askBeforeLeaving();
        else
            closeEditor(true);
        return;
    }
    // While a save is out the right button does nothing, so a second save cannot start.
    if (sender->tag() != kInfoRightTag || m_saving)
        return;
    if (!m_RightButtonState) {
        // Entering edit mode alone marks the screen as edited, even before anything changes.
        m_isEdited = true;
        setEditMode(true);
        beginEditInfos();
        return;
    }
    tapClick();
    // The edits count as unsaved until the server takes them: a refused save asks on leaving.
    endEditingInfos();
    setEditMode(false);
    endEditAndPostSave(false);
}

// The prompt leaves the edited mark alone: a save it starts that is refused keeps the editor, and
// the next "<" asks again.
void PersonalInfoVC::askBeforeLeaving()
{
    auto *alert = new AlertView(QStringLiteral("提示"), Style::leavePrompt, QStringLiteral("取消"),
                                {QStringLiteral("保存")});
    // Index 1 is the only button after the cancel one, "保存"; any other index leaves without
    // saving.
    connect(alert, &AlertView::clickedButtonAtIndex, this, [this](AlertView *, int index) {
        if (index == 1)
            endEditAndPostSave(true);
        else
            closeEditor(true);
    });
    alert->show();
}

void PersonalInfoVC::closeEditor(bool animated)
{
    if (NavigationController *nav = navigationController())
        nav->popViewController(animated);
}

void PersonalInfoVC::tapClick()
{
    removePicker();
    View::endEditing(view());
}

void PersonalInfoVC::removePicker()
{
    if (m_pickview)
        m_pickview->remove();
    // The QPointer is null already when the picker has gone by itself; it is cleared either way.
    m_pickview = nullptr;
}

QString PersonalInfoVC::gradeToSend() const
{
    // The grade is read back from the label. "高三" is row 2 and goes out as "12"; a label not in
    // the list gives row -1.
    const int row = int(grades().indexOf(m_personalin->greadCell->messageLable()->text()));
    const int stored = m_infoDicMutable.value(QStringLiteral("Grade")).toInt();
    // A stored grade the rows cannot show goes back as it was unless the user picked one.
    if (!m_gradePicked && row < 0 && stored != 0)
        return QString::number(stored);
    return QString::number(row < 0 ? 0 : 10 + row);
}

void PersonalInfoVC::endEditAndPostSave(bool fromPrompt)
{
    const QString name = field(NameField)->text();
    // A blank name stops the save before anything is written into the profile copy.
    if (CommonHelperNet::stringIsBlankString(name)) {
        CommonHelper::showAlertWithMsg(Style::blankName, Style::toastSeconds);
        return;
    }
    QVariantMap &info = m_infoDicMutable;
    const QString sex = m_personalin->xingBieCell->messageLable()->text();
    const QString birthday = m_personalin->shengRiCell->messageLable()->text();
    const bool noAddress = m_personalin->diZhiCell->messageLable()->text() == Style::unset;
    const QString mail = field(MailField)->text();
    info.insert("Name", name);
    // Not set goes out empty, 男 as "1", anything else as "2".
    info.insert("Sex", sex == Style::unset ? QString()
                       : sex == "男"       ? QStringLiteral("1")
                                           : QStringLiteral("2"));
    info.insert("Birthday", birthday == Style::unset ? QString() : birthday);
    // A not-set address sends "0" for both IDs.
    info.insert("CityID", noAddress ? QStringLiteral("0") : m_cityID);
    info.insert("PromaryID", noAddress ? QStringLiteral("0") : m_proID);
    info.insert("Mail", mail);
    // The earlier values are already in the copy when a bad mail stops the save; nothing is sent,
    // and they wait for the next try.
    if (!mail.isEmpty() && !CommonHelperNet::isValidateEmail(mail)) {
        CommonHelper::showAlertWithMsg(Style::badMail, Style::toastSeconds);
        return;
    }
    const QString intro = field(IntroField)->text();
    info.insert("MyMsg", intro == Style::unfilled ? QString() : intro);
    info.insert("SchoolName", field(SchoolField)->text());
    info.insert("Grade", gradeToSend());
    // The specialty cannot be changed here: the stored one goes back.
    info.insert("SubjectID", m_techangID);
    // Leaving through the prompt happens with the save's success only (below), so a refused save
    // keeps the editor and the stored profile.
    Q_UNUSED(fromPrompt);
    // m_saving takes saveProfile's result and is cleared in saveAnswered.
    m_saving = m_requests->saveProfile(
        info, [this](const PersonalRequests::RecordResult &result) { saveAnswered(result); });
}

void PersonalInfoVC::saveAnswered(const PersonalRequests::RecordResult &result)
{
    m_saving = false;
    // A refused save leaves m_isEdited set, so "<" still asks before leaving.
    if (!result.succeeded()) {
        CommonHelper::showAlertWithMsg(Style::failed, Style::toastSeconds);
        return;
    }
    m_isEdited = false;
    // The copy goes to the file first, because bindUserInfoDatas reloads from the file.
    PersonalProfileStore::storeOwnProfile(m_infoDicMutable);
    bindUserInfoDatas();
    CommonHelper::showAlertWithMsg(Style::saved, Style::toastSeconds);
    closeEditor(false);
}

void PersonalInfoVC::profileArrived(const PersonalRequests::RecordResult &result)
{
    // The refresh header stops whether or not the server answered.
    if (m_personalin)
        m_personalin->scrollView()->refreshHeader()->endRefreshing();
    if (!result.replied) {
        CommonHelper::showAlertWithMsg(Style::failed, Style::toastSeconds);
        return;
    }
    // A reply without a payload rebinds from the file as it is, which drops in-memory values that
    // were not saved.
    if (result.payload)
        PersonalProfileStore::storeOwnProfile(*result.payload);
    bindUserInfoDatas();
}

void PersonalInfoVC::scrollerCellClick(MyButton *button)
{
    // Any row tap turns the edit mode on, exactly like "编辑".
    if (!m_RightButtonState) {
        m_isEdited = true;
        setEditMode(true);
        beginEditInfos();
    }
    removePicker();
    const QString tag = button->textTag;
    // The other text rows have no branch; a tap on them only enters edit mode.
    if (tag == QStringLiteral("昵称")) {
        field(NameField)->setFocus(Qt::OtherFocusReason);
    } else if (tag == QStringLiteral("性别")) {
        tapClick();
        const QString stored = infoText(m_infoDicMutable, "Sex");
        const QString shown = m_personalin->xingBieCell->messageLable()->text();
        // Preselects 男 when no sex is stored or it is "0", else the shown text.
        showListPicker({"男", "女"}, stored.isEmpty() || stored == "0" ? QStringLiteral("男") : shown,
                       SexPickerTag, m_personalin->xingBieCell);
    } else if (tag == QStringLiteral("我的年级")) {
        tapClick();
        const QString stored = infoText(m_infoDicMutable, "Grade");
        const QString shown = m_personalin->greadCell->messageLable()->text();
        // Preselects 高一 when no grade is stored or it is "0", else the shown text.
        showListPicker(grades(), stored.isEmpty() || stored == "0" ? QStringLiteral("高一") : shown,
                       GradePickerTag, m_personalin->greadCell);
    } else if (tag == QStringLiteral("我的地址")) {
        tapClick();
        showAreaPicker();
    } else if (tag == QStringLiteral("生日")) {
        tapClick();
        showDatePicker();
    } else if (tag == QStringLiteral("头像")) {
        tapClick();
        chooseHead();
    }
}

void PersonalInfoVC::showListPicker(const QStringList &items, const QString &selected, PickerTag tag,
                                    ScrollerCell *row)
{
    auto *picker = new ListPicker(items);
    picker->setTag(tag);
    picker->selectText(selected);
    connect(picker, &ListPicker::done, this, [this, row, tag](int, const QString &text) {
        // The pick only changes the label; the save reads it back from there.
        row->messageLable()->setText(text);
        if (tag == GradePickerTag)
            m_gradePicked = true;
    });
    m_pickview = picker;
    picker->showIn();
}

void PersonalInfoVC::showDatePicker()
{
    const QString shown = m_personalin->shengRiCell->messageLable()->text();
    // Starts from the shown birthday only when the stored one has at least ten characters;
    // otherwise, or when it does not parse, the picker starts today.
    const std::optional<QDateTime> start =
        infoText(m_infoDicMutable, "Birthday").size() < 10
            ? std::nullopt
            : CommonHelperNet::dateStringWithNSDate(shown + QStringLiteral(" 00:00:00"));
    auto *picker = new DatePicker(start ? start->date() : QDate::currentDate());
    picker->setTag(BirthdayPickerTag);
    connect(picker, &DatePicker::done, this, [this](QDate date) {
        const QString text = QDateTime(date, QTime(0, 0)).toString(kInfoDateFormat);
        m_personalin->shengRiCell->messageLable()->setText(text.left(10));
    });
    m_pickview = picker;
    picker->showIn();
}

void PersonalInfoVC::showAreaPicker()
{
    auto *picker =
        new ::AreaPicker(::AreaPicker::provincesFromMaps(AreaAndCityHelper::setPromarysAndCitiesArray()));
    picker->setTag(AreaPickerTag);
    // Preselects the current names only when a province name is known.
    if (!m_proName.isEmpty())
        picker->select(m_proName, m_cityName);
    connect(picker, &::AreaPicker::done, this, [this](const QString &province, const QString &city) {
        // Names the helper cannot map give "0" as the ID.
        m_proID = AreaAndCityHelper::proIDWithProName(province).value_or(QStringLiteral("0"));
        m_cityID = AreaAndCityHelper::cityIDWithCityName(city).value_or(QStringLiteral("0"));
        m_proName = province;
        m_cityName = city;
        m_personalin->diZhiCell->messageLable()->setText(province + QStringLiteral("/") + city);
    });
    m_pickview = picker;
    picker->showIn();
}

void PersonalInfoVC::chooseHead()
{
    const bool camera = ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera);
    // The sheet's indexes depend on this list: see headSourceChosen.
    const QStringList others = camera ? QStringList{"拍照", "从相册选择"} : QStringList{"从相册选择"};
    auto *sheet = new ActionSheet(QStringLiteral("选择"), QString(), QStringLiteral("取消"), others);
    sheet->setTag(kInfoSheetTag);
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this,
            [this, camera](ActionSheet *, int index) { headSourceChosen(index, camera); });
    sheet->showInView(view());
}

void PersonalInfoVC::headSourceChosen(int index, bool camera)
{
    // Index 0 is cancel. With a camera, 1 is the camera and 2 the library; without one, any other
    // index opens the saved photos album.
    if (index == 0)
        return;
    ImagePicker::SourceType source = ImagePicker::SourceType::SavedPhotosAlbum;
    if (camera)
        source = index == 1 ? ImagePicker::SourceType::Camera : ImagePicker::SourceType::PhotoLibrary;
    // The crop can come back after the screen is gone; the QPointer drops the result then.
    const QPointer<PersonalInfoVC> self(this);
    PersonalPictureSource::pickAndCrop(this, source, [self](const QImage &cut) {
        if (self)
            self->selectImageView(cut);
    });
}

void PersonalInfoVC::selectImageView(const QImage &picture)
{
    const QString path = touxiangFullPath();
    QDir().mkpath(AppPaths::documents());
    // The old file is removed first, so the path holds only this cut.
    QFile::remove(path);
    // A failed write changes nothing: the old head stays and nothing is uploaded.
    if (!picture.save(path, "JPEG", Style::jpegQuality))
        return;
    m_personalin->touXCell->touXiangImage()->setImage(QPixmap::fromImage(picture));
    // The picture shows at once; the upload takes the UserID from the in-memory copy.
    m_requests->uploadHead(infoText(m_infoDicMutable, "UserID"), path,
                           [this](const PersonalRequests::RecordResult &result) { headUploaded(result); });
    // After a new head, "<" leaves without asking, whatever edits were pending.
    m_isEdited = false;
}

// Only the new head's address reaches the stored profile; edits in progress stay in memory.
void PersonalInfoVC::headUploaded(const PersonalRequests::RecordResult &result)
{
    if (!result.replied) {
        CommonHelper::showAlertWithMsg(Style::failed, Style::toastSeconds);
        return;
    }
    // A refused upload or one with no payload passes silently.
    if (!result.succeeded() || !result.payload)
        return;
    const QString headPath = infoText(*result.payload, "HeadImagePath");
    m_infoDicMutable.insert(QStringLiteral("HeadImagePath"), headPath);
    // The file is read fresh so only the head address changes in it; without a stored profile only
    // the copy in memory gets it.
    std::optional<QVariantMap> stored = WriteHelper::getUserInfosFromFileWithUserID(
        WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")));
    if (!stored)
        return;
    stored->insert(QStringLiteral("HeadImagePath"), headPath);
    PersonalProfileStore::storeOwnProfile(*stored);
}
