/*
 * Builds the theme detail header from a HeaderViewFrame and forwards its taps to a weakly held
 * delegate. The constructor creates every subview once. Each setHeaderFrame then runs the same
 * three steps in order: wipe the old content, place and style every subview from the frame's
 * rectangles, then fill text and media from the frame's Entity_Theme. Media follows one of three
 * paths: a multi-entry kind 1 list fills the grid, kind 1 or 3 loads one picture, and kind 2 fills
 * the voice bar. The voice bar may fetch its clip asynchronously, so its callback checks that the
 * header still shows the same clip.
 */
#include "ThemeHeadView.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/Palette.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/VoiceRecorderBaseVC.h"
#include "kit/voice/voiceBroadcastView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/util/VariantText.h"

#include <QPointer>

namespace {

const QColor kScoreRed = Palette::accentRed;

// Labels are made non-interactive so taps on them fall through to whatever lies beneath, for
// instance the name button that contains m_name.
Label *label(QWidget *parent)
{
    auto *l = new Label(parent);
    View::setUserInteractionEnabled(l, false);
    return l;
}

// The first entry when it is a picture or cover of the theme's own kind.
QString matchingFirstAddress(const Entity_Theme &entity)
{
    // Returns an empty string when the list is empty, when the first entry is null, or when its
    // MediaType text differs from the theme's own MediaType; later entries are never examined.
    const QVariantList &list = entity.et_MediaList();
    if (list.isEmpty() || VariantText::isNull(list.first()))
        return {};
    const QVariantMap entry = VariantText::normalised(list.first()).toMap();
    if (VariantText::text(entry.value(QStringLiteral("MediaType"))) != entity.et_MediaType())
        return {};
    return VariantText::text(entry.value(QStringLiteral("MediaUrl")));
}

} // namespace

ThemeHeadView::ThemeHeadView(const QRect &frame, QWidget *parent) : BoxView(parent)
{
    setGeometry(frame);
    createThemeHeadView();
}

void ThemeHeadView::createThemeHeadView()
{
    // m_headImg is created as a RoundImageView, and settingQDFrame depends on that when it
    // static_casts to set the corner radius.
    m_head = new Button(this);
    auto *round = new RoundImageView(m_head);
    m_headImg = round;
    m_headImg->setContentMode(ImageView::ContentMode::AspectFit);
    View::setUserInteractionEnabled(m_headImg, false);
    m_rating = label(this);
    m_score = label(this);
    m_nameBtn = new Button(this);
    m_name = label(m_nameBtn);
    m_time = label(this);
    m_content = label(this);
    m_pictureBtn = new Button(this);
    m_picture = new ImageView(m_pictureBtn);
    View::setUserInteractionEnabled(m_picture, false);
    m_grid = new QDCollectionPicture(QRect(), this);
    m_grid->setQDCPDelegate(this);
    m_videoIcon = label(this);
    m_praiseIcon = label(this);
    m_commentIcon = label(this);
    m_praise = label(this);
    m_comment = label(this);
    m_addressIcon = label(this);
    m_address = label(this);
    m_downLine = label(this);
    m_voice = new voiceBroadcastView(this);
    m_voice->setIsShowFork(false);
    m_voice->hide();
    // Raising the grid puts it above every sibling created before or after it, including the
    // picture button and the voice bar that share the media area.
    m_grid->raise();

    connect(m_head, &Button::clicked, this, [this] { toHomePage(); });
    connect(m_nameBtn, &Button::clicked, this, [this] { toHomePage(); });
    connect(m_pictureBtn, &Button::clicked, this, [this] { seeBigImg(); });
}

void ThemeHeadView::setHeaderFrame(const HeaderViewFrame &frame)
{
    m_frame = frame;
    // Clearing first stops a reused header from showing the previous theme's images or texts. The
    // frame pass must come before the data pass because it sets the placeholder picture, which the
    // data pass may then replace with a downloaded image.
    clearKongjianData();
    settingQDFrame();
    settingQDData();
}

