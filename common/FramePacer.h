#pragma once
// Lets a widget reach the screen at most once per frame while its content
// changes in bursts (pages of an answer arriving back to back): a change is
// held until the frame ends, and the frame's changes are painted together,
// in a turn of the event loop of their own rather than after the work that
// made them.
#include "lumotrade_global.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

class QWidget;

class LUMO_EXPORT FramePacer : public QObject
{
public:
    static const int kFrameMs = 16;

    explicit FramePacer(QWidget* widget, QObject* parent = nullptr, int frameMs = kFrameMs);
    ~FramePacer() override;
    // Holds the widget's updates until the frame ends; called before each
    // change of its content, so that none of the change's own updates
    // reaches the screen before the frame's end.
    void hold();
    // Whether a change waits for the end of the frame.
    bool holding() const { return m_holding; }
    // Shows what is held now (the frame ends early).
    void flush();

private:
    void release();

    QPointer<QWidget> m_widget;
    QTimer m_frame;
    bool m_holding = false;
};
