/*
 * The post composer holds a text box, a row of three icons (album, camera, voice), a picture grid,
 * a place bar with a club-only switch, a voice player and a recording panel; setMode decides which
 * show. "下一步" opens the label picker on the key window, and its publish builds m_labelList and
 * runs pubTheme. pubTheme takes the picture, voice or text route in that order of priority.
 * Pictures first post the theme for a ThemeID, then borrow the shared PendingPictureStore, write
 * the files and upload them one at a time, rolling the theme back on failure. Voice converts WAV
 * to AMR on a worker; text posts and pops after a delay.
 */
#include "PostOnController.h"

#include "ComposerMedia.h"
#include "ThemePoster.h"
#include "pictureOperate.h"

#include "core/shell/MytabBarViewController.h"
#include "kit/form/QDTextView.h"
#include "kit/image/PendingPictureStore.h"
#include "kit/ui/PubIconButton.h"
#include "kit/ui/QDProgressBackView.h"
#include "kit/voice/MyPathObject.h"
#include "net/common/CommonHelperNet.h"
#include "net/session/MyMessageObject.h"
#include "net/session/WriteHelper.h"
#include "platform/media/AudioConverter.h"
#include "platform/services/NotificationCenter.h"
#include "platform/ui/ActionSheet.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Delay.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QThreadPool>

#include <cmath>

namespace {

// The composer's messages: an alert without buttons that any tap closes.
class PostOnAlert : public AlertView
{
public:
    explicit PostOnAlert(const QString &message) : AlertView(PostOnController::Style::alertTitle(), message)
    {
    }

protected:
    // Any release on the alert closes it; isDismissing stops a second close while one is running.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        event->accept();
        if (!isDismissing())
            dismissOverlay(true);
    }
};

QString postOnUser()
{
    // An empty string when nobody is signed in.
    return WriteHelper::getUserIDWithCurrentLoginer().value_or(QString());
}

QString postOnSubject()
{
    return WriteHelper::getUserProfessionalWithCurrentLoginer(WriteHelper::getUserIDWithCurrentLoginer())
        .value_or(QString());
}

// Whether a user is signed in with a subject of their own in the stored profile.
bool postOnHasAccount()
{
    const std::optional<QString> user = WriteHelper::getUserIDWithCurrentLoginer();
    if (!user || user->isEmpty())
        return false;
    const std::optional<QVariantMap> profile = WriteHelper::getUserInfosFromFileWithUserID(*user);
    if (!profile)
        return false;
    const QVariant subject = profile->value(QStringLiteral("SubjectID"));
    const QString text = subject.isNull() ? QString() : subject.toString();
    // A subject stored as the text "(null)" counts as missing.
    return !text.isEmpty() && text != QStringLiteral("(null)");
}

QPixmap postOnSwitchPicture(bool on)
{
    using S = PostOnController::Style;
    // Drawn at two pixels a point. The grey ring is always drawn; the red dot, inset 6 points,
    // only when on.
    const qreal ratio = 2;
    QPixmap picture(QSize(int(S::switchSide * ratio), int(S::switchSide * ratio)));
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(S::ringGrey, 1.5));
    painter.drawEllipse(QRectF(1, 1, S::switchSide - 2, S::switchSide - 2));
    if (on) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(S::dotRed);
        painter.drawEllipse(QRectF(6, 6, S::switchSide - 12, S::switchSide - 12));
    }
    return picture;
}

} // namespace

PostOnController *PostOnController::initWithImage(const QString &path, int kind)
{
    // Returns nullptr after the alert, so callers must check the result.
    if (!postOnHasAccount()) {
        (new AlertView(QStringLiteral("提示"), QStringLiteral("获取账户信息错误,请重新登录!"),
                       QStringLiteral("确定")))
            ->show();
        return nullptr;
    }
    return new PostOnController(path, kind);
}

PostOnController::PostOnController(const QString &path, int kind)
    : m_imagePath(path), m_entryKind(kind), m_requests(new ComposerRequests(this))
{
    buildScreen();
}

PostOnController::~PostOnController()
{
    // The picker lives on the window, not on this screen.
    delete m_picker;
    // Gives the shared picture folder back in case an upload was still holding it.
    releasePictureFolder();
}

