/*
 * Builds and fills one comment row of a theme's detail page. The cell creates its subviews once.
 * Each setMCC_Frame call then takes a precomputed MyCommentFrame, blanks every subview, applies
 * the frame's rectangles, and fills the text, the head image and either a picture grid or a voice
 * bubble. Taps on the head, the reply glyph and the bubble, a one-second press on the row
 * background, and picture clicks all go to the delegate with this cell or its tag. CommentTextView
 * draws the comment through its own QTextDocument, wrapped to its width.
 */
#include "MyCommentCell.h"

#include "kit/form/RoundImageView.h"
#include "kit/image/CommonHelperMedia.h"
#include "kit/ui/MyTapGesture.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/util/VariantText.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTimer>

namespace {

// Labels ignore touches, so a tap on the name, the age or the rule goes to whatever lies beneath.
// The reply label has interaction switched back on when its frame is applied.
Label *plainLabel(QWidget *parent)
{
    auto *label = new Label(parent);
    View::setUserInteractionEnabled(label, false);
    return label;
}

} // namespace

CommentTextView::CommentTextView(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through, so a tap on the text reaches the row background and its long
    // press.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With no margin the text starts at the widget's top-left, so its height matches the one the
    // frame measured for the column.
    m_document.setDocumentMargin(0);
}

void CommentTextView::setComment(const MyCommentModel &model)
{
    // Clearing first keeps a reused view from showing the previous comment. An empty model gives
    // an empty document, because it is not a reply.
    m_document.clear();
    QFont font = Fonts::system(14);
    QTextCharFormat base;
    base.setFont(font);
    base.setForeground(MyCommentCell::Style::grey);
    QTextCursor cursor(&m_document);
    if (!model.isReply()) {
        cursor.insertText(model.MCM_CommContent, base);
        update();
        return;
    }
    // One attributed text: grey throughout, spaced by 2, the addressee's name in the name colour.
    base.setFontLetterSpacingType(QFont::AbsoluteSpacing);
    base.setFontLetterSpacing(2);
    QTextCharFormat name = base;
    name.setForeground(MyCommentCell::Style::name);
    // The three runs share one document, so the line wraps as a whole, the same way the frame
    // measures shownText().
    cursor.insertText(QStringLiteral("回复"), base);
    cursor.insertText(model.MCM_ToName, name);
    cursor.insertText(QStringLiteral(":") + model.MCM_CommContent, base);
    update();
}

void CommentTextView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The wrapping width follows the widget, so resizing to the frame's column wraps the text
    // where it was measured.
    m_document.setTextWidth(width());
}

void CommentTextView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Text taller than the measured height is cut at the view's edge rather than drawn over the
    // row below.
    painter.setClipRect(rect());
    m_document.drawContents(&painter, rect());
}

MyCommentCell::MyCommentCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(TableViewCell::Style::Default, reuseIdentifier, parent)
{
    // The row neither selects nor highlights when pressed; its parts react through their own
    // gestures.
    setSelectionStyle(SelectionStyle::None);
    setHighlightsOnPress(false);
    createMyCommentCellView();
}

