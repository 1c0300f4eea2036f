/*
 * Checks how KVideoModel turns reply dictionaries into text fields, through VideoDict for one
 * dictionary, the constructor for the full set of wire keys, and loadVideoArray for a list. Each
 * case builds its input from JSON text through QJsonDocument, so numbers, nulls and missing keys
 * arrive as the QVariant kinds a parsed reply holds.
 */
#include "videos/KVideoModel.h"

#include <QJsonDocument>
#include <QTest>

// The teaching video item of the search results and the adverts, read from reply dictionaries.
class TestKVideoModel : public QObject
{
    Q_OBJECT
private slots:
    void fieldsReadAsText_data();
    void fieldsReadAsText();
    void everyFieldHasItsWireKey();
    void loadVideoArrayKeepsTheOrder_data();
    void loadVideoArrayKeepsTheOrder();
};

namespace {
// Parses object text into the QVariantMap the model reads. Text that does not parse to a JSON
// object gives an empty map, because toMap of a null or non-map variant is empty.
QVariantMap kvideoJson(const char *json)
{
    return QJsonDocument::fromJson(json).toVariant().toMap();
}
} // namespace

// Each row pairs reply text with the expected title and count. The number 1280 comes back as
// "1280", and a padded title keeps its spaces. Null, missing and whitespace-only values all read
// as empty text.
void TestKVideoModel::fieldsReadAsText_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("readCount");
    QTest::newRow("text and a number")
        << QByteArray(R"({"VideoTitle":"素描入门","ReadCount":1280})") << "素描入门"
        << "1280";
    QTest::newRow("number as text") << QByteArray(R"({"VideoTitle":" 色彩 ","ReadCount":"12"})") << " 色彩 "
                                    << "12";
    QTest::newRow("null") << QByteArray(R"({"VideoTitle":null,"ReadCount":null})") << ""
                          << "";
    QTest::newRow("missing") << QByteArray("{}") << ""
                             << "";
    QTest::newRow("blank") << QByteArray(R"({"VideoTitle":" \t ","ReadCount":""})") << ""
                           << "";
}

void TestKVideoModel::fieldsReadAsText()
{
    QFETCH(QByteArray, json);
    // Title and count are compared as QString, so a number has to arrive already converted to its
    // decimal text.
    const KVideoModel model = KVideoModel::VideoDict(kvideoJson(json));
    QTEST(model.VideoTitle, "title");
    QTEST(model.ReadCount, "readCount");
}

// Each key gets its own value: the key with its index appended, such as VideoTitle0 or
// CoverImageUrl1. A field that reads a neighbouring or misspelled key therefore fails at that
// index.
void TestKVideoModel::everyFieldHasItsWireKey()
{
    const QStringList keys{"VideoTitle",   "CoverImageUrl",   "ReadCount",       "MsgID",
                           "UserID",       "MediaID",         "VideoContent",    "CreateDate",
                           "CommCount",    "PraiseCount",     "IsPraise",        "IsAttention",
                           "IsCollection", "CoverImageWidth", "CoverImageHeight"};
    QVariantMap dict;
    for (int i = 0; i < keys.size(); ++i)
        dict.insert(keys.at(i), keys.at(i) + QString::number(i));
    // This goes through the constructor rather than VideoDict, so between this and
    // fieldsReadAsText both ways of building a model are exercised.
    const KVideoModel model(dict);
    const QStringList read{model.VideoTitle,   model.CoverImageUrl,   model.ReadCount,
                           model.MsgID,        model.UserID,          model.MediaID,
                           model.VideoContent, model.CreateDate,      model.CommCount,
                           model.PraiseCount,  model.IsPraise,        model.IsAttention,
                           model.IsCollection, model.CoverImageWidth, model.CoverImageHeight};
    for (int i = 0; i < keys.size(); ++i)
        QCOMPARE(read.at(i), keys.at(i) + QString::number(i));
}

void TestKVideoModel::loadVideoArrayKeepsTheOrder_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("ids");
    QTest::newRow("empty") << QByteArray("[]") << QStringList{};
    QTest::newRow("in order") << QByteArray(R"([{"MsgID":3},{"MsgID":"1"},{"MsgID":2}])")
                              << QStringList{"3", "1", "2"};
    // The number 7 is not a dictionary, yet it still yields a model in its place with an empty
    // MsgID, so the list keeps one model per entry. The numeric MsgID 3 reads as "3".
    QTest::newRow("an entry that is no dictionary")
        << QByteArray(R"([{"MsgID":3},7])") << QStringList{"3", ""};
}

void TestKVideoModel::loadVideoArrayKeepsTheOrder()
{
    QFETCH(QByteArray, json);
    QStringList ids;
    // Collects MsgID from the returned models in order. An empty array must give an empty list.
    for (const KVideoModel &model :
         KVideoModel::loadVideoArray(QJsonDocument::fromJson(json).toVariant().toList()))
        ids << model.MsgID;
    QTEST(ids, "ids");
}

QTEST_GUILESS_MAIN(TestKVideoModel)
#include "tst_kvideomodel.moc"
