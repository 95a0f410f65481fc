#pragma once
// The keyboard-state indicators of the status bar: "CAPS", "NUM", "SCRL" and "INS"/"OVR".
//
// Qt has no portable query for the lock keys. On X11 the lock states are read from the X server
// (XKB indicators); elsewhere, and for the insert mode everywhere, the states are followed from the
// key presses the application sees, starting from "off" and "INS".
#include <QObject>
#include <QString>

class KeyboardIndicators : public QObject {
    Q_OBJECT
public:
    explicit KeyboardIndicators(QObject* parent = nullptr);
    ~KeyboardIndicators() override;

    // Re-reads the lock states where the platform can tell them.
    void refresh();

    bool capsLock() const { return m_caps; }
    bool numLock() const { return m_num; }
    bool scrollLock() const { return m_scroll; }
    bool insertMode() const { return m_insert; }
    bool readFromSystem() const { return m_fromSystem; }

    // The indicators that are on, then "INS" or "OVR", separated by two blanks.
    QString text() const;

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool queryLocks(bool& caps, bool& num, bool& scroll) const;
    void set(bool caps, bool num, bool scroll, bool insert);

    bool m_caps = false;
    bool m_num = false;
    bool m_scroll = false;
    bool m_insert = true;
    bool m_fromSystem = false;
};