void ThemeHeadView::clearKongjianData()
{
    m_headImg->setImage(QPixmap());
    m_picture->setImage(QPixmap());
    for (Label *l : {m_name, m_time, m_content, m_praise, m_comment})
        l->setText(QString());
    // The grid's own data is cleared too; it is refilled only in the multi-picture case.
    m_grid->clearMyData();
}

void ThemeHeadView::settingQDFrame()
{
    const HeaderViewFrame &f = m_frame;
    const Entity_Theme &e = f.entityModel();
    m_head->setGeometry(f.img_HeadFrame().toRect());
    // The image is a child of the head button, so it starts at (0, 0) and takes the button's size.
    // Half the width as the corner radius makes a square head fully round.
    m_headImg->setGeometry(QRect(QPoint(0, 0), f.img_HeadFrame().size().toSize()));
    static_cast<RoundImageView *>(m_headImg)->setCornerRadius(f.img_HeadFrame().width() / 2);

    m_rating->setGeometry(f.lbl_RatingFrame().toRect());
    m_rating->setTextColor(kScoreRed);
    m_rating->setFont(Fonts::boldSystem(20));
    m_rating->setTextAlignment(Qt::AlignHCenter);
    m_score->setGeometry(f.lbl_ScoreFrame().toRect());
    m_score->setTextColor(Style::grey);
    m_score->setFont(Fonts::system(14));
    m_score->setTextAlignment(Qt::AlignRight);

    // Text frames use toAlignedRect, which rounds outwards so text is not clipped. Image and icon
    // frames use toRect, which rounds to the nearest pixel.
    m_nameBtn->setGeometry(f.lbl_UserNameFrame().toAlignedRect());
    m_name->setGeometry(QRect(QPoint(0, 0), m_nameBtn->size()));
    m_name->setTextColor(Style::name);
    m_name->setFont(Fonts::system(14));

    m_time->setGeometry(f.lbl_SendTimeFrame().toAlignedRect());
    m_time->setTextAlignment(Qt::AlignRight);
    m_time->setTextColor(Style::grey);
    m_time->setFont(Fonts::system(13));

    m_content->setGeometry(f.lbl_TextMessgerFrame().toAlignedRect());
    m_content->setNumberOfLines(5);
    m_content->setTextColor(Style::text);
    m_content->setFont(Fonts::system(16));

    m_pictureBtn->setGeometry(f.imgV_ImageViewFrame().toRect());
    m_picture->setGeometry(QRect(QPoint(0, 0), m_pictureBtn->size()));
    m_picture->setContentMode(ImageView::ContentMode::AspectFill);
    m_picture->setImageName(QStringLiteral("图片.png"));

    m_grid->setGeometry(f.clt_CollectionFrame().toRect());

    const QRectF button = f.imgV_ImageViewFrame();
    // This centres a 30×30 icon on the picture button's frame. For a button at (10, 100) sized
    // 200×150, the icon lands at (95, 160).
    m_videoIcon->setGeometry(QRectF(button.left() + (button.width() - 30) * 0.5,
                                    button.top() + (button.height() - 30) * 0.5, 30, 30)
                                 .toRect());
    m_videoIcon->setCornerRadius(15);
    m_videoIcon->setFont(Fonts::icon(30));
    m_videoIcon->setTextAlignment(Qt::AlignHCenter);
    m_videoIcon->setTextColor(Qt::white);
    m_videoIcon->setText(QStringLiteral("_"));

    m_voice->setFrame(f.vbv_voicBroadFrame());

    m_addressIcon->setGeometry(f.lbl_AddressIconFrame().toAlignedRect());
    m_addressIcon->setTextAlignment(Qt::AlignHCenter);
    m_addressIcon->setTextColor(Style::grey);
    m_addressIcon->setFont(Fonts::icon(12));
    m_address->setGeometry(f.lbl_AddressFrame().toAlignedRect());
    // A theme without a place gives the place no height; rounding outwards would leave a one-pixel
    // sliver of the pin, so the place is not shown at all.
    const bool placed = f.lbl_AddressIconFrame().height() > 0;
    m_addressIcon->setVisible(placed);
    m_address->setVisible(placed);
    m_address->setTextColor(Style::grey);
    m_address->setFont(Fonts::system(12));

    m_praiseIcon->setGeometry(f.lbl_zambiaCountIconFrame().toRect());
    m_praiseIcon->setFont(Fonts::icon(15));
    m_praiseIcon->setText(QStringLiteral("≈"));
    m_praiseIcon->setTextColor(Style::grey);
    m_commentIcon->setGeometry(f.lbl_commentCountIconFrame().toRect());
    m_commentIcon->setFont(Fonts::icon(15));
    m_commentIcon->setText(e.et_MsgType() == QLatin1String("2") ? QStringLiteral("e") : QStringLiteral("∆"));
    m_commentIcon->setTextColor(Style::grey);
    for (Label *count : {m_praise, m_comment}) {
        count->setFont(Fonts::system(12));
        count->setTextColor(Style::grey);
    }
    m_praise->setGeometry(f.lbl_zambiaCountFrame().toAlignedRect());
    m_comment->setGeometry(f.lbl_commentCountFrame().toAlignedRect());

    m_downLine->setGeometry(f.lbl_downLineFrame().toAlignedRect());
    m_downLine->setBackgroundColor(Style::rule);

    // Keeps the current position and width and sets the height to the layout's cellHeight rounded,
    // so the header resizes to fit each theme.
    setGeometry(QRect(pos(), QSize(width(), qRound(f.cellHeight()))));
}