void PostOnController::buildScreen()
{
    QWidget *page = view();
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H();
    // The page filter drops the keyboard on any press on the page.
    page->installEventFilter(this);
    SetNavStateTitle(Style::title(), QStringLiteral("<"), QStringLiteral("下一步"), false);

    m_box = new BoxView(Qt::white, page);
    BoxStyle look = m_box->box();
    look.cornerRadius = Style::boxRadius;
    look.borderWidth = 1;
    look.borderColor = Style::boxBorder;
    m_box->setBox(look);
    const qreal boxWidth = w - 2 * Style::boxMargin;
    m_box->setGeometry(QRectF(Style::boxMargin, Style::boxMargin, boxWidth, Style::textHeight).toRect());

    m_textView = new QDTextView(QRectF(5, 0, boxWidth - 10, Style::textHeight).toRect(), Style::placeholder(),
                                Style::maxText, m_box);
    // Enables the post button once the text has more than whitespace; nothing here disables it
    // again.
    connect(m_textView->textView(), &QPlainTextEdit::textChanged, this, [this] {
        if (!QDTextView::isWhitespaceAndNewlineCharacter(m_textView->textString()))
            setPostEnabled(true);
    });

    // Five slots over the box width minus 60, 10 points apart. Example: box 355 wide gives side 59
    // and icons at x = 10, 79, 148.
    const qreal side = (boxWidth - 60) / 5;
    const QList<std::pair<int, QString>> icons{{kAlbumTag, QStringLiteral("Ã")},
                                               {kCameraTag, QStringLiteral("Õ")},
                                               {kVoiceTag, QStringLiteral("œ")}};
    for (int i = 0; i < icons.size(); ++i) {
        auto *icon = new PubIconButton(m_box);
        icon->setTag(icons.at(i).first);
        icon->setIsView(true);
        icon->setIconFont(float(Style::iconGlyphSize));
        icon->setIconText(icons.at(i).second);
        icon->setTextColor(Style::iconColor);
        icon->setGeometry(QRectF(10 + i * (side + 10), Style::gridTop, side, side).toRect());
        connect(icon, &Button::clicked, this, [this](Button *b) { iconTapped(b->tag()); });
        m_icons.append(icon);
    }

    // Inside the border, so the grid does not paint over it.
    m_grid = new QDVCollectionView(QRectF(1, Style::gridTop, boxWidth - 2, side + 20).toRect(), m_box);
    m_grid->setQDmaxCountInLine(4);
    m_grid->setIsShowSheet(false);
    m_grid->setIsClickMyAdd(false);
    m_grid->setIsCalculationFrame(true);
    m_grid->setDelegate(this);
    m_grid->setQDVDelegate(this);
    // Watched so the box grows or shrinks with the grid's height.
    m_grid->installEventFilter(this);
    m_grid->hide();

    m_placeBar = buildPlaceBar(page);

    m_voiceBar = new voiceBroadcastView(Style::playerFrame, page);
    m_voiceBar->setIsShowFork(true);
    m_voiceBar->setDelegate(this);
    m_voiceBar->hide();

    m_recordingView = new ReleaseTheRecordingView(QRectF(0, 0, w, h - Style::panelBottomGap), page);
    m_recordingView->setDelegate(this);
    m_recordingView->hide();

    // Starts with the icons showing and the grid, player and panel hidden.
    setMode(Mode::None);
}

QWidget *PostOnController::buildPlaceBar(QWidget *page)
{
    auto *bar = new QWidget(page);
    bar->resize(int(ScreenMetrics::W()), int(Style::barHeight));
    auto *glyph = new Label(QStringLiteral("m"), bar);
    glyph->setFont(Fonts::icon(Style::barGlyphSize));
    glyph->setGeometry(QRectF(Style::boxMargin + 5, 0, Style::barHeight, Style::barHeight).toRect());
    auto *where = new Label(QStringLiteral("发到哪里:"), bar);
    where->setFont(Fonts::boldSystem(Style::barTextSize));
    where->setGeometry(QRectF(Style::boxMargin + 5 + Style::barHeight + 5, 0, 75, Style::barHeight).toRect());
    m_switch = new Button(bar);
    m_switch->setTitle(QStringLiteral("只发到学友圈"));
    m_switch->setTitleFont(Fonts::system(Style::barTextSize));
    m_switch->setTitleColor(Qt::black);
    m_switch->setImage(postOnSwitchPicture(false));
    m_switch->setImage(postOnSwitchPicture(true), Button::Selected);
    m_switch->setTitleEdgeInsets(QMarginsF(6, 0, -6, 0));
    m_switch->setGeometry(QRectF(where->geometry().right() + 10, 0, 150, Style::barHeight).toRect());
    // Each tap flips club-only; the selected state shows the picture with the red dot.
    connect(m_switch, &Button::clicked, this, [this] {
        m_isOnlyForClub = !m_isOnlyForClub;
        m_switch->setSelected(m_isOnlyForClub);
    });
    return bar;
}

