/*
 * A form for creating a circle, or editing one when isEditing holds. It has a description, an
 * illustration, a name, a head picture, a private switch with a password row, and a confirm
 * button. Chosen pictures are cropped, saved as JPEG files under the documents folder and uploaded
 * one at a time before the circle itself is created or changed; nextStep drives this chain, and
 * each successful reply calls it again. While the chain runs the form takes no input, and every
 * message or failure gives input back. On success the files and fields are cleared and the circle
 * cache is updated; an edit also writes the new values into the model and leaves.
 */
#include "ArtCircleCreateVC.h"

#include "QDMyTextBoderView.h"

#include "circles/ArtCirclePageVC.h"
#include "circles/ArtCircleSearchCellModel.h"
#include "circles/RDN_ContainerView.h"
#include "core/common/CommonHelper.h"
#include "core/shell/ComposerScreens.h"
#include "kit/form/QDTextView.h"
#include "kit/form/Switch.h"
#include "kit/image/ImageXuanzhuan.h"
#include "kit/image/OrientedImage.h"
#include "net/session/WriteHelper.h"
#include "platform/images/RemoteImageLoader.h"
#include "platform/photos/ImagePicker.h"
#include "platform/services/AppConfig.h"
#include "platform/services/AppPaths.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/Label.h"
#include "platform/ui/LimitedTextField.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/ScrollView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>

namespace {
// actionSheetClicked compares the tapped title against these texts, so the sheet's buttons and
// these must match.
const QString albumTitle = QStringLiteral("相册");
const QString cameraTitle = QStringLiteral("拍照");
} // namespace

ArtCircleCreateVC::ArtCircleCreateVC(QObject *parent)
    : PublicController(parent), m_requests(new CircleRequests(this))
{
}

ArtCircleCreateVC::~ArtCircleCreateVC() = default;

void ArtCircleCreateVC::setAcscm(const std::shared_ptr<ArtCircleSearchCellModel> &circle)
{
    m_acscm = circle;
}

void ArtCircleCreateVC::setAcp(ArtCirclePageVC *tab)
{
    m_acp = tab;
}

QString ArtCircleCreateVC::picturePath(const QString &file)
{
    return AppPaths::documentFile(file);
}

QPixmap ArtCircleCreateVC::createDashLineBorderWithSize(const QSize &size)
{
    QPixmap frame(size);
    frame.fill(Qt::transparent);
    QPainter painter(&frame);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(Style::grey, Style::dashWidth);
    // Qt counts dashes in pen widths.
    pen.setDashPattern({Style::dashOn / Style::dashWidth, Style::dashOff / Style::dashWidth});
    painter.setPen(pen);
    // The stroke is centred on the rectangle's edge, so the rectangle is inset by half the pen
    // width to keep every dash inside the pixmap. With a pen 2 wide on a 40×40 pixmap, the
    // rectangle runs from (1,1) and is 38×38.
    const qreal half = Style::dashWidth / 2;
    painter.drawRect(QRectF(half, half, size.width() - Style::dashWidth, size.height() - Style::dashWidth));
    return frame;
}

// ---- The form

void ArtCircleCreateVC::viewDidLoad()
{
    PublicController::viewDidLoad();
    // The title depends on isEditing, and the left button is "<", which NavButtonClick handles.
    SetNavStateTitle(isEditing() ? Style::editTitle : Style::createTitle, QStringLiteral("<"), QString(),
                     false);
    buildForm();
}

QWidget *ArtCircleCreateVC::addRow(qreal y, const QString &text, qreal labelWidth)
{
    // Each row is a white box placed in the scroll content at y, with its label at fixed offsets.
    auto *row = new BoxView(Qt::white, m_scroll->contentView());
    row->setGeometry(0, int(y), int(ScreenMetrics::W()), int(Style::rowHeight));
    auto *label = new Label(text, row);
    label->setGeometry(int(Style::labelX), int(Style::labelY), int(labelWidth), int(Style::labelHeight));
    label->setFont(Fonts::system(14));
    label->setTextColor(Style::label);
    return row;
}

Button *ArtCircleCreateVC::createBtnWithFrame(const QRect &frame, int tag)
{
    auto *button = new Button;
    button->setGeometry(frame);
    button->setTag(tag);
    // The no-picture title doubles as the "nothing chosen" mark: okClick tests it, and it is
    // cleared once a picture is set or fetched.
    button->setTitle(Style::noPicture);
    button->setTitleFont(Fonts::icon(22));
    button->setTitleColor(Style::grey);
    button->setBackgroundImage(createDashLineBorderWithSize(frame.size()));
    connect(button, &Button::clicked, this, [this, button] { btnClick(button); });
    return button;
}

