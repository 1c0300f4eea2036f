/*
 * Builds a college recommendation form of four choices. Each choice is a caption, a box showing
 * its placeholder or chosen row, and an arrow; tapping the box or the arrow opens a ListPicker for
 * that choice. While a picker is open, m_index, m_selectedValue and m_pendingProID follow it. Its
 * done signal writes the row into the box and, for the area, commits the province number to
 * m_proID. The recommend button turns the boxes' text into a SchoolFilter of row numbers and
 * pushes a school list, or shows an alert when nothing is chosen.
 */
#include "KVolunteerViewController.h"

#include "KSchoolListController.h"

#include "kit/ui/KPaddingLabel.h"
#include "kit/ui/Palette.h"
#include "kit/util/StringFrame.h"
#include "platform/services/PlistIO.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/BoxView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Fonts.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenMetrics.h"
#include "platform/ui/View.h"
#include "platform/ui/pickers/ListPicker.h"
#include "platform/util/VariantText.h"

#include <QFile>

namespace {

QString provinceName(const QVariant &entry)
{
    // Reads the "nPName" field of one province entry; readProvinces drops entries where this comes
    // out empty.
    return StringFrame::ToString(VariantText::normalised(entry).toMap().value(QStringLiteral("nPName")));
}

QString provinceNumber(const QVariant &entry)
{
    // The "proID" field goes through intValue and back to decimal text, which becomes the area's
    // filter value.
    return QString::number(
        VariantText::intValue(VariantText::normalised(entry).toMap().value(QStringLiteral("proID"))));
}

} // namespace

QString KVolunteerViewController::caption(int choice)
{
    static const QStringList captions{QStringLiteral("地区:"), QStringLiteral("专业:"),
                                      QStringLiteral("院校层次:"), QStringLiteral("院校级别:")};
    // Choices are 1-based, so value(choice - 1) is used; out-of-range choices such as 0 or 5 get
    // an empty string.
    return captions.value(choice - 1);
}

QString KVolunteerViewController::placeholder(int choice)
{
    static const QStringList placeholders{QStringLiteral("选择地区"), QStringLiteral("选择专业"),
                                          QStringLiteral("选择院校层次"), QStringLiteral("选择院校级别")};
    return placeholders.value(choice - 1);
}

const QStringList &KVolunteerViewController::majorListArr()
{
    // The subject numbers 1 to 8, in order.
    static const QStringList rows{QStringLiteral("舞蹈"), QStringLiteral("表演"), QStringLiteral("书法"),
                                  QStringLiteral("空乘"), QStringLiteral("美术"), QStringLiteral("音乐"),
                                  QStringLiteral("播音"), QStringLiteral("编导")};
    // chosenFilter sends a row's position plus one, e.g. "书法" at index 2 is sent as "3".
    return rows;
}

const QStringList &KVolunteerViewController::levelListArr()
{
    static const QStringList rows{QStringLiteral("一本"), QStringLiteral("二本"), QStringLiteral("三本"),
                                  QStringLiteral("专科"), QStringLiteral("成教")};
    // Sent the same way as the majors: "一本" is "1" and "成教" is "5".
    return rows;
}

const QStringList &KVolunteerViewController::rankListArr()
{
    static const QStringList rows{QStringLiteral("985院校"),  QStringLiteral("211院校"),
                                  QStringLiteral("31所院校"), QStringLiteral("13所院校"),
                                  QStringLiteral("普通本科"), QStringLiteral("师范")};
    // Sent as 1 to 6 in this order.
    return rows;
}

QVariantList KVolunteerViewController::readProvinces(const QString &path)
{
    // A resource of the application (the session store's reader takes files of the home folder only).
    QFile file(path);
    // A file that fails to open gives an empty list, so the area picker has no rows.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QVariantList entries;
    // At most PlistIO::maxFileBytes are read.
    const QVariant root = PlistIO::fromData(file.read(PlistIO::maxFileBytes));
    for (const QVariant &entry : VariantText::normalised(root).toList())
        if (!provinceName(entry).isEmpty())
            entries << entry;
    return entries;
}

KVolunteerViewController::KVolunteerViewController(const QString &provinceFile, QObject *parent)
    : PublicController(parent), m_provinceFile(provinceFile)
{
    setHidesBottomBarWhenPushed(true);
}

void KVolunteerViewController::viewDidLoad()
{
    PublicController::viewDidLoad();
    SetNavStateTitleStr(QStringLiteral("院校推荐"), Qt::black, QStringLiteral("<"), Qt::red, Qt::red,
                        QString(), Qt::transparent, Qt::transparent, false);
    // Loaded once per view load; rowsOf, createPCView and rowSelected all index into this list.
    m_areaListArr = readProvinces(m_provinceFile);
    setUpView();
}

