/*
 * Probes the database server before the driver connects. It opens a plain socket, local or TCP,
 * and runs a nested event loop until the first bytes arrive, the socket reports an error, the
 * timeout fires or the user cancels a progress dialog. probeServer chooses the socket from the
 * parameters and passes its connect call as a lambda, so one waiting routine serves both kinds.
 * probeFailureText builds the message for the two results the driver would not report itself.
 */
#include "kit/ui/ServerProbe.h"

#include <QEventLoop>
#include <QLocalSocket>
#include <QProgressDialog>
#include <QPushButton>
#include <QTcpSocket>
#include <QTimer>

namespace kit {

namespace {

QString serverName(const ConnectionParams& p)
{
    // A non-empty unixSocket wins over host and port, the same rule probeServer uses to choose the
    // socket.
    return p.unixSocket.isEmpty() ? QStringLiteral("%1:%2").arg(p.server).arg(p.port) : p.unixSocket;
}

// Runs until the socket reads its first bytes, fails, the time is up or the user cancels.
template <class Socket, class Connect>
ProbeResult waitForGreeting(Socket& socket, Connect connectSocket, int timeoutSeconds,
                            const QString& label, QWidget* parent)
{
    ProbeResult result = ProbeResult::NoAnswer;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Each signal that ends the wait sets result before quitting the loop, except the timer, which
    // leaves it at NoAnswer.
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &Socket::readyRead, &loop, [&] {
        result = ProbeResult::Answered;
        loop.quit();
    });
    QObject::connect(&socket, &Socket::errorOccurred, &loop, [&] {
        result = ProbeResult::Failed;
        loop.quit();
    });

    QProgressDialog progress(label, QStringLiteral("ยกเลิก"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("VelmoraProj"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(400); // a server nearby answers before anything shows
    progress.setAutoReset(false);
    progress.setAutoClose(false);
    // The cancel button must not be default, so that Enter pressed while waiting does not cancel
    // the probe.
    if (auto* cancel = progress.findChild<QPushButton*>()) {
        cancel->setAutoDefault(false);
        cancel->setDefault(false);
    }
    QObject::connect(&progress, &QProgressDialog::canceled, &loop, [&] {
        result = ProbeResult::Cancelled;
        loop.quit();
    });
    progress.setValue(0);

    // A timeout of zero or less waits one second; 10 seconds become 10000 ms.
    timer.start(qMax(1, timeoutSeconds) * 1000);
    // Connects only after every signal is wired and the timer runs. An error reported during the
    // call itself already sets result, and the loop is then skipped.
    connectSocket();
    if (result == ProbeResult::NoAnswer && timer.isActive())
        loop.exec(QEventLoop::AllEvents);
    // Drops the connection at once; the probe only needs to know whether the server spoke.
    socket.abort();
    return result;
}

} // namespace

ProbeResult probeServer(const ConnectionParams& params, QWidget* parent)
{
    const QString label = QStringLiteral("กำลังเชื่อมต่อฐานข้อมูลที่ %1 …").arg(serverName(params));
    if (!params.unixSocket.isEmpty()) {
        QLocalSocket socket;
        return waitForGreeting(socket, [&] { socket.connectToServer(params.unixSocket); },
                               params.connectTimeout, label, parent);
    }
    QTcpSocket socket;
    return waitForGreeting(socket, [&] { socket.connectToHost(params.server, quint16(params.port)); },
                           params.connectTimeout, label, parent);
}

QString probeFailureText(ProbeResult result, const ConnectionParams& params)
{
    if (result == ProbeResult::Cancelled)
        return QStringLiteral("ยกเลิกการเชื่อมต่อฐานข้อมูลที่ %1 แล้ว\n"
                              "กดปุ่มการเชื่อมต่อในหน้าเข้าสู่ระบบเพื่อตรวจสอบการตั้งค่าและเชื่อมต่ออีกครั้ง")
            .arg(serverName(params));
    return QStringLiteral("เซิร์ฟเวอร์ฐานข้อมูลที่ %1 ไม่ตอบภายใน %2 วินาที\n"
                          "ตรวจสอบเครือข่าย (VPN) หรือการตั้งค่าการเชื่อมต่อ แล้วเชื่อมต่ออีกครั้ง")
        .arg(serverName(params))
        .arg(params.connectTimeout);
}

} // namespace kit
