#pragma once

#include <QPointer>
#include <QWidget>

class Canvas;
class ImageView;
class Label;
class TapGesture;

// One tappable part of the identity and subject chooser: kinds 0 to 2 are the identities
// (student, teacher, institution) with their pictures, kinds 3 to 10 the subjects. A tap reports
// the kind to the chooser.
class SpecialityButton : public QWidget
{
    Q_OBJECT
public:
    struct Style
    {
        static constexpr qreal labelHeight = 15;
        static constexpr qreal fontSize = 13;
    };
    static constexpr int kIdentityKinds = 3;
    static constexpr int kKinds = 11;

    SpecialityButton(int speciality, Canvas *canvas, QWidget *parent = nullptr);

    static QString titleForKind(int speciality);
    // The identity picture; empty for subjects.
    static QString pictureForKind(int speciality);
    static bool isIdentity(int speciality) { return speciality >= 0 && speciality < kIdentityKinds; }

    int speciality() const { return m_speciality; }
    Canvas *canvas() const { return m_canvas; }
    Label *label() const { return m_label; }
    ImageView *picture() const { return m_picture; }

    // The tap: hands the kind to the chooser.
    void clickSpeciality();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    int m_speciality;
    QPointer<Canvas> m_canvas;
    ImageView *m_picture = nullptr;
    Label *m_label = nullptr;
};
