#pragma once
// Runs a piece of code when the scope ends, however it ends: to put back a flag, a handler or a
// connection that a step borrowed. The code runs from a destructor, so it must not throw; work
// that may fail (a commit, a statement) is written out where the operator gets its error.

#include <utility>

namespace karvo {

template <class F>
class ScopeExit {
public:
    explicit ScopeExit(F f) : m_f(std::move(f)) {}
    ~ScopeExit()
    {
        if (m_armed)
            m_f();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;

    // The step finished in a way that needs nothing put back.
    void dismiss() { m_armed = false; }

private:
    F m_f;
    bool m_armed = true;
};

} // namespace karvo
