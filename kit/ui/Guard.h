#pragma once
// The handler guard: every event handler of every window runs through it. An exception ends the
// handler, its text goes to the default error box, and nothing crosses Qt's event loop; what the
// handler did before the failure stays done.
#include "kit/data/Errors.h"

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace kit {

// A silent refusal: the user answered a question so that the handler goes no further (stayed on
// a row with unsaved changes), or was told why already. The guard ends the handler without a box.
class Abort : public Error {
public:
    Abort() : Error(QString()) {}
};

// Runs fn; returns false (after showing the error) when it threw.
bool guard(const std::function<void()>& fn);

// The text shown for the exception being handled (kit::Error's message, what() otherwise).
QString currentExceptionText();

namespace detail {

template <class Receiver, class Handler, class... Args>
void invokeHandler(Receiver* receiver, Handler& handler, Args&&... args)
{
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<Handler&, Receiver*, Args...>)
            std::invoke(handler, receiver, std::forward<Args>(args)...);
        else {
            static_assert(std::is_invocable_v<Handler&, Receiver*>,
                          "a handler takes no arguments or the signal's arguments");
            std::invoke(handler, receiver);
        }
    } else {
        if constexpr (std::is_invocable_v<Handler&, Args...>)
            std::invoke(handler, std::forward<Args>(args)...);
        else {
            static_assert(std::is_invocable_v<Handler&>,
                          "a handler takes no arguments or the signal's arguments");
            std::invoke(handler);
        }
    }
}

} // namespace detail

// Connects sender's signal to receiver's handler through the guard. The handler is a member
// function of the receiver (or any callable) taking no arguments or the signal's arguments.
// The connection ends with the receiver, and goes quiet as soon as the receiver's own
// destructor has run: Qt ends a connection only in ~QObject, and a window's base-class
// destructors still hide it and delete its children, whose signals (a line edit's
// editingFinished on losing focus) would otherwise reach the half-destroyed window.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection on(Sender* sender, Signal signal, Receiver* receiver, Handler handler,
                           Qt::ConnectionType type = Qt::AutoConnection)
{
    // Kept as a QObject taken while the receiver is whole: casting it back is defined at every
    // stage of the receiver's destruction and fails once the Receiver part is gone.
    QObject* context = receiver;
    return QObject::connect(
        sender, signal, receiver,
        [context, receiver, handler](auto... args) mutable {
            if (!dynamic_cast<Receiver*>(context))
                return;
            guard([&] { detail::invokeHandler(receiver, handler, args...); });
        },
        type);
}

} // namespace kit
