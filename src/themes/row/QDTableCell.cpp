/*
 * Builds one feed row: a poster header, body text, one media block (a single picture or cover, a
 * picture grid, a voice strip or a video cover), a footer of address and counts, and an optional
 * advert area of one of three kinds. The subviews are made once. setQdFrame then clears them,
 * places them from the precomputed frame record, fills them from its data model and rebuilds the
 * advert views afresh. Taps from the subviews, the grid, the adverts and the banner all reach the
 * owner through the weak delegate.
 */
#include "QDTableCell.h"

#include "core/common/CommonHelper.h"
#include "kit/form/RoundImageView.h"
#include "kit/ui/MyTapGesture.h"
#include "kit/ui/Palette.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/scroll/CollectionViewFlowLayout.h"
#include "platform/util/VariantText.h"
#include "themes/row/QDCollectionCell.h"

namespace {

// Colours shared by the row's labels and advert lines; textAdvertLine is the height of each text
// advert line.
struct RowStyle
{
    static inline const QColor name{0xe7, 0x6d, 0x78};
    static inline const QColor grey{0xb3, 0xb3, 0xb3};
    static inline const QColor text{0x4c, 0x4c, 0x4c};
    static inline const QColor voiceBorder{0xef, 0xef, 0xef};
    static inline const QColor voiceBox{0xfc, 0xfc, 0xfc};
    static inline const QColor voiceIdle{0xd4, 0xd5, 0xd5};
    static inline const QColor voicePlaying = Palette::buttonPink;
    static inline const QColor voiceText{0x87, 0x87, 0x87};
    static inline const QColor line{0xd1, 0xd4, 0xd2};
    static inline const QColor textAdvertBackground{0xef, 0xef, 0xef};
    static inline const QColor textAdvertContent = Palette::coralRed;
    static inline const QColor textAdvertWord = QColor::fromRgbF(1, 1, 0.992f);
    static constexpr qreal textAdvertLine = 30;
};

Label *label(QWidget *parent, const QFont &font, const QColor &colour,
             Qt::Alignment alignment = Qt::AlignLeft)
{
    auto *l = new Label(parent);
    l->setFont(font);
    l->setTextColor(colour);
    // Vertical centring is always added to the chosen horizontal alignment; the body text later
    // replaces it with top alignment.
    l->setTextAlignment(alignment | Qt::AlignVCenter);
    return l;
}

void place(QWidget *view, const QRectF &frame)
{
    view->setGeometry(frame.toRect());
}

bool isNullEntry(const QVariant &entry)
{
    return VariantText::isNull(entry);
}

// The text form of a server value, "" for null.
QString textOf(const QVariantMap &entry, const char *key)
{
    return VariantText::text(entry.value(QLatin1String(key)));
}

} // namespace

QDTableCell::QDTableCell(const QString &reuseIdentifier, QWidget *parent)
    : TableViewCell(Style::Default, reuseIdentifier, parent)
{
    setSelectionStyle(SelectionStyle::None);
    createMySelfReleaseView();
}

// Runs the call only while a delegate is set, so every tap handler does nothing on a cell that has
// no owner.
template <class Call> void QDTableCell::report(Call call)
{
    if (QDTableCellDelegate *delegate = m_delegate.get())
        call(delegate);
}

