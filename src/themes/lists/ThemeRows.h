#pragma once

#include "ThemeListKind.h"

#include "platform/media/AudioPlayer.h"
#include "platform/ui/scroll/TableView.h"
#include "themes/model/QDFrame.h"
#include "themes/row/ExpandView.h"
#include "themes/row/QDTableCell.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <memory>
#include <vector>

class Button;
class MyTableview;

// The theme rows of a list (a theme list, a circles channel, a circle's page): the frames made
// from the pages' entries, laid out once each, and their cells; one playing voice clip; the row
// action bar that slides out of a row's open button, with the list kind's buttons; and a like's
// mark on its row. The list keeps its requests and what the bar's buttons do.
class ThemeRows : public QObject
{
    Q_OBJECT
public:
    ThemeRows(MyTableview *table, QDTableCellDelegate *cells, ExpandViewDelegate *barDelegate,
              QList<ThemeListKind::Button> buttons, QObject *parent = nullptr);

    const std::vector<std::shared_ptr<QDFrame>> &rows() const { return m_frames; }
    std::shared_ptr<QDFrame> frameAt(qint64 row) const;
    int count() const { return int(m_frames.size()); }

    // The paged list now holds entries, new from first on: first 0 (or fewer entries) replaces
    // the rows, a later page extends them. A clip playing stops. The list tells the table.
    void rowsArrived(const QVariantList &entries, int first);
    qreal heightForRow(int row) const;
    TableViewCell *cellForRow(TableView *tableView, int row);
    void redrawRow(int row);

    // Voice: a tap on a row's clip plays it, a second tap stops it, another row's switches. A
    // theme ID that could not name a file, or an address that is not the web's, is refused with
    // the error alert before anything is fetched.
    int voiceRow() const { return m_voiceRow; }
    AudioPlayer *player() const { return m_player; }
    bool isPlaying() const { return m_player && m_player->isPlaying(); }
    void audioClick(qint64 index);
    void clearVoiceMark(bool redraw);
    void stopPlayer();

    // Action bar.
    ExpandView *bar() const { return m_bar; }
    int openRow() const { return m_openRow; }
    QString openThemeID() const { return m_openThemeID; }
    // Opens the bar at the row's open button, or closes it when it is open there.
    void openClick(QDTableCell *cell, qint64 index);
    // Folds the bar into the last open button.
    void withdrawBar();

    // The server took a like or its withdrawal for the theme: its row (wherever it is now) turns
    // the mark and the count.
    void likeTaken(const QString &themeID);

private:
    void playAudioSelect(const QString &url, const QString &themeID, int row);
    void playFailed();

    MyTableview *m_table;
    QDTableCellDelegate *m_cells;
    ExpandViewDelegate *m_barDelegate;
    QList<ThemeListKind::Button> m_buttons;
    std::vector<std::shared_ptr<QDFrame>> m_frames;

    int m_voiceRow = -1;
    QPointer<AudioPlayer> m_player;

    ExpandView *m_bar = nullptr;
    int m_openRow = -1;
    QString m_openThemeID;
    QRectF m_openRect; // the open button, in list coordinates
    QPointer<Button> m_selectedButton;
};
