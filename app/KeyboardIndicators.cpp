/*
 * Tracks the lock keys and the insert mode for the status bar. An application-wide event filter
 * watches key presses, and refresh asks the X server for the lock states where that support is
 * built in. Both paths go through set, which emits changed only when one of the four states really
 * differs. While the last refresh was answered by the system, lock-key presses are ignored and
 * only Insert is followed from the keys.
 */
#include "app/KeyboardIndicators.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

#ifdef VELMORA_HAVE_X11
#include "app/X11LockKeys.h"

#include <QtGui/qguiapplication_platform.h>
#endif

KeyboardIndicators::KeyboardIndicators(QObject* parent) : QObject(parent)
{
    // Installed on the application object so it sees key events bound for every window; without an
    // application object, no keys are followed.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
    // Takes the system's lock states at once where they can be read; otherwise the fields keep
    // their defaults.
    refresh();
}

KeyboardIndicators::~KeyboardIndicators()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyboardIndicators::queryLocks(bool& caps, bool& num, bool& scroll) const
{
#if defined(VELMORA_HAVE_X11) && QT_CONFIG(xcb)
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && queryX11LockKeys(x11->display(), caps, num, scroll);
#else
    Q_UNUSED(caps);
    Q_UNUSED(num);
    Q_UNUSED(scroll);
    return false;
#endif
}

void KeyboardIndicators::refresh()
{
    // The locals start from the current states, so a query that writes nothing leaves the states
    // unchanged.
    bool caps = m_caps, num = m_num, scroll = m_scroll;
    // Re-evaluated on every refresh: once the query stops answering, lock keys are followed from
    // presses again.
    m_fromSystem = queryLocks(caps, num, scroll);
    set(caps, num, scroll, m_insert);
}

void KeyboardIndicators::set(bool caps, bool num, bool scroll, bool insert)
{
    // Returning early keeps changed from firing on the repeated refreshes when nothing has moved.
    if (caps == m_caps && num == m_num && scroll == m_scroll && insert == m_insert)
        return;
    m_caps = caps;
    m_num = num;
    m_scroll = scroll;
    m_insert = insert;
    emit changed();
}

bool KeyboardIndicators::eventFilter(QObject* watched, QEvent* event)
{
    // Every key press of the user reaches its top-level window first, once; within the window it
    // may pass several widgets (the focus widget, then its parents), so only the window counts.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Holding a key down would otherwise toggle the state over and over; only the first press
        // counts.
        if (!key->isAutoRepeat()) {
            switch (key->key()) {
            case Qt::Key_Insert:
                set(m_caps, m_num, m_scroll, !m_insert);
                break;
            case Qt::Key_CapsLock:
                // While the system supplies the lock states, its answer stays the only source; a
                // local toggle could disagree with it until the next refresh.
                if (!m_fromSystem)
                    set(!m_caps, m_num, m_scroll, m_insert);
                break;
            case Qt::Key_NumLock:
                if (!m_fromSystem)
                    set(m_caps, !m_num, m_scroll, m_insert);
                break;
            case Qt::Key_ScrollLock:
                if (!m_fromSystem)
                    set(m_caps, m_num, !m_scroll, m_insert);
                break;
            default:
                break;
            }
        }
    }
    // The base filter returns false, so the key press still reaches its window.
    return QObject::eventFilter(watched, event);
}

QString KeyboardIndicators::text() const
{
    QStringList on;
    if (m_caps)
        on << QStringLiteral("CAPS");
    if (m_num)
        on << QStringLiteral("NUM");
    if (m_scroll)
        on << QStringLiteral("SCRL");
    // Example: CAPS and NUM on in insert mode give "CAPS  NUM  INS"; nothing on in overwrite mode
    // gives "OVR".
    on << (m_insert ? QStringLiteral("INS") : QStringLiteral("OVR"));
    return on.join(QStringLiteral("  "));
}