void QDTableCell::createMySelfReleaseView()
{
    QWidget *content = contentView();
    // Each tap gets its own recognizer, parented to the tapped view and connected with this cell
    // as context, so the connection ends when the cell is destroyed.
    const auto tapOn = [this](QWidget *view, auto handler) {
        auto *tap = new MyTapGesture(view);
        connect(tap, &GestureRecognizer::triggered, this, handler);
    };

    m_img_Head = new RoundImageView(content);
    m_img_Head->setContentMode(ImageView::ContentMode::AspectFit);
    // The head picture and the user name report the same event. m_index is read when the tap
    // fires, not when the handler is connected.
    tapOn(m_img_Head, [this] { report([this](auto *d) { d->imgHeadClick(this, m_index); }); });
    m_lbl_UserNameText = label(content, Fonts::system(14), RowStyle::name);
    tapOn(m_lbl_UserNameText, [this] { report([this](auto *d) { d->imgHeadClick(this, m_index); }); });
    m_lbl_Share = label(content, Fonts::system(12), RowStyle::grey, Qt::AlignHCenter);
    m_lbl_Share->setText(QStringLiteral("[分享]"));
    m_lbl_Share->hide();
    m_lbl_Grade = label(content, Fonts::system(12), RowStyle::grey, Qt::AlignHCenter);
    m_lbl_SendTime = label(content, Fonts::system(13), RowStyle::grey, Qt::AlignRight);
    m_lbl_TextMessger = label(content, Fonts::system(16), RowStyle::text);
    m_lbl_TextMessger->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_lbl_TextMessger->setNumberOfLines(5);

    m_imgV_ImageView = new ImageView(content);
    m_imgV_ImageView->setContentMode(ImageView::ContentMode::AspectFill);
    tapOn(m_imgV_ImageView, [this] { report([this](auto *d) { d->imageClick(this, m_index); }); });
    m_clt_Collection = new QDCollectionPicture(QRect(), content);
    m_clt_Collection->setQDCPDelegate(this);
    m_lbl_videoPlayIcon = label(content, Fonts::icon(30), Qt::white, Qt::AlignHCenter);
    m_lbl_videoPlayIcon->setText(QStringLiteral("_"));
    // A 30-point glyph in a 30-square box, rounded by half its side into a circle; settingQDFrame
    // centres it on the cover.
    m_lbl_videoPlayIcon->setCornerRadius(15);
    m_lbl_videoPlayIcon->hide();

    m_vi_frameBackView = new BoxView(RowStyle::voiceBox, content);
    m_vi_frameBackView->setBorder(0.5, RowStyle::voiceBorder);
    m_img_pictureAudio = new ImageView(QStringLiteral("加在图标_播音.png"), m_vi_frameBackView);
    View::setBackgroundColor(m_img_pictureAudio, RowStyle::voiceIdle);
    m_img_pictureAudio->setAnimationImages(
        {QStringLiteral("加在图标_播音3.png"), QStringLiteral("加在图标_播音4.png"),
         QStringLiteral("加在图标_播音5.png"), QStringLiteral("加在图标_播音6.png")});
    // The four frames cycle over a one-second period; settingQDData starts or stops the animation
    // for each record.
    m_img_pictureAudio->setAnimationDuration(1);
    m_img_pictureAudio->setAnimationRepeatCount(0);
    tapOn(m_img_pictureAudio, [this] { report([this](auto *d) { d->audioClick(this, m_index); }); });
    m_lbl_contentDescription = label(m_vi_frameBackView, Fonts::system(14), RowStyle::voiceText);
    m_lbl_contentDescription->setNumberOfLines(0);

    m_lbl_AddressIcon = label(content, Fonts::icon(12), RowStyle::grey, Qt::AlignHCenter);
    m_lbl_Address = label(content, Fonts::system(12), RowStyle::grey);
    m_lbl_zambiaCountIcon = label(content, Fonts::icon(15), RowStyle::grey);
    m_lbl_zambiaCountIcon->setText(QStringLiteral("≈"));
    m_lbl_zambiaCount = label(content, Fonts::system(12), RowStyle::grey);
    m_lbl_commentCountIcon = label(content, Fonts::icon(15), RowStyle::grey);
    m_lbl_commentCountIcon->setText(QStringLiteral("∆"));
    m_lbl_commentCount = label(content, Fonts::system(12), RowStyle::grey);

    m_lbl_OpenBtn = new Button(content);
    connect(m_lbl_OpenBtn, &Button::clicked, this,
            [this] { report([this](auto *d) { d->openClick(this, m_index); }); });
    m_lbl_Open = label(m_lbl_OpenBtn, Fonts::icon(30), RowStyle::name);
    m_lbl_Open->setText(QStringLiteral("D"));

    m_lbl_Line = new Label(content);
    m_lbl_Line->setBackgroundColor(RowStyle::line);
}

void QDTableCell::setQdFrame(std::shared_ptr<QDFrame> frame)
{
    // Clearing comes before the null check, so passing null empties a reused row and removes its
    // adverts.
    m_frame = std::move(frame);
    clearRow();
    if (!m_frame)
        return;
    settingQDFrame();
    settingQDData();
}

void QDTableCell::clearRow()
{
    m_img_Head->setImage(QPixmap());
    m_imgV_ImageView->setImage(QPixmap());
    for (Label *text : {m_lbl_UserNameText, m_lbl_Grade, m_lbl_SendTime, m_lbl_TextMessger,
                        m_lbl_contentDescription, m_lbl_zambiaCount, m_lbl_commentCount})
        text->setText(QString());
    m_clt_Collection->clearMyData();
    removeAdverts();
}