void MyCommentCell::createMyCommentCellView()
{
    QWidget *content = contentView();
    m_back = new QWidget(content);
    auto *head = new RoundImageView(content);
    m_head = head;
    m_name = plainLabel(content);
    m_time = plainLabel(content);
    m_reply = plainLabel(content);
    m_content = new CommentTextView(content);
    m_bubble = new ImageView(content);
    // The voice icon is a child of the bubble. Its MCF_VoiceIcon frame is therefore relative to
    // the bubble, and it moves and hides with it.
    m_voiceIcon = new ImageView(m_bubble);
    // The picture grid has the cell itself as parent and reports clicks back to this cell as its
    // delegate.
    m_picture = new QDCollectionPicture(QRect(), this);
    m_picture->setQDCPDelegate(this);
    m_voiceTime = plainLabel(content);
    m_downLine = plainLabel(content);
    m_voiceTimer = new QTimer(this);
    // Three ticks a second; each tick moves the index 0→1→2→0 and shows that image from
    // Style::voiceFrames().
    m_voiceTimer->setInterval(1000 / 3);
    connect(m_voiceTimer, &QTimer::timeout, this, [this] {
        m_voiceFrame = (m_voiceFrame + 1) % 3;
        m_voiceIcon->setImageName(Style::voiceFrames().at(m_voiceFrame));
    });

    // Each tap forwards only when get() returns a delegate, and passes this cell so the page can
    // find its comment.
    auto *headTap = new MyTapGesture(m_head);
    connect(headTap, &GestureRecognizer::triggered, this, [this] {
        if (auto *d = m_delegate.get())
            d->jumpPersonalPage(this);
    });
    auto *replyTap = new MyTapGesture(m_reply);
    connect(replyTap, &GestureRecognizer::triggered, this, [this] {
        if (auto *d = m_delegate.get())
            d->replyTapclick(this);
    });
    auto *bubbleTap = new MyTapGesture(m_bubble);
    connect(bubbleTap, &GestureRecognizer::triggered, this, [this] {
        if (auto *d = m_delegate.get())
            d->bubbleTapclick(this);
    });
    // A one-second press on the row background reports the cell's tag as the row and -1 as the
    // second tag.
    auto *press = new myLongPressGesture(m_back);
    press->setMinimumPressDuration(1.0);
    connect(press, &GestureRecognizer::triggered, this, [this](GestureRecognizer *recognizer) {
        // The recognizer also fires on later states; only Began counts, so one press reports once.
        if (recognizer->state() != GestureRecognizer::Began)
            return;
        if (auto *d = m_delegate.get())
            d->longCellDelete(m_tag, -1);
    });
}

void MyCommentCell::setMCC_Frame(const MyCommentFrame &frame)
{
    // Order matters. The frame is stored first because both later steps read m_frame. Clearing
    // comes before filling, so a reused cell never shows the previous comment's images or text.
    m_frame = frame;
    clearKongjianData();
    settingMCCFrame();
    settingMCCData();
}

void MyCommentCell::clearKongjianData()
{
    // Images, label texts, comment text and grid data are emptied; visibility is left to
    // settingMCCData.
    m_head->setImage(QPixmap());
    m_bubble->setImage(QPixmap());
    m_voiceIcon->setImage(QPixmap());
    for (Label *label : {m_name, m_time, m_reply, m_voiceTime, m_downLine})
        label->setText(QString());
    m_content->setComment(MyCommentModel());
    m_picture->clearMyData();
}

void MyCommentCell::settingMCCFrame()
{
    const MyCommentFrame &f = m_frame;
    m_back->setGeometry(f.MCF_BackView().toRect());
    m_head->setGeometry(f.MCF_head().toRect());
    // A radius of half the width turns the square head into a circle.
    static_cast<RoundImageView *>(m_head)->setCornerRadius(f.MCF_head().width() / 2);
    View::setUserInteractionEnabled(m_head, true);
    // Text frames use toAlignedRect, which rounds outward so measured widths are not clipped. The
    // first of these reads measures the name, age and voice length.
    m_name->setGeometry(f.MCF_name().toAlignedRect());
    m_name->setFont(Fonts::system(16));
    m_name->setTextColor(Style::name);
    m_time->setGeometry(f.MCF_time().toAlignedRect());
    m_time->setFont(Fonts::system(14));
    m_time->setTextColor(Style::grey);
    m_reply->setGeometry(f.MCF_Reply().toRect());
    m_reply->setTextAlignment(Qt::AlignHCenter);
    m_reply->setFont(Fonts::icon(15));
    m_reply->setTextColor(Style::name);
    View::setUserInteractionEnabled(m_reply, true);
    m_content->setGeometry(f.MCF_Content().toAlignedRect());
    // Voice frames are set only for media type "2". Other rows keep whatever geometry these views
    // had, and settingMCCData hides them for kinds 0 to 2.
    if (f.myCommentModel().MCM_MediaType == QLatin1String("2")) {
        m_bubble->setGeometry(f.MCF_Bubble().toRect());
        View::setUserInteractionEnabled(m_bubble, true);
        m_voiceIcon->setGeometry(f.MCF_VoiceIcon().toRect());
        m_voiceIcon->setContentMode(ImageView::ContentMode::AspectFit);
        m_voiceTime->setGeometry(f.MCF_VoiceTime().toAlignedRect());
        m_voiceTime->setFont(Fonts::system(14));
        m_voiceTime->setTextColor(Style::grey);
    }
    m_picture->setGeometry(f.MCF_Picture().toRect());
    // A 1-point rule on the row's last line, inset 10 from each side of the screen.
    m_downLine->setGeometry(QRectF(10, f.MCF_CellHeight() - 1, ScreenMetrics::W() - 20, 1).toRect());
    m_downLine->setBackgroundColor(Style::rule);
}

