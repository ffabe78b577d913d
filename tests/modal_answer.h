#pragma once
// SPDX-License-Identifier: MIT
// Answers a modal dialog that a call is about to open and wait in: made before the call, a
// timer waits for the dialog of type T to become the active modal widget, then hands it to
// answer (which reads it and presses its keys or buttons as a person would).

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <memory>

// True once the dialog came and was answered. Waiting stops when this is destroyed, so an
// answer never meant for a later dialog is left behind; it gives up after ten seconds.
class ModalAnswer
{
public:
    ~ModalAnswer() { delete m_timer; }
    explicit operator bool() const { return m_answered; }

    template <typename T, typename Answer> static std::unique_ptr<ModalAnswer> next(Answer answer)
    {
        auto state = std::unique_ptr<ModalAnswer>(new ModalAnswer);
        auto *timer = new QTimer(qApp);
        timer->setInterval(10);
        state->m_timer = timer;
        ModalAnswer *raw = state.get();
        QObject::connect(timer, &QTimer::timeout, timer, [timer, raw, answer, tries = 0]() mutable {
            auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
            if (!dialog && ++tries < 1000)
                return;
            timer->stop();
            if (dialog) {
                raw->m_answered = true;
                answer(dialog);
            }
        });
        timer->start();
        return state;
    }

private:
    ModalAnswer() = default;
    bool m_answered = false;
    QPointer<QTimer> m_timer;
};

template <typename T, typename Answer> std::unique_ptr<ModalAnswer> answerNextModal(Answer answer)
{
    return ModalAnswer::next<T>(std::move(answer));
}