void ArtCircleCreateVC::buildForm()
{
    const int w = int(ScreenMetrics::W());
    m_scroll = new ScrollView(view());
    m_scroll->setGeometry(0, 0, w, int(ScreenMetrics::H() - 64));
    m_scroll->setShowsHorizontalScrollIndicator(false);
    m_scroll->setShowsVerticalScrollIndicator(true);
    auto *tap = new TapGesture(m_scroll);
    // A tap into one of the fields is that field's: it takes the keyboard rather than dropping it.
    tap->shouldReceiveTouch = [this](GestureRecognizer *, QPointF pos) {
        for (QWidget *w = m_scroll->childAt(pos.toPoint()); w && w != m_scroll; w = w->parentWidget())
            if (w == m_description || w == m_name || w == m_password)
                return false;
        return true;
    };
    // A tap outside the fields, or the start of a drag, drops the keyboard and scrolls back to the
    // top.
    connect(tap, &GestureRecognizer::triggered, this, [this] { tapClick(); });
    connect(m_scroll, &ScrollView::willBeginDragging, this, [this] { tapClick(); });

    m_description =
        new QDTextView(QRect(0, 0, w, int(Style::descriptionHeight)), QStringLiteral("圈子的描述..."),
                       Style::maxDescription, m_scroll->contentView());

    // Rows stack downwards from the description, and each step adds a row height plus a gap of 5,
    // 1 or 20.
    qreal y = Style::descriptionHeight;
    QWidget *illustrationRow = addRow(y, QStringLiteral("圈子插图"), Style::labelWidth);
    m_illustration = createBtnWithFrame(QRect(int(Style::fieldX), 5, 220, 44), IllustrationButtonTag);
    m_illustration->setParent(illustrationRow);

    y += Style::rowHeight + 5;
    QWidget *nameRow = addRow(y, QStringLiteral("圈子名称"), Style::labelWidth);
    m_name = new LimitedTextField(0, 0, nameRow);
    m_name->setGeometry(int(Style::fieldX), 5, w - 90, 40);
    m_name->setPlaceholderText(QStringLiteral("给您的圈子取个名称"));
    m_name->setFont(Fonts::system(14));
    // The filter watches the name's focus to lift the form; see eventFilter.
    m_name->installEventFilter(this);
    connect(m_name, &LimitedTextField::shouldReturn, this, [this] { dropKeyboard(); });
    // Leaving the name field scrolls back to the top, but only if the form had been lifted.
    connect(m_name, &LimitedTextField::didEndEditing, this, [this] {
        if (m_scroll->contentOffset().y() > 0)
            m_scroll->setContentOffset(QPointF(0, 0));
    });

    y += Style::rowHeight + 1;
    QWidget *headRow = addRow(y, QStringLiteral("圈子头像"), Style::labelWidth);
    m_head = createBtnWithFrame(QRect(int(Style::fieldX), 5, 40, 40), HeadButtonTag);
    m_head->setParent(headRow);

    y += Style::rowHeight + 5;
    QWidget *privateRow = addRow(y, QStringLiteral("设为私密圈子"), Style::privateLabelWidth);
    m_switch = new Switch(privateRow);
    m_switch->setGeometry(w - 60, 10, 50, 30);
    connect(m_switch, &Switch::valueChanged, this, [this](bool on) { changeSwith(on); });

    y += Style::rowHeight + 1;
    m_passwordRow = addRow(y, QStringLiteral("数字密码"), Style::labelWidth);
    // In clear digits: the creator sets the code others will have to type, so they must see it.
    // It goes to the server only, never to a log or a file.
    m_password = new QDMyTextBoderView(QRect(int(Style::fieldX), 0, 190, 50), false, m_passwordRow);
    m_password->setSpring(10);
    // When a circle is set, its password fills the field, and an unset password gives empty text.
    if (m_acscm)
        m_password->setTextString(m_acscm->circlePassword.value_or(QString()));
    m_password->setNumber(4);
    // Focusing the password lifts the content by keyboardLift only from the top, so a second focus
    // does not move it further.
    m_password->setQDMybecomeFirstResponder([this] {
        if (m_scroll->contentOffset().y() == 0)
            m_scroll->setContentOffset(QPointF(0, Style::keyboardLift));
    });
    // Hidden until the switch is turned on, or until fillFromCircle finds a private circle.
    m_passwordRow->hide();

    y += Style::rowHeight + 20;
    m_ok = new Button(m_scroll->contentView());
    m_ok->setGeometry(15, int(y), w - 30, 40);
    m_ok->setTitle(QStringLiteral("确定"));
    m_ok->setTitleColor(Qt::white);
    m_ok->setTitleFont(Fonts::system(18, 1.0));
    m_ok->setBackgroundColor(Style::confirm);
    m_ok->setCornerRadius(3);
    connect(m_ok, &Button::clicked, this, [this] { okClick(); });

    // The content ends 20 below the 40-high button, and the content widget and the scroll's
    // content size are given the same height.
    m_scroll->contentView()->resize(w, int(y + 40 + 20));
    m_scroll->setContentSize(QSizeF(w, y + 40 + 20));
}

