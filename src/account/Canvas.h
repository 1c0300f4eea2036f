#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class RepeatingTimer;
class SpecialityButton;

// The drawn first-start chooser: an inner ring of three identity sectors and an outer ring of
// eight subject sectors. A highlight runs round the identities until one is tapped, then round
// the subjects; a subject tap with student or teacher chosen stores the identity and subject and
// opens the five-tab shell. "随便看看>>" opens the shell without storing anything.
class Canvas : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal outerRadius = 0.8; // of half the width
        static constexpr qreal innerRadius = 0.4;
        static constexpr qreal outerLine = 1;
        static constexpr qreal innerLine = 5;
        static constexpr double tick = 0.7;        // seconds
        static constexpr qreal identitySide = 0.7; // of the inner radius
        static constexpr qreal identityDistance = 0.55;
        static constexpr qreal subjectSide = 0.5;
        static constexpr qreal tipTop = 40;
        static constexpr qreal tipHeight = 60;
        static constexpr qreal tipFontSize = 19;
        static constexpr qreal skipWidth = 100;
        static constexpr qreal skipHeight = 30;
        static constexpr qreal skipRaise = 75;
        static constexpr qreal skipFontSize = 14;
        static inline const QColor outerGrey = QColor::fromRgbF(0.83137f, 0.83137f, 0.83137f); // 212
        static inline const QColor outerDark = QColor::fromRgbF(0.78431f, 0.78431f, 0.78431f); // 200
        static inline const QColor pink = Palette::rosePink;
        static inline const QColor red = Palette::linkRed;
        static inline const QColor skipGrey{172, 172, 172};
    };
    static constexpr int kOuterSectors = 8;
    static constexpr int kInnerSectors = 3;
    // The inner sectors' angles: bottom, upper left, upper right.
    static constexpr qreal kInnerAngles[kInnerSectors + 1] = {0.5233, 2.6167, 4.71, 6.8033};

    explicit Canvas(QWidget *parent = nullptr);
    ~Canvas() override;

    QStringList cgcolor() const { return m_cgcolor; }
    QStringList cgcolor2() const { return m_cgcolor2; }
    QList<SpecialityButton *> buttons() const { return m_buttons; }
    Label *tipLabel() const { return m_tipLabel; }
    Button *skipButton() const { return m_skipButton; }
    bool isIdentityTimerRunning() const;
    bool isSubjectTimerRunning() const;

    // The inner sector of an identity kind (student 0, institution 1, teacher 2).
    static int innerSectorForIdentity(int speciality);
    // The fill of an outer or inner sector for its mark ("0" or "1").
    static QColor outerFill(int index, const QString &mark);
    static QColor innerFill(const QString &mark);

    // A SpecialityButton was tapped.
    void specialityTapped(int speciality);
    // "随便看看>>".
    void skip();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    qreal innerRadius() const { return width() / 2.0 * Style::innerRadius; }
    qreal outerRadius() const { return width() / 2.0 * Style::outerRadius; }
    void layoutButtons();
    void placeWindowParts();
    void identityTapped(int speciality);
    void subjectTapped(int speciality);
    void tickInside();
    void tickOut();
    void openShell();
    void alert(const QString &title, const QString &message);

    QStringList m_cgcolor;
    QStringList m_cgcolor2;
    RepeatingTimer *m_timerInside = nullptr;
    RepeatingTimer *m_timerOut = nullptr;
    bool m_drawn = false;
    int m_identity = -1; // chosen identity kind, -1 before any identity tap
    int m_outerMark = -1;
    QList<SpecialityButton *> m_buttons;
    QPointer<Label> m_tipLabel;
    QPointer<Button> m_skipButton;
};