PubIconButton *PostOnController::iconButton(int tag) const
{
    for (PubIconButton *icon : m_icons)
        if (icon->tag() == tag)
            return icon;
    // Null when no icon has that tag.
    return nullptr;
}

void PostOnController::viewWillAppear(bool animated)
{
    PublicController::viewWillAppear(animated);
    // The tab buttons stay out of the way while composing.
    if (Window *window = Window::keyWindow())
        if (auto *tabs = qobject_cast<MytabBarViewController *>(window->rootViewController()))
            if (tabs->showButtonView())
                tabs->showButtonView()->hide();
}

bool PostOnController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view() && event->type() == QEvent::MouseButtonPress)
        dismissKeyboard();
    if (watched == m_grid && event->type() == QEvent::Resize)
        layoutBox();
    // Events are never consumed here; they always go on to the base class.
    return PublicController::eventFilter(watched, event);
}

void PostOnController::setPostEnabled(bool enabled)
{
    if (Button *right = rightBarButton())
        right->setEnabled(enabled);
}

void PostOnController::dismissKeyboard()
{
    m_textView->qdTextresignFirstResponder();
}

QString PostOnController::text() const
{
    // The posted text is cut to maxText characters.
    return m_textView->textString().left(Style::maxText);
}

void PostOnController::setMode(Mode mode)
{
    m_mode = mode;
    // The grid shows only in Pictures mode and the icons only in None mode.
    m_grid->setVisible(mode == Mode::Pictures);
    for (PubIconButton *icon : std::as_const(m_icons))
        icon->setVisible(mode == Mode::None);
    // Any mode but None hides the player; clickComplete shows it again afterwards.
    if (mode != Mode::None)
        m_voiceBar->hide();
    // The recording panel shows only in Voice mode while there is no clip.
    m_recordingView->setVisible(mode == Mode::Voice && m_soundRecordingPath.isEmpty());
    if (m_recordingView->isVisible())
        m_recordingView->raise();
    // In Voice mode the post button follows whether a clip exists; None mode leaves the button as
    // it was.
    if (mode == Mode::Voice)
        setPostEnabled(!m_soundRecordingPath.isEmpty());
    else if (mode == Mode::Pictures)
        setPostEnabled(true);
    layoutBox();
}

void PostOnController::layoutBox()
{
    // The box height follows the grid's height, hidden or not. The place bar sits 1 + barGap below
    // the box.
    m_box->resize(m_box->width(), int(m_grid->height() + Style::boxExtra));
    m_placeBar->move(0, m_box->geometry().bottom() + 1 + int(Style::barGap));
}

void PostOnController::iconTapped(int tag)
{
    dismissKeyboard();
    switch (tag) {
    case kAlbumTag:
        openAlbum();
        break;
    case kCameraTag:
        openCamera();
        break;
    case kVoiceTag:
        setMode(Mode::Voice);
        break;
    default:
        break;
    }
}

void PostOnController::openAlbum()
{
    // Asks only for the pictures still allowed. Example: a limit of 9 with 3 held asks for 6.
    ComposerMedia::openAlbum(this, this, Style::maxPictures - int(m_pictures.size()));
}

void PostOnController::openCamera()
{
    ComposerMedia::takePhoto(this, QStringLiteral("Drat!"),
                             [this](const QDImageModelPtr &picture) { appendPictures({picture}); });
}

void PostOnController::appendPictures(const QList<QDImageModelPtr> &pictures)
{
    // Adds to the held pictures, unlike pictureDidSelect, which replaces them.
    m_pictures += pictures;
    m_grid->setCollectionArr(m_pictures);
    setMode(Mode::Pictures);
}

