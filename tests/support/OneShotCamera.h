#pragma once

// A device with a camera: a dark grey preview frame, and every shot one yellow 64 x 48 picture.

#include "platform/photos/CameraCapture.h"

#include <QImage>

class OneShotCamera : public CameraCapture
{
public:
    bool hasCamera() override { return true; }
    void start(std::function<void(const QImage &)> preview) override
    {
        QImage frame(40, 30, QImage::Format_RGB32);
        frame.fill(Qt::darkGray);
        preview(frame);
    }
    void capture(std::function<void(const QImage &)> done) override
    {
        QImage shot(64, 48, QImage::Format_RGB32);
        shot.fill(Qt::yellow);
        done(shot);
    }
    void stop() override { ++stops; }
    int stops = 0;
};
