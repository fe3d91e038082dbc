// HistoryBar: the machine's recorded past, as a bar across the debugger
// window.
//
// A slider spans what the history holds, from its oldest instruction to the
// newest; its handle is where the machine stands. Dragging it or clicking
// along it takes the machine there. Beside it the buttons for the backward
// commands (back to the last stop, one instruction back, back to the
// present) and a line saying where the machine stands: the instruction's
// number in the history, its cycle count and how much recorded future lies
// ahead.
//
// The bar decides nothing: it calls its owner's commands, which ask the
// machine's controller, and draws what the controller's history says.
#pragma once

#include <QWidget>

#include <cstdint>
#include <functional>

class CMachineController;
class QLabel;
class QSlider;
class QToolButton;

class HistoryBar : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryBar(CMachineController &controller, QWidget *parent = nullptr);

    // The commands behind the buttons and the slider.
    std::function<void()> stepBack;
    std::function<void()> runBack;
    std::function<void()> goToPresent;
    std::function<void(int64_t position)> goToPosition;

    // Draws the span and the place again (a move, or the machine running).
    void refresh();

    QSlider *slider() const { return track; }
    QLabel *label() const { return where; }
    // The slider's value for a position, and back: one step per instruction
    // while the span fits the slider's range, coarser beyond.
    int sliderValue(int64_t position) const;
    int64_t positionAt(int value) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    CMachineController &controller;
    QToolButton *backToStop;
    QToolButton *back;
    QToolButton *present;
    QSlider *track;
    QLabel *where;
    int64_t oldest = 0;
    int64_t scale = 1;
    bool filling = false;
};
