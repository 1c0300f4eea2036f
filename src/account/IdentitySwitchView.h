#pragma once

#include "kit/ui/Palette.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/SystemPalette.h"

#include <QList>
#include <QStringList>

class BoxView;
class Button;
class Label;

// Receives the subject panel's answer.
class IdentitySwitchViewDelegate
{
public:
    virtual ~IdentitySwitchViewDelegate() = default;
    // The panel should go.
    virtual void removeMySele() = 0;
    // The tapped subject's "SubjectID" and the identity text (always empty here).
    virtual void clickDetermine(const QString &subjectId, const QString &identity) = 0;
};

// A picture panel of the eight subjects, four per row, with the stored subject marked. A tap marks
// the subject and reports its "SubjectID".
class IdentitySwitchView : public ImageView
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr int columns = 4;
        static constexpr qreal glyphSize = 10;
        static constexpr qreal glyphHeight = 10;
        static constexpr qreal areaTop = 10;
        static constexpr qreal left = 10;
        static constexpr qreal gap = 20;
        static constexpr qreal top = 40;
        static constexpr qreal rowStep = 60;
        static constexpr qreal buttonHeight = 30;
        static constexpr qreal fontSize = 14;
        static constexpr qreal radius = 1;
        static constexpr qreal border = 0.5;
        static inline const QColor borderGrey = SystemPalette::highlightGrey;
        static inline const QColor marked{218, 0, 53};
        static inline const QColor plainText = Palette::darkText;
    };

    // The given majors are replaced by the stored subject's name alone.
    IdentitySwitchView(const QStringList &selectedMajors, bool isLogined, QWidget *parent = nullptr);

    // Not owned; the caller keeps it alive while the panel is shown.
    void setDelegate(IdentitySwitchViewDelegate *delegate) { m_delegate = delegate; }
    QStringList selectedMajors() const { return m_selectedMajors; }
    bool isLogined() const { return m_isLogined; }
    QList<Button *> subjectButtons() const { return m_buttons; }

    // Lays the panel out for the current width.
    void layoutPanel();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void tapped(Button *button);
    void mark(Button *button, bool marked);

    QStringList m_titles;
    QStringList m_selectedMajors;
    bool m_isLogined;
    IdentitySwitchViewDelegate *m_delegate = nullptr;
    Label *m_glyph = nullptr;
    BoxView *m_area = nullptr;
    QList<Button *> m_buttons;
};
