/*
 * Declares the related-to-me row and the interface through which it reports taps. The cell holds a
 * non-owning pointer to its layout frame, a non-owning delegate, and an integer tag the owner sets
 * to the row index. Every tap reaches the delegate with that tag. Subviews are created once and
 * exposed through getters, while all placement and content come from setRTM_Frame.
 */
#pragma once

#include "RelatedToMeFrame.h"

#include "kit/ui/Palette.h"
#include "platform/ui/scroll/TableViewCell.h"

#include <QPointer>

class BoxView;
class ImageView;
class Label;
class RoundImageView;

// What a related-to-me row reports; every call carries the row's index.
class RelatedToMeCellDelegate
{
public:
    // Virtual so that a delegate can be deleted through this interface.
    virtual ~RelatedToMeCellDelegate() = default;
    // Sent for a tap on either the head or the name.
    virtual void PersonalHomePageClick(int row) = 0;
    // Sent for a tap on the comment bubble, which is visible only for voice comments.
    virtual void CommentVoiceClick(int row) = 0;
    // Sent for a picture tap when the item's theme is a voice theme; KuangPictureClick is sent
    // otherwise. Both are dropped while no frame is set.
    virtual void ThemePictureClick(int row) = 0;
    virtual void KuangPictureClick(int row) = 0;
};

// One related-to-me row: places its parts by the row's frame and fills them from its item. The
// voice bubble's speaker and a voice theme's play button animate only while their clip plays.
class RelatedToMeCell : public TableViewCell
{
    Q_OBJECT
public:
    struct Style
    {
        // The same grey as the hub screen's background.
        static inline const QColor cellBackground = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
        static inline const QColor backBorder = QColor::fromRgbF(0.898f, 0.902f, 0.902f);
        static inline const QColor kuangBorder = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
        static inline const QColor name{231, 109, 120};
        static inline const QColor lightText{179, 179, 179};
        static inline const QColor comment = Palette::textGrey;
        static inline const QColor title = Palette::barGrey;
        static inline const QColor playingTheme = Palette::salmon;
        // Stretch caps of the bubble image: the left 30 and top 20 stay unscaled when the bubble
        // is widened.
        static constexpr int bubbleLeftCap = 30;
        static constexpr int bubbleTopCap = 20;
        // Duration of one full cycle through the speaker or voice-theme frames.
        static constexpr double frameCycleSeconds = 1.0;
        static inline const QString headPlaceholder = QStringLiteral("defaultHead.png");
        static inline const QString picturePlaceholder = QStringLiteral("图片.png");
        static inline const QString newMark = QStringLiteral("newIcon.png");
        static inline const QString bubble = QStringLiteral("留言对话框1.png");
        static inline const QString speaker = QStringLiteral("留言语音播放0.png");
        static inline const QStringList speakerFrames{QStringLiteral("留言语音播放01.png"),
                                                      QStringLiteral("留言语音播放02.png"),
                                                      QStringLiteral("留言语音播放03.png")};
        static inline const QString voiceTheme = QStringLiteral("加在图标_播音.png");
        static inline const QStringList voiceThemeFrames{
            QStringLiteral("加在图标_播音3.png"), QStringLiteral("加在图标_播音4.png"),
            QStringLiteral("加在图标_播音5.png"), QStringLiteral("加在图标_播音6.png")};
    };

    explicit RelatedToMeCell(const QString &reuseIdentifier, QWidget *parent = nullptr);

    // Null until a frame is set, and again after setRTM_Frame(nullptr).
    const RelatedToMeFrame *RTM_Frame() const { return m_frame; }
    // The frame is not copied: the list keeps it for as long as the row exists.
    void setRTM_Frame(const RelatedToMeFrame *frame);
    // Row index sent with every delegate call. setRTM_Frame does not reset it, so the owner sets
    // it on each reuse.
    int cellTag() const { return m_cellTag; }
    void setCellTag(int tag) { m_cellTag = tag; }
    // Not owned; taps call it directly, so it has to outlive the cell or be cleared first.
    RelatedToMeCellDelegate *delegate() const { return m_delegate; }
    void setDelegate(RelatedToMeCellDelegate *delegate) { m_delegate = delegate; }

    RoundImageView *RTM_head() const { return m_head; }
    Label *RTM_name() const { return m_name; }
    Label *RTM_grade() const { return m_grade; }
    Label *RTM_time() const { return m_time; }
    Label *RTM_commentType() const { return m_commentType; }
    ImageView *RTM_newImage() const { return m_newImage; }
    Label *RTM_comment() const { return m_comment; }
    ImageView *RTM_commentBubble() const { return m_commentBubble; }
    ImageView *RTM_commentVoiceIcon() const { return m_commentVoiceIcon; }
    Label *RTM_commentTime() const { return m_commentTime; }
    BoxView *RTM_kuangView() const { return m_kuangView; }
    ImageView *RTM_picture() const { return m_picture; }
    Label *RTM_title() const { return m_title; }

private:
    void applyFrame();
    void clearContent();
    void fill();
    void pictureTapped();
    void tapOn(QWidget *view, void (RelatedToMeCell::*handler)());
    void headTapped();
    void bubbleTapped();

    // Borrowed. Taps read it again later, so it has to stay valid for as long as it is set.
    const RelatedToMeFrame *m_frame = nullptr;
    int m_cellTag = 0;
    RelatedToMeCellDelegate *m_delegate = nullptr;

    // Every subview is a child of the content view and is owned through Qt's parent chain.
    BoxView *m_back = nullptr;
    RoundImageView *m_head = nullptr;
    Label *m_name = nullptr;
    Label *m_grade = nullptr;
    Label *m_time = nullptr;
    Label *m_commentType = nullptr;
    ImageView *m_newImage = nullptr;
    Label *m_comment = nullptr;
    ImageView *m_commentBubble = nullptr;
    ImageView *m_commentVoiceIcon = nullptr;
    Label *m_commentTime = nullptr;
    BoxView *m_kuangView = nullptr;
    ImageView *m_picture = nullptr;
    Label *m_title = nullptr;
};
