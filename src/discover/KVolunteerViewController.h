#pragma once

#include "HomeRequests.h"

#include "core/base/PublicController.h"
#include "kit/ui/KPaddingLabel.h"
#include "platform/ui/pickers/ListPicker.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>

// "院校推荐": the college recommendation form. Four optional choices (area, major, school level,
// school rank), each made with a bottom list picker, and "帮我推荐", which opens the matching
// academies. The areas are the provinces of the application's "province.plist".
class KVolunteerViewController : public PublicController
{
    Q_OBJECT
public:
    // The four choices, numbered as the pickers serve them.
    enum Choice
    {
        Area = 1,
        Major = 2,
        Level = 3,
        Rank = 4,
    };

    struct Style
    {
        static inline const QColor background = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
        static inline const QColor panelBorder{0xE4, 0xE4, 0xE4};
        static constexpr qreal panelInset = 10;
        static constexpr qreal panelBottom = 64;
        static inline const QString title = QStringLiteral("我想考?");
        static constexpr qreal titleSize = 40;
        static inline const QColor titleColor{0x5C, 0xB4, 0xDE};
        static constexpr qreal titleInset = 10;
        static constexpr qreal titleHeight = 80;
        static constexpr qreal captionLeft = 30;
        static constexpr qreal captionWidth = 80;
        static constexpr qreal captionHeight = 20;
        static constexpr qreal captionGap = 30;
        static constexpr qreal captionSize = 17;
        static constexpr qreal boxGap = 10;
        static constexpr qreal boxHeight = 30;
        static constexpr qreal boxInset = 10;
        static constexpr qreal boxTextSize = 16;
        static inline const QColor boxText{0xD2, 0xD2, 0xD2};
        static inline const QColor boxBorder{0xBF, 0xBF, 0xBF};
        static constexpr qreal arrowWidth = 30;
        static constexpr qreal arrowRight = 30;
        static constexpr qreal arrowSize = 22;
        static inline const QString arrow = QString(QChar(0x00B4));
        static inline const QString recommend = QStringLiteral("帮我推荐");
        static constexpr qreal buttonSide = 20;
        static constexpr qreal buttonGap = 10;
        static constexpr qreal buttonHeight = 44;
        static constexpr qreal buttonTextSize = 14;
        static constexpr qreal buttonRadius = 5;
        static inline const QString noChoice = QStringLiteral("请至少选择一项进行查询");
    };

    static inline const QString provinceResource = QStringLiteral(":/data/province.plist");

    // Captions, placeholders and the fixed rows of the four choices.
    static QString caption(int choice);
    static QString placeholder(int choice);
    static const QStringList &majorListArr();
    static const QStringList &levelListArr();
    static const QStringList &rankListArr();
    // The entries of a province list file ({"nPName", "proID"} each), in file order; nothing
    // when the file is missing or holds no list.
    static QVariantList readProvinces(const QString &path = provinceResource);

    // provinceFile: the province list the area picker offers.
    explicit KVolunteerViewController(const QString &provinceFile = provinceResource,
                                      QObject *parent = nullptr);

    KPaddingLabel *inputLabel(int choice) const;
    Label *arrowLabel(int choice) const;
    Button *recommendButton() const { return m_recommendButton; }
    // The open picker panel, if any.
    ListPicker *pickerView() const { return m_pickerView; }
    int index() const { return m_index; }
    QString selectedValue() const { return m_selectedValue; }
    const QVariantList &areaListArr() const { return m_areaListArr; }
    // What the form would ask for now (a choice showing its placeholder is empty text).
    HomeRequests::SchoolFilter chosenFilter() const;

    // Opens the picker of a choice (1 to 4), replacing any open one.
    void createPCView(int choice);
    void recommendButtonClick();
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    void setUpView();
    KPaddingLabel *createTextInputLabel(const QString &placeholder, QWidget *parent);
    Label *createRightTipLabel(QWidget *parent);
    QStringList rowsOf(int choice) const;
    void rowSelected(int row, const QString &text);
    void okButtonClick(int row, const QString &text);
    void showAlert();

    QString m_provinceFile;
    QVariantList m_areaListArr;
    QList<QPointer<KPaddingLabel>> m_inputLabels;
    QList<QPointer<Label>> m_arrowLabels;
    QPointer<Button> m_recommendButton;
    QPointer<ListPicker> m_pickerView;
    int m_index = 0;
    QString m_selectedValue;
    QString m_pendingProID; // the area row now in the picker's band
    QString m_proID;        // the chosen area's number
};
