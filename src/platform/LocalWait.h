#pragma once

#include <QEventLoop>

#include <functional>
#include <memory>
#include <optional>

namespace platform {

// Waits in a local event loop for one answer that a handler delivers. The application's exit
// ends every event loop, this one too: Wait then gives nothing, and an answer that comes
// later lands in state the handler shares, never in the frame that waited.
template <typename Answer> class LocalWait
{
  public:
    // To be called once with the answer: before, during or after Wait.
    std::function<void(const Answer&)> Handler() const
    {
        return [state = m_state](const Answer& answer) {
            state->answer = answer;
            if (state->loop)
                state->loop->quit();
        };
    }

    // The answer, unless the application's exit ended the wait first.
    std::optional<Answer> Wait(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
    {
        if (!m_state->answer) {
            QEventLoop loop;
            m_state->loop = &loop;
            loop.exec(flags);
            m_state->loop = nullptr;
        }
        return m_state->answer;
    }

  private:
    struct State
    {
        std::optional<Answer> answer;
        QEventLoop* loop = nullptr;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace platform