void KVolunteerViewController::setUpView()
{
    View::setBackgroundColor(view(), Style::background);
    const qreal w = ScreenMetrics::W();
    const qreal h = ScreenMetrics::H() - ScreenMetrics::topBarsHeight();
    const qreal inset = Style::panelInset;
    auto *panel = new BoxView(Qt::white, view());
    panel->setBorder(1, Style::panelBorder);
    const qreal panelWidth = w - 2 * inset;
    // The panel is inset 10 on each side and ends panelBottom above the usable height, which
    // leaves room for the button.
    panel->setGeometry(QRectF(inset, inset, panelWidth, h - inset - Style::panelBottom).toRect());

    auto *title = new Label(Style::title, panel);
    title->setFont(Fonts::system(Style::titleSize));
    title->setTextColor(Style::titleColor);
    title->setTextAlignment(Qt::AlignHCenter);
    title->setGeometry(
        QRectF(Style::titleInset, Style::titleInset, panelWidth - 2 * Style::titleInset, Style::titleHeight)
            .toRect());

    // Rows begin under the title: 10 + 80 = 90, so the first caption sits at 120, the second at
    // 170, and so on.
    qreal captionTop = Style::titleInset + Style::titleHeight;
    // Relies on Area to Rank being 1 to 4 in a row; boxes and arrows are appended in choice order,
    // so inputLabel(choice) finds index choice - 1.
    for (int choice = Area; choice <= Rank; ++choice) {
        captionTop += Style::captionGap;
        auto *captionLabel = new Label(caption(choice), panel);
        captionLabel->setFont(Fonts::system(Style::captionSize));
        captionLabel->setTextColor(Qt::black);
        captionLabel->setTextAlignment(Qt::AlignRight);
        captionLabel->setGeometry(
            QRectF(Style::captionLeft, captionTop, Style::captionWidth, Style::captionHeight).toRect());
        // Centres the 30-high box on the 20-high caption: 120 + (20 - 30) / 2 = 115.
        const qreal boxTop = captionTop + (Style::captionHeight - Style::boxHeight) / 2;
        const qreal arrowLeft = panelWidth - Style::arrowRight - Style::arrowWidth;
        const qreal boxLeft = Style::captionLeft + Style::captionWidth + Style::boxGap;

        KPaddingLabel *box = createTextInputLabel(placeholder(choice), panel);
        // The box reaches one point past arrowLeft, so its 1-point border overlaps the arrow's
        // left border.
        box->setGeometry(QRectF(boxLeft, boxTop, arrowLeft + 1 - boxLeft, Style::boxHeight).toRect());
        Label *arrow = createRightTipLabel(panel);
        arrow->setGeometry(QRectF(arrowLeft, boxTop, Style::arrowWidth, Style::boxHeight).toRect());
        for (QWidget *target : {static_cast<QWidget *>(box), static_cast<QWidget *>(arrow)}) {
            auto *tap = new TapGesture(target);
            // choice is captured by value, so each tap opens the picker of its own row.
            connect(tap, &GestureRecognizer::triggered, this, [this, choice] { createPCView(choice); });
        }
        m_inputLabels << box;
        m_arrowLabels << arrow;
        captionTop += Style::captionHeight;
    }

    m_recommendButton = new Button(view());
    m_recommendButton->setTitle(Style::recommend);
    m_recommendButton->setTitleFont(Fonts::system(Style::buttonTextSize));
    m_recommendButton->setTitleColor(Qt::white);
    m_recommendButton->setBackgroundColor(Palette::themeRed);
    m_recommendButton->setCornerRadius(Style::buttonRadius);
    // Anchored to the bottom of the usable height: its top is h - 10 - 44, and it spans the width
    // less 20 on each side.
    m_recommendButton->setGeometry(QRectF(Style::buttonSide, h - Style::buttonGap - Style::buttonHeight,
                                          w - 2 * Style::buttonSide, Style::buttonHeight)
                                       .toRect());
    connect(m_recommendButton, &Button::clicked, this, &KVolunteerViewController::recommendButtonClick);
}

KPaddingLabel *KVolunteerViewController::createTextInputLabel(const QString &text, QWidget *parent)
{
    auto *label = new KPaddingLabel(text, parent);
    // The box starts with the placeholder as its text; chosenFilter treats that text as "no
    // choice".
    label->setEdgeInsets({0, Style::boxInset, 0, 0});
    label->setTextAlignment(Qt::AlignLeft);
    label->setFont(Fonts::system(Style::boxTextSize));
    label->setTextColor(Style::boxText);
    label->setBorder(1, Style::boxBorder);
    return label;
}

Label *KVolunteerViewController::createRightTipLabel(QWidget *parent)
{
    auto *label = new Label(Style::arrow, parent);
    label->setFont(Fonts::icon(Style::arrowSize));
    label->setTextColor(Style::boxText);
    label->setTextAlignment(Qt::AlignHCenter);
    label->setBorder(1, Style::boxBorder);
    return label;
}

