#pragma once

#include "PublicController.h"

#include <QPointer>

class ScrollView;

// A screen whose content sits on a page-sized scroll view that is one point taller than the page,
// so it always bounces under a finger.
class MasterWithPublicController : public PublicController
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal barsHeight = 64; // status and navigation bars above the page
        static inline const QColor background = QColor::fromRgbF(0.937f, 0.937f, 0.937f);
    };

    explicit MasterWithPublicController(QObject *parent = nullptr) : PublicController(parent) {}

    ScrollView *backScrollerView() const { return m_backScrollerView; }

protected:
    // After the base set-up: the grey background and the scroll view.
    void viewDidLoad() override;

private:
    QPointer<ScrollView> m_backScrollerView;
};
