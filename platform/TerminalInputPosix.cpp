/*
 * Asks for a secret on the controlling terminal by opening /dev/tty itself, so piped or redirected
 * stdin is neither read nor needed. Tty owns the descriptor for the span of one call. EchoOff
 * turns echo off on that descriptor for the read loop and restores the saved settings when it is
 * destroyed, also when an exception leaves the loop.
 */
#include "platform/TerminalInput.h"

#include "kit/data/Errors.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <QByteArray>

namespace platform {

namespace {

// The controlling terminal, also when stdin is a pipe or a file.
class Tty {
public:
    // O_NOCTTY keeps the open from making this the controlling terminal, and O_CLOEXEC keeps the
    // descriptor out of started programs; a failed open leaves -1, which callers test.
    Tty() : m_fd(::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {}
    ~Tty()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Tty(const Tty&) = delete;
    Tty& operator=(const Tty&) = delete;
    int fd() const { return m_fd; }

private:
    int m_fd;
};

// Echo off for as long as it lives, restored also when reading fails.
class EchoOff {
public:
    explicit EchoOff(int fd) : m_fd(fd)
    {
        m_ok = ::tcgetattr(fd, &m_saved) == 0;
        if (m_ok) {
            // TCSAFLUSH also throws away input typed before the switch, so nothing typed ahead
            // with echo on reaches the secret.
            termios quiet = m_saved;
            quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
            // ECHONL still echoes the final line break, so the cursor moves on even though the
            // characters stay hidden.
            quiet.c_lflag |= ECHONL;
            ::tcsetattr(fd, TCSAFLUSH, &quiet);
        }
    }
    ~EchoOff()
    {
        if (m_ok)
            ::tcsetattr(m_fd, TCSAFLUSH, &m_saved);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    int m_fd;
    termios m_saved{};
    bool m_ok = false;
};

} // namespace

bool haveTerminal()
{
    const Tty tty;
    return tty.fd() >= 0 && ::isatty(tty.fd());
}

QString readSecretLine(const QString& prompt)
{
    const Tty tty;
    if (tty.fd() < 0 || !::isatty(tty.fd()))
        throw kit::Error(QStringLiteral("There is no terminal to ask for the password on; give a password file instead."));
    const QByteArray text = prompt.toUtf8();
    if (::write(tty.fd(), text.constData(), size_t(text.size())) < 0)
        throw kit::Error(QStringLiteral("Cannot write to the terminal."));

    QByteArray line;
    {
        const EchoOff quiet(tty.fd());
        char c = 0;
        for (;;) {
            const ssize_t n = ::read(tty.fd(), &c, 1);
            // Zero means end of input and a negative value means a read error; both keep a partly
            // typed line, but an empty one throws.
            if (n <= 0) {
                if (line.isEmpty())
                    throw kit::Error(QStringLiteral("The input ended before a password was typed."));
                break;
            }
            // Carriage return also ends the line, for terminals that send it instead of a line
            // feed.
            if (c == '\n' || c == '\r')
                break;
            line.append(c);
        }
    }
    const QString result = QString::fromUtf8(line);
    // Overwrites the raw typed bytes once they are decoded; the returned QString keeps its own
    // copy.
    line.fill('\0');
    return result;
}

} // namespace platform