void ThemeHeadView::settingQDData()
{
    const Entity_Theme &e = m_frame.entityModel();
    CommonHelperMedia::net_setImageWithStringUrl(e.et_HeadImagePath(), m_headImg,
                                                 QStringLiteral("defaultHead.png"));
    m_rating->setText(e.et_Meanscore());
    m_score->setText(QStringLiteral("分"));
    m_name->setText(e.et_PostUserName());
    m_time->setText(e.et_SendTime());
    m_content->setText(e.et_Content());
    // The voice bar and video icon start hidden on every refill, and only the matching media
    // branch below shows one of them.
    m_voice->hide();
    m_videoIcon->hide();

    if (VariantText::intValue(e.et_IsHaveMedia()) >= 1) {
        const int kind = VariantText::intValue(e.et_MediaType());
        // Kind 1 with exactly one entry skips this grid branch and falls through to the
        // single-picture branch.
        if (kind == 1 && e.et_MediaList().size() > 1) {
            QStringList thumbnails, large;
            for (const QVariant &item : e.et_MediaList()) {
                // Null entries and entries of a different MediaType are skipped. Thumbnail and
                // large addresses are appended together, so the two lists stay index-aligned.
                if (VariantText::isNull(item))
                    continue;
                const QVariantMap entry = VariantText::normalised(item).toMap();
                if (VariantText::text(entry.value(QStringLiteral("MediaType"))) != e.et_MediaType())
                    continue;
                thumbnails << VariantText::text(entry.value(QStringLiteral("MediaUrl")));
                large << VariantText::text(entry.value(QStringLiteral("HDImageUrl")));
            }
            m_grid->setQDCPDataArr(thumbnails);
            m_grid->setQDCPHDDataArr(large);
            // Sets the pictures per row. Four pictures give 2, making a 2×2 square. Otherwise the
            // count is capped at 3: two pictures give 2, and five give 3.
            m_grid->setQDCPmaxCountInLine(large.size() == 4 ? 2 : std::min<qsizetype>(large.size(), 3));
        } else if (kind == 1 || kind == 3) {
            if (kind == 3)
                m_videoIcon->show();
            // When the first entry does not match, the picture keeps the placeholder set in
            // settingQDFrame.
            const QString address = matchingFirstAddress(e);
            if (!address.isEmpty())
                CommonHelperMedia::net_setImageWithStringUrl(address, m_picture, std::nullopt);
        } else if (kind == 2) {
            const QVariantList &list = e.et_MediaList();
            // A missing or null first entry passes an empty map, and fillVoice then shows a length
            // of 0".
            fillVoice(list.isEmpty() || VariantText::isNull(list.first())
                          ? QVariantMap()
                          : VariantText::normalised(list.first()).toMap());
        }
    }

    m_addressIcon->setText(QStringLiteral("€"));
    m_address->setText(e.et_Address());
    m_praise->setText(HeaderViewFrame::praiseText(e));
    m_comment->setText(HeaderViewFrame::commentText(e));
}