void MyCommentCell::settingMCCData()
{
    const MyCommentModel &m = m_frame.myCommentModel();
    CommonHelperMedia::net_setImageWithStringUrl(m.MCM_HeadPhotoPath, m_head, std::nullopt);
    m_name->setText(m.MCM_CommName);
    m_time->setText(m_frame.timeText());
    m_reply->setText(QStringLiteral("À"));
    m_content->setComment(m);

    // firstMediaKind is 0 without media. Kinds 0 to 2 first hide every media view and stop the
    // animation, so a reused row starts blank before its own kind is shown. Other kinds leave
    // visibility as it was.
    const int kind = m.firstMediaKind();
    if (kind >= 0 && kind <= 2) {
        m_bubble->hide();
        m_voiceIcon->hide();
        m_voiceTime->hide();
        m_picture->hide();
        setVoiceAnimating(false);
    }
    if (kind == 1) {
        m_picture->show();
        QStringList thumbnails, large;
        // Thumbnails and large images stay index-aligned, one pair per picture entry, so a click's
        // index picks the matching large image.
        for (const QVariant &item : m.pictureEntries()) {
            const QVariantMap entry = item.toMap();
            thumbnails << VariantText::text(entry.value(QStringLiteral("MediaUrl")));
            large << VariantText::text(entry.value(QStringLiteral("HDImageUrl")));
        }
        m_picture->setQDCPDataArr(thumbnails);
        m_picture->setQDCPHDDataArr(large);
        // The column count matches the frame: four pictures make a 2×2 square, otherwise up to
        // three a row. For example, 5 pictures give 3 columns.
        m_picture->setQDCPmaxCountInLine(large.size() == 4 ? 2 : std::min<qsizetype>(large.size(), 3));
    } else if (kind == 2) {
        m_bubble->show();
        m_voiceIcon->show();
        m_voiceTime->show();
        m_bubble->setImageName(Style::bubble());
        // Caps of 20 and 40 keep the bubble's ends from stretching when it is drawn at the frame's
        // 60×30.
        m_bubble->setStretchableCaps(20, 40);
        m_voiceIcon->setImageName(Style::voiceIdle());
        m_voiceTime->setText(m.voiceLengthText());
        // The animation follows the model's playing mark, so refilling the row while its clip
        // plays keeps it moving.
        setVoiceAnimating(m.MCM_IsOpenVoice);
    }
}

void MyCommentCell::setVoiceAnimating(bool on)
{
    // An unchanged state returns at once, so refilling a playing row does not restart it at frame
    // 0.
    if (on == m_voiceTimer->isActive())
        return;
    if (on) {
        // The first frame is shown at once, because the timer's first tick comes a third of a
        // second later.
        m_voiceFrame = 0;
        m_voiceIcon->setImageName(Style::voiceFrames().first());
        m_voiceTimer->start();
    } else {
        m_voiceTimer->stop();
        m_voiceIcon->setImageName(Style::voiceIdle());
    }
}

bool MyCommentCell::isVoiceAnimating() const
{
    return m_voiceTimer->isActive();
}

// Grid clicks pass the large image list and the tapped index straight to the delegate.
void MyCommentCell::QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index)
{
    if (auto *d = m_delegate.get())
        d->PictureClickCell(largePictures, index);
}
