#pragma once
// What the login needs from the main window: the user slots of its status bar and the role
// profile of its ribbon. The main window registers itself here, so that the login (in this
// library) does not depend on the program's window library.
#include <QString>

// The panels of the main window's status bar, from the left: the one numbering of them. The
// login fills the member's panels (2 to 7) from its query; the windows read them back.
enum UserSlot : int {
    SlotKeyboard = 0,  // Insert / Overwrite and the lock keys
    SlotCredit = 1,    // who made the program
    SlotCid = 2,       // the member's citizen id (user_cid)
    SlotFullName = 3,  // user_fullname
    SlotRole = 4,      // user_chk: admin, staff or user
    SlotOrg = 5,       // the agency (org_id)
    SlotSecretary = 6, // m_id
    SlotOrgSub = 7,    // the work group (org_sub_id)
    SlotClock = 8,     // date and time
    SlotCount = 9,
};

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

// The text of a user slot of the main window's status bar (empty without a main window).
QString userSlotText(UserSlot slot);