void PostOnController::clickAddButton()
{
    // Only one sheet at a time.
    for (ActionSheet *old : view()->window()->findChildren<ActionSheet *>())
        old->deleteLater();
    const bool withPictures = !m_pictures.isEmpty();
    QStringList titles{QStringLiteral("本地图片"), QStringLiteral("相机")};
    // Recording is offered only while no pictures are held.
    if (!withPictures)
        titles << QStringLiteral("录音");
    auto *sheet = new ActionSheet(QString(), QStringLiteral("取消"), QString(), titles);
    sheet->setTag(withPictures ? kSheetWithPictures : kSheetWithoutPictures);
    connect(sheet, &ActionSheet::clickedButtonAtIndex, this, [this](ActionSheet *s, int index) {
        // Matched by title, because the voice row is missing whenever pictures exist.
        const QString title = s->buttonTitleAtIndex(index);
        if (title == QStringLiteral("本地图片"))
            iconTapped(kAlbumTag);
        else if (title == QStringLiteral("相机"))
            iconTapped(kCameraTag);
        else if (title == QStringLiteral("录音"))
            iconTapped(kVoiceTag);
    });
    sheet->showInView(view());
}

void PostOnController::pictureDidSelect(const QList<QDImageModelPtr> &pictures)
{
    m_pictures = pictures;
    m_grid->setCollectionArr(m_pictures);
    // An empty choice goes back to the icons.
    setMode(pictures.isEmpty() ? Mode::None : Mode::Pictures);
}

void PostOnController::selectCollectionCell(int)
{
    dismissKeyboard();
}

void PostOnController::didSelectPhotos(const QList<PhotoAsset> &assets)
{
    appendPictures(ComposerMedia::picturesOf(assets));
}

void PostOnController::deleteForkClick()
{
    m_voiceBar->removePlayer();
    m_recordingView->clearData();
    m_soundRecordingPath.clear();
    // Type 0 lets nextStep stop checking for an open recording panel.
    m_postOnetype = 0;
    setMode(Mode::None);
}

void PostOnController::clickComplete(const QString &path)
{
    m_soundRecordingPath = path;
    m_recordingView->hide();
    setPostEnabled(true);
    m_voiceBar->setSoundRecordingPath(path);
    m_voiceBar->show();
    m_voiceBar->raise();
    // The clip's length is kept for MediaLength when the voice is sent.
    m_times = m_voiceBar->times();
    m_textView->qdTextbecomeFirstResponder();
}

void PostOnController::NavButtonClick(Button *sender)
{
    if (sender)
        NavButton(sender->tag());
}

void PostOnController::NavButton(int tag)
{
    if (tag == kLeftTag) {
        // Read before clearData and stopTimer, which do not hide the panel themselves.
        const bool panelOpen = m_recordingView->isVisible();
        m_recordingView->stopTimer();
        m_recordingView->clearData();
        // With the panel open, back only closes the panel and the screen stays.
        if (panelOpen) {
            m_recordingView->hide();
            setMode(Mode::None);
            return;
        }
        // The pending files are shared: only removed when no other sender has them.
        QObject *holder = PendingPictureStore::shared().holder();
        // The count passed tells remove how many pending files to delete.
        if (!holder || holder == this)
            PendingPictureStore::remove(int(m_pictures.size()));
        clearScreen();
        if (NavigationController *nav = navigationController())
            nav->popViewController(true);
        return;
    }
    if (tag == kRightTag)
        nextStep();
}

void PostOnController::nextStep()
{
    // Type 1 is set by pubTheme for the voice route.
    if (m_postOnetype == 1 && m_recordingView->isVisible()) {
        showAlert(QStringLiteral("请点击完成录制按钮!"));
        return;
    }
    dismissKeyboard();
    // Text is checked only for being empty here; whitespace alone passes.
    if (m_pictures.isEmpty() && m_soundRecordingPath.isEmpty() && m_textView->textString().isEmpty()) {
        showAlert(QStringLiteral("内容或媒体必须存在一种!"));
        setPostEnabled(true);
        return;
    }
    // The picker is made once on the key window and reused until proChosed or the destructor
    // deletes it.
    if (!m_picker) {
        Window *window = Window::keyWindow();
        m_picker = new ProfessionalScreeningView(QStringLiteral("添加标签"), m_labelList, window);
        // The last argument tells whether labels were already chosen.
        m_picker->setCloseBtnTitle(QStringLiteral("上一步"), QString(), QStringLiteral("发布"),
                                   !m_labelList.isEmpty());
        m_picker->setNoSelectedCanNotHidden(true);
        m_picker->setDelegate(this);
    }
    m_picker->show();
    m_picker->raise();
}