void QDTableCell::removeAdverts()
{
    // Detached at once and deleted later: a strip may be the sender of the tap being handled.
    if (m_col_GangGao)
        View::removeFromSuperview(m_col_GangGao);
    if (m_advThreeChartView)
        View::removeFromSuperview(m_advThreeChartView);
    for (TextAdsView *line : std::as_const(m_arrTextAdv))
        View::removeFromSuperview(line);
    m_col_GangGao = nullptr;
    m_advThreeChartView = nullptr;
    // This only pointed at the last text line, so it is cleared together with the list.
    m_advTextView = nullptr;
    m_arrTextAdv.clear();
}

void QDTableCell::settingQDFrame()
{
    const QDFrame &f = *m_frame;
    place(m_img_Head, f.img_HeadFrame());
    // Half the head frame's width, so a square head frame shows as a circle.
    m_img_Head->setCornerRadius(f.img_HeadFrame().width() / 2);
    place(m_lbl_UserNameText, f.lbl_UserNameFrame());
    place(m_lbl_Share, f.lbl_ShareFrame());
    place(m_lbl_Grade, f.lbl_GradeFrame());
    place(m_lbl_SendTime, f.lbl_SendTimeFrame());
    place(m_lbl_TextMessger, f.lbl_TextMessgerFrame());
    place(m_imgV_ImageView, f.imgV_ImageViewFrame());
    // Set after clearRow's empty image, so the view shows this placeholder until settingQDData
    // hands it an address.
    m_imgV_ImageView->setImageName(QStringLiteral("图片.png"));
    place(m_clt_Collection, f.clt_CollectionFrame());
    const QPointF cover = f.imgV_ImageViewFrame().center();
    // A 30-square centred on the picture's centre. For a cover centred at (160, 120) it spans 145
    // to 175 across and 105 to 135 down.
    place(m_lbl_videoPlayIcon, QRectF(cover.x() - 15, cover.y() - 15, 30, 30));
    place(m_vi_frameBackView, f.vi_frameBackViewFrame());
    place(m_img_pictureAudio, f.img_pictureAudioFrame());
    place(m_lbl_contentDescription, f.lbl_contentDescriptionFrame());
    place(m_lbl_AddressIcon, f.lbl_AddressIconFrame());
    place(m_lbl_Address, f.lbl_AddressFrame());
    place(m_lbl_zambiaCountIcon, f.lbl_zambiaCountIconFrame());
    place(m_lbl_zambiaCount, f.lbl_zambiaCountFrame());
    place(m_lbl_commentCountIcon, f.lbl_commentCountIconFrame());
    place(m_lbl_commentCount, f.lbl_commentCountFrame());
    place(m_lbl_OpenBtn, f.lbl_OpenFrame());
    m_lbl_Open->setGeometry(m_lbl_OpenBtn->rect());
    // Stacking: the play glyph over the cover, the "more" button over everything of the row.
    m_lbl_videoPlayIcon->raise();
    m_lbl_OpenBtn->raise();

    // Reset to white every time, because a reused cell may still carry the grey background of text
    // adverts.
    View::setBackgroundColor(contentView(), Qt::white);
    const QDDataModel &m = f.qdDataModel();
    // Adverts appear only when the flag's integer is at least 1. Show type "2" builds a banner,
    // "5" three pictures and "0" text lines; any other value builds nothing.
    if (VariantText::intValue(m.QD_IsHaveAdver) >= 1) {
        if (m.QD_AdverShowType == QLatin1String("2")) {
            buildBanner();
        } else if (m.QD_AdverShowType == QLatin1String("5")) {
            buildThreeChart();
        } else if (m.QD_AdverShowType == QLatin1String("0")) {
            buildTextAdverts();
            View::setBackgroundColor(contentView(), RowStyle::textAdvertBackground);
        }
    }
    // The separator spans the screen width on the row's bottom point. It is raised last, so it
    // sits above any advert view just added.
    place(m_lbl_Line, QRectF(0, f.cellHeight() - 1, ScreenMetrics::W(), 1));
    m_lbl_Line->raise();
}

