#pragma once

#include "core/base/PublicController.h"
#include "kit/ui/Palette.h"

// A titled screen that says its content is not available yet; it shows the address or the
// arguments it was opened with, so where a road leads can be seen and checked.
class LaterScreen : public PublicController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal margin = 20;
        static constexpr qreal top = 40;
        static constexpr qreal messageHeight = 30;
        static constexpr qreal detailHeight = 80;
        static constexpr qreal messageFontSize = 16;
        static constexpr qreal detailFontSize = 12;
        static inline const QColor text = QColor(102, 102, 102);
        static inline const QColor background = Palette::pageGrey;
    };

    LaterScreen(const QString &title, const QString &detail, QObject *parent = nullptr);

    QString screenTitle() const { return m_title; }
    // What the screen was opened with (an address, a user ID); empty when nothing.
    QString detail() const { return m_detail; }
    static QString notYetText() { return QStringLiteral("该页面暂未开放"); }

    // The back glyph leaves.
    void NavButtonClick(Button *sender) override;

protected:
    void viewDidLoad() override;

private:
    QString m_title;
    QString m_detail;
};
