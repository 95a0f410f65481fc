/*
 * Keeps the registered main window in one global pointer. Slot text reads empty while none is
 * registered.
 */
#include "db/UserSlots.h"

namespace {
UserSlotHolder* g_holder = nullptr;
}

UserSlotHolder* userSlotHolder()
{
    return g_holder;
}

void setUserSlotHolder(UserSlotHolder* holder)
{
    g_holder = holder;
}

QString userSlotText(UserSlot slot)
{
    return g_holder ? g_holder->slotText(slot) : QString();
}