void QDTableCell::settingQDData()
{
    const QDDataModel &m = m_frame->qdDataModel();
    CommonHelper::net_setImageWithStringUrl(m.QD_HeadImagePath, m_img_Head,
                                            QStringLiteral("defaultHead.png"));
    m_lbl_UserNameText->setText(m.QD_PostUserName);
    m_lbl_Grade->setText(m.QD_Grade);
    m_lbl_SendTime->setText(m.QD_SendTime);
    // Shown only for a positive share value; otherwise a reused row hides it again.
    m_lbl_Share->setVisible(VariantText::intValue(m.QD_IsShareOrType) > 0);
    m_lbl_videoPlayIcon->hide();

    const int mediaType = VariantText::intValue(m.QD_MediaType);
    // The voice strip animates only for a record that has media, media type 2 and the animation
    // flag set. Any other row gets the idle colour and a stopped animation.
    const bool voicePlaying =
        VariantText::intValue(m.QD_IsHaveMedia) >= 1 && mediaType == 2 && m.QD_isAnimation;
    View::setBackgroundColor(m_img_pictureAudio, voicePlaying ? RowStyle::voicePlaying : RowStyle::voiceIdle);
    if (voicePlaying)
        m_img_pictureAudio->startAnimating();
    else
        m_img_pictureAudio->stopAnimating();

    // The single picture or cover: the first entry when it is of the row's own kind.
    const auto loadFirst = [this, &m] {
        // value(0) gives an empty QVariant when the list is empty, instead of failing.
        const QVariant first = m.QD_MediaList.value(0);
        // Both branches call the loader; the second passes an empty QVariant in place of an
        // address.
        if (!isNullEntry(first) && textOf(first.toMap(), "MediaType") == m.QD_MediaType)
            CommonHelper::net_setImageWithStringUrl(first.toMap().value(QStringLiteral("MediaUrl")),
                                                    m_imgV_ImageView, std::nullopt);
        else
            CommonHelper::net_setImageWithStringUrl(QVariant(), m_imgV_ImageView, std::nullopt);
    };

    // Media counts only when the flag's integer is at least 1; without it, only the body text is
    // set, whatever the media type.
    if (VariantText::intValue(m.QD_IsHaveMedia) < 1) {
        m_lbl_TextMessger->setText(m.QD_Content);
    } else if (mediaType == 1) {
        m_lbl_TextMessger->setText(m.QD_Content);
        // More than one entry goes to the picture grid, and a single entry is shown large through
        // loadFirst.
        if (m.QD_MediaList.size() > 1) {
            QStringList thumbnails, large;
            for (const QVariant &entry : m.QD_MediaList) {
                // Null entries and entries of another media type are skipped, and the two lists
                // grow together, so they stay the same length and in step.
                if (isNullEntry(entry))
                    continue;
                const QVariantMap media = entry.toMap();
                if (textOf(media, "MediaType") != m.QD_MediaType)
                    continue;
                thumbnails << textOf(media, "MediaUrl");
                large << textOf(media, "HDImageUrl");
            }
            m_clt_Collection->setQDCPDataArr(thumbnails);
            m_clt_Collection->setQDCPHDDataArr(large);
            // The number of pictures per grid line. Four pictures give a 2-by-2 grid and any other
            // count gives up to three per line: 2 gives 2, 5 gives 3, and no usable entries gives
            // 0.
            m_clt_Collection->setQDCPmaxCountInLine(large.size() == 4 ? 2
                                                                      : std::min<qsizetype>(3, large.size()));
        } else {
            loadFirst();
        }
    } else if (mediaType == 2) {
        // Voice rows put the text in the strip's description and leave the body label empty from
        // clearRow.
        m_lbl_contentDescription->setText(m.QD_Content);
    } else if (mediaType == 3) {
        m_lbl_videoPlayIcon->show();
        m_lbl_TextMessger->setText(m.QD_Content);
        loadFirst();
    }

    m_lbl_AddressIcon->setText(QStringLiteral("€"));
    m_lbl_Address->setText(VariantText::text(m.QD_Address));
    m_lbl_zambiaCount->setText(m.QD_PraiseNum);
    m_lbl_commentCount->setText(m.QD_CommNum);
}

void QDTableCell::buildBanner()
{
    const QRectF frame = m_frame->col_GuangGaoFrame();
    // Each item is exactly the banner's frame, with no inset or spacing, so paging moves one whole
    // item at a time.
    auto *layout = new CollectionViewFlowLayout;
    layout->setScrollDirection(Qt::Horizontal);
    layout->setItemSize(frame.size());
    layout->setSectionInset(QMarginsF());
    layout->setMinimumLineSpacing(0);
    m_col_GangGao = new CollectionView(layout, contentView());
    place(m_col_GangGao, frame);
    m_col_GangGao->registerCellClass<QDCollectionCell>(bannerCellIdentifier());
    m_col_GangGao->setPagingEnabled(true);
    View::setBackgroundColor(m_col_GangGao, Qt::white);
    m_col_GangGao->setShowsScrollIndicators(false);
    // This cell is both the data source and the delegate; it reports one item, built from the
    // first advert.
    m_col_GangGao->setDataSource(this);
    m_col_GangGao->setDelegate(this);
    m_col_GangGao->show();
}