void ThemeHeadView::fillVoice(const QVariantMap &entry)
{
    const QString url = VariantText::text(entry.value(QStringLiteral("MediaUrl")));
    const QString id = VariantText::text(entry.value(QStringLiteral("MediaID")));
    const int length = VariantText::intValue(entry.value(QStringLiteral("MediaLength")));
    // Integer division by 1000 drops the remainder, so a MediaLength of 12500 shows as 12".
    const QString lengthText = QString::number(length / 1000) + QLatin1Char('"');
    m_voice->lbl_audioLbl()->setText(lengthText);
    m_voice->show();
    // A clip already decoded is used as it is (a like redraws the header without fetching it);
    // a missing one is fetched off the main thread and attached when it arrives.
    // Only a plain identifier names a file; the bar then has nothing to play.
    if (!VoiceRecorderBaseVC::isFileIdentifier(id))
        return;
    const VoiceClip clip = VoiceClip::media(id);
    const QString path = MyPathObject::playableClipPath(clip);
    if (MyPathObject::ToDetermineWhetherTheFileExists(path)) {
        m_voice->setSoundRecordingPath(path);
        m_voice->lbl_audioLbl()->setText(lengthText);
        return;
    }
    // A QPointer lets the callback tell whether the bar was destroyed while the fetch ran.
    QPointer<voiceBroadcastView> bar = m_voice;
    MyPathObject::playAudioMediaUrlAsync(url, clip, this, [bar, path, lengthText, id, this](int ok) {
        // Only the bar still showing this clip takes it.
        if (!bar || ok != 1)
            return;
        // m_frame is read when the callback runs, not when it was made. If setHeaderFrame brought
        // in another theme during the fetch, the first MediaID differs and the result is dropped.
        const QVariantList &list = m_frame.entityModel().et_MediaList();
        if (list.isEmpty() ||
            VariantText::text(
                VariantText::normalised(list.first()).toMap().value(QStringLiteral("MediaID"))) != id)
            return;
        bar->setSoundRecordingPath(path);
        bar->lbl_audioLbl()->setText(lengthText);
    });
}

void ThemeHeadView::toHomePage()
{
    const Entity_Theme &e = m_frame.entityModel();
    // With no delegate set, or after it is gone, taps do nothing.
    if (auto *delegate = m_delegate.get())
        delegate->clickHeadAndName(e.et_UserID(), e.et_PostUserName());
}

void ThemeHeadView::seeBigImg()
{
    const Entity_Theme &e = m_frame.entityModel();
    // The whole media list and the theme id are handed on, so the receiver decides which picture
    // to show.
    if (auto *delegate = m_delegate.get())
        delegate->clickOneImageView(e.et_MediaList(), e.et_ThemeID());
}

// Grid taps pass straight through with the grid's large-picture list and the tapped index.
void ThemeHeadView::QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index)
{
    if (auto *delegate = m_delegate.get())
        delegate->doubleImagesClickTheme(largePictures, index);
}