// Each entry's ParentLabelType becomes ParentType. The first other key in key order becomes ID,
// and its string list, joined by commas, becomes LabelItem. Example: {"ParentLabelType": 2, "17":
// ["a", "b"]} gives {ParentType: 2, ID: "17", LabelItem: "a,b"}. An entry with no other key gets
// ParentType only.
void PostOnController::makeLabelList(const QVariantList &choice)
{
    QVariantList list;
    for (const QVariant &value : choice) {
        const QVariantMap entry = value.toMap();
        QVariantMap label{{QStringLiteral("ParentType"), entry.value(QStringLiteral("ParentLabelType"))}};
        for (auto it = entry.cbegin(); it != entry.cend(); ++it) {
            if (it.key() == QStringLiteral("ParentLabelType"))
                continue;
            label.insert(QStringLiteral("ID"), it.key());
            label.insert(QStringLiteral("LabelItem"), it.value().toStringList().join(QLatin1Char(',')));
            break;
        }
        list.append(label);
    }
    m_labelList = list;
}

void PostOnController::proChosed(const QVariantList &choice, bool)
{
    // An empty choice only alerts, and the picker stays open.
    if (choice.isEmpty()) {
        (new AlertView(QStringLiteral("提示"), QStringLiteral("请选择专业"), QStringLiteral("确定")))->show();
        return;
    }
    // Deleted later, since this runs from the picker's own callback.
    if (m_picker)
        m_picker->deleteLater();
    m_picker = nullptr;
    makeLabelList(choice);
    pubTheme();
}

void PostOnController::proCloseChosed(const QVariantList &choice, bool)
{
    // Closing keeps the choice in m_labelList without posting.
    makeLabelList(choice);
}

void PostOnController::pubTheme()
{
    setPostEnabled(false);
    dismissKeyboard();
    CommonHelperNet::saveUserStatusAndProfessional(
        std::nullopt,
        WriteHelper::getUserProfessionalWithCurrentLoginer(WriteHelper::getUserIDWithCurrentLoginer()));
    // Pictures win over a clip, and a clip over text; m_postOnetype records the route as 2, 1 or
    // 0.
    if (!m_pictures.isEmpty()) {
        m_postOnetype = 2;
        sendPictureTheme();
    } else if (!m_soundRecordingPath.isEmpty()) {
        m_postOnetype = 1;
        postVoice();
    } else {
        m_postOnetype = 0;
        if (m_textView->textString().isEmpty()) {
            showAlert(QStringLiteral("文字不能为空!"));
            setPostEnabled(true);
            return;
        }
        sendTextTheme();
    }
}

void PostOnController::sendPictureTheme()
{
    // The picture theme is sent with MediaType "1" and no SubjectID; the pictures follow once its
    // ThemeID is back.
    const QVariantMap param{
        {QStringLiteral("UserID"), postOnUser()},
        {QStringLiteral("MediaType"), QStringLiteral("1")},
        {QStringLiteral("MediaIDItem"), QString()},
        {QStringLiteral("IsAsyncShow"), QStringLiteral("1")},
        {QStringLiteral("Content"), text()},
        {QStringLiteral("LabelList"), m_labelList},
        {QStringLiteral("IsOnlyForClub"), m_isOnlyForClub ? QStringLiteral("1") : QStringLiteral("0")}};
    m_requests->postTheme(
        param, [this](const ComposerRequests::StoredResult &result) { pictureThemeAnswered(result); });
}

void PostOnController::sendTextTheme()
{
    // The text theme is sent with MediaType "0" and the user's subject.
    const QVariantMap param{
        {QStringLiteral("UserID"), postOnUser()},
        {QStringLiteral("MediaType"), QStringLiteral("0")},
        {QStringLiteral("MediaIDItem"), QString()},
        {QStringLiteral("Content"), text()},
        {QStringLiteral("SubjectID"), postOnSubject()},
        {QStringLiteral("IsOnlyForClub"), m_isOnlyForClub ? QStringLiteral("1") : QStringLiteral("0")},
        {QStringLiteral("LabelList"), m_labelList}};
    m_requests->postTheme(
        param, [this](const ComposerRequests::StoredResult &result) { textThemeAnswered(result); });
}