KPaddingLabel *KVolunteerViewController::inputLabel(int choice) const
{
    // Gives null for a choice out of range or a box already destroyed, because the list holds
    // QPointers.
    return m_inputLabels.value(choice - 1);
}

Label *KVolunteerViewController::arrowLabel(int choice) const
{
    return m_arrowLabels.value(choice - 1);
}

QStringList KVolunteerViewController::rowsOf(int choice) const
{
    switch (choice) {
    case Area: {
        // Built from every loaded entry in order, so picker row n is m_areaListArr[n].
        QStringList names;
        for (const QVariant &entry : m_areaListArr)
            names << provinceName(entry);
        return names;
    }
    case Major:
        return majorListArr();
    case Level:
        return levelListArr();
    case Rank:
        return rankListArr();
    default:
        return {};
    }
}

// ---- The picker ----

void KVolunteerViewController::createPCView(int choice)
{
    // Remembers which choice the picker serves; rowSelected and okButtonClick read it later.
    m_index = choice;
    if (m_pickerView)
        m_pickerView->remove();
    const QStringList rows = rowsOf(choice);
    // The picker opens at the first row, whatever was chosen before.
    m_selectedValue = rows.value(0);
    m_pendingProID =
        choice == Area && !m_areaListArr.isEmpty() ? provinceNumber(m_areaListArr.first()) : QString();
    // The picker has no parent; m_pickerView, a QPointer, goes null once the picker is destroyed.
    auto *picker = new ListPicker(rows);
    m_pickerView = picker;
    connect(picker, &ListPicker::selectionChanged, this, &KVolunteerViewController::rowSelected);
    connect(picker, &ListPicker::done, this, &KVolunteerViewController::okButtonClick);
    picker->showIn(view());
}

void KVolunteerViewController::rowSelected(int row, const QString &text)
{
    m_selectedValue = text;
    // Only area rows map to province numbers; the bounds check skips rows the list does not have.
    if (m_index == Area && row >= 0 && row < m_areaListArr.size())
        m_pendingProID = provinceNumber(m_areaListArr.at(row));
}

void KVolunteerViewController::okButtonClick(int row, const QString &text)
{
    // Without entries (no province list) the choice stays as it was.
    if (row < 0)
        return;
    // Reapplies the final row, so the committed values follow the done row even if no
    // selectionChanged came before it.
    rowSelected(row, text);
    if (KPaddingLabel *box = inputLabel(m_index))
        box->setText(m_selectedValue);
    // Only the area stores a number here; the other choices get theirs from the box text in
    // chosenFilter.
    if (m_index == Area)
        m_proID = m_pendingProID;
}

// ---- Recommend ----

HomeRequests::SchoolFilter KVolunteerViewController::chosenFilter() const
{
    // Placeholder text or text not found in rows gives an empty value; otherwise the 1-based
    // position, e.g. "专科" at index 3 gives "4".
    const auto numberOf = [this](int choice, const QStringList &rows) {
        const KPaddingLabel *box = inputLabel(choice);
        if (!box || box->text() == placeholder(choice))
            return QString();
        const qsizetype at = rows.indexOf(box->text());
        return at < 0 ? QString() : QString::number(at + 1);
    };
    HomeRequests::SchoolFilter filter;
    const KPaddingLabel *area = inputLabel(Area);
    // The area sends the stored province number rather than a row position, since the numbers come
    // from the file.
    filter.proMaryID = area && area->text() != placeholder(Area) ? m_proID : QString();
    filter.subjectID = numberOf(Major, majorListArr());
    filter.educationLevel = numberOf(Level, levelListArr());
    filter.schoolTypeItem = numberOf(Rank, rankListArr());
    return filter;
}

void KVolunteerViewController::recommendButtonClick()
{
    const HomeRequests::SchoolFilter filter = chosenFilter();
    // Equal to a default-built filter means no choice was made, so the alert shows and nothing is
    // pushed.
    if (filter == HomeRequests::SchoolFilter{}) {
        showAlert();
        return;
    }
    qInfo().noquote() << QStringLiteral("地区:%1 专业:%2 层次:%3 级别:%4")
                             .arg(filter.proMaryID, filter.subjectID, filter.educationLevel,
                                  filter.schoolTypeItem);
    if (navigationController())
        navigationController()->pushViewController(
            new KSchoolListController(filter.proMaryID, filter.educationLevel, filter.schoolTypeItem,
                                      filter.subjectID),
            true);
}

void KVolunteerViewController::showAlert()
{
    auto *alert = new AlertView(QStringLiteral("提示"), Style::noChoice, QStringLiteral("确定"));
    alert->show();
}

void KVolunteerViewController::NavButtonClick(Button *sender)
{
    // Only the left bar button pops the page; other senders and a missing navigation controller do
    // nothing.
    if (sender && sender->tag() == kLeftTag && navigationController())
        navigationController()->popViewController(true);
}
