#pragma once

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

// The theme rows of a circle page (a channel of the circles tab, or a circle's own page): the
// frames made from the pages' entries and their cells, one playing voice clip, and the row
// action bar that slides out of a row's open button. The page keeps its requests and what the
// bar's buttons do.
class CircleThemeRows : public QObject
{
    Q_OBJECT
public:
    // The action bar: its kind and its buttons' glyphs and texts, left to right.
    struct BarLook
    {
        int expandType = 0;
        QList<std::pair<QString, QString>> buttons;
    };

    CircleThemeRows(MyTableview *table, QDTableCellDelegate *cells, ExpandViewDelegate *barDelegate,
                    BarLook look, QObject *parent = nullptr);

    const std::vector<std::shared_ptr<QDFrame>> &rows() const { return m_frames; }
    std::shared_ptr<QDFrame> frameAt(qint64 row) const;
    int count() const { return int(m_frames.size()); }

    // The paged list now holds entries, new from first on: first 0 (or fewer entries) replaces
    // the rows, a later page extends them. A clip playing stops. The list tells the table.
    void rowsArrived(const QVariantList &entries, int first);
    qreal heightForRow(int row) const;
    TableViewCell *cellForRow(TableView *tableView, int row);
    void redrawRow(int row);

    // Voice: a tap on a row's clip plays it, a second tap stops it, another row's switches.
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

private:
    void playAudioSelect(const QString &url, const QString &themeID, int row);

    MyTableview *m_table;
    QDTableCellDelegate *m_cells;
    ExpandViewDelegate *m_barDelegate;
    BarLook m_look;
    std::vector<std::shared_ptr<QDFrame>> m_frames;

    int m_voiceRow = -1;
    QPointer<AudioPlayer> m_player;

    ExpandView *m_bar = nullptr;
    int m_openRow = -1;
    QString m_openThemeID;
    QRectF m_openRect; // the open button, in list coordinates
    QPointer<Button> m_selectedButton;
};