void PostOnController::postVoice()
{
    // Copied by value so the worker never touches this screen.
    const QString wav = m_soundRecordingPath;
    const QString amr = ThemePoster::amrPathFor(wav);
    // Encoding a long clip would stall the screen: done on a worker.
    QPointer<PostOnController> self(this);
    QThreadPool::globalInstance()->start([self, wav, amr] {
        const bool converted = AudioConverter::encodeWavToAmr(wav, amr);
        // The result goes back to the main thread as a queued call, where the guard is checked.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, amr, converted] {
                if (self)
                    self->voiceConverted(amr, converted);
            },
            Qt::QueuedConnection);
    });
}

void PostOnController::voiceConverted(const QString &amrPath, bool converted)
{
    // Nothing sends a voice theme yet: the WAV stays so the clip is not lost.
    if (!converted || !MyPathObject::ToDetermineWhetherTheFileExists(amrPath)) {
        setPostEnabled(true);
        return;
    }
    // MediaLength is in milliseconds. Example: m_times of 3.2 gives "3200".
    notifyPosted(
        {{QStringLiteral("amrPath"), amrPath},
         {QStringLiteral("size"), QString::number(MyPathObject::fileSizeAtPath(amrPath))},
         {QStringLiteral("ThemeText"), text()},
         {QStringLiteral("MediaLength"), QString::number(int(std::floor(m_times * 1000)))},
         {QStringLiteral("Type"), QStringLiteral("audio")},
         {QStringLiteral("IsOnlyForClub"), m_isOnlyForClub ? QStringLiteral("1") : QStringLiteral("0")},
         {QStringLiteral("LabelList"), m_labelList}});
    clearScreen();
    if (NavigationController *nav = navigationController())
        nav->popViewController(true);
}

void PostOnController::notifyPosted(const QVariantMap &object)
{
    const qlonglong type = MyMessageObject::MySelfInfoUser()->MySelfUserType();
    // Users of any type other than 1 or 2 send no notification.
    if (type == 1)
        NotificationCenter::defaultCenter().post(QStringLiteral("audioAndVideo"), QVariant(object));
    else if (type == 2)
        NotificationCenter::defaultCenter().post(QStringLiteral("audioAndVideoTeacher"), QVariant(object));
}

void PostOnController::textThemeAnswered(const ComposerRequests::StoredResult &result)
{
    // With no reply the activity is hidden; a reply that reports failure gets the retry message
    // instead.
    if (!result.replied) {
        hiddenActivity(true);
        showAlert(QStringLiteral("发布失败"));
        setPostEnabled(true);
        return;
    }
    if (!result.succeeded()) {
        showAlert(QStringLiteral("发布失败,请重新上传"));
        setPostEnabled(true);
        return;
    }
    finishPosted(QStringLiteral("发布主题成功"));
}

void PostOnController::finishPosted(const QString &message)
{
    // A text post announces itself with empty media fields and Type "text".
    const QVariantMap empty{{QStringLiteral("amrPath"), QString()},
                            {QStringLiteral("size"), QString()},
                            {QStringLiteral("ThemeText"), QString()},
                            {QStringLiteral("MediaLength"), QString()},
                            {QStringLiteral("Type"), QStringLiteral("text")}};
    notifyPosted(empty);
    showAlert(message);
    clearScreen();
    QPointer<PostOnController> self(this);
    // The screen pops after popDelay seconds, if it still exists.
    Delay::after(Style::popDelay, this, [self] {
        if (self)
            if (NavigationController *nav = self->navigationController())
                nav->popViewController(false);
    });
}

void PostOnController::pictureThemeAnswered(const ComposerRequests::StoredResult &result)
{
    if (!result.replied) {
        hiddenActivity(true);
        showAlert(QStringLiteral("发布失败"));
        setPostEnabled(true);
        return;
    }
    // A ThemeID can come only from a payload.
    if (!result.succeeded() || !result.payload.hasValue) {
        showAlert(QStringLiteral("请求失败"));
        setPostEnabled(true);
        return;
    }
    const QVariant id = result.payload.value.value(QStringLiteral("ThemeID"));
    m_myThemeID = id.isNull() ? QString() : id.toString();
    // Uploads count from index 0.
    m_requestCount = 0;
    // The pending files are shared with comments: written and sent only in this post's turn.
    QPointer<PostOnController> self(this);
    const QList<QDImageModelPtr> pictures = m_pictures;
    // borrow runs the callback when this screen's turn with the shared folder comes, which can be
    // after the screen is gone.
    PendingPictureStore::shared().borrow(this, [self, pictures] {
        if (!self)
            return;
        self->m_holdsPictureFolder = true;
        // The written count passed to the callback is ignored.
        pictureOperate::writeImageArr(pictures, self, [self](int) {
            if (self)
                self->picturesWritten();
        });
    });
}

