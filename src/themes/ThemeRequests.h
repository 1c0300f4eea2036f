#pragma once

#include "labels/LabelCaches.h"

#include "net/request/RequestResult.h"

#include <QObject>
#include <QString>

#include <functional>

class SessionClient;

// Requests of the theme screens that have moved off the form transport (so far the label
// filter's tree). Their Actions, Params and keys live here. Make one as a child of the object that
// asks: its answers run only while that object lives.
class ThemeRequests : public QObject
{
    Q_OBJECT
public:
    // "Value" as the server sent it (JSON text), for the label cache.
    using TextResult = RequestResult<QString>;
    template <typename Result> using Answer = std::function<void(const Result &result)>;

    explicit ThemeRequests(QObject *owner);

    // The label tree of kind, sent without any "Param" value.
    bool labelTree(LabelCaches::Kind kind, Answer<TextResult> answer);

private:
    SessionClient *m_client = nullptr;
};