void QDTableCell::buildThreeChart()
{
    QList<ThreeChartAdsData> records;
    for (const QVariant &entry : m_frame->qdDataModel().QD_AdverList) {
        const QVariantMap advert = entry.toMap();
        // Reads a key as text and substitutes the given default when the value counts as null: an
        // empty string for the image and link, "1" for the type and "0" for the label type.
        const auto orElse = [&advert](const char *key, const QString &onNull) {
            const QVariant value = advert.value(QLatin1String(key));
            return VariantText::isNull(value) ? onNull : VariantText::text(value);
        };
        ThreeChartAdsData record;
        record.ImageDefault = QStringLiteral("加在图标_视频.png");
        record.ImageUrl = orElse("ImageUrl", QString());
        record.MediaUrl = orElse("AdverUrl", QString());
        record.AdverType = orElse("AdverType", QStringLiteral("1"));
        record.AdverLabelType = orElse("AdverLabelType", QStringLiteral("0"));
        records << record;
    }
    m_advThreeChartView =
        new ThreechartAdvertisementView(m_frame->col_GuangGaoFrame(), records, contentView());
    m_advThreeChartView->setDelegate(this);
    m_advThreeChartView->show();
}

void QDTableCell::buildTextAdverts()
{
    const QVariantList &adverts = m_frame->qdDataModel().QD_AdverList;
    for (int i = 0; i < adverts.size(); ++i) {
        const QVariantMap advert = adverts.at(i).toMap();
        const QVariant kindValue = advert.value(QStringLiteral("AdverLabelType"));
        // A null label type counts as "1". Text that is not a number, or a number AdverLabelKind
        // does not know, falls back to the word 广告 on a transparent background.
        const QString kindText =
            VariantText::isNull(kindValue) ? QStringLiteral("1") : VariantText::text(kindValue);
        bool numeric = false;
        const int kind = kindText.toInt(&numeric);
        const auto known = numeric ? AdverLabelKind::of(kind) : std::nullopt;

        TextAdsData data;
        data.AdsContent = textOf(advert, "Title");
        data.AdsContentColor = RowStyle::textAdvertContent;
        data.AdsTypeName = known ? known->word : QStringLiteral("广告");
        data.AdsTypeNameBgColor = known ? known->colour : QColor(Qt::transparent);
        data.AdsTypeNameColor = RowStyle::textAdvertWord;
        data.adsUrl = textOf(advert, "AdverUrl");
        // Lines stack from the top of the content view, 30 high each; the third advert (i = 2)
        // sits at 60 to 90 and spans the full screen width.
        auto *line = new TextAdsView(
            data, QRectF(0, RowStyle::textAdvertLine * i, ScreenMetrics::W(), RowStyle::textAdvertLine),
            contentView());
        line->setDelegate(this);
        line->show();
        m_arrTextAdv << line;
        m_advTextView = line;
    }
}

void QDTableCell::QDCollectionPictureClickCell(const QStringList &largePictures, qint64 index)
{
    report([&](auto *d) { d->doubleImageClickCell(largePictures, index); });
}

void QDTableCell::ImgageAdvClickWithUrl(const QString &url)
{
    // Picture adverts carry only an address, so the content argument is empty. Text adverts pass
    // their content in it instead, and their type name is dropped.
    report([&](auto *d) { d->AdvClickWithUrl(url, QString()); });
}

void QDTableCell::TextAdsClickWithType(const QString &, const QString &content, const QString &jumpUrl)
{
    report([&](auto *d) { d->AdvClickWithUrl(jumpUrl, content); });
}

int QDTableCell::numberOfItems(CollectionView *, int)
{
    // The banner always has exactly one item, whatever the advert list holds.
    return 1;
}

CollectionViewCell *QDTableCell::cellForItem(CollectionView *collectionView, const IndexPath &indexPath)
{
    // The cast holds because buildBanner registered this identifier to QDCollectionCell.
    auto *cell = static_cast<QDCollectionCell *>(
        collectionView->dequeueReusableCell(bannerCellIdentifier(), indexPath));
    // value(0) on an empty list gives an empty map, so only the first advert, if there is one,
    // ever fills the banner.
    const QVariantList &adverts = m_frame ? m_frame->qdDataModel().QD_AdverList : QVariantList();
    cell->setQdModel(QDCollectionModel::QDDataModelWithDict(adverts.value(0).toMap()));
    return cell;
}

void QDTableCell::didSelectItem(CollectionView *, const IndexPath &indexPath)
{
    // The banner's item index goes to the delegate as the advert index; with one item it is always
    // 0.
    report([&](auto *d) { d->guangGaoClick(this, indexPath.item()); });
}