void PostOnController::picturesWritten()
{
    // Shows 1/n before the first upload.
    showOverlay(1);
    uploadPicture();
}

void PostOnController::showOverlay(int done)
{
    const int n = int(m_pictures.size());
    QDProgressBackView *overlay = QDProgressBackView::sharedProgressBackView();
    overlay->setBackgroundColor(Style::overlayBack);
    overlay->setTrackColor(Style::overlayTrack);
    overlay->setProColor(Style::overlayFill);
    // Example: done 2 of 4 gives 0.5 and "2/4"; no pictures gives 0.
    overlay->setProgressCount(n == 0 ? 0 : double(done) / n);
    overlay->setProgressText(QStringLiteral("%1/%2").arg(done).arg(n));
    overlay->progressShow();
}

void PostOnController::uploadPicture()
{
    const int n = int(m_pictures.size());
    // Only the upload at index n - 1 is flagged as the last; each file is found by its index.
    m_requests->uploadThemePicture(
        postOnUser(), m_myThemeID, m_requestCount == n - 1, PendingPictureStore::pathFor(m_requestCount), {},
        [this](const ComposerRequests::StoredResult &result) { pictureAnswered(result); });
}

void PostOnController::pictureAnswered(const ComposerRequests::StoredResult &result)
{
    if (!result.replied) {
        failPictures(QStringLiteral("发布失败,请重新上传!"));
        return;
    }
    // Counted only for replied answers, and before success is checked.
    ++m_requestCount;
    if (!result.succeeded() || !result.payload.hasValue) {
        failPictures(QStringLiteral("发布失败,请重新上传"));
        return;
    }
    const int n = int(m_pictures.size());
    // Example: with 3 pictures, the first success makes the count 1, so the overlay shows 2/3 and
    // index 1 uploads.
    if (m_requestCount < n) {
        showOverlay(m_requestCount + 1);
        uploadPicture();
        return;
    }
    // After the last success the n pending files are deleted, the folder is given back and the
    // upload state is reset.
    PendingPictureStore::remove(n);
    releasePictureFolder();
    m_requestCount = 0;
    m_myThemeID.clear();
    m_pictures.clear();
    QDProgressBackView::sharedProgressBackView()->progressDismiss();
    finishPosted(QStringLiteral("发布主题成功。"));
}

void PostOnController::failPictures(const QString &message)
{
    QDProgressBackView::sharedProgressBackView()->progressDismiss();
    // Resets the count and asks the server to roll back the theme with m_myThemeID.
    rollback();
    // The pending files stay for the next attempt; the folder is free for other senders.
    releasePictureFolder();
    hiddenActivity(true);
    showAlert(message);
    setPostEnabled(true);
}

void PostOnController::rollback()
{
    m_requestCount = 0;
    m_requests->rollbackTheme(m_myThemeID, postOnUser());
}

void PostOnController::releasePictureFolder()
{
    // Also runs from the destructor, so it can be called when nothing is held.
    PendingPictureStore::shared().giveBack(this);
    m_holdsPictureFolder = false;
}

void PostOnController::clearScreen()
{
    // Everything the user entered is reset, including labels and the club-only switch; the mode
    // returns to None.
    setPostEnabled(true);
    m_textView->clearTextString();
    m_postOnetype = 0;
    m_recordingView->stopTimer();
    m_recordingView->clearData();
    // The clip itself stays: a voice post keeps its recording.
    if (AudioPlayer *player = m_voiceBar->playerOne())
        player->stop();
    m_voiceBar->stopTimer();
    m_voiceBar->hide();
    m_pictures.clear();
    m_grid->setCollectionArr({});
    m_labelList.clear();
    m_soundRecordingPath.clear();
    m_isOnlyForClub = false;
    m_switch->setSelected(false);
    setMode(Mode::None);
}

void PostOnController::showAlert(const QString &message)
{
    (new PostOnAlert(message))->show();
}