void ArtCircleCreateVC::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // Later appearances come back from the picker or the crop preview: the form stays as left.
    if (!m_filled) {
        m_filled = true;
        fillFromCircle();
    }
}

void ArtCircleCreateVC::fillFromCircle()
{
    // With no circle set, the form stays blank for a new circle.
    if (!m_acscm)
        return;
    m_description->setTextString(m_acscm->circleInfo.value_or(QString()));
    m_name->setText(m_acscm->circleName.value_or(QString()));
    // Each button loses its no-picture title as soon as the fetch starts, so okClick accepts an
    // existing picture even before it has loaded; the dashed frame is the placeholder meanwhile.
    const auto fetch = [this](Button *button, const std::optional<QString> &address) {
        button->setTitle(QString());
        RemoteImageLoader::shared().setImage(
            button, address.value_or(QString()), createDashLineBorderWithSize(button->size()),
            [button](const QPixmap &picture) {
                button->setBackgroundImage(
                    picture.scaled(button->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            });
    };
    fetch(m_illustration, m_acscm->circleBackGroundImgUrl);
    fetch(m_head, m_acscm->circleImgUrl);
    // Only a private circle changes the switch and shows the password row; a public one leaves the
    // defaults.
    if (m_acscm->circleIsPrivate != 0) {
        m_switch->setOn(true);
        m_passwordRow->show();
    }
}

void ArtCircleCreateVC::viewWillDisappear(bool animated)
{
    PublicController::viewWillDisappear(animated);
    // Left, or covered by the picker: the chain stops here and nothing answered is handled.
    if (m_requests->underWay()) {
        m_requests->stop();
        // The stopped chain sends no reply, so input is given back here.
        setFormEnabled(true);
    }
}

void ArtCircleCreateVC::NavButtonClick(Button *sender)
{
    // Only the left navigation button is handled, and only when there is a navigation controller.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}

bool ArtCircleCreateVC::eventFilter(QObject *watched, QEvent *event)
{
    // The name's first row goes to the top while it is typed.
    if (watched == m_name && event->type() == QEvent::FocusIn)
        // Once the touch that gave the focus is over, as editing begins after it.
        Delay::after(0, m_name, [this] {
            if (m_name->hasFocus())
                m_scroll->setContentOffset(QPointF(0, Style::descriptionHeight));
        });
    return PublicController::eventFilter(watched, event);
}

void ArtCircleCreateVC::dropKeyboard()
{
    // All three fields give up the keyboard, whichever one had it.
    m_description->qdTextresignFirstResponder();
    if (m_name->hasFocus())
        m_name->clearFocus();
    m_password->QDMyresignFirstResponder();
}

void ArtCircleCreateVC::tapClick()
{
    dropKeyboard();
    if (m_scroll->contentOffset().y() > 0)
        m_scroll->setContentOffset(QPointF(0, 0));
}

void ArtCircleCreateVC::changeSwith(bool on)
{
    if (on) {
        m_passwordRow->show();
        return;
    }
    // Switching off also clears the password, so a public circle sends empty password text in
    // circleForm.
    m_passwordRow->hide();
    m_password->QDMyresignFirstResponder();
    m_password->QDMyClearString();
    if (m_scroll->contentOffset().y() > 0)
        m_scroll->setContentOffset(QPointF(0, 0));
}

// ---- Pictures

void ArtCircleCreateVC::btnClick(Button *button)
{
    m_description->qdTextresignFirstResponder();
    if (m_name->hasFocus())
        m_name->clearFocus();
    // 1 marks the head picture and 0 the illustration; picked and selectImageView read it later to
    // choose the crop shape, file and button.
    m_chaTuOrTouXiang = button->tag() == HeadButtonTag ? 1 : 0;
    QStringList buttons{albumTitle};
    // The camera is offered only where the device has one.
    if (ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera))
        buttons << cameraTitle;
    auto *sheet = new ActionSheet(m_chaTuOrTouXiang ? QStringLiteral("圈子头像") : QStringLiteral("圈子插图"),
                                  QStringLiteral("取消"), QString(), buttons);
    sheet->setTag(SheetTag);
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this,
            [this](ActionSheet *s, int index) { actionSheetClicked(s->buttonTitleAtIndex(index)); });
    sheet->showInView(view());
}

void ArtCircleCreateVC::actionSheetClicked(const QString &title)
{
    // The album button opens the photo library where a camera exists, and the saved photos album
    // otherwise.
    const bool camera = ImagePicker::isSourceTypeAvailable(ImagePicker::SourceType::Camera);
    if (title == cameraTitle)
        openPicker(int(ImagePicker::SourceType::Camera));
    else if (title == albumTitle)
        openPicker(
            int(camera ? ImagePicker::SourceType::PhotoLibrary : ImagePicker::SourceType::SavedPhotosAlbum));
}

void ArtCircleCreateVC::openPicker(int sourceType)
{
    auto *picker = new ImagePicker;
    picker->setSourceType(ImagePicker::SourceType(sourceType));
    connect(picker, &ImagePicker::didFinishPicking, this,
            [this](const QImage &bitmap, QImageIOHandler::Transformations orientation) {
                // The picker closes without animation, and the picture is turned upright before it
                // is cropped.
                dismissViewController(false);
                picked(ImageXuanzhuan::fixOrientation(
                           OrientedImage{bitmap, OrientedImage::fromTransformations(orientation)})
                           .bitmap);
            });
    // A cancelled pick closes with animation, and nothing changes.
    connect(picker, &ImagePicker::didCancel, this, [this] { dismissViewController(true); });
    presentViewController(picker, true);
}

void ArtCircleCreateVC::picked(const QImage &picture)
{
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();
    // The head crop is a centred 300×300 square. The illustration crop is the screen width less 10
    // wide and a fifth of the width high, centred vertically: on a 375×667 screen it is 365×75 at
    // (5, 296).
    const QRectF frame = m_chaTuOrTouXiang ? QRectF((w - 300) / 2, (h - 300) / 2, 300, 300)
                                           : QRectF(5, (h - w / 5) / 2, w - 10, w / 5);
    const auto &makeCrop = ComposerScreens::shared().pictureCrop;
    // With no crop screen registered, the picture is dropped and the form stays unchanged.
    if (!makeCrop)
        return;
    // The crop may answer after this form is gone, and the QPointer then turns the answer into
    // nothing.
    QPointer<ArtCircleCreateVC> form(this);
    presentViewController(makeCrop(picture, frame,
                                   [form](const QImage &cut) {
                                       if (form)
                                           form->selectImageView(cut);
                                   }),
                          true);
}

void ArtCircleCreateVC::selectImageView(const QImage &picture)
{
    const bool head = m_chaTuOrTouXiang == 1;
    (head ? m_needUploadHead : m_needUploadBg) = true;
    const QString path = picturePath(head ? Style::headFile : Style::illustrationFile);
    Button *button = head ? m_head : m_illustration;
    // If the file cannot be written, the button keeps its previous title and picture.
    if (!saveImage(picture, path))
        return;
    button->setTitle(QString());
    // The button shows the picture as read back from the saved file.
    showPicture(button, QPixmap(path));
}

void ArtCircleCreateVC::showPicture(Button *button, const QPixmap &picture)
{
    button->setBackgroundImage(
        picture.scaled(button->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

bool ArtCircleCreateVC::saveImage(const QImage &picture, const QString &path)
{
    // The folder is created if needed, and any earlier file at the path is removed before writing.
    QDir().mkpath(QFileInfo(path).absolutePath());
    deleteImage(path);
    QImageWriter writer(path, "jpeg");
    // The quality fraction is scaled to Qt's 0–100 range.
    writer.setQuality(int(Style::jpegQuality * 100));
    // Converted to RGB32 first, so any alpha channel is dropped before the JPEG is written.
    return writer.write(picture.convertToFormat(QImage::Format_RGB32));
}

void ArtCircleCreateVC::deleteImage(const QString &path)
{
    QFile::remove(path);
}

// ---- Confirmation and the chain

void ArtCircleCreateVC::okClick()
{
    m_textDiscript = m_description->textString();
    m_textName = m_name->text();
    QString problem;
    // Checks run in the form's order, and only the first problem found is shown.
    if (m_textDiscript.isEmpty())
        problem = QStringLiteral("圈子描述必填");
    else if (m_illustration->title() == Style::noPicture)
        problem = QStringLiteral("圈子插图必选");
    else if (m_textName.isEmpty())
        problem = QStringLiteral("圈子名称必填");
    else if (m_head->title() == Style::noPicture)
        problem = QStringLiteral("圈子头像必选");
    else if (m_switch->isOn() && m_password->textString().size() <= 3)
        problem = QStringLiteral("请输入完整密码");
    if (!problem.isEmpty()) {
        showMsg(problem);
        return;
    }
    // Input stays off until a reply, message or failure gives it back.
    setFormEnabled(false);
    nextStep();
}

// A picture chosen since its last upload goes first, also on a retry; a new circle needs both
// pictures uploaded; then the circle itself.
void ArtCircleCreateVC::nextStep()
{
    const auto missing = [](const std::optional<QString> &id) { return !id || id->isEmpty(); };
    // For a new circle with both pictures chosen, the chain runs: illustration upload, head
    // upload, then createCircle. Each reply stores the ID and clears the flag before coming back
    // here. An edit with no new pictures goes straight to changeCircle.
    if (m_needUploadBg || (!isEditing() && missing(m_BGImageID)))
        uploadPicture(IllustrationTag);
    else if (m_needUploadHead || (!isEditing() && missing(m_HeadImageID)))
        uploadPicture(HeadTag);
    else if (isEditing())
        requestUploadCircleMessage();
    else
        requestCorcleMessage();
}

QString ArtCircleCreateVC::userID() const
{
    return WriteHelper::getUserIDWithCurrentLoginer(QStringLiteral("0")).value_or(QString());
}

void ArtCircleCreateVC::sent(bool going)
{
    // A request that did not go out gives input back at once; one under way keeps the form off
    // until its reply.
    if (!going)
        setFormEnabled(true);
}

void ArtCircleCreateVC::uploadPicture(int tag)
{
    const QString path = picturePath(tag == HeadTag ? Style::headFile : Style::illustrationFile);
    // Uploads the file selectImageView saved for that picture.
    sent(m_requests->uploadPicture(userID(), path, [this, tag](const CircleRequests::PictureResult &result) {
        requestFinished(tag, result);
    }));
}

CircleRequests::CircleForm ArtCircleCreateVC::circleForm() const
{
    // An ID that is not set goes out as empty text, and the password goes as typed even when the
    // switch is off.
    return {m_textDiscript,
            m_textName,
            m_HeadImageID.value_or(QString()),
            m_BGImageID.value_or(QString()),
            m_switch->isOn(),
            m_password->textString()};
}

void ArtCircleCreateVC::requestCorcleMessage()
{
    sent(m_requests->createCircle(circleForm(), userID(), [this](const CircleRequests::SavedResult &result) {
        requestFinished(result);
    }));
}

void ArtCircleCreateVC::requestUploadCircleMessage()
{
    // Only pictures uploaded from this screen change; an empty ID keeps the circle's picture.
    sent(m_requests->changeCircle(
        circleForm(), m_acscm->circleID.value_or(QString()),
        [this](const CircleRequests::SavedResult &result) { requestFinished(result); }));
}

QString ArtCircleCreateVC::failure() const
{
    return isEditing() ? Style::editFailed : Style::createFailed;
}

void ArtCircleCreateVC::requestFinished(int tag, const CircleRequests::PictureResult &result)
{
    if (!result.replied) {
        requestFailed();
        return;
    }
    // answeredWithCode has already shown a message, and showMsg has already given input back.
    if (!answeredWithCode(result.code))
        return;
    // A success code without an ID shows the failure text, and the chain stops.
    if (!result.payload) {
        showMsg(failure());
        return;
    }
    if (tag == IllustrationTag) {
        // The ID is stored and the flag cleared before nextStep, so this picture is not sent
        // again. A retry later sends only what is still flagged or has no ID.
        m_BGImageID = *result.payload;
        m_needUploadBg = false;
    } else {
        m_HeadImageID = *result.payload;
        m_needUploadHead = false;
    }
    nextStep();
}

void ArtCircleCreateVC::requestFinished(const CircleRequests::SavedResult &result)
{
    if (!result.replied) {
        requestFailed();
        return;
    }
    if (!answeredWithCode(result.code))
        return;
    // A success code without a saved value shows the failure text instead of finishing.
    if (!result.payload.valueGiven) {
        showMsg(failure());
        return;
    }
    succeeded(result.payload.clubId);
}

// True for the success code; any other is shown here.
bool ArtCircleCreateVC::answeredWithCode(const QString &code)
{
    if (code == QLatin1String("10000"))
        return true;
    if (code == QLatin1String("10011")) {
        showMsg(QStringLiteral("圈子名称已存在，请重新输入"));
        // The name is cleared, so a different one must be typed before the next try.
        m_name->clear();
    } else if (code == QLatin1String("11001")) {
        showMsg(QStringLiteral("该功能为解锁"));
    } else if (code == QLatin1String("11005")) {
        showMsg(QStringLiteral("已达到最大创建个数"));
    } else {
        showMsg(failure());
    }
    return false;
}

void ArtCircleCreateVC::requestFailed()
{
    // No reply came back: input returns, and a timed alert is shown.
    setFormEnabled(true);
    CommonHelper::showAlertWithMsg(Style::transportFailed, Style::transportSeconds);
}

void ArtCircleCreateVC::succeeded(const QString &createdId)
{
    // The saved picture files are removed once the circle has been saved.
    deleteImage(picturePath(Style::headFile));
    deleteImage(picturePath(Style::illustrationFile));
    for (Button *button : {m_head, m_illustration}) {
        button->setBackgroundImage(createDashLineBorderWithSize(button->size()));
        // Back to "no picture", so the next circle needs pictures of its own.
        button->setTitle(Style::noPicture);
    }
    // The name is copied before the field is cleared, because the cache, the title list and the
    // model all need it.
    const QString name = m_textName;
    m_name->clear();
    m_description->clearTextString();

    // An edit keeps the model's ID, and a creation uses the ID the server returned.
    const QString clubID = isEditing() ? m_acscm->circleID.value_or(QString()) : createdId;
    RDN_ContainerView::updateClubNameAndID(clubID, name);
    if (!isEditing()) {
        // A new circle's name is appended to the later titles list, and both lists are saved back;
        // a list that is not set reads as empty.
        QStringList later = RDN_ContainerView::readContainerBarLaterTitlesArr().value_or(QStringList());
        later.append(name);
        RDN_ContainerView::saveContainerBarTitlesArr(
            RDN_ContainerView::readContainerBarTitlesArr().value_or(QStringList()), later);
    }
    showMsg(isEditing() ? QStringLiteral("修改成功") : QStringLiteral("创建成功"));
    // The switch and password are read before the password field is cleared, since the model needs
    // them for an edit.
    const bool wasPrivate = m_switch->isOn();
    const QString password = m_password->textString();
    m_password->QDMyClearString();
    RDN_ContainerView::setNeedsRefresh(true);

    // A creation stays on this screen with the fields cleared, while an edit updates the shared
    // model, emits circleEdited and pops.
    if (isEditing()) {
        m_acscm->circleName = name;
        m_acscm->circleInfo = m_textDiscript;
        m_acscm->circleIsPrivate = wasPrivate ? 1 : 0;
        m_acscm->circlePassword = wasPrivate ? password : QString();
        emit circleEdited();
        if (navigationController())
            navigationController()->popViewController(true);
    }
}

void ArtCircleCreateVC::setFormEnabled(bool enabled)
{
    // The whole scroll view, confirm button included, stops taking input.
    View::setUserInteractionEnabled(m_scroll, enabled);
}

void ArtCircleCreateVC::showMsg(const QString &text)
{
    // Every message gives input back, so each failure path that ends in showMsg leaves the form
    // usable.
    setFormEnabled(true);
    auto *alert = new AlertView(QString(), text);
    alert->show();
    QPointer<AlertView> shown(alert);
    // The alert closes itself after messageSeconds, and the QPointer turns the delayed call into
    // nothing if the alert is already gone.
    Delay::after(Style::messageSeconds, alert, [shown] {
        if (shown)
            shown->dismissWithClickedButtonIndex(0, true);
    });
}
