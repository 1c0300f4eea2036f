/*
 * Declares the header's delegate interface and the ThemeHeadView widget, which lays itself out
 * entirely from a HeaderViewFrame. The view keeps a copy of that frame, and both the refill steps
 * and later taps read it. Subview accessors let the owning page reach each part directly.
 */
#pragma once

#include "HeaderViewFrame.h"

#include "kit/form/QDCollectionPicture.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/scroll/WeakDelegate.h"

#include <QStringList>
#include <QVariantList>

class Button;
class ImageView;
class Label;
class voiceBroadcastView;

// Every method has an empty default body, so a receiver overrides only the taps it cares about.
class ThemeHeadViewDelegate
{
public:
    virtual ~ThemeHeadViewDelegate() = default;
    // Sent for a tap on either the head picture or the name.
    virtual void clickHeadAndName(const QString & /*userID*/, const QString & /*userName*/) {}
    // Sent for a tap on the single picture or video cover.
    virtual void clickOneImageView(const QVariantList & /*mediaList*/, const QString & /*themeID*/) {}
    // Sent for a tap on a grid cell, with the grid's large-picture addresses and the tapped
    // position.
    virtual void doubleImagesClickTheme(const QStringList & /*largePictures*/, qint64 /*index*/) {}
};

// The header of a theme detail page: author, time, text, media (grid, one picture, voice bar or
// video cover), place and counts. Every rectangle comes from the layout it is given; each new
// layout clears, re-places and refills every subview.
class ThemeHeadView : public BoxView, public QDCollectionPictureDelegate
{
    Q_OBJECT
public:
    // Colours used by the frame pass in the .cpp for the name, body text, secondary text and the
    // bottom rule.
    struct Style
    {
        static inline const QColor name{0xe7, 0x6d, 0x78};
        static inline const QColor text{0x4c, 0x4c, 0x4c};
        static inline const QColor grey{0xb3, 0xb3, 0xb3};
        static inline const QColor rule{0xdd, 0xdd, 0xdd};
    };

    // All subviews exist after construction, but they stay empty and unplaced until setHeaderFrame
    // is called.
    explicit ThemeHeadView(const QRect &frame, QWidget *parent = nullptr);

    void setThemeHDelegate(ThemeHeadViewDelegate *delegate) { m_delegate.set(delegate); }
    const HeaderViewFrame &headerFrame() const { return m_frame; }
    // Each call clears, re-places and refills the header, and can change its height.
    void setHeaderFrame(const HeaderViewFrame &frame);

    Button *img_head() const { return m_head; }
    ImageView *img_headImg() const { return m_headImg; }
    Button *lbl_nameBtn() const { return m_nameBtn; }
    Label *lbl_name() const { return m_name; }
    Label *lbl_time() const { return m_time; }
    Label *lbl_Content() const { return m_content; }
    Button *img_pictureBtn() const { return m_pictureBtn; }
    ImageView *img_picture() const { return m_picture; }
    QDCollectionPicture *col_picture() const { return m_grid; }
    Label *lbl_videoIcon() const { return m_videoIcon; }
    voiceBroadcastView *voicBroadView() const { return m_voice; }
    Label *lbl_AddressIcon() const { return m_addressIcon; }
    Label *lbl_Address() const { return m_address; }
    Label *lbl_zambiaCountIcon() const { return m_praiseIcon; }
    Label *lbl_zambiaCount() const { return m_praise; }
    Label *lbl_commentCountIcon() const { return m_commentIcon; }
    Label *lbl_commentCount() const { return m_comment; }
    Label *lbl_Rating() const { return m_rating; }
    Label *lbl_Score() const { return m_score; }
    Label *lbl_downLine() const { return m_downLine; }

    void QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index) override;

private:
    void createThemeHeadView();
    void clearKongjianData();
    void settingQDFrame();
    void settingQDData();
    void fillVoice(const QVariantMap &entry);
    void toHomePage();
    void seeBigImg();

    // A copy of the layout; the asynchronous voice callback compares against it to detect that the
    // header moved on.
    HeaderViewFrame m_frame;
    WeakDelegate<ThemeHeadViewDelegate> m_delegate;
    Button *m_head = nullptr;
    ImageView *m_headImg = nullptr;
    Label *m_rating = nullptr;
    Label *m_score = nullptr;
    Button *m_nameBtn = nullptr;
    Label *m_name = nullptr;
    Label *m_time = nullptr;
    Label *m_content = nullptr;
    Button *m_pictureBtn = nullptr;
    ImageView *m_picture = nullptr;
    QDCollectionPicture *m_grid = nullptr;
    Label *m_videoIcon = nullptr;
    Label *m_praiseIcon = nullptr;
    Label *m_commentIcon = nullptr;
    Label *m_praise = nullptr;
    Label *m_comment = nullptr;
    Label *m_addressIcon = nullptr;
    Label *m_address = nullptr;
    Label *m_downLine = nullptr;
    voiceBroadcastView *m_voice = nullptr;
};
