#pragma once

#include <QString>
#include <QVariantList>

#include <memory>
#include <optional>
#include <vector>

class ArtCircleSearchCellModel;
class MyTableview;
class ViewController;

// What the circle lists share: row preparation, the signed-in user and the end of a pull.
namespace CircleRows {

using Record = std::shared_ptr<ArtCircleSearchCellModel>;

// Appends one record per "ClubList" entry: labelled counts ("成员%1", "主题%1", a null or missing
// count as 0; no member count unless the circle is of type 2), 60 pt high, as wide as the window.
void dataTogether(const QVariantList &clubList, std::vector<Record> &rows);

// The signed-in user's ID; nothing when nobody is signed in.
std::optional<QString> selfUserID();

// Pushes the circle's page (ArtCircleDetailController for Art, KCircleDetailController for Hot)
// on from's navigation stack; nothing while no page maker is set.
void pushDetail(ViewController *from, const Record &record, bool hot);

// Stops the list's pull indicators that are running.
void endRefreshing(MyTableview *table);

} // namespace CircleRows
