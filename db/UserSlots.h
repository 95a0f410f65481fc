#pragma once
// What the login needs from the main window: the user slots of its status bar and the role
// profile of its ribbon. The main window registers itself here, so that the login (in this
// library) does not depend on the program's window library.
#include <QString>

class UserSlotHolder {
public:
    virtual ~UserSlotHolder() = default;
    virtual void setSlotText(int panel, const QString& text) = 0;
    virtual QString slotText(int panel) const = 0;
    // The ribbon profile for the number of rows the login query returned.
    virtual void applyRoleProfile(int loginRows) = 0;
};

// The main window while it exists, else nullptr.
UserSlotHolder* userSlotHolder();
void setUserSlotHolder(UserSlotHolder* holder);
