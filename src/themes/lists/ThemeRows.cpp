/*
 * Holds the list's rows as shared frames built from page entries, and serves the table its cells
 * and heights from them. It also runs the list's voice playback, with at most one row marked as
 * playing (m_voiceRow), and the row action bar that slides out of a row's open button and follows
 * the table as it scrolls. Page arrivals, voice taps and like toggles change the frames' models in
 * place and redraw only the rows they touched. The bar is built on first use and then reused; a
 * new player is made for each clip.
 */
#include "ThemeRows.h"

#include "kit/list/MyTableview.h"
#include "kit/voice/MyPathObject.h"
#include "kit/voice/VoiceRecorderBaseVC.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/Animations.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/util/VariantText.h"

#include <QFile>
#include <QPropertyAnimation>
#include <QUrl>

namespace {

// The left bar icon's colour when the open row is already liked; kRowBarSeconds is the bar's slide
// time.
const QColor kRowLiked(231, 111, 122);
constexpr double kRowBarSeconds = 0.2;

QString firstRowMediaValue(const QDDataModel &m, const QString &key)
{
    // An empty list or null first entry yields an empty string, which later stops playback before
    // any download.
    if (m.QD_MediaList.isEmpty() || VariantText::isNull(m.QD_MediaList.first()))
        return QString();
    return VariantText::text(VariantText::normalised(m.QD_MediaList.first()).toMap().value(key));
}

bool isRowWebAddress(const QString &address)
{
    const QUrl url(address);
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

ThemeRows::ThemeRows(MyTableview *table, QDTableCellDelegate *cells, ExpandViewDelegate *barDelegate,
                     QList<ThemeListKind::Button> buttons, QObject *parent)
    : QObject(parent), m_table(table), m_cells(cells), m_barDelegate(barDelegate),
      m_buttons(std::move(buttons))
{
    // m_openRect stays in content coordinates, so on each scroll the bar's y is the rect's minus
    // the offset: a rect at y 500 with the table scrolled 120 puts the bar at 380.
    connect(m_table, &ScrollView::didScroll, this, [this](QPointF offset) {
        if (m_bar) {
            m_bar->move(m_bar->x(), qRound(m_openRect.y() - offset.y()));
            m_bar->raise();
        }
    });
}

std::shared_ptr<QDFrame> ThemeRows::frameAt(qint64 row) const
{
    if (row < 0 || row >= qint64(m_frames.size()))
        return nullptr;
    // Out-of-range rows, negative ones included, give nullptr, which callers treat as no row.
    return m_frames[size_t(row)];
}

void ThemeRows::rowsArrived(const QVariantList &entries, int first)
{
    // Rows kept keep their frames (and so their measured heights).
    if (first <= 0 || first > qsizetype(m_frames.size()) || entries.size() < qsizetype(m_frames.size()))
        m_frames.clear();
    // Example: 20 frames held and a reply of 40 entries with first 20 keeps rows 0 to 19 and
    // builds 20 to 39; first 0, a first past the held count, or a shorter reply rebuilds all from
    // 0.
    for (qsizetype i = qsizetype(m_frames.size()); i < entries.size(); ++i) {
        auto frame = std::make_shared<QDFrame>();
        frame->setQdDataModel(
            QDDataModel::QDDataModelWithDict(VariantText::normalised(entries.at(i)).toMap()));
        m_frames.push_back(frame);
    }
    // A playing row that no longer exists is forgotten; any playing clip is stopped either way,
    // and a kept row's mark is cleared.
    if (m_voiceRow >= int(m_frames.size()))
        m_voiceRow = -1;
    stopPlayer();
    // Replaced rows are all drawn afresh; appended ones leave the held rows as they are drawn.
    clearVoiceMark(first > 0);
}

qreal ThemeRows::heightForRow(int row) const
{
    const auto frame = frameAt(row);
    // A row with no frame gets height 0.
    return frame ? frame->cellHeight() : 0;
}

TableViewCell *ThemeRows::cellForRow(TableView *tableView, int row)
{
    // Cells are reused by the home identifier; each is rebound to the row's frame, index and the
    // list's delegate so a recycled cell does not show or report its previous row.
    auto *cell =
        static_cast<QDTableCell *>(tableView->dequeueReusableCell(QDTableCell::homeCellIdentifier()));
    if (!cell)
        cell = new QDTableCell(QDTableCell::homeCellIdentifier());
    cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
    cell->setQdFrame(frameAt(row));
    cell->setQDIndex(row);
    cell->setQDDelegate(m_cells);
    return cell;
}

void ThemeRows::redrawRow(int row)
{
    // Out-of-range rows are skipped, so redrawing no voice row (-1) does nothing.
    if (row >= 0 && row < int(m_frames.size()))
        m_table->reloadRows({IndexPath{0, row}});
}

// ---- Voice

void ThemeRows::audioClick(qint64 index)
{
    const auto frame = frameAt(index);
    if (!frame)
        return;
    QList<int> redraw;
    // Choosing a different row clears and redraws the previous row's mark and stops its clip
    // first; choosing the same row only flips its mark.
    if (m_voiceRow >= 0 && m_voiceRow != index) {
        if (const auto previous = frameAt(m_voiceRow))
            previous->qdDataModel().QD_isAnimation = false;
        redraw << m_voiceRow;
        stopPlayer();
    }
    QDDataModel &m = frame->qdDataModel();
    const QString url = firstRowMediaValue(m, QStringLiteral("MediaUrl"));
    const QString themeID = VariantText::text(m.QD_ThemeID);
    m.QD_isAnimation = !m.QD_isAnimation;
    redraw << int(index);
    for (int row : redraw)
        redrawRow(row);
    m_voiceRow = int(index);
    playAudioSelect(url, themeID, int(index));
}

void ThemeRows::playAudioSelect(const QString &url, const QString &themeID, int row)
{
    // An empty address or ID plays nothing and leaves the mark as flipped.
    if (url.isEmpty() || themeID.isEmpty())
        return;
    // The ID names a file: anything but a plain identifier, or an address that is not the web's,
    // is refused before anything is fetched or written.
    if (!VoiceRecorderBaseVC::isFileIdentifier(themeID) || !isRowWebAddress(url)) {
        playFailed();
        return;
    }
    MyPathObject::playAudioMediaUrlAsync(url, VoiceClip::theme(themeID), this, [this, themeID, row](int ok) {
        // Another row may have been chosen meanwhile; only the latest choice plays.
        const auto frame = frameAt(row);
        if (row != m_voiceRow || !frame || VariantText::text(frame->qdDataModel().QD_ThemeID) != themeID)
            return;
        if (ok != 1) {
            // A download that did not become a clip never stays as the theme's clip.
            QFile::remove(MyPathObject::downloadedClipPath(VoiceClip::theme(themeID)));
            playFailed();
            return;
        }
        // A player still running means the same row was tapped again, so it is stopped instead of
        // restarted.
        if (isPlaying()) {
            stopPlayer();
            return;
        }
        // The previous player is scheduled for deletion and replaced by one reading this theme's
        // playable clip path.
        if (m_player)
            m_player->deleteLater();
        m_player = new AudioPlayer(MyPathObject::playableClipPath(VoiceClip::theme(themeID)), this);
        connect(m_player, &AudioPlayer::finishedPlaying, this, [this](bool successfully) {
            // Only a finish that played through clears and redraws the row's mark; an unsuccessful
            // finish leaves it.
            if (successfully)
                clearVoiceMark(true);
        });
        // Playback starts from the beginning each time.
        m_player->setCurrentTime(0);
        m_player->prepareToPlay();
        m_player->play();
    });
}

void ThemeRows::playFailed()
{
    // A playback failure shows an alert and clears the row's mark so it no longer animates.
    auto *alert = new AlertView(QStringLiteral("提示"), QStringLiteral("播放出错"), QString(),
                                {QStringLiteral("确定")});
    alert->show();
    clearVoiceMark(true);
}

void ThemeRows::clearVoiceMark(bool redraw)
{
    // With no voice row (-1) or one past the rows, nothing is cleared.
    const auto frame = frameAt(m_voiceRow);
    if (!frame)
        return;
    frame->qdDataModel().QD_isAnimation = false;
    if (redraw)
        redrawRow(m_voiceRow);
}

void ThemeRows::stopPlayer()
{
    if (isPlaying())
        m_player->stop();
}

// ---- Action bar

void ThemeRows::openClick(QDTableCell *cell, qint64 index)
{
    const auto frame = frameAt(index);
    // A tap without a cell, a row or an open button is ignored.
    if (!cell || !frame || !cell->lbl_OpenBtn())
        return;
    Button *button = cell->lbl_OpenBtn();
    m_openRow = int(index);
    m_openThemeID = VariantText::text(frame->qdDataModel().QD_ThemeID);
    const bool liked = frame->qdDataModel().QD_IsPraise == QLatin1String("1");
    const QPointF inCell = button->mapTo(cell, QPoint(0, 0));
    // The open button's rect in content coordinates is the row's origin plus the button's offset
    // inside the cell; shown moves it into view coordinates by the current scroll.
    m_openRect = QRectF(m_table->rectForRow(IndexPath{0, int(index)}).topLeft() + inCell, button->size());
    // The bar lives among the cells, which sit in view coordinates.
    const QRectF shown = m_openRect.translated(0, -m_table->contentOffset().y());

    const qreal w = ScreenMetrics::W();
    // On a 375-wide screen the open bar starts at about x 63 and is about 256 wide, at the
    // button's height; closed is a zero-width rect at the button's own x, so the bar slides out
    // from there.
    const QRect open = QRectF(w * 2.3 / 20 + 20, shown.y(), w * 14.7 / 20 - 20, shown.height()).toRect();
    const QRect closed = QRectF(shown.x(), shown.y(), 0, shown.height()).toRect();
    if (!m_bar) {
        // The bar is built once, with one icon per button up to three, then shrunk to zero width
        // until animated open.
        m_bar = new ExpandView(open, ThemeListKind::buttonsExpandType(m_buttons), m_table->contentLayer());
        m_bar->setBackgroundColor(QColor(0, 0, 0, qRound(255 * 0.65)));
        m_bar->setExpandDelegate(m_barDelegate);
        const auto look = [this](int slot) { return ThemeListKind::look(m_buttons.at(slot)); };
        if (m_buttons.size() > 0)
            m_bar->setLeftIcon(look(0).glyph, look(0).text);
        if (m_buttons.size() > 1)
            m_bar->setCenterIcon(look(1).glyph, look(1).text);
        if (m_buttons.size() > 2)
            m_bar->setRightIcon(look(2).glyph, look(2).text);
        m_bar->resize(0, m_bar->height());
    }
    m_bar->raise();
    m_bar->show();
    // A selected button means the bar is open over this row, so it folds. Otherwise the bar opens
    // from zero width with its left icon coloured by the row's like state, and another row's
    // selected button is cleared.
    if (button->isSelected()) {
        Animations::run(Animations::property(m_bar, "geometry", closed, kRowBarSeconds));
        button->setSelected(false);
    } else {
        m_bar->setLeftIconColor(liked ? kRowLiked : QColor(Qt::white));
        m_bar->setGeometry(closed);
        Animations::run(Animations::property(m_bar, "geometry", open, kRowBarSeconds));
        button->setSelected(true);
        if (m_selectedButton && m_selectedButton != button)
            m_selectedButton->setSelected(false);
    }
    m_selectedButton = button;
}

void ThemeRows::withdrawBar()
{
    // Folding here is immediate, unlike the animated fold in openClick, and keeps the bar at the
    // open row's place adjusted for scroll.
    if (m_bar)
        m_bar->setGeometry(
            QRectF(m_openRect.x(), m_openRect.y() - m_table->contentOffset().y(), 0, m_openRect.height())
                .toRect());
    if (m_selectedButton)
        m_selectedButton->setSelected(false);
}

// ---- Likes

void ThemeRows::likeTaken(const QString &themeID)
{
    // Only the first row with the theme's ID changes; an unknown ID changes nothing.
    for (int row = 0; row < count(); ++row) {
        QDDataModel &m = m_frames[size_t(row)]->qdDataModel();
        if (VariantText::text(m.QD_ThemeID) != themeID)
            continue;
        // The like state flips: praise 0 becomes "1" and the count rises by one, any other value
        // becomes "0" and it falls by one, e.g. count "7" with praise "1" becomes "6".
        const bool liked = VariantText::intValue(m.QD_IsPraise) == 0;
        m.QD_IsPraise = liked ? QStringLiteral("1") : QStringLiteral("0");
        m.QD_PraiseNum = QString::number(VariantText::intValue(m.QD_PraiseNum) + (liked ? 1 : -1));
        // A list of one row reloads the whole table instead of redrawing that row.
        if (count() < 2)
            m_table->reloadData();
        else
            redrawRow(row);
        return;
    }
}
