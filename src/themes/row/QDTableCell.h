#pragma once

#include "kit/form/QDCollectionPicture.h"
#include "platform/ui/scroll/CollectionView.h"
#include "platform/ui/scroll/TableViewCell.h"
#include "platform/ui/scroll/WeakDelegate.h"
#include "themes/model/QDFrame.h"
#include "themes/row/TextAdsView.h"
#include "themes/row/ThreechartAdvertisementView.h"

#include <QList>

#include <memory>

class BoxView;
class Button;
class ImageView;
class Label;
class QDTableCell;
class RoundImageView;

// What a theme row reports to its list. Row calls carry the index the list gave the cell.
class QDTableCellDelegate
{
public:
    virtual ~QDTableCellDelegate() = default;
    // The head picture or the name.
    virtual void imgHeadClick(QDTableCell *cell, qint64 index) = 0;
    // The single picture or the video cover.
    virtual void imageClick(QDTableCell *cell, qint64 index) = 0;
    // The voice icon.
    virtual void audioClick(QDTableCell *cell, qint64 index) = 0;
    // The "more" button.
    virtual void openClick(QDTableCell *cell, qint64 index) = 0;
    // A banner advert: its position in the advert list, not the row index.
    virtual void guangGaoClick(QDTableCell *cell, qint64 advertIndex) = 0;
    // A grid picture: the grid's large-picture addresses and the tapped position.
    virtual void doubleImageClickCell(const QStringList &largePictures, qint64 index) = 0;
    // A three-picture advert (empty title) or a text-advert line (its content).
    virtual void AdvClickWithUrl(const QString &url, const QString &title) = 0;
};

// One theme row, or one advert row, laid out from its QDFrame. Made once and reused for rows of
// any kind: every setQdFrame starts from a cleared cell, so nothing of the previous row remains.
// Lists dequeue it as "homeCell" and give it, in this order, the frame, the index and themselves.
class QDTableCell : public TableViewCell,
                    public QDCollectionPictureDelegate,
                    public ThreechartAdvertisementViewDelegate,
                    public TextAdsViewDelegate,
                    public CollectionViewDataSource,
                    public CollectionViewDelegate
{
    Q_OBJECT
public:
    static QString homeCellIdentifier() { return QStringLiteral("homeCell"); }
    static QString bannerCellIdentifier() { return QStringLiteral("UICollectionViewCell"); }

    explicit QDTableCell(const QString &reuseIdentifier = homeCellIdentifier(), QWidget *parent = nullptr);

    // Clears, lays out and styles, then fills the parts from the row.
    void setQdFrame(std::shared_ptr<QDFrame> frame);
    const std::shared_ptr<QDFrame> &qdFrame() const { return m_frame; }
    qint64 QDIndex() const { return m_index; }
    void setQDIndex(qint64 index) { m_index = index; }
    QDTableCellDelegate *QDDelegate() const { return m_delegate.get(); }
    void setQDDelegate(QDTableCellDelegate *delegate) { m_delegate.set(delegate); }

    RoundImageView *img_Head() const { return m_img_Head; }
    Label *lbl_UserNameText() const { return m_lbl_UserNameText; }
    Label *lbl_Share() const { return m_lbl_Share; }
    Label *lbl_Grade() const { return m_lbl_Grade; }
    Label *lbl_SendTime() const { return m_lbl_SendTime; }
    Label *lbl_TextMessger() const { return m_lbl_TextMessger; }
    ImageView *imgV_ImageView() const { return m_imgV_ImageView; }
    QDCollectionPicture *clt_Collection() const { return m_clt_Collection; }
    Label *lbl_videoPlayIcon() const { return m_lbl_videoPlayIcon; }
    BoxView *vi_frameBackView() const { return m_vi_frameBackView; }
    ImageView *img_pictureAudio() const { return m_img_pictureAudio; }
    Label *lbl_contentDescription() const { return m_lbl_contentDescription; }
    Label *lbl_zambiaCountIcon() const { return m_lbl_zambiaCountIcon; }
    Label *lbl_zambiaCount() const { return m_lbl_zambiaCount; }
    Label *lbl_commentCountIcon() const { return m_lbl_commentCountIcon; }
    Label *lbl_commentCount() const { return m_lbl_commentCount; }
    Label *lbl_AddressIcon() const { return m_lbl_AddressIcon; }
    Label *lbl_Address() const { return m_lbl_Address; }
    // The list reads it to place the action bar and keeps its selected state.
    Button *lbl_OpenBtn() const { return m_lbl_OpenBtn; }
    Label *lbl_Open() const { return m_lbl_Open; }
    Label *lbl_Line() const { return m_lbl_Line; }

    // Advert parts of the row shown now (nullptr / empty when it shows none).
    CollectionView *col_GangGao() const { return m_col_GangGao; }
    ThreechartAdvertisementView *advThreeChartView() const { return m_advThreeChartView; }
    TextAdsView *advTextView() const { return m_advTextView; }
    const QList<TextAdsView *> &arrTextAdv() const { return m_arrTextAdv; }

    // Grid, strips and banner.
    void QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index) override;
    void ImgageAdvClickWithUrl(const QString &url) override;
    void TextAdsClickWithType(const QString &type, const QString &content, const QString &jumpUrl) override;
    int numberOfItems(CollectionView *collectionView, int section) override;
    CollectionViewCell *cellForItem(CollectionView *collectionView, const IndexPath &indexPath) override;
    void didSelectItem(CollectionView *collectionView, const IndexPath &indexPath) override;

private:
    void createMySelfReleaseView();
    void clearRow();
    void settingQDFrame();
    void settingQDData();
    void removeAdverts();
    void buildBanner();
    void buildThreeChart();
    void buildTextAdverts();
    template <class Call> void report(Call call);

    std::shared_ptr<QDFrame> m_frame;
    qint64 m_index = 0;
    WeakDelegate<QDTableCellDelegate> m_delegate;

    RoundImageView *m_img_Head = nullptr;
    Label *m_lbl_UserNameText = nullptr;
    Label *m_lbl_Share = nullptr;
    Label *m_lbl_Grade = nullptr;
    Label *m_lbl_SendTime = nullptr;
    Label *m_lbl_TextMessger = nullptr;
    ImageView *m_imgV_ImageView = nullptr;
    QDCollectionPicture *m_clt_Collection = nullptr;
    Label *m_lbl_videoPlayIcon = nullptr;
    BoxView *m_vi_frameBackView = nullptr;
    ImageView *m_img_pictureAudio = nullptr;
    Label *m_lbl_contentDescription = nullptr;
    Label *m_lbl_zambiaCountIcon = nullptr;
    Label *m_lbl_zambiaCount = nullptr;
    Label *m_lbl_commentCountIcon = nullptr;
    Label *m_lbl_commentCount = nullptr;
    Label *m_lbl_AddressIcon = nullptr;
    Label *m_lbl_Address = nullptr;
    Button *m_lbl_OpenBtn = nullptr;
    Label *m_lbl_Open = nullptr;
    Label *m_lbl_Line = nullptr;

    CollectionView *m_col_GangGao = nullptr;
    ThreechartAdvertisementView *m_advThreeChartView = nullptr;
    TextAdsView *m_advTextView = nullptr;
    QList<TextAdsView *> m_arrTextAdv;
};
