/*
 * Asks the user, round after round, how to get a lost shared connection back. Retrying reopens it
 * with the current parameters, and the settings window lets the user connect with other values.
 * Cancelling gives up. It returns true only on an open connection and false only on cancel.
 */
#include "db/ConnectionRecovery.h"

#include "db/ConnectionSettingsWindow.h"

#include "kit/data/Connection.h"
#include "kit/data/Errors.h"
#include "kit/ui/Dialogs.h"
#include "kit/ui/Modal.h"

#include <QApplication>

void installConnectionRecovery(kit::Connection* connection)
{
    connection->setRecoveryHandler(&recoverInteractively);
}

bool recoverInteractively(kit::Connection& connection, const QString& error)
{
    QString lastError = error;
    for (;;) {
        // The message names the local socket when the parameters have one, else the server.
        const QString server = connection.params().unixSocket.isEmpty()
                                   ? connection.params().server
                                   : connection.params().unixSocket;
        const QString text = QStringLiteral("การเชื่อมต่อกับฐานข้อมูลที่ %1 ขาดหาย และเชื่อมต่อใหม่ไม่ได้\n(%2)\n\n"
                                            "ข้อมูลที่พิมพ์ไว้ในหน้าต่างที่เปิดอยู่ยังอยู่ครบ")
                                 .arg(server, lastError);
        QStringList buttons{QStringLiteral("ลองอีกครั้ง")};
        const bool settingsAvailable = !ConnectionSettingsWindow::anyOpen(); // not while one is open already
        if (settingsAvailable)
            buttons << QStringLiteral("ตั้งค่าการเชื่อมต่อ");
        buttons << QStringLiteral("ยกเลิก");
        const int answer = kit::choose(text, buttons);
        // Cancel is always last, at index 1 or 2 depending on the settings button. Retry is always
        // index 0.
        if (answer == buttons.size() - 1)
            return false;
        if (answer == 0) {
            try {
                connection.open();
                return true;
            } catch (const kit::Error& e) {
                // A failed retry shows its own error in the next round.
                lastError = e.message();
            }
            continue;
        }
        // The settings window connects with what the user typed and keeps it on success.
        kit::showModal<ConnectionSettingsWindow>(QApplication::activeModalWidget());
        // A settings window closed without connecting leads to another round with the previous
        // error.
        if (connection.connected())
            return true;
    }
}
