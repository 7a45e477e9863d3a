#pragma once
// Lets a widget reach the screen at most once per frame while its content
// changes in bursts (pages of an answer arriving back to back). A change is
// held and painted in a turn of the event loop of its own, rather than after
// the work that made it: the first of a burst in the next turn, those that
// follow when the frame since the last paint ends, together.
#include "lumotrade_global.h"

#include <QElapsedTimer>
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
    // The next change starts a burst: it is shown in the next turn.
    void newBurst();

private:
    void release();

    QPointer<QWidget> m_widget;
    QTimer m_frame;
    QElapsedTimer m_sincePaint;
    int m_frameMs;
    bool m_holding = false;
};
